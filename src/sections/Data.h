#pragma once

#include <compare>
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

} // namespace custos
