#pragma once
// New-item detection: the items of today's list that the user has not seen,
// counting an item as seen when any item of its same story was, announced
// with one notice; then every item of the list is marked as seen. A first
// evaluation, with empty seen items, only seeds them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bildirim.hpp"
#include "gorulen.hpp"
#include "gruplama.hpp"
#include "madde.hpp"

namespace norvika {

struct YeniMaddeSonucu {
    std::vector<Madde> yeni_maddeler;     // in the order of the day list
    std::optional<std::string> gonderilen;  // the body the notifier accepted
    std::optional<std::string> hata;        // the notifier's error, as display text
    std::size_t eklenen = 0;                // keys added to the seen items
    bool tohumlama = false;                 // the seen items were empty: only seeded
};

// `gruplar` must be the same-story groups of exactly `maddeler`. Never fails;
// the caller saves the seen items when `eklenen` is not 0.
YeniMaddeSonucu yeni_madde_bildir(GorulenMaddeler& gorulen, std::span<const Madde> maddeler,
                                  const HaberGruplari& gruplar, std::uint32_t bildirim_sikligi,
                                  std::uint8_t en_az_puan, bool os_bildirimi, Bildirici& bildirici);

// "5 yeni madde · {title}"; the title trimmed and cut to 110 characters.
std::string yeni_madde_metni(std::size_t n, std::optional<std::string_view> baslik);

// The link key of each item's representative link, in order.
std::vector<std::string> madde_anahtarlari(std::span<const Madde> maddeler, const HaberGruplari& gruplar);

}  // namespace norvika
