#pragma once
// The Official Gazette's contents page of a day: its address, its index
// entries with their section and sub-heading, the page's own date and issue
// number, and the scored items built from them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hata.hpp"
#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

// How the Gazette page becomes items.
struct RgAyar {
    std::optional<std::string> taban_url;  // base of relative links; none in the program's services
    bool ilan_goster = true;               // keep the announcements section
    std::uint8_t en_az_puan = 0;           // lowest score kept
    bool operator==(const RgAyar&) const = default;
};

// Section kinds (`RgGirdisi::bolum`, `Madde::bolum`).
inline constexpr std::uint8_t BOLUM_YASAMA = 0;
inline constexpr std::uint8_t BOLUM_YURUTME = 1;
inline constexpr std::uint8_t BOLUM_YARGI = 2;
inline constexpr std::uint8_t BOLUM_ILAN = 3;
inline constexpr std::uint8_t BOLUM_DIGER = 4;
inline constexpr std::uint8_t BOLUM_YOK = 255;

inline constexpr std::uint8_t BELGE_TURU_YOK = 255;

// One entry of the contents page, in page order.
struct RgGirdisi {
    std::string baslik;                     // the link's text, cleaned
    std::string adres;                      // the href trimmed, not resolved; for a link
                                            // through the site's frame page, the page it frames
    std::optional<std::string> alt_baslik;  // the sub-heading it stands under
    std::uint8_t bolum = BOLUM_YOK;
    bool operator==(const RgGirdisi&) const = default;
};

struct RgDizini {
    std::vector<RgGirdisi> girdiler;
    std::optional<Tarih> tarih;  // printed on the page
    std::optional<std::uint32_t> sayi;
};

struct RgSonucu {
    std::vector<Madde> maddeler;  // in the day order
    std::optional<std::uint32_t> sayi;
    std::optional<Tarih> tarih;  // the page's date, else the caller's day
};

// "https://" and the Gazette host, without a trailing slash.
std::string rg_site_koku();

// The day's contents page: the site, "/eskiler/YYYY/MM/YYYYMMDD.htm".
std::string rg_gun_adresi(Tarih gun);

// `gun` is the day to fall back on when the page shows no date; `bugun` is
// Türkiye's today, for the score.
Sonuc<RgSonucu> rg_sayfasini_isle(std::string_view baytlar, std::optional<Tarih> gun, const RgAyar& ayar, Tarih bugun);
// The same from the page's text, for a caller that has decoded it already.
Sonuc<RgSonucu> rg_metnini_isle(std::string_view metin, std::optional<Tarih> gun, const RgAyar& ayar, Tarih bugun);

Sonuc<RgDizini> rg_dizin_ayristir(std::string_view metin);

// The date and issue number around the first "Tarihli ve" marker.
std::pair<std::optional<Tarih>, std::optional<std::uint32_t>> rg_tarih_sayi_bul(std::string_view metin);

std::uint8_t rg_bolum_turu(std::string_view baslik);
std::uint8_t belge_turu_alt_basliktan(const std::optional<std::string>& alt_baslik);
std::uint8_t belge_turu_basliktan(std::string_view baslik);

// An absolute link from the page's base address and an href. A link that
// begins with "/" is resolved against the base's scheme and host.
std::string rg_baglanti_coz(std::string_view taban, std::string_view href);

}  // namespace norvika
