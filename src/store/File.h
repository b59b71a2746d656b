#pragma once

#include "store/Errori.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class LottoFile;

// Writes a file so that readers see either the old content or the whole new one: the data go to a
// temporary file in the destination folder, are flushed, and the temporary file is renamed over the
// destination only by Conferma(). Without Conferma() the temporary file is removed. The new file
// keeps the permissions (and, for root, the owner) of the file it replaces; a destination that is a
// symbolic link is written through: its target is replaced, the link stays.
class FileAtomico final {
public:
    explicit FileAtomico(std::filesystem::path destinazione);
    ~FileAtomico();
    FileAtomico(const FileAtomico&) = delete;
    FileAtomico& operator=(const FileAtomico&) = delete;

    void Scrivi(std::string_view dati);
    // `sincronizza` false skips the fsyncs, for files nothing reads back after a crash (working copies).
    void Conferma(bool sincronizza = true);
    // Hands the finished temporary file to the batch, which flushes and renames it with the others.
    void Conferma(LottoFile& lotto);
    const std::filesystem::path& Destinazione() const { return m_destinazione; }

    // Tests only: every file written from now on fails after this many bytes, as on a full disk.
    static void SimulaDiscoPienoDopo(std::optional<std::size_t> byte);

private:
    [[noreturn]] void Fallisci(const std::string& cosa, int errore);
    std::filesystem::path m_destinazione;
    // The file actually replaced: the destination, or the end of its chain of links.
    std::filesystem::path m_reale;
    std::filesystem::path m_temporaneo;
    int m_fd = -1;
    std::size_t m_scritti = 0;
};

// The files of one production run, made durable together instead of one by one: each file is
// written to its temporary file as by FileAtomico, then waits here, unsynced and still locked as a
// live temporary. Svuota() flushes the file system once for all of them (syncfs), renames each to its
// name in the order handed over, then syncs each folder once. The batch empties itself when it holds
// its bound of files, so open descriptors stay bounded; the destructor empties it too, so a failed
// or cancelled run keeps the files it finished. A file whose flush or rename fails is not put in
// place, its temporary file is removed and the failure is kept for Conferma().
class LottoFile final {
public:
    // `limite` 0: a bound that fits the process's descriptor limit.
    explicit LottoFile(std::size_t limite = 0);
    ~LottoFile();
    LottoFile(const LottoFile&) = delete;
    LottoFile& operator=(const LottoFile&) = delete;

    // Puts every waiting file in place now; failures are kept.
    void Svuota();
    // Svuota(), then hands over the failures of the batch's whole life, in order, and forgets them.
    std::vector<ErroreIO> Conferma();
    // As Svuota(), but when any waiting file fails its flush none of them is put in place.
    void SvuotaTutti() { Svuota(true); }
    // Removes every waiting temporary file: their names keep what they held before.
    void Abbandona();
    // Files the batch has put in place so far (on reaching its bound, or asked to).
    std::size_t InPosto() const { return m_inPosto; }
    // Whether putting this file in place has failed so far.
    bool Fallito(const std::filesystem::path& destinazione) const;
    std::size_t InAttesa() const { return m_attesa.size(); }
    std::size_t Limite() const { return m_limite; }

    // Tests only: every flush from now on fails with this error (0: none), as on a failing disk.
    static void SimulaErroreSincronizzazione(int errore);

private:
    friend class FileAtomico;
    struct Voce {
        int fd;
        // Plain strings: a path keeps its parsed components too, several times the memory.
        std::string temporaneo;
        std::string destinazione;
        // The target renamed over when the destination is a link; empty otherwise.
        std::string reale;
    };
    void Aggiungi(Voce voce);
    void Svuota(bool tutti);
    std::vector<Voce> m_attesa;
    std::vector<ErroreIO> m_errori;
    std::size_t m_limite;
    std::size_t m_inPosto = 0;
};

// The cause of a failed file operation in the user's words: a full disk, a permission refused, a
// file in use, ... for an errno value.
std::string CausaIO(int errore);

// The file a write to `file` replaces: `file` itself, or the end of its chain of symbolic links.
std::filesystem::path FileReale(const std::filesystem::path& file);
// Gives the new file open at `fd` the mode (and, for root, the owner) of the existing file `esistente`;
// nothing when there is none.
void CopiaPermessi(const std::filesystem::path& esistente, int fd);

// With a batch the file is put in place by the batch; without, at once.
void ScriviFileAtomico(const std::filesystem::path& file, std::string_view dati, LottoFile* lotto = nullptr);
// Raises ErroreIO when the source cannot be read or the destination cannot be written.
void CopiaFileAtomica(const std::filesystem::path& sorgente, const std::filesystem::path& destinazione,
                      bool sincronizza = true);
std::string LeggiFile(const std::filesystem::path& file);

// A file name up to its first dot, and from its first dot on.
std::string BaseFino1Punto(const std::string& nomeFile);
std::string EstensioneDal1Punto(const std::string& nomeFile);

// Copies every file of the source's folder that shares its base name to the destination's folder
// under the destination's base name. Files that cannot be copied are skipped.
void CopiaFamiglia(const std::filesystem::path& sorgente, const std::filesystem::path& destinazione);

// Deletes the working copy of `progetto` from `cartellaTemp`, with its companion files (rollback
// journal, write-ahead log) and those of an older table family.
void EliminaCopiaLavoro(const std::filesystem::path& cartellaTemp, const std::filesystem::path& progetto);

// Empties a folder recursively, read-only entries included; the folder itself stays, and so do the
// top-level entries for which `tieni` holds. Failures are ignored: leftovers of an earlier run must
// never stop the program.
void SvuotaCartella(const std::filesystem::path& cartella,
                    const std::function<bool(const std::filesystem::path&)>& tieni = {});

// Removes the temporary files that atomic writes of `destinazione` left behind when their process
// was killed; a file still being written by a live process is left alone.
void RimuoviTemporaneiOrfani(const std::filesystem::path& destinazione);
// The same for every file of `cartella`: documents of a killed letter series or manual.
void RimuoviTemporaneiOrfaniCartella(const std::filesystem::path& cartella);

} // namespace custos
