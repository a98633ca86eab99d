#pragma once
// Alert evaluation: every alert against today's items, new hits announced
// once, in one notice.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bildirim.hpp"
#include "gorulen.hpp"
#include "madde.hpp"
#include "uyari/uyari.hpp"

namespace norvika {

struct UyariSonucu {
    std::vector<std::pair<std::string, std::size_t>> isabetler;  // display name, new hits
    std::optional<std::string> gonderilen;
    std::optional<std::string> hata;
    std::size_t eklenen = 0;
    bool tohumlama = false;
};

// The key of one hit: the alert's name as stored, U+001F, the item's link key.
std::string uyari_isabet_anahtari(const Uyari& u, const Madde& m);

// The alert's name trimmed, or "uyarı" when that is empty.
std::string uyari_gorunen_adi(const Uyari& u);

std::optional<std::string> uyari_bildirim_metni(const std::vector<std::pair<std::string, std::size_t>>& isabetler);

UyariSonucu uyarilari_degerlendir(UyariGorulenleri& gorulenler, const UyariDeposu& depo, std::span<const Madde> maddeler,
                                  Bildirici& bildirici);

}  // namespace norvika
