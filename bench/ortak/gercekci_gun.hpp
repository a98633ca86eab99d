#pragma once
// A day of realistic size and shape for the benchmarks: 700 items from the
// Official Gazette's contents page (60 entries) and the 22 feeds of the
// default topics, with Turkish titles of 45-130 characters and descriptions
// of 150-3,000, about one story in eight told by a second source. The texts
// are generated, the items are made from them by the program's own path: the
// bodies go into a cache folder as the refresh stores them, the disk preview
// parses and scores them, the summary engine summarises them. The same day
// every time for the same date.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "besleme/katalog.hpp"
#include "servis.hpp"
#include "tarih.hpp"
#include "uyari/uyari.hpp"

namespace norvika::olcum {

inline constexpr std::size_t GUN_MADDE_SAYISI = 700;

// The feeds of the default topics, each once.
std::vector<Kaynak> gunun_beslemeleri();

// Writes the day's Gazette page and one body per feed into the cache folder
// (the page file and "beslemeler/"), so that its preview holds the day's items.
void gunu_onbellege_yaz(const std::filesystem::path& onbellek, Tarih gun);

// The day as the window's worker hands it over: the disk preview of that
// cache folder, summarised.
GunSonucu onbellekten_gun(const std::filesystem::path& onbellek, Tarih gun);

// Both, over a temporary folder that is gone when it returns.
GunSonucu gercekci_gun(Tarih gun);

// Ten alerts an office would keep, on the day's subjects.
std::vector<Uyari> gunun_uyarilari();

// A home folder as the program finds it on a working day: settings past the
// first-run windows, the ten alerts, and the day's caches under
// ".cache/Norvika".
void ev_kur(const std::filesystem::path& ev, Tarih gun);

}  // namespace norvika::olcum
