#pragma once
// The dates and Turkish-lira amounts of a summary for the item detail, and
// the sentence on why the item matters to an accountant.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvika {

struct MetinBilgisi {
    std::vector<std::string> tarihler;  // "GG.AA.YYYY" or "AA.YYYY", at most 5, distinct
    std::vector<std::string> tutarlar;  // "<number as written> TL", at most 5, distinct
    bool operator==(const MetinBilgisi&) const = default;
};

MetinBilgisi bilgi_cikar(std::string_view metin);

// "tarih: … · tutar: …", or none without findings.
std::optional<std::string> bilgi_satiri(const MetinBilgisi& bilgi);

std::optional<std::string> etki_cumlesi(std::string_view metin);

// 1 to 12 for a Turkish month name (standard lower case, so "MAYIS" is none).
std::optional<int> ay_numarasi(std::string_view kelime);

}  // namespace norvika
