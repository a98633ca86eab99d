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
// titles linked in the executive section, then the announcements, each
// linked through the site's frame page as the real page links them.
inline std::string rg_sayfasi(Tarih gun, const std::vector<std::string>& basliklar,
                              const std::vector<std::string>& ilanlar = {},
                              std::optional<std::uint32_t> sayi = std::nullopt) {
    std::string s = fmt::format("<html><body><p><b>{} {} {}</b> Tarihli ve {} Sayılı Resmî Gazete</p>\n"
                                "<p><b><u>YÜRÜTME VE İDARE BÖLÜMÜ</u></b></p>\n",
                                gun.gun, AY_ADLARI[gun.ay], gun.yil, sayi.value_or(32000 + gun.gun));
    const std::string ad = gun_dosya_adi(gun, "x").substr(0, 8);
    int n = 0;
    for (const auto& b : basliklar) s += fmt::format("<p>– <a href=\"{}-{}.htm\">{}</a></p>\n", ad, ++n, b);
    if (!ilanlar.empty()) s += "<p><b><u>İLAN BÖLÜMÜ</u></b></p>\n";
    const std::string ilan_klasoru =
        fmt::format("http://www.resmigazete.gov.tr/ilanlar/eskiilanlar/{:04}/{:02}/", gun.yil, gun.ay);
    for (const auto& b : ilanlar)
        s += fmt::format("<p>– <a href=\"http://www.resmigazete.gov.tr/main.aspx?home={}{}.htm&amp;main={}{}-{}.htm\" "
                         "target=\"_blank\">{}</a></p>\n",
                         ilan_klasoru, ad, ilan_klasoru, ad, ++n, b);
    return s + "</body></html>\n";
}

}  // namespace norvika::test
