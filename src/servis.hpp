#pragma once
// The refresh service and the records every refresh returns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

// Where a source's data came from; the texts are what the status line shows.
enum class Koken : std::uint8_t {
    Onbellek = 0,
    Ag = 1,
    Bellek = 2,
    YedekAdres = 3,
    SonIyiKopya = 4,
};

constexpr std::string_view koken_metni(Koken k) {
    switch (k) {
        case Koken::Onbellek: return "önbellek";
        case Koken::Ag: return "ağ";
        case Koken::Bellek: return "bellek";
        case Koken::YedekAdres: return "yedek adres";
        case Koken::SonIyiKopya: return "son iyi kopya";
    }
    return "";
}

// One source's outcome in a refresh. A failed row has `hata` and no `koken`.
struct KaynakDurumu {
    std::string kimlik;
    std::string ad;
    std::optional<std::string> hata;
    std::size_t madde_sayisi = 0;  // before the day-wide de-duplication
    std::optional<Koken> koken;
    bool operator==(const KaynakDurumu&) const = default;
};

// The outcome of one day. In a day refresh `durumlar` holds the Gazette row,
// the SGK row, then one row per feed in the service's order.
struct GunSonucu {
    std::vector<Madde> maddeler;
    std::optional<std::uint32_t> rg_sayi;
    std::optional<Tarih> gun;
    std::vector<KaynakDurumu> durumlar;
    bool operator==(const GunSonucu&) const = default;
};

}  // namespace norvika
