/*
 * Tests the store's file helpers: copying a project's family of files, atomic writes through
 * hidden temporary files that are renamed into place, and LottoFile batches that hold finished
 * temporaries until Conferma or a flush puts them in place. They also check that clean-up removes
 * only the temporaries nobody is still writing, that a replaced file keeps its mode and owner, and
 * that writes through symbolic links reach the target. Failures are forced through
 * FileAtomico::SimulaDiscoPienoDopo and LottoFile::SimulaErroreSincronizzazione. These switches
 * act on the whole process, so every test that sets one clears it right after use; otherwise later
 * writes would fail too.
 */
#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/File.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

using namespace custos;
namespace fs = std::filesystem;

namespace {

// Writes directly and in binary mode, with no line-end translation and no atomic step; it only
// sets up the starting state.
void Scrivi(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// The names are sorted so that comparisons do not depend on the order in which the directory lists
// them.
std::vector<std::string> Nomi(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(File, CopiaFamigliaCopiesTheFamilyUnderTheNewBaseName) {
    prova::CartellaTemporanea t;
    const fs::path src = t() / "src";
    fs::create_directories(src);
    // Eight members of one family are written, plus two near names. ScuolaVecchia shares the
    // prefix and scuola differs only in case; neither is copied, so the base name must match
    // exactly.
    for (const char* ext : {".prv", ".mb", ".px", ".val", ".xg0", ".yg0", ".xg1", ".yg1"}) {
        Scrivi(src / (std::string("Scuola") + ext), ext);
    }
    Scrivi(src / "ScuolaVecchia.prv", "altro progetto");
    Scrivi(src / "scuola.prv", "maiuscole diverse");
    // Neither dest nor nuova exists yet; CopiaFamiglia creates them.
    CopiaFamiglia(src / "Scuola.prv", t() / "dest" / "nuova" / "Copia.prv");
    EXPECT_EQ(Nomi(t() / "dest" / "nuova"), (std::vector<std::string>{"Copia.mb", "Copia.prv", "Copia.px", "Copia.val",
                                                                      "Copia.xg0", "Copia.xg1", "Copia.yg0",
                                                                      "Copia.yg1"}));
    // Each copy carries the content of its own source file.
    EXPECT_EQ(LeggiFile(t() / "dest" / "nuova" / "Copia.mb"), ".mb");
}

TEST(File, CopiaFamigliaOverwritesAndSkipsItself) {
    prova::CartellaTemporanea t;
    Scrivi(t() / "A.prv", "nuovo");
    Scrivi(t() / "B.prv", "vecchio");
    // An existing target is overwritten, and copying a file onto itself leaves its content intact.
    CopiaFamiglia(t() / "A.prv", t() / "B.prv");
    EXPECT_EQ(LeggiFile(t() / "B.prv"), "nuovo");
    CopiaFamiglia(t() / "A.prv", t() / "A.prv");
    EXPECT_EQ(LeggiFile(t() / "A.prv"), "nuovo");
}

TEST(File, AtomicWriteKeepsTheOldFileWhenTheDiskFills) {
    prova::CartellaTemporanea t;
    const fs::path f = t() / "progetto.prv";
    Scrivi(f, "contenuto precedente");
    // The simulated disk fills after 10 bytes, so the 100-byte write throws ErroreIO partway
    // through.
    FileAtomico::SimulaDiscoPienoDopo(10);
    EXPECT_THROW(ScriviFileAtomico(f, std::string(100, 'x')), ErroreIO);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_EQ(LeggiFile(f), "contenuto precedente");
    EXPECT_EQ(Nomi(t()), std::vector<std::string>{"progetto.prv"}); // no temporary file left
    ScriviFileAtomico(f, "nuovo");
    EXPECT_EQ(LeggiFile(f), "nuovo");
}

TEST(File, AtomicWriteIntoAMissingFolderFailsClearly) {
    prova::CartellaTemporanea t;
    try {
        // The error names the target path, not the hidden temporary path.
        ScriviFileAtomico(t() / "manca" / "x.rtf", "x");
        FAIL();
    } catch (const ErroreIO& e) {
        EXPECT_EQ(e.Percorso(), t() / "manca" / "x.rtf");
    }
}

TEST(File, EliminaCopiaLavoroDeletesOnlyTheProjectsFiles) {
    prova::CartellaTemporanea t;
    for (const char* n : {"P.prv", "P.mb", "P.px", "P.db", "Q.prv"}) {
        Scrivi(t() / n, "x");
    }
    // Only the base name of the project path counts, since its folder differs from t(). P.prv,
    // P.mb and P.px go, while P.db survives, so not every file with that base is deleted.
    EliminaCopiaLavoro(t(), "/altrove/P.prv");
    EXPECT_EQ(Nomi(t()), (std::vector<std::string>{"P.db", "Q.prv"}));
}

TEST(File, SvuotaCartellaRemovesReadOnlyEntriesAndKeepsTheFolder) {
    prova::CartellaTemporanea t;
    const fs::path temp = t() / "temp";
    fs::create_directories(temp / "sotto" / "profonda");
    Scrivi(temp / "a.prv", "x");
    Scrivi(temp / "sotto" / "profonda" / "b.mb", "x");
    // A read-only file and a folder without write permission must still be removed.
    fs::permissions(temp / "a.prv", fs::perms::owner_read);
    fs::permissions(temp / "sotto" / "profonda", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path esterno = t() / "esterno";
    fs::create_directories(esterno);
    Scrivi(esterno / "salvo.txt", "x");
    fs::create_directory_symlink(esterno, temp / "collegamento");
    SvuotaCartella(temp);
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_TRUE(fs::exists(esterno / "salvo.txt")); // a link is removed, not followed
    // A folder that does not exist raises nothing.
    SvuotaCartella(t() / "non-esiste");             // failures are ignored
}

TEST(File, BaseAndExtensionSplitAtTheFirstDot) {
    // Splitting happens at the first dot: "a.b.c" gives "a" and ".b.c", and a name without a dot
    // gives itself and an empty extension.
    EXPECT_EQ(BaseFino1Punto("Scuola.prv"), "Scuola");
    EXPECT_EQ(BaseFino1Punto("a.b.c"), "a");
    EXPECT_EQ(EstensioneDal1Punto("a.b.c"), ".b.c");
    EXPECT_EQ(BaseFino1Punto("senza"), "senza");
    EXPECT_EQ(EstensioneDal1Punto("senza"), "");
}

namespace {

// The hidden temporary files that atomic writes leave in a folder.
std::vector<std::string> Temporanei(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& n : Nomi(dir)) {
        if (n.starts_with(".") && n.ends_with(".tmp")) {
            out.push_back(n);
        }
    }
    return out;
}

std::size_t DescrittoriAperti() {
    // Counts the entries in /proc/self/fd, which is Linux-only; the directory iterator holds one
    // descriptor of its own while counting.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

} // namespace

TEST(LottoFile, FilesAppearOnlyWhenTheBatchPutsThemInPlace) {
    prova::CartellaTemporanea t;
    fs::create_directories(t() / "sotto");
    Scrivi(t() / "a.rtf", "vecchio");
    // The bound of 100 is well above the four writes made here, so nothing is put in place before
    // Conferma.
    LottoFile lotto(100);
    ScriviFileAtomico(t() / "a.rtf", "nuovo a", &lotto);
    ScriviFileAtomico(t() / "b.rtf", "b", &lotto);
    ScriviFileAtomico(t() / "sotto" / "c.rtf", "c", &lotto);
    ScriviFileAtomico(t() / "b.rtf", "b di nuovo", &lotto); // the later write of a name wins
    EXPECT_EQ(lotto.InAttesa(), 4U);
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "vecchio");
    EXPECT_FALSE(fs::exists(t() / "b.rtf"));
    // There are four pending writes but three temporaries in t(): one for a.rtf, two for b.rtf
    // (both writes stay until Conferma), while c.rtf's lies in sotto.
    EXPECT_EQ(Temporanei(t()).size(), 3U);
    // A waiting file is a live one: the clean-up of killed runs leaves it alone.
    RimuoviTemporaneiOrfani(t() / "b.rtf");
    EXPECT_EQ(Temporanei(t()).size(), 3U);

    // Conferma returns the errors it met; an empty list means every pending file was put in place.
    EXPECT_TRUE(lotto.Conferma().empty());
    EXPECT_EQ(lotto.InAttesa(), 0U);
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "nuovo a");
    EXPECT_EQ(LeggiFile(t() / "b.rtf"), "b di nuovo");
    EXPECT_EQ(LeggiFile(t() / "sotto" / "c.rtf"), "c");
    // No temporary remains, and b.rtf holds its second write.
    EXPECT_EQ(Nomi(t()), (std::vector<std::string>{"a.rtf", "b.rtf", "sotto"}));
    EXPECT_EQ(Nomi(t() / "sotto"), std::vector<std::string>{"c.rtf"});
}

TEST(LottoFile, FailuresLeaveNoTemporaryAndKeepTheOtherFiles) {
    struct Caso {
        const char* nome;
        std::function<void(LottoFile&, const fs::path&)> guasto; // writes "b.rtf" so that it fails
        const char* messaggio;
        // When subito is false, the failure only shows up in Conferma's list.
        bool subito; // the failure is raised by the write itself
    };
    const std::vector<Caso> casi = {
        {"full disk while writing",
         [](LottoFile& l, const fs::path& d) {
             // The catch clears the switch before rethrowing, so the later writes of this case do
             // not fail as well.
             FileAtomico::SimulaDiscoPienoDopo(3);
             try {
                 ScriviFileAtomico(d / "b.rtf", "troppo lungo", &l);
             } catch (...) {
                 FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
                 throw;
             }
         },
         "spazio su disco esaurito", true},
        {"name taken by a folder",
         [](LottoFile& l, const fs::path& d) {
             // A folder takes the name, so the write itself succeeds and only the replacement
             // inside Conferma fails.
             fs::create_directories(d / "b.rtf" / "dentro");
             ScriviFileAtomico(d / "b.rtf", "b", &l);
         },
         "Impossibile sostituire il file", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::CartellaTemporanea t;
        Scrivi(t() / "c.rtf", "vecchio c");
        LottoFile lotto(100);
        ScriviFileAtomico(t() / "a.rtf", "a", &lotto);
        bool sollevato = false;
        try {
            c.guasto(lotto, t());
        } catch (const ErroreIO& e) {
            sollevato = true;
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos) << e.what();
        }
        EXPECT_EQ(sollevato, c.subito);
        // After one name fails, the same batch still accepts and places c.rtf.
        ScriviFileAtomico(t() / "c.rtf", "nuovo c", &lotto);
        const auto errori = lotto.Conferma();
        // A failure raised at write time is not reported again by Conferma; a late one is reported
        // once, naming b.rtf.
        ASSERT_EQ(errori.size(), c.subito ? 0U : 1U);
        if (!c.subito) {
            EXPECT_EQ(errori[0].Percorso(), t() / "b.rtf");
            EXPECT_NE(std::string(errori[0].what()).find(c.messaggio), std::string::npos) << errori[0].what();
        }
        EXPECT_EQ(LeggiFile(t() / "a.rtf"), "a");
        EXPECT_EQ(LeggiFile(t() / "c.rtf"), "nuovo c");
        EXPECT_TRUE(Temporanei(t()).empty());
        EXPECT_TRUE(lotto.Conferma().empty()); // failures are handed over once
    }
}

TEST(LottoFile, AFailedFlushPutsNothingInPlaceAndNamesEveryFile) {
    prova::CartellaTemporanea t;
    Scrivi(t() / "a.rtf", "vecchio");
    for (const std::size_t quanti : {1U, 3U}) { // one file is flushed alone, more with the file system
        SCOPED_TRACE(quanti);
        LottoFile lotto(100);
        for (std::size_t i = 0; i < quanti; ++i) {
            ScriviFileAtomico(t() / (i == 0 ? std::string("a.rtf") : "n" + std::to_string(i) + ".rtf"), "nuovo", &lotto);
        }
        // The simulated EIO hits the flush run by Svuota; the switch is cleared before Conferma.
        LottoFile::SimulaErroreSincronizzazione(EIO);
        lotto.Svuota();
        LottoFile::SimulaErroreSincronizzazione(0);
        // Every pending file is reported with EIO and the "Errore di scrittura del file " prefix,
        // and a.rtf keeps its old text with no new name or temporary beside it.
        EXPECT_TRUE(lotto.Fallito(t() / "a.rtf"));
        const auto errori = lotto.Conferma();
        ASSERT_EQ(errori.size(), quanti);
        EXPECT_EQ(std::string(errori[0].what()).rfind("Errore di scrittura del file ", 0), 0U) << errori[0].what();
        EXPECT_EQ(errori[0].Codice(), EIO);
        EXPECT_EQ(LeggiFile(t() / "a.rtf"), "vecchio");
        EXPECT_EQ(Nomi(t()), std::vector<std::string>{"a.rtf"});
    }
}

TEST(LottoFile, ABatchLeftWithoutConfirmingKeepsItsFinishedFiles) {
    prova::CartellaTemporanea t;
    {
        // The batch ends without Conferma: its finished a.rtf is still put in place, while the
        // FileAtomico still being written leaves nothing behind.
        LottoFile lotto(100);
        ScriviFileAtomico(t() / "a.rtf", "a", &lotto);
        FileAtomico aperto(t() / "b.rtf"); // still being written when the run stops
        aperto.Scrivi("meta");
    }
    EXPECT_EQ(Nomi(t()), std::vector<std::string>{"a.rtf"});
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "a");
}

TEST(LottoFile, AThousandFilesKeepOpenDescriptorsWithinTheBound) {
    prova::CartellaTemporanea t;
    // A small descriptor limit, as a desktop session may have: the batch sizes its bound from it.
    rlimit prima{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &prima), 0);
    rlimit basso = prima;
    // The soft limit is lowered to at most 128 and restored after the batch; the batch reads it
    // when built and keeps Limite at 32 or less.
    basso.rlim_cur = std::min<rlim_t>(prima.rlim_cur, 128);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &basso), 0);
    // The baseline is taken before the batch opens anything.
    const std::size_t aperti = DescrittoriAperti();
    std::size_t massimo = 0;
    {
        LottoFile lotto;
        EXPECT_LE(lotto.Limite(), 32U);
        for (int i = 0; i < 1000; ++i) {
            ScriviFileAtomico(t() / ("f" + std::to_string(i) + ".rtf"), std::to_string(i), &lotto);
            // After each write the pending count stays below the bound, so pending files are dealt
            // with before the limit is reached.
            EXPECT_LT(lotto.InAttesa(), lotto.Limite());
            massimo = std::max(massimo, DescrittoriAperti());
        }
        EXPECT_TRUE(lotto.Conferma().empty());
    }
    setrlimit(RLIMIT_NOFILE, &prima);
    EXPECT_LE(massimo, aperti + 32 + 1); // the listing of /proc/self/fd holds one itself
    // Once the batch is gone, the count is back at the baseline, so no descriptor stays open.
    EXPECT_EQ(DescrittoriAperti(), aperti);
    EXPECT_EQ(Nomi(t()).size(), 1000U);
    EXPECT_EQ(LeggiFile(t() / "f999.rtf"), "999");
    EXPECT_TRUE(Temporanei(t()).empty());
}

// A process killed while its files wait leaves temporary files that nobody holds: they are recognised
// as leftovers and removed, and the names keep their earlier files.
TEST(LottoFile, AKilledRunLeavesOnlyLeftoversThatAreCleanedUp) {
    prova::CartellaTemporanea t;
    Scrivi(t() / "a.rtf", "vecchio");
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        LottoFile lotto(100);
        ScriviFileAtomico(t() / "a.rtf", "nuovo", &lotto);
        ScriviFileAtomico(t() / "b.rtf", "b", &lotto);
        // The parent then finds two temporaries and an unchanged a.rtf; clean-up by each name
        // removes both.
        _exit(0); // dies without running the batch's destructor
    }
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    ASSERT_EQ(Temporanei(t()).size(), 2U);
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "vecchio");
    RimuoviTemporaneiOrfani(t() / "a.rtf");
    RimuoviTemporaneiOrfani(t() / "b.rtf");
    EXPECT_EQ(Nomi(t()), std::vector<std::string>{"a.rtf"});
}

namespace {

// A failed stat is reported as a non-fatal expectation, and the zeroed struct is returned.
struct stat Stato(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
}

} // namespace

// A school that made its project private (0600) found it readable by everyone after the next save.
TEST(File, AWriteKeepsTheModeAndOwnerOfTheFileItReplaces) {
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&, const std::string&, LottoFile*)> scrivi;
    };
    // Three ways of replacing a file are tried, each with four modes. 02660 includes the setgid
    // bit, which the 07777 mask below checks. Ownership is changed only when running as root.
    const std::vector<Caso> modi = {
        {"at once", [](const fs::path& f, const std::string& s, LottoFile*) { ScriviFileAtomico(f, s); }},
        {"in a batch", [](const fs::path& f, const std::string& s, LottoFile* l) { ScriviFileAtomico(f, s, l); }},
        {"as a copy",
         [](const fs::path& f, const std::string& s, LottoFile*) {
             const fs::path sorgente = f.parent_path() / "sorgente";
             Scrivi(sorgente, s);
             CopiaFileAtomica(sorgente, f);
             fs::remove(sorgente);
         }},
    };
    const bool root = ::geteuid() == 0;
    for (const auto& m : modi) {
        for (const mode_t modo : {0600, 0640, 0664, 02660}) {
            SCOPED_TRACE(std::string(m.nome) + " " + std::to_string(modo));
            prova::CartellaTemporanea t;
            const fs::path f = t() / "Custos.ini";
            Scrivi(f, "prima");
            ASSERT_EQ(::chmod(f.c_str(), modo), 0);
            if (root) {
                ASSERT_EQ(::chown(f.c_str(), 4242, 4343), 0);
            }
            {
                LottoFile lotto;
                // Every way receives a batch; a way that ignores it leaves the batch empty, so its
                // Conferma returns nothing.
                m.scrivi(f, "dopo", &lotto);
                EXPECT_TRUE(lotto.Conferma().empty());
            }
            EXPECT_EQ(LeggiFile(f), "dopo");
            const auto st = Stato(f);
            EXPECT_EQ(st.st_mode & 07777, modo);
            if (root) {
                EXPECT_EQ(st.st_uid, 4242U);
                EXPECT_EQ(st.st_gid, 4343U);
            }
        }
    }
    // A new file gets what the user's umask gives.
    prova::CartellaTemporanea t;
    // With mask 027, a new file's 0666 becomes 0640; the previous mask is restored at once so
    // nothing else runs under it.
    const mode_t maschera = ::umask(027);
    ScriviFileAtomico(t() / "nuovo", "x");
    ::umask(maschera);
    EXPECT_EQ(Stato(t() / "nuovo").st_mode & 0777, 0640U);
}

// A project kept on a shared place and reached through a link was replaced by a local file at the
// first save: the school's copy stopped receiving the changes.
TEST(File, AWriteThroughALinkReplacesItsTargetAndKeepsTheLink) {
    prova::CartellaTemporanea t;
    const fs::path condivisa = t() / "server" / "scuola";
    fs::create_directories(condivisa);
    fs::create_directories(t() / "locale");
    Scrivi(condivisa / "P.prv", "prima");
    ASSERT_EQ(::chmod((condivisa / "P.prv").c_str(), 0660), 0);
    // A relative link to a relative link: each resolved from the folder of the link.
    fs::create_symlink("../server/scuola/P.prv", t() / "locale" / "tramite.prv");
    fs::create_symlink("tramite.prv", t() / "locale" / "P.prv");
    const fs::path link = t() / "locale" / "P.prv";

    // The link stays a link, the target gets the new text, and the target's mode 0660 survives.
    ScriviFileAtomico(link, "uno");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(LeggiFile(condivisa / "P.prv"), "uno");
    EXPECT_EQ(Stato(condivisa / "P.prv").st_mode & 0777, 0660U);
    {
        LottoFile lotto;
        ScriviFileAtomico(link, "due", &lotto);
        EXPECT_EQ(Temporanei(condivisa).size(), 1U); // written beside the target, renamed there
        EXPECT_TRUE(lotto.Conferma().empty());
    }
    EXPECT_EQ(LeggiFile(condivisa / "P.prv"), "due");
    Scrivi(t() / "sorgente", "tre");
    // CopiaFileAtomica follows links in the same way.
    CopiaFileAtomica(t() / "sorgente", link);
    EXPECT_EQ(LeggiFile(condivisa / "P.prv"), "tre");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(t() / "locale" / "tramite.prv"));
    // Nothing is left beside the links or beside the target.
    EXPECT_EQ(Nomi(t() / "locale"), (std::vector<std::string>{"P.prv", "tramite.prv"}));
    EXPECT_EQ(Nomi(condivisa), std::vector<std::string>{"P.prv"});

    // A link to a file that does not exist yet creates it there; a loop of links is refused.
    fs::create_symlink(condivisa / "Nuovo.prv", t() / "locale" / "Nuovo.prv");
    ScriviFileAtomico(t() / "locale" / "Nuovo.prv", "nuovo");
    EXPECT_EQ(LeggiFile(condivisa / "Nuovo.prv"), "nuovo");
    fs::create_symlink("giro2", t() / "locale" / "giro1");
    fs::create_symlink("giro1", t() / "locale" / "giro2");
    EXPECT_THROW(ScriviFileAtomico(t() / "locale" / "giro1", "x"), ErroreIO);
}

// A batch that is abandoned or fails a flush in all-or-none mode leaves every name as it was.
TEST(LottoFile, AllOrNoneKeepsEveryEarlierFile) {
    prova::CartellaTemporanea t;
    Scrivi(t() / "a.rtf", "vecchio a");
    {
        LottoFile lotto(100);
        ScriviFileAtomico(t() / "a.rtf", "nuovo a", &lotto);
        ScriviFileAtomico(t() / "b.rtf", "b", &lotto);
        // Abbandona drops every pending file: both counts fall to zero, b.rtf never appears and
        // a.rtf keeps its old text.
        lotto.Abbandona();
        EXPECT_EQ(lotto.InAttesa(), 0U);
        EXPECT_EQ(lotto.InPosto(), 0U);
    }
    EXPECT_EQ(Nomi(t()), std::vector<std::string>{"a.rtf"});
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "vecchio a");

    LottoFile lotto(100);
    ScriviFileAtomico(t() / "a.rtf", "nuovo a", &lotto);
    ScriviFileAtomico(t() / "b.rtf", "b", &lotto);
    LottoFile::SimulaErroreSincronizzazione(EIO);
    // In all-or-none mode a failed flush places nothing and reports both files.
    lotto.SvuotaTutti();
    LottoFile::SimulaErroreSincronizzazione(0);
    EXPECT_EQ(lotto.Conferma().size(), 2U);
    EXPECT_EQ(Nomi(t()), std::vector<std::string>{"a.rtf"});
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "vecchio a");

    // The same batch accepts new writes after the failure; a successful SvuotaTutti followed by
    // Conferma leaves InPosto at one and a.rtf with the new text.
    ScriviFileAtomico(t() / "a.rtf", "nuovo a", &lotto);
    lotto.SvuotaTutti();
    EXPECT_TRUE(lotto.Conferma().empty());
    EXPECT_EQ(lotto.InPosto(), 1U);
    EXPECT_EQ(LeggiFile(t() / "a.rtf"), "nuovo a");
}
