#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tarih.hpp"

namespace norvika::test {

// A Gazette contents page of `gun` in the site's shape: the heading with the
// date and the issue number (32000 + the day's number unless given), the
// titles linked in the executive section, then the announcements.
inline std::string rg_sayfasi(Tarih gun, const std::vector<std::string>& basliklar,
                              const std::vector<std::string>& ilanlar = {},
                              std::optional<std::uint32_t> sayi = std::nullopt) {
    std::string s = fmt::format("<html><body><p><b>{} {} {}</b> Tarihli ve {} Sayılı Resmî Gazete</p>\n"
                                "<p><b><u>YÜRÜTME VE İDARE BÖLÜMÜ</u></b></p>\n",
                                gun.gun, AY_ADLARI[gun.ay], gun.yil, sayi.value_or(32000 + gun.gun));
    int n = 0;
    for (const auto& b : basliklar)
        s += fmt::format("<p>– <a href=\"{}-{}.htm\">{}</a></p>\n", gun_dosya_adi(gun, "x").substr(0, 8), ++n, b);
    if (!ilanlar.empty()) s += "<p><b><u>İLAN BÖLÜMÜ</u></b></p>\n";
    for (const auto& b : ilanlar) s += fmt::format("<p>– <a href=\"ilan-{}.htm\">{}</a></p>\n", ++n, b);
    return s + "</body></html>\n";
}

}  // namespace norvika::test
