/*
 * Checks two ways to build daily summaries from many sources: a preview read only from the disk
 * cache, and a run over several days that downloads the shared sources once and then builds each
 * day from them. In a result, `durumlar` has a row per reported source with its item count and
 * origin, and `maddeler` holds the merged items. The fake web counts requests, which shows what
 * was really asked for. The service's memory links the calls: what the multi-day run stores there
 * decides what a later refresh of one day still has to download.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "besleme/belge.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"
#include "servis/sahte_web.hpp"
#include "servis/tazele.hpp"
#include "sgk.hpp"
#include "tekillestirme.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::GUN1;
using test::GUN2;
using test::basarili;
using test::basarisiz;
using test::katalog_satiri;
using test::servis_verisi;
using test::turkiye_ani;

class OnGorunumTest : public ::testing::Test {
protected:
    test::SahteWeb web;  // answers nothing: the preview must not ask
    test::GeciciDizin dizin;
    Servis servis = test::test_servisi(web, dizin.yol(),
                                       {katalog_satiri("rss:aa"), katalog_satiri("rss:dunya"),
                                        katalog_satiri("rss:dunya-finans"), katalog_satiri("rss:cnnturk")});
    // A fixed moment on the day under test, passed to each call so that results do not depend on
    // the real clock.
    const Zaman simdi = turkiye_ani(GUN1, 12);

    // Writes straight to the path the cache uses, without parsing, so a test can also plant an
    // error page as a cached feed.
    void besleme_koy(std::string_view kimlik, std::string_view dosya) {
        test::dosya_yaz_test(besleme_onbellek_yolu(dizin.yol(), kimlik), servis_verisi(dosya));
    }
};

TEST_F(OnGorunumTest, DiskteBirSeyYoksaSonucYok) {
    EXPECT_FALSE(diskten_on_gorunum(servis, GUN1, simdi));
    // The first check had an empty folder; this one has no folder at all. Both mean no result, not
    // an error.
    servis.onbellek_dizini.reset();
    EXPECT_FALSE(diskten_on_gorunum(servis, GUN1, simdi));
}

TEST_F(OnGorunumTest, YalnizGazeteSayfasiVarsa) {
    ASSERT_TRUE(sayfayi_onbellege_yaz(dizin.yol(), GUN1, servis_verisi("rg-20250310.htm")));
    const auto sonuc = diskten_on_gorunum(servis, GUN1, simdi);
    ASSERT_TRUE(sonuc);
    // Sources with nothing on disk get no row at all, so the Gazette stands alone here although
    // the service has four feeds.
    EXPECT_EQ(sonuc->durumlar, (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Onbellek)}));
    EXPECT_EQ(sonuc->rg_sayi, 32838u);
    EXPECT_EQ(sonuc->gun, GUN1);
    EXPECT_EQ(sonuc->maddeler.size(), 4u);
}

TEST_F(OnGorunumTest, GunuOlmayanBeslemelerSatirVerseDeSonucYok) {
    besleme_koy("rss:aa", "aa.xml");
    besleme_koy("rss:cnnturk", "cnnturk.atom");
    // Cached feeds alone do not guarantee a preview: both files are on disk, but there is no
    // Gazette page for this day and the answer is no result.
    EXPECT_FALSE(diskten_on_gorunum(servis, Tarih{2025, 3, 12}, simdi));
}

TEST_F(OnGorunumTest, GazeteVeBeslemelerBirlesirSgkVeHataSatiriYok) {
    ASSERT_TRUE(sayfayi_onbellege_yaz(dizin.yol(), GUN1, servis_verisi("rg-20250310.htm")));
    besleme_koy("rss:aa", "aa.xml");
    besleme_koy("rss:dunya", "dunya.xml");
    // This cached file cannot be parsed. The preview drops such a feed silently, while the
    // multi-day run below reports a failed row for it.
    besleme_koy("rss:dunya-finans", "hata-sayfasi.html");
    const auto sonuc = diskten_on_gorunum(servis, GUN1, simdi);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->durumlar,
              (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Onbellek), basarili("rss:aa", 2, Koken::Onbellek),
                                         basarili("rss:dunya", 2, Koken::Onbellek)}));
    // 4 from the Gazette plus 2 from each of the two readable feeds.
    EXPECT_EQ(sonuc->maddeler.size(), 8u);
    std::vector<Madde> sirali = sonuc->maddeler;
    // Sorting a copy must change nothing, which shows that the preview already returns its items
    // in display order.
    maddeleri_sirala(sirali);
    EXPECT_EQ(sirali, sonuc->maddeler);
    EXPECT_EQ(web.toplam_istek(), 0u);
    // Memory spares later downloads, so a preview that filled it could make a refresh skip sources
    // that were never fetched.
    EXPECT_TRUE(servis.bellek.oku()->empty());
}

// The service is not part of this fixture because each test chooses its own feed list.
class HaftalikTest : public ::testing::Test {
protected:
    test::SahteWeb web;
    test::GeciciDizin dizin;
    const Zaman simdi = turkiye_ani(GUN2, 18);
};

TEST_F(HaftalikTest, SgkVeBeslemelerBirKezIndirilirHerGunAyriKurulur) {
    web.hepsini_kur();
    // The rss:haberturk rows below come from this copy, hence their origin `SonIyiKopya`.
    test::son_iyi_kopyayi_koy(dizin.yol());
    Servis servis = test::test_servisi(web, dizin.yol(), test::oniki_besleme());
    const auto sonuclar = haftalik_ozet(servis, {GUN1, GUN2}, false, simdi);
    ASSERT_EQ(sonuclar.size(), 2u);
    EXPECT_EQ(sonuclar[0].first, GUN1);
    EXPECT_EQ(sonuclar[1].first, GUN2);
    EXPECT_EQ(sonuclar[0].second.gun, GUN1);
    EXPECT_EQ(sonuclar[1].second.gun, GUN2);
    EXPECT_EQ(sonuclar[0].second.rg_sayi, 32838u);
    EXPECT_EQ(sonuclar[1].second.rg_sayi, 32839u);

    const std::string html = hata_goster(besleme_ayristir(servis_verisi("hata-sayfasi.html")).error());
    const Kaynak& mtr = katalog_satiri("rss:muhasebetr");
    // Compared as displayed text, so the "ağ hatası: " prefix is spelled out here. `html` needs no
    // address labels because that feed has a single address.
    const std::string muhasebetr = "ağ hatası: ana adres: " + std::string(mtr.adres) +
                                   ": HTTP 404; yedek 1: " + std::string(mtr.yedekler[0]) + ": HTTP 404";
    EXPECT_EQ(sonuclar[0].second.durumlar,
              (std::vector<KaynakDurumu>{
                  basarili("resmigazete", 4, Koken::Ag), basarili("sgk", 3, Koken::Ag), basarili("rss:aa", 2, Koken::Ag),
                  basarili("rss:bloomberght", 1, Koken::YedekAdres), basarili("rss:dunya", 2, Koken::Ag),
                  basarili("rss:ekonomim", 1, Koken::YedekAdres), basarili("rss:haberturk", 2, Koken::SonIyiKopya),
                  basarili("rss:cnnturk", 1, Koken::Ag), basarili("rss:google-vergi", 2, Koken::Ag),
                  basarili("rss:google-sgk", 1, Koken::Ag), basarili("rss:tcmb", 1, Koken::YedekAdres),
                  basarili("rss:bbcturkce", 1, Koken::Ag), basarisiz("rss:dunya-finans", html),
                  basarisiz("rss:muhasebetr", muhasebetr)}));
    // The same downloads give different counts per day: sgk has 3 items on the first day and 2 on
    // the second. A source with no items that day, such as rss:haberturk, is still a success with
    // 0, and failed feeds are repeated for each day.
    EXPECT_EQ(sonuclar[1].second.durumlar,
              (std::vector<KaynakDurumu>{
                  basarili("resmigazete", 2, Koken::Ag), basarili("sgk", 2, Koken::Ag), basarili("rss:aa", 1, Koken::Ag),
                  basarili("rss:bloomberght", 1, Koken::YedekAdres), basarili("rss:dunya", 1, Koken::Ag),
                  basarili("rss:ekonomim", 1, Koken::YedekAdres), basarili("rss:haberturk", 0, Koken::SonIyiKopya),
                  basarili("rss:cnnturk", 1, Koken::Ag), basarili("rss:google-vergi", 1, Koken::Ag),
                  basarili("rss:google-sgk", 1, Koken::Ag), basarili("rss:tcmb", 1, Koken::YedekAdres),
                  basarili("rss:bbcturkce", 1, Koken::Ag), basarisiz("rss:dunya-finans", html),
                  basarisiz("rss:muhasebetr", muhasebetr)}));
    // The first day's rows add up to 21 but 19 items remain, so a row counts what its source gave,
    // not what is left after merging. The second day's rows add up to 13 and all are kept.
    EXPECT_EQ(sonuclar[0].second.maddeler.size(), 19u);
    EXPECT_EQ(sonuclar[1].second.maddeler.size(), 13u);

    // One download per source, one Gazette page per day.
    for (const Kaynak& k : test::oniki_besleme()) EXPECT_EQ(web.istek_sayisi(k.adres), k.kimlik == "rss:tcmb" ? 2u : 1u) << k.kimlik;
    EXPECT_EQ(web.istek_sayisi(sgk_sayfa_adresi(1)), 1u);
    EXPECT_EQ(web.istek_sayisi(sgk_sayfa_adresi(2)), 1u);
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(GUN1)), 1u);
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(GUN2)), 1u);

    // Memory holds every source that had a body, the last good copy included, for both days.
    {
        // The braces end this read handle before the refresh below works on the same memory.
        const auto okuma = servis.bellek.oku();
        for (const Tarih gun : {GUN1, GUN2}) {
            for (std::string_view id : {"sgk", "rss:aa", "rss:haberturk", "rss:tcmb", "rss:bbcturkce"})
                EXPECT_TRUE(okuma->contains({std::string(id), gun})) << id;
            // A failed feed leaves no entry, which is why the refresh below asks for it again.
            EXPECT_FALSE(okuma->contains({"rss:dunya-finans", gun}));
        }
        // An empty list is stored on purpose: it means the day is known to have no items, unlike a
        // missing entry, and it saves a download.
        EXPECT_EQ(okuma->at({"rss:haberturk", GUN2}).size(), 0u);
    }

    // So an ordinary refresh of one of those days asks only for the feeds that failed.
    const std::size_t once = web.besleme_istekleri();
    const auto gun = gunu_tazele(servis, GUN2, false, simdi);
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->durumlar[1].koken, Koken::Bellek);
    // Row 7 here but row 6 in the list above, where failed feeds come last. The two calls order
    // their rows differently, so an index from one must not be reused for the other.
    EXPECT_EQ(gun->durumlar[7], basarili("rss:haberturk", 0, Koken::Bellek));
    EXPECT_EQ(web.besleme_istekleri() - once, 1u + 2u);  // dunya-finans, muhasebetr's two addresses
}

TEST_F(HaftalikTest, AgYoksaVeDiskBossaSonucBos) {
    Servis servis = test::test_servisi(web, dizin.yol(), test::oniki_besleme());
    std::vector<Tarih> gunler;
    // Both ends are included: 5 March up to `GUN2` makes seven days.
    for (Tarih g = Tarih{2025, 3, 5}; g <= GUN2; g = sonraki_gun(g)) gunler.push_back(g);
    ASSERT_EQ(gunler.size(), 7u);
    // Days for which nothing could be obtained are left out, rather than returned with only failed
    // rows.
    EXPECT_TRUE(haftalik_ozet(servis, gunler, false, simdi).empty());
    EXPECT_TRUE(servis.bellek.oku()->empty());
}

TEST_F(HaftalikTest, SgkIkinciSayfasiDuserseIlkSayfaHerGuneYeter) {
    web.resmi_kaynaklari_kur();
    web.yanitla(sgk_sayfa_adresi(2), {.durum = 500});
    Servis servis = test::test_servisi(web, dizin.yol(), {});
    const auto sonuclar = haftalik_ozet(servis, {GUN1, GUN2}, true, simdi);
    ASSERT_EQ(sonuclar.size(), 2u);
    // Losing page two costs each day one item (2 instead of 3, 1 instead of 2), yet the row stays
    // a success and shows no sign of the gap.
    EXPECT_EQ(sonuclar[0].second.durumlar,
              (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Ag), basarili("sgk", 2, Koken::Ag)}));
    EXPECT_EQ(sonuclar[1].second.durumlar,
              (std::vector<KaynakDurumu>{basarili("resmigazete", 2, Koken::Ag), basarili("sgk", 1, Koken::Ag)}));
}

TEST_F(HaftalikTest, GunListesiBossaYineHepsiIndirilir) {
    web.hepsini_kur();
    Servis servis = test::test_servisi(web, dizin.yol(), test::oniki_besleme());
    EXPECT_TRUE(haftalik_ozet(servis, {}, false, simdi).empty());
    EXPECT_EQ(web.istek_sayisi(sgk_sayfa_adresi(2)), 1u);
    // At least one rather than exactly one, because a failing address may be asked more than once.
    for (const Kaynak& k : test::oniki_besleme()) EXPECT_GE(web.istek_sayisi(k.adres), 1u) << k.kimlik;
    // Gazette pages are fetched per requested day, so an empty list asks for none, while sgk and
    // the feeds do not depend on the days.
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(GUN1)), 0u);
    EXPECT_EQ(onbellekten_besleme_oku(dizin.yol(), "rss:aa"), servis_verisi("aa.xml"));
}

TEST_F(HaftalikTest, ZorlaYalnizGazeteyiEtkiler) {
    web.hepsini_kur();
    Servis servis = test::test_servisi(web, dizin.yol(), {katalog_satiri("rss:aa")});
    // Puts the page on disk first, so the two runs below differ only in the force flag: without it
    // the disk copy is used, with it the page is downloaded again.
    ASSERT_TRUE(sayfayi_onbellege_yaz(dizin.yol(), GUN1, servis_verisi("rg-20250310.htm")));
    auto sonuclar = haftalik_ozet(servis, {GUN1}, false, simdi);
    ASSERT_EQ(sonuclar.size(), 1u);
    EXPECT_EQ(sonuclar[0].second.durumlar[0].koken, Koken::Onbellek);
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(GUN1)), 0u);
    sonuclar = haftalik_ozet(servis, {GUN1}, true, simdi);
    ASSERT_EQ(sonuclar.size(), 1u);
    EXPECT_EQ(sonuclar[0].second.durumlar[0].koken, Koken::Ag);
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(GUN1)), 1u);
    // Memory never spares a download here.
    EXPECT_EQ(web.istek_sayisi(katalog_satiri("rss:aa").adres), 2u);
}

}  // namespace
}  // namespace norvika
