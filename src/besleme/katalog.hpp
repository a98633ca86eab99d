#pragma once
// The fixed catalogue of news feeds and the feed groups the user follows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvika {

using BeslemeGrubu = std::uint8_t;  // 0-3, 255 none
inline constexpr BeslemeGrubu GRUP_EKONOMI = 0;
inline constexpr BeslemeGrubu GRUP_IS_DUNYASI = 1;
inline constexpr BeslemeGrubu GRUP_MUHASEBE = 2;
inline constexpr BeslemeGrubu GRUP_GENEL = 3;
inline constexpr BeslemeGrubu GRUP_YOK = 255;
inline constexpr std::size_t GRUP_SAYISI = 4;

// One catalogue row. Every text refers to the catalogue's own storage, which
// lives as long as the program, so a row is copied freely and owns nothing.
struct Kaynak {
    std::string_view kimlik;                      // "rss:" and the feed's name
    std::string_view ad;                          // display label
    std::string_view adres;                       // main address
    std::span<const std::string_view> yedekler;   // fallbacks, 0 to 2, in trial order
    BeslemeGrubu grup = GRUP_YOK;

    // `adres`, then each of `yedekler`.
    std::vector<std::string_view> adresler() const;

    bool operator==(const Kaynak& o) const;
};

// The 35 rows in catalogue order.
const std::vector<Kaynak>& kaynak_katalogu();

// The rows whose group is one of `gruplar`, in catalogue order.
std::vector<Kaynak> kaynaklari_sec(std::span<const BeslemeGrubu> gruplar);

// The row with exactly this id, walking the catalogue in order.
std::optional<Kaynak> katalogda_bul(std::string_view kimlik);

// The stored slug to its group; anything but an exact slug gives GRUP_YOK.
BeslemeGrubu grup_coz(std::string_view slug);
std::size_t grup_kaynak_sayisi(BeslemeGrubu g);

// Slug, label and description of a group; empty for an unknown value.
std::string_view grup_slug(BeslemeGrubu g);
std::string_view grup_etiketi(BeslemeGrubu g);
std::string_view grup_aciklamasi(BeslemeGrubu g);

// The feed list of the settings' topic set: its known slugs in ascending
// order, unknown ones skipped.
std::vector<Kaynak> konulardan_kaynaklar(const std::set<std::string>& konular);

}  // namespace norvika
