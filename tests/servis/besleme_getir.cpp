/*
 * Checks how one feed is fetched from a fake web server: the main address first, then the
 * fallbacks in order, then the last good copy on disk, with the step that succeeded reported in
 * `koken`. Each fixture test has its own server, client and temporary cache folder, so request
 * counts and cached files start from nothing. A test sets the answers, runs the fetch, then
 * compares body, cache file or request counts. The later tests cover the pool that runs feed jobs
 * on threads: its size, that each index runs once, and how an exception in a job reaches the
 * caller.
 */
#include "servis/besleme_getir.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "besleme/belge.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "servis/sahte_web.hpp"

namespace norvika {
namespace {

using test::katalog_satiri;
using test::servis_verisi;

class BeslemeGetirTest : public ::testing::Test {
protected:
    test::SahteWeb web;
    // Built from `web`, so it must stay declared below it. The second lambda takes a duration and
    // returns at once, so a pause asked for through it costs the tests no time.
    HttpIstemci istemci = web.sunucu.istemci(Sure::zero(), Zamanlayici{[] { return std::chrono::steady_clock::now(); },
                                                                       [](Sure) {}});
    test::GeciciDizin dizin;
    // Optional because `besleme_getir` also accepts having no cache folder; tests of that case
    // pass `std::nullopt` instead.
    std::optional<std::filesystem::path> onbellek = dizin.yol();
};

TEST_F(BeslemeGetirTest, AnaAdresCevaplarsaYedeklereGidilmezVeGovdeOnbellegeYazilir) {
    const Kaynak& k = katalog_satiri("rss:dunya");
    web.dosyayla_yanitla(k.adres, "dunya.xml");
    const auto sonuc = besleme_getir(istemci, onbellek, k);
    ASSERT_TRUE(sonuc) << hata_goster(sonuc.error());
    EXPECT_EQ(sonuc->koken, Koken::Ag);
    EXPECT_EQ(sonuc->govde, servis_verisi("dunya.xml"));
    EXPECT_EQ(onbellekten_besleme_oku(*onbellek, k.kimlik), servis_verisi("dunya.xml"));
    EXPECT_EQ(web.istek_sayisi(k.yedekler[0]), 0u);
    EXPECT_EQ(web.toplam_istek(), 1u);
}

TEST_F(BeslemeGetirTest, HataSayfasiVerenAnaAdresinYerineYedekCevaplar) {
    const Kaynak& k = katalog_satiri("rss:ekonomim");
    // The main address does answer here, but its body does not parse as a feed, and that moves on
    // to the fallback just as an HTTP error would.
    web.dosyayla_yanitla(k.adres, "hata-sayfasi.html");
    web.dosyayla_yanitla(k.yedekler[0], "ekonomim-arama.xml");
    const auto indirme = besleme_indir_yedekli(istemci, k);
    ASSERT_TRUE(indirme);
    EXPECT_EQ(indirme->adres, k.yedekler[0]);
    const auto sonuc = besleme_getir(istemci, onbellek, k);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->koken, Koken::YedekAdres);
    EXPECT_EQ(onbellekten_besleme_oku(*onbellek, k.kimlik), servis_verisi("ekonomim-arama.xml"));
}

TEST_F(BeslemeGetirTest, IkinciYedegeYalnizIlkYedekDeDusunceGidilir) {
    const Kaynak& k = katalog_satiri("rss:tcmb");
    // Stops the test before `yedekler[1]` is indexed if the catalogue row ever loses a fallback.
    ASSERT_EQ(k.yedekler.size(), 2u);
    web.yanitla(k.adres, {.durum = 404});
    web.dosyayla_yanitla(k.yedekler[0], "tcmb.xml");
    web.dosyayla_yanitla(k.yedekler[1], "tcmb.xml");
    auto sonuc = besleme_getir(istemci, onbellek, k);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->koken, Koken::YedekAdres);
    EXPECT_EQ(web.istek_sayisi(k.yedekler[1]), 0u);

    // Replaces the earlier answer for this address. Both fallbacks serve the same file, so only
    // the request count above and `adres` below can tell them apart.
    web.yanitla(k.yedekler[0], {.durum = 404});
    const auto indirme = besleme_indir_yedekli(istemci, k);
    ASSERT_TRUE(indirme);
    EXPECT_EQ(indirme->adres, k.yedekler[1]);
}

TEST_F(BeslemeGetirTest, HerAdresDuserseHataMetniHerDenemeyiSayar) {
    const Kaynak& k = katalog_satiri("rss:tcmb");
    web.yanitla(k.adres, {.durum = 404});
    web.dosyayla_yanitla(k.yedekler[0], "hata-sayfasi.html");
    web.yanitla(k.yedekler[1], {.durum = 503});
    const auto sonuc = besleme_indir_yedekli(istemci, k);
    ASSERT_FALSE(sonuc);
    const std::string ayristirma = hata_goster(besleme_ayristir(servis_verisi("hata-sayfasi.html")).error());
    // Attempts are joined with "; " in the order they were made. An HTTP failure names its
    // address, while a parse failure carries only the parser's text. The 503 was tried twice
    // before giving up; the 404 shows no attempt count.
    EXPECT_EQ(hata_goster(sonuc.error()), hata_goster(Hata(Hata::Ag{"ana adres: " + std::string(k.adres) + ": HTTP 404; yedek 1: " +
                                           ayristirma + "; yedek 2: " + std::string(k.yedekler[1]) +
                                           ": HTTP 503 (2 deneme)"})));
}

TEST_F(BeslemeGetirTest, TekAdresliBeslemeninHatasiDegismedenDoner) {
    const Kaynak& k = katalog_satiri("rss:dunya-finans");
    ASSERT_TRUE(k.yedekler.empty());
    web.dosyayla_yanitla(k.adres, "hata-sayfasi.html");
    const auto html = besleme_getir(istemci, onbellek, k);
    ASSERT_FALSE(html);
    // With no fallbacks the error is passed on as it is, without the "ana adres: " label that a
    // list of attempts would add.
    EXPECT_EQ(hata_goster(html.error()), hata_goster(besleme_ayristir(servis_verisi("hata-sayfasi.html")).error()));

    web.yanitla(k.adres, {.durum = 404});
    const auto yok = besleme_getir(istemci, onbellek, k);
    ASSERT_FALSE(yok);
    EXPECT_EQ(hata_goster(yok.error()), hata_goster(Hata(Hata::Ag{std::string(k.adres) + ": HTTP 404"})));
    // Nothing that failed reaches the cache.
    EXPECT_FALSE(onbellekten_besleme_oku(*onbellek, k.kimlik));
}

TEST_F(BeslemeGetirTest, SonIyiKopyaYalnizHalaAyristirilabiliyorsaKullanilir) {
    const Kaynak& k = katalog_satiri("rss:haberturk");
    web.yanitla(k.adres, {.durum = 404});
    web.yanitla(k.yedekler[0], {.durum = 404});
    const Hata beklenen = Hata::Ag{"ana adres: " + std::string(k.adres) + ": HTTP 404; yedek 1: " +
                                   std::string(k.yedekler[0]) + ": HTTP 404"};

    test::son_iyi_kopyayi_koy(*onbellek);
    const auto kopya = besleme_getir(istemci, onbellek, k);
    ASSERT_TRUE(kopya);
    EXPECT_EQ(kopya->koken, Koken::SonIyiKopya);
    EXPECT_EQ(kopya->govde, servis_verisi("haberturk-son-kopya.xml"));

    const auto yol = besleme_onbellek_yolu(*onbellek, k.kimlik);
    // A copy that is an HTML page or only whitespace is ignored, and the caller gets the network
    // error rather than a parse error about the copy.
    for (std::string_view bozuk : {std::string_view("<html><body>eski hata</body></html>"), std::string_view(" \r\n\t")}) {
        test::dosya_yaz_test(yol, bozuk);
        const auto sonuc = besleme_getir(istemci, onbellek, k);
        ASSERT_FALSE(sonuc) << bozuk;
        EXPECT_EQ(hata_goster(sonuc.error()), hata_goster(beklenen));
    }

    // Without a cache folder the copy on disk is not looked at.
    test::son_iyi_kopyayi_koy(*onbellek);
    // A good copy is back on disk, so the missing folder argument is the only reason for this
    // failure.
    const auto klasorsuz = besleme_getir(istemci, std::nullopt, k);
    ASSERT_FALSE(klasorsuz);
    EXPECT_EQ(hata_goster(klasorsuz.error()), hata_goster(beklenen));
}

TEST_F(BeslemeGetirTest, OnbellekKlasoruYoksaHicbirSeyYazilmaz) {
    const Kaynak& k = katalog_satiri("rss:aa");
    web.dosyayla_yanitla(k.adres, "aa.xml");
    const test::GeciciDizin bos;
    // Moves into an empty folder so that a file written to a relative path would be noticed. It is
    // declared after `bos`, so it is destroyed before that folder.
    test::CalismaDiziniDegistir cd(bos.yol());
    ASSERT_TRUE(besleme_getir(istemci, std::nullopt, k));
    EXPECT_TRUE(std::filesystem::is_empty(bos.yol()));
    EXPECT_TRUE(std::filesystem::is_empty(dizin.yol()));
}

TEST(Getiriciler, IplikSayisiBeslemeSayisinaGoreSekizdeKesilir) {
    // The count is held between 1 and 8: 0 feeds still give one thread, 7 give seven, and 12 or 35
    // give eight.
    EXPECT_EQ(getirici_sayisi(0), 1u);
    EXPECT_EQ(getirici_sayisi(1), 1u);
    EXPECT_EQ(getirici_sayisi(7), 7u);
    EXPECT_EQ(getirici_sayisi(12), 8u);
    EXPECT_EQ(getirici_sayisi(35), 8u);
}

// Each job waits until `beklenen` jobs run at once (or a time-out), so the
// distinct threads seen are the threads that really ran side by side.
std::set<std::thread::id> ayni_anda_calisanlar(std::size_t n, std::size_t beklenen) {
    // The job captures these locals by reference, so the pool must not return while a job is still
    // running.
    std::mutex kilit;
    std::condition_variable cv;
    std::size_t iceride = 0;
    std::set<std::thread::id> iplikler;
    std::vector<int> kac_kez(n, 0);
    getiricilerle_calistir(n, [&](std::size_t i) {
        std::unique_lock k(kilit);
        ++kac_kez[i];
        iplikler.insert(std::this_thread::get_id());
        ++iceride;
        cv.notify_all();
        // Waiting releases the lock so other jobs can enter. `iceride` never goes down: with 12
        // jobs and 8 expected, seven wait, the eighth wakes them, and the last four pass straight
        // through. With too few threads the time-out ends the wait and the returned set is too
        // small.
        cv.wait_for(k, std::chrono::seconds(10), [&] { return iceride >= beklenen; });
    });
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(kac_kez[i], 1) << i;
    return iplikler;
}

TEST(Getiriciler, BirBeslemeyeBirOnikiyeSekizIplik) {
    const auto tek = ayni_anda_calisanlar(1, 1);
    EXPECT_EQ(tek.size(), 1u);
    // Even a single job runs on a thread of the pool, not on the caller's.
    EXPECT_FALSE(tek.contains(std::this_thread::get_id()));
    EXPECT_EQ(ayni_anda_calisanlar(12, 8).size(), 8u);
}

TEST(Getiriciler, IplikteAtilanHataBirlesmedenSonraYenidenAtilir) {
    constexpr std::size_t n = 20;
    std::mutex kilit;
    std::vector<int> kac_kez(n, 0);
    EXPECT_THROW(getiricilerle_calistir(n,
                                        [&](std::size_t i) {
                                            // Thrown before the lock and the count, so index 3
                                            // stays at 0 and no mutex is held.
                                            if (i == 3) throw std::runtime_error("beklenmedik");
                                            std::lock_guard k(kilit);
                                            ++kac_kez[i];
                                        }),
                 std::runtime_error);
    // The other threads went on and took every other feed.
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(kac_kez[i], i == 3 ? 0 : 1) << i;
}

}  // namespace
}  // namespace norvika
