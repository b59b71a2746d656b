/*
 * Reads stored text values as booleans and integers, splits list lines into fields, finds the next
 * key of a column, creates folders, and searches a text forwards or backwards from a selection.
 * InteroValido is the one integer parser: InteroDaTesto adds the user message on top of it, and
 * ProssimoCodice reads every value of a column through InteroDaTesto. Messages and questions go to
 * the Interazione passed in. The search works on byte positions and relies on Maiuscole keeping
 * them.
 */
#include "store/Utilita.h"

#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <charconv>
#include <system_error>

namespace custos {

// Writes the only text that BoolDaTesto reads as true; "true" or "1" read back as false.
std::string ValoreBool(bool valore) { return valore ? "TRUE" : "FALSE"; }

bool BoolDaTesto(std::string_view testo) { return testo == "TRUE"; }

std::optional<int32_t> InteroValido(std::string_view testo) {
    // Leading blanks and a sign are accepted, as the platform's conversion does; nothing may follow.
    std::size_t i = 0;
    // Only spaces are skipped, not tabs. Trailing spaces are not skipped at all, so "12 " fails
    // below.
    while (i < testo.size() && testo[i] == ' ') {
        ++i;
    }
    std::string_view resto = testo.substr(i);
    // from_chars accepts '-' but not '+', so a plus is dropped here, and "+7" gives 7. "+-5" is
    // refused explicitly, because after the plus is dropped from_chars would read -5.
    if (!resto.empty() && resto.front() == '+') {
        resto.remove_prefix(1);
        if (!resto.empty() && resto.front() == '-') {
            return std::nullopt;
        }
    }
    if (resto.empty()) {
        return std::nullopt;
    }
    int32_t valore = 0;
    const auto [fine, ec] = std::from_chars(resto.data(), resto.data() + resto.size(), valore, 10);
    // Out-of-range text such as "2147483648" sets ec and gives nullopt. Any character left over
    // after the digits also gives nullopt.
    if (ec != std::errc() || fine != resto.data() + resto.size()) {
        return std::nullopt;
    }
    return valore;
}

int32_t InteroDaTesto(std::string_view testo, Interazione& interazione) {
    // Only a truly empty text is silent. "  " gets past this check, is empty once the spaces are
    // skipped, and draws the message.
    if (testo.empty()) {
        return 0;
    }
    if (auto v = InteroValido(testo)) {
        return *v;
    }
    interazione.Errore("'" + std::string(testo) + "' non \xE8 un valore intero valido");
    return 0;
}

std::vector<std::string> DividiCampi(std::string_view riga, char separatore, int n) {
    if (n < 0) {
        return {};
    }
    // Always returns n + 1 trimmed fields. DividiCampi("a; b;c", ';', 1) gives {"a", "b"}: the
    // separator that would open a third field stops the loop, so "c" is dropped rather than added
    // to the last field. n < 0 gives no fields.
    std::vector<std::string> campi(static_cast<std::size_t>(n) + 1);
    std::vector<bool> raggiunto(campi.size(), false);
    std::size_t k = 0;
    raggiunto[0] = true;
    bool virgolette = false;
    for (const char c : riga) {
        const bool fineCampo = c == '\t' || (c == separatore && !virgolette);
        if (fineCampo) {
            if (k + 1 >= campi.size()) {
                break;
            }
            ++k;
            raggiunto[k] = true;
            // Each new field starts outside quotes, so an unclosed quote affects only its own
            // field.
            virgolette = false;
            continue;
        }
        // Quotes only decide whether the separator counts. They stay in the field text, and a tab
        // ends a field even inside them.
        if (c == '"') {
            virgolette = !virgolette;
        }
        campi[k] += c;
    }
    for (std::size_t i = 0; i < campi.size(); ++i) {
        campi[i] = raggiunto[i] ? Trim(campi[i]) : std::string();
    }
    return campi;
}

// The first value seeds the maximum even when it is negative: {"-5", "-3"} gives -2, and an empty
// column gives 1. Each value that is not an integer shows one message and counts as 0.
int32_t ProssimoCodice(const std::vector<std::string>& colonna, Interazione& interazione) {
    int32_t massimo = 0;
    bool primo = true;
    for (const auto& v : colonna) {
        const int32_t x = InteroDaTesto(v, interazione);
        if (primo || x > massimo) {
            massimo = x;
            primo = false;
        }
    }
    return massimo + 1;
}

void CreaCartelle(const std::filesystem::path& cartella) {
    // Nothing is done for an empty path or a folder that already exists.
    if (cartella.empty()) {
        return;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(cartella, ec)) {
        return;
    }
    std::filesystem::create_directories(cartella, ec);
    if (ec || !std::filesystem::is_directory(cartella)) {
        // The path and the system message are converted with replacement, because neither has to
        // be Windows-1252.
        throw ErroreIO("Impossibile creare la cartella " + Cp1252DaUtf8Sostituendo(cartella.string()) + ": " +
                           Cp1252DaUtf8Sostituendo(ec.message()),
                       cartella, ec.value());
    }
}

void ApriDocumento(const std::string& percorso, Interazione& interazione) {
    if (!interazione.Apri(percorso)) {
        // The "\r" splits the message into two lines.
        interazione.Informazione("Errore durante l'esecuzione del programma di videoscrittura.\r"
                                 "Controllare il path del programma in Opzioni");
    }
}

bool ConfermaEliminazione(bool rigaSelezionata, Interazione& interazione) {
    if (!rigaSelezionata) {
        interazione.Informazione("Selezionare un dato!");
        return false;
    }
    return interazione.DomandaSiNo("Confermi l'eliminazione?");
}

namespace {

// Only ASCII letters and digits count, so accented bytes and '_' act as word boundaries.
bool CarattereParola(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Compares bytes exactly; when case is ignored, TrovaTesto folds both texts beforehand.
bool Corrisponde(std::string_view testo, std::size_t pos, std::string_view cerca, const OpzioniRicerca& o) {
    if (testo.substr(pos, cerca.size()) != cerca) {
        return false;
    }
    if (!o.paroleIntere) {
        return true;
    }
    if (pos > 0 && CarattereParola(testo[pos - 1])) {
        return false;
    }
    const std::size_t dopo = pos + cerca.size();
    return dopo >= testo.size() || !CarattereParola(testo[dopo]);
}

} // namespace

std::optional<Selezione> TrovaTesto(std::string_view testo, Selezione selezione, std::string_view cerca,
                                    const OpzioniRicerca& opzioni) {
    if (cerca.empty() || testo.empty() || cerca.size() > testo.size()) {
        return std::nullopt;
    }
    std::string t;
    std::string c;
    // Maiuscole maps byte to byte, so positions in the folded copies are positions in the original
    // text. `t` and `c` live until the function returns, which keeps the views pointing at them
    // valid.
    if (!opzioni.maiuscole) {
        t = Maiuscole(testo);
        c = Maiuscole(cerca);
        testo = t;
        cerca = c;
    }
    const std::size_t ultimo = testo.size() - cerca.size();
    if (opzioni.avanti) {
        // The forward search starts at the end of the selection, so the current match is never
        // found again. In "aaa" with {0,1} selected, "aa" is found at {1,2}.
        for (std::size_t pos = selezione.inizio + selezione.lunghezza; pos <= ultimo; ++pos) {
            if (Corrisponde(testo, pos, cerca, opzioni)) {
                return Selezione{pos, cerca.size()};
            }
        }
        return std::nullopt;
    }
    // The backward search only finds occurrences that end at or before the selection's start. A
    // start smaller than the search length leaves no room for one.
    if (selezione.inizio < cerca.size()) {
        return std::nullopt;
    }
    // Counts down from the last allowed start to 0 inclusive; testing before the decrement keeps
    // the unsigned index from wrapping. In "abcabc" with {3,3} selected, searching "abc" backwards
    // starts at min(0, 3) and finds {0,3}.
    for (std::size_t pos = std::min(selezione.inizio - cerca.size(), ultimo) + 1; pos-- > 0;) {
        if (Corrisponde(testo, pos, cerca, opzioni)) {
            return Selezione{pos, cerca.size()};
        }
    }
    return std::nullopt;
}

} // namespace custos
