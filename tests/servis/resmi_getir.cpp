/*
 * Checks how official pages reach the caller. For the Gazette, rg_getir_onbellekli starts from the
 * page on disk and turns to the network when that page is missing, stale or unreadable, while
 * rg_getir_agdan goes straight to the network; both store a page that parses. For SGK, sgk_getir
 * reads numbered list pages and keeps the finished items per day in servis.bellek, which a forced
 * call bypasses and then replaces. The tests plant files or memory entries, call, and then compare
 * origin, content and request counts.
 */
#include "servis/resmi_getir.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"
#include "servis/sahte_web.hpp"
#include "sgk.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::GUN1;
using test::GUN2;
using test::servis_verisi;
using test::turkiye_ani;

// The service gets an empty feed list, so the requests on the server come from the official
// sources alone.
class ResmiGetirTest : public ::testing::Test {
protected:
    test::SahteWeb web;
    test::GeciciDizin dizin;
    Servis servis = test::test_servisi(web, dizin.yol(), {});
    // Noon of the first day: that day is today.
    const Zaman simdi = turkiye_ani(GUN1, 12);

    // The time is set after the write, because writing the file gives it the current clock time.
    // The helper returns void since the ASSERT macros need that; a failed one leaves this helper
    // but not the calling test.
    void sayfayi_onbellege_koy(Tarih gun, std::string_view dosya, Zaman an) {
        ASSERT_TRUE(sayfayi_onbellege_yaz(dizin.yol(), gun, servis_verisi(dosya)));
        test::dosya_zamani_ayarla(gun_sayfasi_yolu(dizin.yol(), gun), an);
    }
    // Counts since the fixture was built, so tests that call more than once compare against an
    // earlier reading.
    std::size_t rg_istekleri(Tarih gun) const { return web.istek_sayisi(rg_gun_adresi(gun)); }
};

TEST_F(ResmiGetirTest, AgdanGelenSayfaAyristirilirVeOnbellegeYazilir) {
    web.dosyayla_yanitla(rg_gun_adresi(GUN1), "rg-20250310.htm");
    const auto sonuc = rg_getir_onbellekli(servis, GUN1, simdi);
    ASSERT_TRUE(sonuc) << hata_goster(sonuc.error());
    EXPECT_EQ(sonuc->koken, Koken::Ag);
    EXPECT_EQ(sonuc->sonuc.sayi, 32838u);
    EXPECT_EQ(sonuc->sonuc.maddeler.size(), 4u);
    // The stored page is the body exactly as served, not a form rebuilt from the parsed items.
    EXPECT_EQ(onbellekten_sayfa_oku(dizin.yol(), GUN1), servis_verisi("rg-20250310.htm"));
}

TEST_F(ResmiGetirTest, GecmisGununSayfasiNeKadarEskiOlursaOlsunOnbellektenGelir) {
    // The file is 300 days older than the day it belongs to, and now is the following day. Age
    // matters only for today's page.
    sayfayi_onbellege_koy(GUN1, "rg-20250310.htm", turkiye_ani(GUN1, 0) - 24h * 300);
    const auto sonuc = rg_getir_onbellekli(servis, GUN1, turkiye_ani(GUN2, 12));
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->koken, Koken::Onbellek);
    EXPECT_EQ(sonuc->sonuc.sayi, 32838u);
    EXPECT_EQ(web.toplam_istek(), 0u);
}

TEST_F(ResmiGetirTest, BugununSayfasiOtuzDakikaTazeSayilir) {
    web.dosyayla_yanitla(rg_gun_adresi(GUN1), "rg-20250311.htm");  // a different page, to tell them apart
    // One row of the table: the age of the cached file, then the expected origin, issue number and
    // number of new requests.
    struct Durum {
        std::chrono::minutes yas;
        Koken koken;
        std::optional<std::uint32_t> sayi;
        std::size_t istek;
    };
    // The limit is inclusive: 30 minutes still counts as fresh and 31 does not. The age of -5
    // minutes is a file stamped later than now, which is also fresh.
    for (const Durum& d : {Durum{10min, Koken::Onbellek, 32838u, 0}, Durum{30min, Koken::Onbellek, 32838u, 0},
                           Durum{-5min, Koken::Onbellek, 32838u, 0}, Durum{31min, Koken::Ag, 32839u, 1},
                           Durum{40min, Koken::Ag, 32839u, 1}}) {
        SCOPED_TRACE(d.yas.count());
        const std::size_t once = rg_istekleri(GUN1);
        // Planted again in each round, because a round that goes to the network overwrites the
        // file. Without this the 40 minute case would start from the new page.
        sayfayi_onbellege_koy(GUN1, "rg-20250310.htm", simdi - d.yas);
        const auto sonuc = rg_getir_onbellekli(servis, GUN1, simdi);
        ASSERT_TRUE(sonuc);
        EXPECT_EQ(sonuc->koken, d.koken);
        EXPECT_EQ(sonuc->sonuc.sayi, d.sayi);
        EXPECT_EQ(rg_istekleri(GUN1) - once, d.istek);
    }
    // The fresh page replaced the stale one on disk.
    EXPECT_EQ(onbellekten_sayfa_oku(dizin.yol(), GUN1), servis_verisi("rg-20250311.htm"));
}

TEST_F(ResmiGetirTest, BayatSayfaAgDusunceYedekOlur) {
    web.yanitla(rg_gun_adresi(GUN1), {.durum = 404});
    // At 40 minutes the page is past the limit, so the network is tried first. Only when that
    // fails is the old page returned, still marked as coming from the cache.
    sayfayi_onbellege_koy(GUN1, "rg-20250310.htm", simdi - 40min);
    const auto sonuc = rg_getir_onbellekli(servis, GUN1, simdi);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->koken, Koken::Onbellek);
    EXPECT_EQ(sonuc->sonuc.sayi, 32838u);
    // Shows that the network really was asked, and that a 404 is not tried a second time.
    EXPECT_EQ(rg_istekleri(GUN1), 1u);
}

TEST_F(ResmiGetirTest, AyristirilamayanOnbellekSayfasiYokSayilir) {
    web.yanitla(rg_gun_adresi(GUN1), {.durum = 404});
    // Five minutes old would be fresh enough, so it is the content alone that disqualifies this
    // page.
    sayfayi_onbellege_koy(GUN1, "hata-sayfasi.html", simdi - 5min);
    const auto sonuc = rg_getir_onbellekli(servis, GUN1, simdi);
    ASSERT_FALSE(sonuc);
    // The caller sees the network error, not the parse error of the cached page.
    EXPECT_EQ(hata_goster(sonuc.error()), hata_goster(Hata(Hata::Ag{rg_gun_adresi(GUN1) + ": HTTP 404"})));
}

TEST_F(ResmiGetirTest, AgdanGetirmeTazeOnbellegeBakmazVeBozukSayfayiYazmaz) {
    // One minute old, so the cached variant would have returned this page without any request.
    sayfayi_onbellege_koy(GUN1, "rg-20250310.htm", simdi - 1min);
    web.dosyayla_yanitla(rg_gun_adresi(GUN1), "rg-20250311.htm");
    const auto sonuc = rg_getir_agdan(servis, GUN1, simdi);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->koken, Koken::Ag);
    EXPECT_EQ(sonuc->sonuc.sayi, 32839u);

    web.dosyayla_yanitla(rg_gun_adresi(GUN2), "hata-sayfasi.html");
    const auto bozuk = rg_getir_agdan(servis, GUN2, simdi);
    ASSERT_FALSE(bozuk);
    // The parser is called directly on the same body, which shows that its error passes through
    // unchanged.
    EXPECT_EQ(hata_goster(bozuk.error()), hata_goster(rg_sayfasini_isle(servis_verisi("hata-sayfasi.html"), GUN2, servis.rg, GUN1).error()));
    // A page that does not parse must stay off the disk, where it would otherwise stand in the way
    // of later reads.
    EXPECT_FALSE(onbellekte_var_mi(dizin.yol(), GUN2));
}

TEST_F(ResmiGetirTest, OnbellekKlasoruOlmayanServisHepAgaGider) {
    servis.onbellek_dizini.reset();
    web.dosyayla_yanitla(rg_gun_adresi(GUN1), "rg-20250310.htm");
    for (int i = 0; i < 2; ++i) {
        // Seen from GUN2 the day is past, the case in which a stored page would be used at any
        // age. Without a folder the second round must still download.
        const auto sonuc = rg_getir_onbellekli(servis, GUN1, turkiye_ani(GUN2, 12));
        ASSERT_TRUE(sonuc);
        EXPECT_EQ(sonuc->koken, Koken::Ag);
    }
    EXPECT_EQ(rg_istekleri(GUN1), 2u);
    // The folder exists, but the service no longer points to it, so nothing may be written there.
    EXPECT_TRUE(std::filesystem::is_empty(dizin.yol()));
}

// Adds the two views the SGK tests need: requests per list page, and what memory holds for a day.
class SgkGetirTest : public ResmiGetirTest {
protected:
    std::size_t sayfa_istekleri(std::uint64_t sayfa) const { return web.istek_sayisi(sgk_sayfa_adresi(sayfa)); }
    // Returns nullopt when there is no entry, which differs from an entry with an empty list. The
    // list is copied, so the read handle is released on return.
    std::optional<std::vector<Madde>> bellekteki(Tarih gun) const {
        const auto okuma = servis.bellek.oku();
        const auto yer = okuma->find({"sgk", gun});
        if (yer == okuma->end()) return std::nullopt;
        return yer->second;
    }
};

TEST_F(SgkGetirTest, IkiSayfaOkunurBaglantiylaTekillestirilirVeBellegeKonur) {
    web.resmi_kaynaklari_kur();
    const auto sonuc = sgk_getir(servis, GUN1, false, simdi);
    // The count of 3 is taken after duplicates are removed; the two pages together list more rows
    // than that.
    EXPECT_EQ(sonuc.durum, (KaynakDurumu{"sgk", kaynak_etiketi("sgk"), std::nullopt, 3, Koken::Ag}));
    std::vector<std::string> basliklar;
    for (const Madde& m : sonuc.maddeler) basliklar.push_back(m.baslik);
    // The second page's copy of the maintenance notice shares its link key with the first.
    EXPECT_EQ(basliklar, (std::vector<std::string>{"Prim borcu yapılandırmasında son başvuru tarihi",
                                                   "E-Bildirge sisteminde planlı bakım çalışması",
                                                   "Genel sağlık sigortası tescil işlemlerinde yeni dönem"}));
    // Memory holds the merged list, so a later hit needs no second pass over duplicates.
    EXPECT_EQ(bellekteki(GUN1), sonuc.maddeler);

    const auto tekrar = sgk_getir(servis, GUN1, false, simdi);
    EXPECT_EQ(tekrar.durum.koken, Koken::Bellek);
    EXPECT_EQ(tekrar.durum.madde_sayisi, 3u);
    EXPECT_EQ(tekrar.maddeler, sonuc.maddeler);
    // Still one request per page after two calls: the second was answered from memory.
    EXPECT_EQ(sayfa_istekleri(1), 1u);
    EXPECT_EQ(sayfa_istekleri(2), 1u);
}

TEST_F(SgkGetirTest, IlkSayfaDuserseSatirHatayiTasirVeBellegeBirSeyKonmaz) {
    web.yanitla(sgk_sayfa_adresi(1), {.durum = 404});
    web.dosyayla_yanitla(sgk_sayfa_adresi(2), "sgk-2.htm");
    // Called twice to show that a failure is not remembered: the second call has to ask again.
    for (int i = 0; i < 2; ++i) {
        const auto sonuc = sgk_getir(servis, GUN1, false, simdi);
        EXPECT_EQ(sonuc.durum, (KaynakDurumu{"sgk", kaynak_etiketi("sgk"),
                                             "ağ hatası: " + sgk_sayfa_adresi(1) + ": HTTP 404", 0, std::nullopt}));
        EXPECT_TRUE(sonuc.maddeler.empty());
    }
    // Each ordinary call tried again; page 2 was never asked for.
    EXPECT_EQ(sayfa_istekleri(1), 2u);
    EXPECT_EQ(sayfa_istekleri(2), 0u);
    EXPECT_FALSE(bellekteki(GUN1));

    // A page that is not an announcements list fails the same way, with the parser's text.
    web.dosyayla_yanitla(sgk_sayfa_adresi(1), "hata-sayfasi.html");
    const auto bozuk = sgk_getir(servis, GUN1, false, simdi);
    EXPECT_EQ(bozuk.durum.hata, hata_goster(sgk_maddeleri(servis_verisi("hata-sayfasi.html"), GUN1, GUN1).error()));
}

TEST_F(SgkGetirTest, SonrakiSayfaninHatasiSessizdir) {
    web.dosyayla_yanitla(sgk_sayfa_adresi(1), "sgk-1.htm");
    web.yanitla(sgk_sayfa_adresi(2), {.durum = 500});
    const auto sonuc = sgk_getir(servis, GUN1, false, simdi);
    // Two items from the first page alone, reported as a plain success with no hint of the lost
    // page.
    EXPECT_EQ(sonuc.durum, (KaynakDurumu{"sgk", kaynak_etiketi("sgk"), std::nullopt, 2, Koken::Ag}));
    EXPECT_EQ(bellekteki(GUN1), sonuc.maddeler);
    // The partial result was stored like a full one, so ordinary calls keep returning it and do
    // not retry page 2. A forced call is what brings the missing items in.
    EXPECT_EQ(sgk_getir(servis, GUN1, false, simdi).durum.koken, Koken::Bellek);
}

TEST_F(SgkGetirTest, ZorlaBellegiYokSayarVeYenisiniKoyar) {
    web.dosyayla_yanitla(sgk_sayfa_adresi(1), "sgk-1.htm");
    web.yanitla(sgk_sayfa_adresi(2), {.durum = 404});
    // Fills memory with the partial list first, so the forced call below has something to replace.
    ASSERT_EQ(sgk_getir(servis, GUN1, false, simdi).durum.madde_sayisi, 2u);
    web.dosyayla_yanitla(sgk_sayfa_adresi(2), "sgk-2.htm");
    const auto sonuc = sgk_getir(servis, GUN1, true, simdi);
    EXPECT_EQ(sonuc.durum.koken, Koken::Ag);
    // Rises from 2 to 3 because page 2 answers now. An ordinary call would have returned the old
    // two from memory.
    EXPECT_EQ(sonuc.durum.madde_sayisi, 3u);
    EXPECT_EQ(bellekteki(GUN1), sonuc.maddeler);
    // One request for each of the two calls, so the forced one fetched the first page again as
    // well.
    EXPECT_EQ(sayfa_istekleri(1), 2u);

    // A forced call that fails leaves the older entry alone.
    web.yanitla(sgk_sayfa_adresi(1), {.durum = 404});
    EXPECT_TRUE(sgk_getir(servis, GUN1, true, simdi).durum.hata);
    EXPECT_EQ(bellekteki(GUN1), sonuc.maddeler);
}

// With no pages to read the row has neither an error nor an origin: nothing failed, and nothing
// was fetched.
TEST_F(SgkGetirTest, SayfaSayisiSifirsaHicbirSeyGetirilmez) {
    servis.sgk_sayfa_sayisi = 0;
    const auto sonuc = sgk_getir(servis, GUN1, false, simdi);
    EXPECT_EQ(sonuc.durum, (KaynakDurumu{"sgk", kaynak_etiketi("sgk"), std::nullopt, 0, std::nullopt}));
    EXPECT_EQ(web.toplam_istek(), 0u);
}

}  // namespace
}  // namespace norvika
