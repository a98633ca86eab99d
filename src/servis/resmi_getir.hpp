#pragma once
// The two official sources of a day, fetched on the thread that owns the
// service: the Official Gazette day page (from the page cache when that is
// good enough) and the SGK announcement pages (remembered in the service's
// result map).
//
// `simdi` is the present moment: Türkiye's today and the freshness of
// today's cached page are taken from it once, at the start. The forms
// without it read the system clock.

#include <utility>
#include <vector>

#include "hata.hpp"
#include "madde.hpp"
#include "onbellek/dosyalar.hpp"
#include "resmi_gazete.hpp"
#include "servis.hpp"
#include "tarih.hpp"

namespace norvika {

struct RgGetirmesi {
    RgSonucu sonuc;
    Koken koken = Koken::Ag;  // Onbellek or Ag
};

// The status row "sgk" and the items; failure is told inside the row.
struct SgkGetirmesi {
    KaynakDurumu durum;
    std::vector<Madde> maddeler;
};

Tarih turkiye_bugunu(Zaman simdi);

// From the network only; a page that parses is written to the page cache.
Sonuc<RgGetirmesi> rg_getir_agdan(const Servis& servis, Tarih gun, Zaman simdi);
Sonuc<RgGetirmesi> rg_getir_agdan(const Servis& servis, Tarih gun);

// A cached page of another day is used however old; today's while it is
// fresh, else it is fetched again and the stale page stands in only when
// the fetch fails.
Sonuc<RgGetirmesi> rg_getir_onbellekli(const Servis& servis, Tarih gun, Zaman simdi);
Sonuc<RgGetirmesi> rg_getir_onbellekli(const Servis& servis, Tarih gun);

// Pages 1 to `sgk_sayfa_sayisi`; a later page's failure is silent. Without
// `zorla` a day already in the result map is not fetched again.
SgkGetirmesi sgk_getir(Servis& servis, Tarih gun, bool zorla, Zaman simdi);
SgkGetirmesi sgk_getir(Servis& servis, Tarih gun, bool zorla);

}  // namespace norvika
