/*
 * Parses and formats dates and minute-precision local times, converts them to and from time_t in
 * the local zone, and derives the 72-hour breach deadline and its countdown text. The parsers
 * chain two cursor helpers, LeggiNumero and Salta, which consume from the front of a string_view,
 * so a short-circuiting || stops at the first piece that does not fit. Scadenza72Ore and
 * MinutiAllaScadenza both go through IstanteLocale, so they agree on how a legal-time change is
 * counted.
 */
#include "sections/Data.h"

#include "store/Testo.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace custos {

namespace {

bool Bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

// Precondition: mese is in 1..12, since it indexes kGiorni. DataDaTesto checks that range before
// it calls this.
int GiorniDelMese(int anno, int mese) {
    static constexpr int kGiorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mese == 2 && Bisestile(anno) ? 29 : kGiorni[mese - 1];
}

// Reads 1 to `massimo` digits; false when there are none or too many.
bool LeggiNumero(std::string_view& testo, std::size_t minimo, std::size_t massimo, int& valore) {
    std::size_t n = 0;
    valore = 0;
    while (n < testo.size() && testo[n] >= '0' && testo[n] <= '9') {
        valore = valore * 10 + (testo[n] - '0');
        ++n;
        // This return comes before remove_prefix, so testo is left untouched. With massimo 2,
        // "123" fails on its third digit, which also keeps valore small.
        if (n > massimo) {
            return false;
        }
    }
    testo.remove_prefix(n);
    return n >= minimo;
}

bool Salta(std::string_view& testo, char c) {
    if (testo.empty() || testo.front() != c) {
        return false;
    }
    testo.remove_prefix(1);
    return true;
}

} // namespace

std::optional<TData> DataDaTesto(std::string_view testo) {
    // The trimmed copy is kept in a named string so that the view t points into live storage.
    const std::string pulito = Trim(testo);
    std::string_view t = pulito;
    TData d;
    if (!LeggiNumero(t, 1, 2, d.giorno) || !Salta(t, '/') || !LeggiNumero(t, 1, 2, d.mese) || !Salta(t, '/') ||
        !LeggiNumero(t, 4, 4, d.anno) || !t.empty()) {
        return std::nullopt;
    }
    // Checked after parsing: "31/4/2024" and "29/2/2023" parse but fail here, and a year of 0000
    // fails anno < 1.
    if (d.anno < 1 || d.mese < 1 || d.mese > 12 || d.giorno < 1 || d.giorno > GiorniDelMese(d.anno, d.mese)) {
        return std::nullopt;
    }
    return d;
}

std::string TestoData(const TData& data) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", data.giorno, data.mese, data.anno);
    return buf;
}

TData Oggi() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<TDataOra> DataOraDaTesto(std::string_view testo) {
    const std::string pulito = Trim(testo);
    const std::size_t spazio = pulito.find(' ');
    TDataOra d;
    // With no blank, substr(0, npos) is the whole text, and the default ora and minuto of 0 give
    // midnight.
    const auto data = DataDaTesto(std::string_view(pulito).substr(0, spazio));
    if (!data) {
        return std::nullopt;
    }
    d.data = *data;
    if (spazio == std::string::npos) {
        return d;
    }
    std::string_view t = std::string_view(pulito).substr(spazio);
    while (!t.empty() && t.front() == ' ') {
        t.remove_prefix(1);
    }
    // Minutes need exactly two digits: "9:05" is accepted, "9:5" is not.
    if (!LeggiNumero(t, 1, 2, d.ora) || !Salta(t, ':') || !LeggiNumero(t, 2, 2, d.minuto) || !t.empty() ||
        d.ora > 23 || d.minuto > 59) {
        return std::nullopt;
    }
    return d;
}

std::string TestoDataOra(const TDataOra& dataOra) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d", dataOra.ora, dataOra.minuto);
    return TestoData(dataOra.data) + buf;
}

std::time_t IstanteLocale(const TDataOra& d) {
    auto prova = [&](int isdst) {
        std::tm tm{};
        tm.tm_year = d.data.anno - 1900;
        tm.tm_mon = d.data.mese - 1;
        tm.tm_mday = d.data.giorno;
        tm.tm_hour = d.ora;
        tm.tm_min = d.minuto;
        tm.tm_isdst = isdst;
        const std::time_t t = std::mktime(&tm);
        // The same wall time read back means the guess of legal time was a real reading of it.
        const bool vero = tm.tm_hour == d.ora && tm.tm_min == d.minuto && tm.tm_mday == d.data.giorno;
        return std::pair{t, vero};
    };
    // When both guesses hold, the two readings are distinct instants and min takes the earlier.
    // When neither holds, the choice is left to mktime with isdst -1.
    const auto [estate, estateVero] = prova(1);
    const auto [inverno, invernoVero] = prova(0);
    if (estateVero && invernoVero) {
        return std::min(estate, inverno);
    }
    if (estateVero) {
        return estate;
    }
    if (invernoVero) {
        return inverno;
    }
    return prova(-1).first;
}

TDataOra DataOraLocale(std::time_t istante) {
    std::tm tm{};
    localtime_r(&istante, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min};
}

// Adds 72 real hours. With a one-hour spring change in between, a discovery at 10:00 has a
// deadline reading 11:00 on the clock.
TDataOra Scadenza72Ore(const TDataOra& scoperta) { return DataOraLocale(IstanteLocale(scoperta) + 72 * 3600); }

long long MinutiAllaScadenza(const TDataOra& scoperta, std::time_t adesso) {
    // Thirty seconds past the deadline gives -((30 + 59) / 60) = -1, and 61 seconds past gives -2.
    // Both signs therefore round toward the earlier minute.
    const long long secondi = static_cast<long long>(IstanteLocale(scoperta)) + 72LL * 3600 - adesso;
    // Rounded down: a deadline 30 seconds away has no whole minute left.
    return secondi >= 0 ? secondi / 60 : -((-secondi + 59) / 60);
}

std::string DescriviTempoRimasto(long long minuti) {
    // Works on the magnitude: 125 gives "2 ore e 5 minuti", 61 gives "1 ora e 1 minuto", and -180
    // gives "scaduto da 3 ore e 0 minuti". Zero counts as not yet past.
    const long long m = minuti < 0 ? -minuti : minuti;
    const std::string durata = std::to_string(m / 60) + (m / 60 == 1 ? " ora e " : " ore e ") +
                               std::to_string(m % 60) + (m % 60 == 1 ? " minuto" : " minuti");
    return minuti < 0 ? "scaduto da " + durata : durata;
}

} // namespace custos
