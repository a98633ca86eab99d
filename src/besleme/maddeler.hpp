#pragma once
// A fetched feed body becomes the day's scored items of that feed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "besleme/belge.hpp"
#include "besleme/katalog.hpp"
#include "hata.hpp"
#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

// Parses the body, repairs links, drops junk, other days' entries (an entry
// without a date as well, when a day is given) and, for the tax-office
// search, unrelated titles; scores the rest against `bugun` and keeps one
// item per link. Only the decoder and the parser fail.
Sonuc<std::vector<Madde>> besleme_maddeleri(std::string_view baytlar, const Kaynak& kaynak, std::optional<Tarih> gun,
                                            Tarih bugun);
// The same with Türkiye's today from the system clock.
Sonuc<std::vector<Madde>> besleme_maddeleri(std::string_view baytlar, const Kaynak& kaynak, std::optional<Tarih> gun);

// "//x" gets https, "/x" the scheme and host of the feed's main address;
// anything else stays as it is.
std::string baglanti_duzelt(std::string_view baglanti, const Kaynak& kaynak);

// Scheme and host of an address ("https://ornek.com"), empty without "://".
std::string_view site_koku(std::string_view adres);

// A news-search result that is only its publisher's name, too short, or an
// error page of the publisher's site.
bool cop_girdi_mi(const BeslemeGirdisi& g);

// The feed's own filter: only the tax-office search has one.
bool girdiyi_kabul_et(const Kaynak& kaynak, const BeslemeGirdisi& g);

// Whether a title concerns the Revenue Administration's subjects.
bool gib_ilgili_mi(std::string_view baslik);

Madde girdiden_madde(const BeslemeGirdisi& g, const Kaynak& kaynak, Tarih bugun);

}  // namespace norvika
