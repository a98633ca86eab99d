#pragma once
// Market prices for the window's strip: the dollar, the euro and gram gold
// from a currency-and-gold JSON document, the BIST 100 index from a chart
// JSON document. Both documents come from outside: a value of the wrong type
// or shape is skipped, never thrown on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "hata.hpp"

namespace norvika {

inline constexpr std::uint8_t YON_DUSUS = 0;
inline constexpr std::uint8_t YON_ARTIS = 1;  // also unchanged
inline constexpr std::uint8_t YON_YOK = 2;    // no change known

struct PiyasaFiyati {
    std::string ad;                      // "Dolar", "Euro", "Gram altın", "BIST 100"
    std::string fiyat;                   // as shown
    std::optional<std::string> degisim;  // per cent, without the sign
    std::uint8_t yon = YON_YOK;
    bool operator==(const PiyasaFiyati&) const = default;
};

// The trimmed "Update_Date" text of a parsed currency document; none when
// missing, not a text or blank.
std::optional<std::string> kur_tarihi(const nlohmann::ordered_json& belge);

// The dollar, euro and gram gold rows, in that order, of those present.
Sonuc<std::vector<PiyasaFiyati>> kurlari_ayristir(std::string_view baytlar);

// The BIST 100 row from the chart document.
Sonuc<PiyasaFiyati> grafik_ayristir(std::string_view baytlar);

// Two decimals, Turkish style: 1234.5 gives "1.234,50". Rounded from the
// exact binary value, ties to even (0.125 gives "0,12"); "-" only below zero.
std::string sayi_yaz(double x);

}  // namespace norvika
