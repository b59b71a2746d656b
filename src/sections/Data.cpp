#include "sections/Data.h"

#include "store/Testo.h"

#include <ctime>
#include <cstdio>

namespace custos {

namespace {

bool Bisestile(int anno) { return (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0; }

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
    const std::string pulito = Trim(testo);
    std::string_view t = pulito;
    TData d;
    if (!LeggiNumero(t, 1, 2, d.giorno) || !Salta(t, '/') || !LeggiNumero(t, 1, 2, d.mese) || !Salta(t, '/') ||
        !LeggiNumero(t, 4, 4, d.anno) || !t.empty()) {
        return std::nullopt;
    }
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

} // namespace custos
