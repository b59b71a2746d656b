#pragma once

#include <cstdint>
#include <initializer_list>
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
    bool Vuota() const { return m_unite ? m_inizi.empty() : m_righe.empty(); }
    void Svuota();
    void Accoda(std::string_view riga);
    // One line made of `parti` in order, built without temporaries.
    void Accoda(std::initializer_list<std::string_view> parti);
    // The name line "#" + nome + suffisso, then the value line: the pair every writer appends.
    void AccodaValore(std::string_view nome, std::string_view suffisso, std::string_view valore);

    // Index of the first line equal to `riga` ignoring case, or -1.
    int Cerca(std::string_view riga) const;

private:
    // Moves the lines out of the joined text into m_righe.
    void Separa() const;
    std::string_view Unito() const { return {m_testo.data(), m_lunghezza}; }
    // Room for `n` more bytes at the end of the joined text, which now counts them.
    char* Spazio(std::size_t n);

    // A list being built (a section's save) keeps its lines already joined in the stored form, so that
    // saving it copies one text instead of allocating a string per line; the first look at its lines
    // splits them out once.
    mutable bool m_unite = true;
    // The joined lines are m_testo's first m_lunghezza bytes; the rest is room to grow into.
    mutable std::string m_testo;
    mutable std::size_t m_lunghezza = 0;
    // Where each line starts in m_testo; its CR LF ends it, whatever the line itself holds.
    mutable std::vector<std::size_t> m_inizi;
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
