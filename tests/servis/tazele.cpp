/*
 * Runs `gunu_tazele` against the local fixture web and checks what one refresh of a day leaves
 * behind: the status row of each source, the merged item list, the memory of the service and the
 * files of the cache directory. A test first sets the server's answers and any cached files, then
 * builds the service and refreshes once or more, passing the time as an argument. Later calls in a
 * test build on what earlier ones left in memory and on disk, so the order of the calls matters.
 * Request counts on the server show what came from the network and what did not.
 */
#include "servis/tazele.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

#include "besleme/belge.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"
#include "servis/sahte_web.hpp"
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

// The expected text is taken from the parser itself, run on the same error page, so the row check
// does not depend on the parser's wording. The page must fail to parse: `error()` is read without
// a check.
std::string html_hatasi() { return hata_goster(besleme_ayristir(servis_verisi("hata-sayfasi.html")).error()); }

// When a feed with a fallback fails on both addresses, the message names each address with its own
// failure. This reads `yedekler[0]`, so the catalogue row must keep at least one fallback.
std::string muhasebetr_hatasi() {
    const Kaynak& k = katalog_satiri("rss:muhasebetr");
    return "ağ hatası: ana adres: " + std::string(k.adres) + ": HTTP 404; yedek 1: " +
           std::string(k.yedekler[0]) + ": HTTP 404";
}

// The rows of the first day over the whole fixture web, feeds fetched.
std::vector<KaynakDurumu> gun1_satirlari() {
    // The order is part of the expectation: the Gazette, SGK, then the feeds as the service lists
    // them. Tests change single rows by position, so index 0 is the Gazette and index 2 is the
    // first feed. The counts add up to 21 items before duplicates are dropped.
    return {basarili("resmigazete", 4, Koken::Ag),
            basarili("sgk", 3, Koken::Ag),
            basarili("rss:aa", 2, Koken::Ag),
            basarili("rss:bloomberght", 1, Koken::YedekAdres),
            basarili("rss:dunya", 2, Koken::Ag),
            basarisiz("rss:dunya-finans", html_hatasi()),
            basarili("rss:ekonomim", 1, Koken::YedekAdres),
            basarili("rss:haberturk", 2, Koken::SonIyiKopya),
            basarili("rss:cnnturk", 1, Koken::Ag),
            basarili("rss:google-vergi", 2, Koken::Ag),
            basarili("rss:google-sgk", 1, Koken::Ag),
            basarili("rss:tcmb", 1, Koken::YedekAdres),
            basarisiz("rss:muhasebetr", muhasebetr_hatasi()),
            basarili("rss:bbcturkce", 1, Koken::Ag)};
}

// Memory is keyed by source and day; this returns the source ids held for one day. The result of
// `oku()` stays in a named local so that it lives through the whole loop.
std::set<std::string> bellek_anahtarlari(const Servis& s, Tarih gun) {
    std::set<std::string> r;
    const auto okuma = s.bellek.oku();
    for (const auto& [anahtar, _] : *okuma)
        if (anahtar.second == gun) r.insert(anahtar.first);
    return r;
}

// Links are compared by their keys, so differences such as http against https or a trailing slash
// do not hide a match. The pointer refers into `maddeler` and is good only while that vector lives
// unchanged; it is null when nothing matches.
const Madde* baglantiyla_bul(const std::vector<Madde>& maddeler, std::string_view baglanti) {
    for (const Madde& m : maddeler)
        if (baglanti_anahtari(m.baglanti) == baglanti_anahtari(baglanti)) return &m;
    return nullptr;
}

// Each test gets its own server and empty cache directory. The fixed noon stands in for the
// current time, and file times are set relative to it, so ages do not depend on the day the tests
// run.
class TazeleTest : public ::testing::Test {
protected:
    test::SahteWeb web;
    test::GeciciDizin dizin;
    const Zaman simdi = turkiye_ani(GUN1, 12);
};

// A first, unforced refresh with empty memory. The last good copy has to be on disk beforehand,
// since it is the only thing that can give rss:haberturk a successful row.
TEST_F(TazeleTest, OnikiBeslemeliGunSatirlariVeBirlesikListe) {
    web.hepsini_kur();
    test::son_iyi_kopyayi_koy(dizin.yol());
    Servis servis = test::test_servisi(web, dizin.yol(), test::oniki_besleme());

    const auto sonuc = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(sonuc) << hata_goster(sonuc.error());
    EXPECT_EQ(sonuc->durumlar, gun1_satirlari());
    EXPECT_EQ(sonuc->gun, GUN1);
    EXPECT_EQ(sonuc->rg_sayi, 32838u);

    // 21 items less the feed copy of a Gazette link and a feed's copy of an SGK title.
    const std::vector<Madde>& maddeler = sonuc->maddeler;
    EXPECT_EQ(maddeler.size(), 19u);
    std::set<std::string> anahtarlar, basliklar;
    // `insert` reports false for a key already present, so each item must have a link key and a
    // title key that no other item has.
    for (const Madde& m : maddeler) {
        EXPECT_TRUE(anahtarlar.insert(baglanti_anahtari(m.baglanti)).second) << m.baglanti;
        EXPECT_TRUE(basliklar.insert(baslik_anahtari(m.baslik)).second) << m.baslik;
    }
    // Sorting an already sorted list must change nothing. That holds even for ties, because
    // `maddeleri_sirala` keeps equal items in their order.
    std::vector<Madde> sirali = maddeler;
    maddeleri_sirala(sirali);
    EXPECT_EQ(sirali, maddeler);
    // This link is also carried by a feed; the Gazette's item must be the one that survives. The
    // SGK title below is the same case, matched by title instead of link.
    const Madde* yonetmelik = baglantiyla_bul(maddeler, "https://www.resmigazete.gov.tr/eskiler/2025/03/20250310-1.htm");
    ASSERT_NE(yonetmelik, nullptr);
    EXPECT_EQ(yonetmelik->kaynak, "resmigazete");
    const auto prim = std::find_if(maddeler.begin(), maddeler.end(), [](const Madde& m) {
        return m.baslik == "Prim borcu yapılandırmasında son başvuru tarihi";
    });
    ASSERT_NE(prim, maddeler.end());
    EXPECT_EQ(prim->kaynak, "sgk");
    // The repaired relative link and the last good copy's items are in.
    EXPECT_NE(baglantiyla_bul(maddeler, "https://www.aa.com.tr/tr/ekonomi/ihracat-subat-ayinda-yuzde-8-artti/3002"), nullptr);
    EXPECT_NE(baglantiyla_bul(maddeler, "https://www.haberturk.com/ekonomi/vergi-affi-teklifi-meclise-sunuldu-4001"), nullptr);

    // Only network bodies are remembered; the last good copy and the failures are not.
    EXPECT_EQ(bellek_anahtarlari(servis, GUN1),
              (std::set<std::string>{"rss:aa", "rss:bbcturkce", "rss:bloomberght", "rss:cnnturk", "rss:dunya",
                                     "rss:ekonomim", "rss:google-sgk", "rss:google-vergi", "rss:tcmb", "sgk"}));
    // Bodies that parsed went to the feed cache, the Gazette page to the page cache.
    EXPECT_EQ(onbellekten_besleme_oku(dizin.yol(), "rss:bloomberght"), servis_verisi("bloomberght-arama.xml"));
    // The body arrived but did not parse, so it must not be stored, or it could later be served as
    // a last good copy.
    EXPECT_FALSE(onbellekten_besleme_oku(dizin.yol(), "rss:dunya-finans"));
    EXPECT_EQ(onbellekten_sayfa_oku(dizin.yol(), GUN1), servis_verisi("rg-20250310.htm"));
}

TEST_F(TazeleTest, SiradanTazelemeBellektekiniAlirZorlaTazelemeHepsiniYenidenGetirir) {
    web.hepsini_kur();
    test::son_iyi_kopyayi_koy(dizin.yol());
    Servis servis = test::test_servisi(web, dizin.yol(), test::oniki_besleme());
    const auto ilk = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(ilk);
    // Makes the cached page five minutes old on the test's clock, whatever the real date is, so
    // that the second refresh takes it from disk.
    test::dosya_zamani_ayarla(gun_sayfasi_yolu(dizin.yol(), GUN1), simdi - 5min);

    const auto istekler = web.sunucu.istekler();
    const auto ikinci = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(ikinci);
    std::vector<KaynakDurumu> beklenen = gun1_satirlari();
    // What came from a main or fallback address is now answered from memory. The rss:haberturk row
    // stays as it was, because a last good copy is not remembered and the feed is tried again.
    for (KaynakDurumu& d : beklenen)
        if (d.koken == Koken::Ag || d.koken == Koken::YedekAdres) d.koken = Koken::Bellek;
    // The loop has just marked this row as memory too, but the Gazette is reread from its page
    // cache.
    beklenen[0].koken = Koken::Onbellek;
    EXPECT_EQ(ikinci->durumlar, beklenen);
    EXPECT_EQ(ikinci->maddeler, ilk->maddeler);
    // Only the three feeds that memory does not hold went to the network.
    std::set<std::string> yeni_sunucular;
    const auto sonra = web.sunucu.istekler();
    // The server's log only grows, so entries from the old length on belong to the second refresh.
    // Three feeds give four addresses because a fallback is tried as well; the set folds repeated
    // requests into one.
    for (std::size_t i = istekler.size(); i < sonra.size(); ++i) yeni_sunucular.insert(sonra[i].sunucu + sonra[i].yol);
    EXPECT_EQ(yeni_sunucular, (std::set<std::string>{"www.dunya.com/rss/finans.xml", "www.haberturk.com/rss/ekonomi.xml",
                                                     "news.google.com/rss/search", "www.muhasebetr.com/rss"}));

    // Forced: everything again. A feed that fails now (and has no last good
    // copy) gets a failed row, and memory keeps its older entry.
    const std::vector<Madde> aa_eski = servis.bellek.oku()->at({"rss:aa", GUN1});
    web.yanitla(katalog_satiri("rss:aa").adres, {.durum = 404});
    // Without this, the body cached by the first refresh would serve as the last good copy and the
    // row would succeed.
    std::filesystem::remove(besleme_onbellek_yolu(dizin.yol(), "rss:aa"));
    const std::size_t rg_once = web.istek_sayisi(rg_gun_adresi(GUN1));
    const std::size_t sgk_once = web.istek_sayisi(sgk_sayfa_adresi(2));
    const auto zorla = gunu_tazele(servis, GUN1, true, simdi);
    ASSERT_TRUE(zorla);
    // Exactly one more request each: a forced refresh passes over both the fresh page cache and
    // the SGK entry in memory.
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(GUN1)), rg_once + 1);
    EXPECT_EQ(web.istek_sayisi(sgk_sayfa_adresi(2)), sgk_once + 1);
    beklenen = gun1_satirlari();
    beklenen[2] = basarisiz("rss:aa", "ağ hatası: ana adres: " + std::string(katalog_satiri("rss:aa").adres) +
                                          ": HTTP 404; yedek 1: " +
                                          std::string(katalog_satiri("rss:aa").yedekler[0]) + ": HTTP 404");
    EXPECT_EQ(zorla->durumlar, beklenen);
    EXPECT_EQ(servis.bellek.oku()->at({"rss:aa", GUN1}), aa_eski);
    // One request from the first refresh and one from the forced one. Feeds that memory never held
    // have a third from the refresh in between.
    for (const Kaynak& k : test::oniki_besleme()) EXPECT_GE(web.istek_sayisi(k.adres), 2u) << k.kimlik;
}

// With each feed and SGK in memory and a page ten minutes old on disk, a refresh must make no
// request at all.
TEST_F(TazeleTest, HepsiBellekteyseYalnizGazeteyeBakilir) {
    web.hepsini_kur();
    Servis servis = test::test_servisi(
        web, dizin.yol(), {katalog_satiri("rss:aa"), katalog_satiri("rss:dunya"), katalog_satiri("rss:cnnturk")});
    ASSERT_TRUE(gunu_tazele(servis, GUN1, false, simdi));
    test::dosya_zamani_ayarla(gun_sayfasi_yolu(dizin.yol(), GUN1), simdi - 10min);
    const std::size_t once = web.toplam_istek();
    const auto sonuc = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(web.toplam_istek(), once);
    EXPECT_EQ(sonuc->durumlar,
              (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Onbellek), basarili("sgk", 3, Koken::Bellek),
                                         basarili("rss:aa", 2, Koken::Bellek), basarili("rss:dunya", 2, Koken::Bellek),
                                         basarili("rss:cnnturk", 1, Koken::Bellek)}));

    // A new feed list forgets the feeds, not SGK.
    servis.kaynaklari_ayarla({katalog_satiri("rss:aa")});
    const auto yeni = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(yeni);
    EXPECT_EQ(yeni->durumlar, (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Onbellek),
                                                         basarili("sgk", 3, Koken::Bellek),
                                                         basarili("rss:aa", 2, Koken::Ag)}));
}

// A feed listed twice still gets two rows. In the unforced run the second row is answered from
// what the first has just put in memory.
TEST_F(TazeleTest, IkiKezYazilanBeslemeOnceBellegeBakar) {
    web.hepsini_kur();
    const Kaynak& aa = katalog_satiri("rss:aa");
    Servis servis = test::test_servisi(web, dizin.yol(), {aa, aa});
    const auto sonuc = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->durumlar[2], basarili("rss:aa", 2, Koken::Ag));
    EXPECT_EQ(sonuc->durumlar[3], basarili("rss:aa", 2, Koken::Bellek));
    // Both were selected and fetched by the threads; the second result was not used.
    EXPECT_EQ(web.istek_sayisi(aa.adres), 2u);

    // Forced: the second finds no fetched result of its own and is fetched again here.
    const auto zorla = gunu_tazele(servis, GUN1, true, simdi);
    ASSERT_TRUE(zorla);
    EXPECT_EQ(zorla->durumlar[2], basarili("rss:aa", 2, Koken::Ag));
    EXPECT_EQ(zorla->durumlar[3], basarili("rss:aa", 2, Koken::Ag));
    // Two requests from the first refresh plus three from the forced one: two on the threads and
    // one more for the second row, which may not use memory when forced.
    EXPECT_EQ(web.istek_sayisi(aa.adres), 5u);
}

// Nothing is set on the server, so each address answers 404. A day fails only when no source
// succeeds, and the error then joins the text of each source with "; ".
TEST_F(TazeleTest, HicbirKaynakCevapVermezseGunBasarisizOlur) {
    Servis servis = test::test_servisi(web, dizin.yol(), {});
    const auto sonuc = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_FALSE(sonuc);
    const std::string metin = "hiçbir kaynaktan veri alınamadı (" + kaynak_etiketi("resmigazete") +
                              ": ağ hatası: " + rg_gun_adresi(GUN1) + ": HTTP 404; " + kaynak_etiketi("sgk") +
                              ": ağ hatası: " + sgk_sayfa_adresi(1) + ": HTTP 404)";
    EXPECT_EQ(hata_goster(sonuc.error()), hata_goster(Hata(Hata::Ag{metin})));
    EXPECT_EQ(gun_hatasi_metni(GUN1, sonuc.error()), "10 Mart 2025 için veri alınamadı (ağ): " + metin);

    // With feeds, every feed's text is listed too.
    servis.kaynaklar = {katalog_satiri("rss:dunya-finans")};
    const auto beslemeli = gunu_tazele(servis, GUN1, true, simdi);
    ASSERT_FALSE(beslemeli);
    EXPECT_TRUE(beslemeli.error().mesaj().ends_with("; " + kaynak_etiketi("rss:dunya-finans") + ": ağ hatası: " +
                                                    std::string(katalog_satiri("rss:dunya-finans").adres) +
                                                    ": HTTP 404)"))
        << beslemeli.error().mesaj();
}

// A threshold of 255 leaves no items. For the Gazette that is an error, while SGK and the feed
// succeed with zero items, so the day as a whole succeeds with an empty list and no issue number.
TEST_F(TazeleTest, EnAzPuanSgkVeBeslemelereDeUygulanir) {
    web.hepsini_kur();
    Servis servis = test::test_servisi(web, dizin.yol(), {katalog_satiri("rss:aa")});
    servis.rg.en_az_puan = 255;
    const auto sonuc = gunu_tazele(servis, GUN1, false, simdi);
    ASSERT_TRUE(sonuc);
    ASSERT_EQ(sonuc->durumlar.size(), 3u);
    EXPECT_TRUE(sonuc->durumlar[0].hata);
    EXPECT_EQ(sonuc->durumlar[1], basarili("sgk", 0, Koken::Ag));
    EXPECT_EQ(sonuc->durumlar[2], basarili("rss:aa", 0, Koken::Ag));
    EXPECT_TRUE(sonuc->maddeler.empty());
    EXPECT_FALSE(sonuc->rg_sayi);
}

TEST_F(TazeleTest, GetirmeIpligindekiHataCagiranaGecer) {
    web.hepsini_kur();
    // Two feeds of one host: the second one's spacing wait runs on a fetch thread and throws.
    Servis servis = test::test_servisi(web, dizin.yol(), {katalog_satiri("rss:dunya"), katalog_satiri("rss:dunya-finans")});
    const auto ana = std::this_thread::get_id();
    // Waits on the calling thread return at once, so the exception can only start on a fetch
    // thread. An exception that leaves a `std::thread` function ends the program, so it has to be
    // carried over and thrown again in the caller.
    servis.http.zamanlayici.uyu = [ana](Sure) {
        if (std::this_thread::get_id() != ana) throw std::runtime_error("getirme ipliğinde beklenmedik hata");
    };
    EXPECT_THROW((void)gunu_tazele(servis, GUN1, true, simdi), std::runtime_error);
    // The service is still usable afterwards.
    servis.http.zamanlayici.uyu = [](Sure) {};
    EXPECT_TRUE(gunu_tazele(servis, GUN1, true, simdi));
}

// Network errors and empty days have their own wording and show the bare message; the other kinds
// shown here keep the prefix of their general error text. The day is written without a leading
// zero.
TEST(GunHatasiMetni, HataTuruneGoreSozcuklenir) {
    const Tarih gun{2025, 1, 5};
    EXPECT_EQ(gun_hatasi_metni(gun, Hata::Ag{"https://x: HTTP 503"}), "5 Ocak 2025 için veri alınamadı (ağ): https://x: HTTP 503");
    EXPECT_EQ(gun_hatasi_metni(gun, Hata::MaddeYok{"süzgeçlerden sonra madde kalmadı"}),
              "5 Ocak 2025 için madde bulunamadı: süzgeçlerden sonra madde kalmadı");
    EXPECT_EQ(gun_hatasi_metni(gun, Hata::Ayristirma{"bozuk"}), "5 Ocak 2025 için veri alınamadı: ayrıştırma hatası: bozuk");
    EXPECT_EQ(gun_hatasi_metni(gun, dosya_hatasi("/tmp/a", "yok")),
              "5 Ocak 2025 için veri alınamadı: dosya okunamadı: /tmp/a: yok");
}

}  // namespace
}  // namespace norvika
