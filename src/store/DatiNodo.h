#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace custos {

class Interazione;

// A node's data list: alternating name and value lines kept in the node's `dati` field.
class TDatiNodo final {
public:
    TDatiNodo() = default;
    TDatiNodo(const TDatiNodo&) = default;
    TDatiNodo(TDatiNodo&&) = default;
    TDatiNodo& operator=(const TDatiNodo&) = default;
    TDatiNodo& operator=(TDatiNodo&&) = default;
    // Hands the joined text's storage to the next list built on this thread (see Spazio).
    ~TDatiNodo();
    // Reads a stored text; lines end at CR LF, a lone CR or a lone LF.
    static TDatiNodo DaTesto(std::string_view testo);
    // The stored form: CR LF after every line.
    std::string Testo() const;
    // The stored form in UTF-8, as the table keeps it.
    std::string TestoUtf8() const;
    // The same into `out`, whose storage is reused.
    void TestoUtf8(std::string& out) const;
    // The stored form in UTF-8 without a copy where the list holds it joined, else joined into
    // `appoggio`; valid while neither the list nor `appoggio` changes.
    std::string_view VistaUtf8(std::string& appoggio) const;

    // Editing lines in place turns the lookup index off for this list: the caller may keep the
    // reference and change lines later, which the index could not see.
    std::vector<std::string>& Righe() {
        Separa();
        m_modificabile = true;
        m_indice.clear();
        return m_righe;
    }
    const std::vector<std::string>& Righe() const {
        Separa();
        return m_righe;
    }
    bool Vuota() const { return m_unite ? m_righeUnite == 0 : m_righe.empty(); }
    void Svuota();
    void Accoda(std::string_view riga);
    // Each of `righe` as a line, in order.
    void AccodaRighe(std::span<const std::string> righe);
    // One line made of `parti` in order, built without temporaries.
    void Accoda(std::initializer_list<std::string_view> parti);
    // The name line "#" + nome + suffisso, then the value line: the pair every writer appends.
    void AccodaValore(std::string_view nome, std::string_view suffisso, std::string_view valore);
    // For each row i and each name k, the pair ScriviValoreN(nomi[k], i, righe[i][primaColonna + k]) writes:
    // a family of rows in one go. Throws std::out_of_range for a row without those columns.
    void AccodaValoriN(std::span<const std::string_view> nomi, std::span<const std::vector<std::string>> righe,
                       std::size_t primaColonna);

    // Index of the first line equal to `riga` ignoring case, or -1.
    int Cerca(std::string_view riga) const;

private:
    // Moves the lines out of the joined text into m_righe.
    void Separa() const;
    std::string_view Unito() const { return {m_testo.data(), m_lunghezza}; }
    // Room for at least `n` more bytes at the end of the joined text; Chiudi counts what was written.
    char* Riserva(std::size_t n) {
        return m_testo.size() - m_lunghezza >= n ? m_testo.data() + m_lunghezza : Cresci(n);
    }
    char* Cresci(std::size_t n);
    // Room for `n` more line starts, which the caller then counts in m_righeUnite.
    std::size_t* PostiInizi(std::size_t n) {
        if (m_inizi.size() - m_righeUnite < n) {
            m_inizi.resize(std::max<std::size_t>({2 * m_inizi.size(), m_righeUnite + n, 64}));
        }
        return m_inizi.data() + m_righeUnite;
    }
    void SegnaInizio(std::size_t posizione) {
        *PostiInizi(1) = posizione;
        ++m_righeUnite;
    }
    void Chiudi(const char* fine) { m_lunghezza = static_cast<std::size_t>(fine - m_testo.data()); }
    // One line at the end of the joined text, encoded as it is stored.
    char* ScriviRiga(char* q, std::string_view riga);

    // A list being built (a section's save) keeps its lines already joined in the stored form and the
    // table's encoding (UTF-8), so that saving it binds that text as it is instead of allocating a
    // string per line and converting the whole; the first look at its lines splits them out once.
    mutable bool m_unite = true;
    // The joined lines in UTF-8 are m_testo's first m_lunghezza bytes; the rest is room to grow into.
    mutable std::string m_testo;
    mutable std::size_t m_lunghezza = 0;
    // Where each of the m_righeUnite joined lines starts in m_testo (its CR LF ends it, whatever the line
    // itself holds); the entries after them are room to grow into.
    mutable std::vector<std::size_t> m_inizi;
    mutable std::size_t m_righeUnite = 0;
    mutable std::vector<std::string> m_righe;
    // Upper-cased line to its first position; built on the first lookup of a long list, so reading
    // every row of a large section stays linear instead of quadratic.
    mutable std::unordered_map<std::string, int> m_indice;
    bool m_modificabile = false;
};

void ScriviValore(TDatiNodo& lista, std::string_view nome, std::string_view valore);
void ScriviValoreN(TDatiNodo& lista, std::string_view nome, int i, std::string_view valore);
void ScriviMemo(TDatiNodo& lista, std::string_view nome, std::string_view testo);

std::string LeggiValore(const TDatiNodo& lista, std::string_view nome);
std::string LeggiValoreN(const TDatiNodo& lista, std::string_view nome, int i);
std::string LeggiMemo(const TDatiNodo& lista, std::string_view nome);
// Takes the full name, "#" included.
std::string LeggiMemoRighe(const TDatiNodo& lista, std::string_view nomeCompleto);

// A count kept in the list under `nome`. A value that is not an integer, or a count beyond what the
// list can hold (each entry takes at least one more line), is reported as an unreadable value; the
// count then reads as 0 or as the lines present, never as more.
int32_t ConteggioLista(const TDatiNodo& lista, std::string_view nome, Interazione& interazione);
// The same without a message, for the views that read a list already checked by its section.
int32_t ConteggioListaMuto(const TDatiNodo& lista, std::string_view nome);

inline constexpr std::string_view kInizioMemo = "[Inizio Memo]";
inline constexpr std::string_view kFineMemo = "[Fine Memo]";

} // namespace custos
