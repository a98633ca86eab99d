#pragma once
// Feed entry dates: whatever shape a feed writes its date in, the calendar
// day in Türkiye on which the entry appeared.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tarih.hpp"

namespace norvika {

// The whole reader: ISO 8601, RFC 822 and similar, dotted numeric, then
// Turkish day-month-year words. None when no form yields a date.
std::optional<Tarih> besleme_tarihi_coz(std::string_view s);

// A month from the first three letters of a folded English or Turkish name.
std::optional<std::uint8_t> ay_adi_coz(std::string_view kelime);

// Minutes of the day of "hh:mm...", 0-1439.
std::optional<std::int32_t> saat_coz(std::string_view s);

// Offset from UTC in minutes; `s` is lower case.
std::optional<std::int32_t> saat_dilimi_coz(std::string_view s);

// The date moved to Türkiye's day when both the time and its zone are known.
Tarih turkiye_gunune_cevir(Tarih t, std::optional<std::int32_t> dakika, std::optional<std::int32_t> fark);

}  // namespace norvika
