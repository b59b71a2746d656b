#pragma once

#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace custos {

// A calendar date; members in this order so that comparison is chronological.
struct TData {
    int anno = 1900;
    int mese = 1;
    int giorno = 1;

    auto operator<=>(const TData&) const = default;
};

// "d/m/yyyy" with one or two digits for day and month and four for the year, blanks around allowed;
// empty for anything else, an impossible day included.
std::optional<TData> DataDaTesto(std::string_view testo);
// "dd/mm/yyyy".
std::string TestoData(const TData& data);
// The local calendar date.
TData Oggi();

// A local wall-clock time to the minute.
struct TDataOra {
    TData data;
    int ora = 0;
    int minuto = 0;

    auto operator<=>(const TDataOra&) const = default;
};

// "d/m/yyyy hh:mm" (one or two digits for the hour), or a date alone for midnight; empty for anything else.
std::optional<TDataOra> DataOraDaTesto(std::string_view testo);
// "dd/mm/yyyy hh:mm".
std::string TestoDataOra(const TDataOra& dataOra);
// The instant a local time names, in the zone of the TZ variable (the system's otherwise). In the hour that
// the autumn change repeats, the earlier of the two instants; a time the spring change skips counts as the
// same distance past the change.
std::time_t IstanteLocale(const TDataOra& dataOra);
TDataOra DataOraLocale(std::time_t istante);

// A breach must reach the supervisory authority within 72 hours of its discovery (art. 33(1) GDPR): real
// hours, so a change of legal time moves the deadline's wall-clock hour.
TDataOra Scadenza72Ore(const TDataOra& scoperta);
// Minutes from `adesso` to that deadline; negative once it has passed.
long long MinutiAllaScadenza(const TDataOra& scoperta, std::time_t adesso);
// "48 ore e 5 minuti" left, or "scaduto da 3 ore e 0 minuti".
std::string DescriviTempoRimasto(long long minuti);

} // namespace custos
