#pragma once
// A day's whole list from the Official Gazette, SGK and the service's feeds:
// the day refresh (feeds fetched in parallel while the calling thread takes
// the Gazette and then SGK), the disk preview from the caches alone, and the
// weekly fetch that downloads SGK and every feed once for several days.
//
// `simdi` is the present moment (Türkiye's today and the freshness of
// today's cached Gazette page); the forms without it read the system clock.

#include <string>
#include <utility>
#include <vector>

#include "besleme/katalog.hpp"
#include "hata.hpp"
#include "onbellek/dosyalar.hpp"
#include "servis.hpp"
#include "tarih.hpp"

namespace norvika {

// Every feed when `zorla`, else those without an entry for the day.
std::vector<Kaynak> getirilecek_beslemeler(const std::vector<Kaynak>& kaynaklar, bool zorla,
                                           const BellekHaritasi& bellek, Tarih gun);

// Fails only when no source gave anything. Every thread it starts has ended
// when it returns; an exception thrown inside one is thrown again here.
Sonuc<GunSonucu> gunu_tazele(Servis& servis, Tarih gun, bool zorla, Zaman simdi);
Sonuc<GunSonucu> gunu_tazele(Servis& servis, Tarih gun, bool zorla);

// The text the window shows for a day that could not be refreshed.
std::string gun_hatasi_metni(Tarih gun, const Hata& h);

// The day from the page and feed caches only, without the network and
// without touching the result map; none when nothing usable is on disk.
std::optional<GunSonucu> diskten_on_gorunum(const Servis& servis, Tarih gun, Zaman simdi);
std::optional<GunSonucu> diskten_on_gorunum(const Servis& servis, Tarih gun);

// One pair per requested day that has a successful source, in the given
// order. Only the Gazette is fetched day by day, and only it heeds `zorla`.
std::vector<std::pair<Tarih, GunSonucu>> haftalik_ozet(Servis& servis, const std::vector<Tarih>& gunler, bool zorla,
                                                       Zaman simdi);
std::vector<std::pair<Tarih, GunSonucu>> haftalik_ozet(Servis& servis, const std::vector<Tarih>& gunler, bool zorla);

}  // namespace norvika
