#pragma once
// The SGK announcements list: its page addresses, its cards and the day's
// items built from them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hata.hpp"
#include "html_agaci.hpp"
#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

// One card of a list page.
struct SgkDuyurusu {
    std::string baslik;                         // never empty
    std::string baglanti;                       // an absolute http(s) address
    std::optional<std::string> baglanti_metni;  // the link block's text
    std::optional<Tarih> tarih;
    bool operator==(const SgkDuyurusu&) const = default;
};

// "https://" and the SGK host, without a trailing slash.
std::string sgk_site_koku();

// Pages 0 and 1 are the list itself; page n from 2 on adds "?page=n".
std::string sgk_sayfa_adresi(std::uint64_t sayfa);

std::string sgk_mutlak_baglanti(std::string_view baglanti);

std::optional<Tarih> sgk_tarihi_coz(std::string_view gun, std::string_view ay, std::string_view yil);

// The cleaned text of the first descendant matching the selector.
std::optional<std::string> secici_metni(const HtmlOgesi& oge, const HtmlSecici& secici);

Sonuc<std::vector<SgkDuyurusu>> sgk_duyurulari_ayristir(std::string_view baytlar);

// The items of the cards dated `gun`; `bugun` is Türkiye's today, for the score.
Sonuc<std::vector<Madde>> sgk_maddeleri(std::string_view baytlar, Tarih gun, Tarih bugun);

}  // namespace norvika
