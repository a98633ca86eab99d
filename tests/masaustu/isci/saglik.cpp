/*
 * Checks the daily health check of the news sources against the local fixture web. One group of
 * tests sends the check to a real worker thread and compares the results it sends, the log line
 * and the redraw count, with and without a cancel flag. The other group calls the row functions
 * directly, feeding each one a page or feed with known defects and comparing the whole row it
 * returns. In each row, problems make a source unhealthy, while warnings alone do not. Expected
 * rows are built by one helper, and the pages come from the shared builders or from stored
 * fixtures.
 */
#include "isci/saglik.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "masaustu/isci/isci_ortami.hpp"
#include "ortak/https_sunucu.hpp"
#include "ortak/ingilizce.hpp"
#include "resmi_gazete.hpp"
#include "servis/saglik_metni.hpp"
#include "servis/sahte_web.hpp"
#include "sgk.hpp"

namespace norvika {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in norvika itself; inside
// the unnamed namespace below it would be missed and failures would print raw bytes. The source's
// label is not printed, so two rows that differ only there look the same in a failure message.
void PrintTo(const KaynakSagligi& s, std::ostream* os) {
    *os << "{" << s.kimlik << ", \"" << s.ozet_satiri << "\", sorunlar [";
    for (const auto& m : s.sorunlar) *os << "\"" << m << "\" ";
    *os << "], uyarılar [";
    for (const auto& m : s.uyarilar) *os << "\"" << m << "\" ";
    *os << "]}";
}

namespace {

using test::GUN1;
using test::katalog_satiri;
using test::servis_verisi;

// Takes the label from the id through kaynak_etiketi, so a wrong label text is not noticed by
// these tests. Problems come before warnings; a row given neither is a healthy one.
KaynakSagligi satir(std::string_view kimlik, std::string ozet, std::vector<std::string> sorunlar = {},
                    std::vector<std::string> uyarilar = {}) {
    return {std::string(kimlik), kaynak_etiketi(kimlik), std::move(ozet), std::move(sorunlar), std::move(uyarilar)};
}

// The main address comes first and fallbacks are numbered from 1, so "yedek 1" is yedekler[0]. The
// catalogue row must have at least one fallback for this index to be valid.
std::string muhasebetr_hatasi() {
    const Kaynak& k = katalog_satiri("rss:muhasebetr");
    return fmt::format("ağ hatası: ana adres: {}: HTTP 404; yedek 1: {}: HTTP 404", k.adres,
                       k.yedekler[0]);
}

// Carries the same day as GUN1, so pages built with it pass the date rule; the number 32838
// reappears in the expected rows.
const std::string RG_BASLIGI = "<b>10 Mart 2025</b> Tarihli ve 32838 Sayılı Resmî Gazete";

// Links count from 1 and are relative to the day's page: n = 2 gives 20250310-1.htm and
// 20250310-2.htm, with the numbers 571 and 572 in their titles.
std::vector<std::pair<std::string, std::string>> rg_baglantilari(std::size_t n) {
    std::vector<std::pair<std::string, std::string>> r;
    for (std::size_t i = 1; i <= n; ++i)
        r.emplace_back(fmt::format("20250310-{}.htm", i), fmt::format("Vergi Usul Kanunu Genel Tebliği (Sıra No: {})", 570 + i));
    return r;
}

// Every item has a date, an absolute link and a title of its own, so a test can start from a clean
// feed and spoil single fields. The shared date is deliberate input: the rows count dated items,
// not different days.
std::vector<test::BeslemeOgesi> tarihli_ogeler(std::size_t n) {
    std::vector<test::BeslemeOgesi> r;
    for (std::size_t i = 1; i <= n; ++i)
        r.push_back({fmt::format("Kurumlar vergisi beyan dönemi haberi {}", i),
                     fmt::format("https://www.aa.com.tr/tr/ekonomi/haber/{}", i), "Mon, 10 Mar 2025 10:00:00 +0300",
                     std::nullopt});
    return r;
}

// The day's check through the worker, with its progress and log line.
class SaglikDenetimiTest : public ::testing::Test {
protected:
    // Only the timer is supplied, and it does not sleep, so any wait between attempts costs the
    // test no time.
    IsciAraclari araclar() { return {nullptr, nullptr, test::uyumayan_zamanlayici()}; }

    // The results of one health-check command, in the order sent.
    std::vector<IsciSonucu> denetle(std::vector<Kaynak> kaynaklar, IptalBayragi iptal) {
        // The worker lives only inside this call, so its thread has ended before the fixture's
        // environment and web are torn down.
        test::CalisanIsci isci(araclar());
        isci.gonder(IsciKomutu::SaglikDenetimi{std::move(kaynaklar), std::move(iptal), GUN1});
        // Nothing is taken with al() beforehand, so what bitir() returns is everything the worker
        // sent. It also joins the thread, which makes the redraw count read next a final one.
        auto sonuclar = isci.bitir();
        tekrar_cizim = isci.baglam().hemen_sayisi();
        return sonuclar;
    }

    // Built before the test body runs, so the environment already points at the fixture web when
    // denetle starts a worker.
    test::IsciOrtami ortam;
    test::GunlukKaydi gunluk;
    // Redraw requests of the latest denetle call; each call overwrites it.
    int tekrar_cizim = 0;
};

TEST_F(SaglikDenetimiTest, GazeteSgkVeBeslemelerSirayla) {
    ortam.web.hepsini_kur();
    const auto sonuclar = denetle({katalog_satiri("rss:aa"), katalog_satiri("rss:bloomberght"),
                                   katalog_satiri("rss:muhasebetr")},
                                  std::make_shared<std::atomic<bool>>(false));

    // Three feeds give three progress results and then the report. Progress counts from 0 and its
    // total covers the feeds alone: the gazette and SGK rows are not part of the 3.
    ASSERT_EQ(sonuclar.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sonuclar[i], IsciSonucu(IsciSonucu::SaglikIlerlemesi{i, 3})) << i;
    const SaglikRaporu* rapor = sonuclar[3].al<SaglikRaporu>();
    ASSERT_NE(rapor, nullptr);
    EXPECT_EQ(rapor->gun, GUN1);
    EXPECT_FALSE(rapor->yarida_kesildi);
    // The gazette and SGK rows come first, then the feeds in the order they were passed. A feed
    // that could not be fetched keeps its place with a row of its own.
    const std::vector<KaynakSagligi> beklenen{
        // The announcements section is left out of the check.
        satir("resmigazete", "3 madde · tarih 2025-03-10 · sayı 32838", {}, {"beklenenden az madde (3 < 5)"}),
        satir("sgk", "4 duyuru · 4 tarihli"),
        satir("rss:aa", "4 öğe (RSS) · 4 tarihli"),
        satir("rss:bloomberght", "3 öğe (RSS) · 3 tarihli", {},
              {fmt::format("ana adres çalışmadı, yedek kullanıldı: {}", katalog_satiri("rss:bloomberght").yedekler[0])}),
        satir("rss:muhasebetr", "alınamadı", {muhasebetr_hatasi()}),
    };
    EXPECT_EQ(rapor->satirlar, beklenen);
    // The last row, rss:muhasebetr, is the only one with a problem. Dropping it with end() - 1
    // leaves rows that have warnings at most.
    EXPECT_FALSE(tumu_saglikli(*rapor));
    // Warnings alone leave a source healthy.
    EXPECT_TRUE(tumu_saglikli(SaglikRaporu{{beklenen.begin(), beklenen.end() - 1}, GUN1, false}));

    // The 5 is the two fixed sources plus three feeds, the failed one included.
    EXPECT_EQ(gunluk.satirlar(), std::vector<std::string>{"nobet · 2025-03-10 · 5 kaynak"});
    // One redraw request for each result sent: three progress steps and the report.
    EXPECT_EQ(tekrar_cizim, 4);
    // The check reads and writes no cache.
    EXPECT_FALSE(std::filesystem::exists(ortam.onbellek_dizini()));
}

// Cancelling takes effect between feeds: a fetch already under way is finished and its row kept,
// and a report is still sent as the last result.
TEST_F(SaglikDenetimiTest, IptalBeslemelerArasindaDurdurur) {
    ortam.web.hepsini_kur();
    const std::vector<Kaynak> uc{katalog_satiri("rss:aa"), katalog_satiri("rss:dunya"), katalog_satiri("rss:cnnturk")};
    struct Durum {
        const char* ad;
        std::vector<Kaynak> kaynaklar;
        std::string iptal_adresi;  // the flag is set while this is being fetched; empty: never
        std::size_t satir_sayisi;
        std::size_t ilerleme_sayisi;
        bool yarida_kesildi;
    };
    // In the first case the flag rises during feed 2 of 3: rows for gazette, SGK, aa and dunya
    // make 4, and progress 0, 1 and 2 was sent, because the step for the third feed goes out
    // before the stop. In the second it rises during the gazette, yet SGK is still checked, giving
    // 2 rows and one progress step. In the third there is no feed left to skip, so the raised flag
    // does not mark the report as cut short.
    const std::vector<Durum> durumlar{
        {"ikinci besleme getirilirken", uc, std::string(uc[1].adres), 4, 3, true},
        {"gazete getirilirken", uc, rg_gun_adresi(GUN1), 2, 1, true},
        {"besleme seçilmemiş", {}, rg_gun_adresi(GUN1), 2, 0, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ortam.web.hepsini_kur();
        // A fresh flag for each case, since nothing lowers it once it is set.
        auto iptal = std::make_shared<std::atomic<bool>>(false);
        // The replacement answer must still be a valid body for its address. Any address other
        // than the gazette's gets dunya.xml, so a case that cancels at another source needs its
        // own body chosen here.
        const Baytlar govde = d.iptal_adresi == rg_gun_adresi(GUN1) ? servis_verisi("rg-20250310.htm") : servis_verisi("dunya.xml");
        // The flag is raised before the answer goes out, so the check sees it as soon as this
        // fetch returns. Flag and body are captured by value because the web keeps the handler
        // after this round's locals are gone.
        ortam.web.yanitla(d.iptal_adresi, [iptal, govde](const test::GelenIstek&) {
            iptal->store(true);
            return test::SunucuYaniti{.govde = govde};
        });
        // Catches this case's line alone; the fixture's own catcher lives through all the cases.
        const test::GunlukKaydi kayit;
        const auto sonuclar = denetle(d.kaynaklar, iptal);

        ASSERT_EQ(sonuclar.size(), d.ilerleme_sayisi + 1);
        // The total stays the number of feeds asked for, even when the run stops early.
        for (std::size_t i = 0; i < d.ilerleme_sayisi; ++i)
            EXPECT_EQ(sonuclar[i], IsciSonucu(IsciSonucu::SaglikIlerlemesi{i, d.kaynaklar.size()})) << i;
        const SaglikRaporu* rapor = sonuclar.back().al<SaglikRaporu>();
        ASSERT_NE(rapor, nullptr);
        EXPECT_EQ(rapor->yarida_kesildi, d.yarida_kesildi);
        ASSERT_EQ(rapor->satirlar.size(), d.satir_sayisi);
        EXPECT_EQ(rapor->satirlar[0].kimlik, "resmigazete");
        EXPECT_EQ(rapor->satirlar[1].kimlik, "sgk");
        // Rows 0 and 1 are the fixed sources, so row i belongs to feed i - 2.
        for (std::size_t i = 2; i < d.satir_sayisi; ++i) EXPECT_EQ(rapor->satirlar[i].kimlik, d.kaynaklar[i - 2].kimlik);
        // The log counts the rows made, not the sources asked for: the first case logs 4 although
        // a full run would have 5.
        EXPECT_EQ(kayit.satirlar(), std::vector<std::string>{fmt::format("nobet · 2025-03-10 · {} kaynak", d.satir_sayisi)});
    }
}

// The rules of each row, one source at a time over the fixture web.
class SaglikKurallariTest : public ::testing::Test {
protected:
    // Must be declared before istemci, whose initializer asks this server for a client.
    test::SahteWeb web;
    HttpIstemci istemci = web.sunucu.istemci();
};

TEST_F(SaglikKurallariTest, Gazete) {
    const std::string adres = rg_gun_adresi(GUN1);
    struct Durum {
        const char* ad;
        test::SunucuYaniti yanit;
        KaynakSagligi beklenen;
    };
    auto sayfa = [](std::string s) { return test::SunucuYaniti{.govde = std::move(s)}; };
    // Four good links plus three flawed ones make the 7 items of the expected row; flawed entries
    // are still counted. The page's decoding turns &amp;#39; into &#39;, a leftover entity and so
    // a problem, while &amp;amp; becomes &amp;, which is only a warning for double escaping.
    auto kusurlu = rg_baglantilari(4);
    kusurlu.emplace_back("https://www.ornek.org/belge.pdf", "Başka bir sitedeki karar");
    kusurlu.emplace_back("20250310-6.htm", "Gelir Vergisi Genel Tebliği (Seri No: 330) &amp;#39;");
    kusurlu.emplace_back("20250310-7.htm", "Katma Değer Vergisi &amp;amp; Özel Tüketim Vergisi Tebliği");
    // Used for an unreadable date as well: a page without a date also fails to be the expected
    // day's.
    const std::string baska_gun = "sayfa tarihi beklenen gün değil (beklenen 2025-03-10)";
    // Five items are enough, and fewer give a warning: the fixture of 11 March has 2, hence "2 <
    // 5" beside the problem of the wrong day. A page with no item links is different: it counts as
    // not fetched and gets neither date nor number.
    const std::vector<Durum> durumlar{
        {"sağlıklı", sayfa(test::rg_sayfasi(RG_BASLIGI, rg_baglantilari(5))),
         satir("resmigazete", "5 madde · tarih 2025-03-10 · sayı 32838")},
        {"başka günün sayısı", sayfa(servis_verisi("rg-20250311.htm")),
         satir("resmigazete", "2 madde · tarih 2025-03-11 · sayı 32839", {baska_gun}, {"beklenenden az madde (2 < 5)"})},
        {"tarihsiz ve sayısız", sayfa(test::rg_sayfasi("", rg_baglantilari(5))),
         satir("resmigazete", "5 madde · tarih okunamadı · sayı okunamadı", {baska_gun, "gazete sayısı okunamadı"})},
        {"yabancı bağlantı ve çözülmemiş başlıklar", sayfa(test::rg_sayfasi(RG_BASLIGI, kusurlu)),
         satir("resmigazete", "7 madde · tarih 2025-03-10 · sayı 32838",
               {"1 bağlantı beklenen alan adında değil", "1 başlıkta çözülmemiş HTML varlığı"},
               {"1 başlıkta çift kaçışlı varlık"})},
        {"madde bağlantısı yok", sayfa(test::rg_sayfasi(RG_BASLIGI, {})),
         satir("resmigazete", "alınamadı",
               {"sayfada madde bulunamadı (yapı değişmiş olabilir): içindekiler sayfasında hiç madde bağlantısı "
                "bulunamadı"})},
        {"sayfa yok", {.durum = 404}, satir("resmigazete", "alınamadı", {fmt::format("ağ hatası: {}: HTTP 404", adres)})},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each page is served at the address of GUN1, even the one for 11 March, so the date must
        // be judged from the page's content.
        web.yanitla(adres, d.yanit);
        EXPECT_EQ(rg_sagligi(istemci, GUN1), d.beklenen);
    }
}

TEST_F(SaglikKurallariTest, SgkDuyurulari) {
    const std::string adres = sgk_sayfa_adresi(1);
    const std::string detay = "/Duyuru/Detay/";
    struct Durum {
        const char* ad;
        std::vector<test::SgkKarti> kartlar;
        KaynakSagligi beklenen;
    };
    // Three announcements are enough. Some undated cards give a warning with their number, but
    // when none is dated that becomes one problem and the per-card warning is dropped. Titles are
    // decoded twice here, so they carry one more level of escaping than in the gazette test:
    // &amp;amp;#39; becomes &amp;#39; and then &#39;, still an entity. A link outside
    // /Duyuru/Detay/ is a problem, though its card is counted.
    const std::vector<Durum> durumlar{
        {"iki kart biri tarihli",
         {{detay + "1", "Prim borcu yapılandırması", "10 Mart 2025"}, {detay + "2", "E-Bildirge bakım çalışması", std::nullopt}},
         satir("sgk", "2 duyuru · 1 tarihli", {}, {"beklenenden az duyuru (2 < 3)", "1 duyuruda tarih yok"})},
        {"hiçbiri tarihli değil",
         {{detay + "1", "Birinci duyuru", std::nullopt}, {detay + "2", "İkinci duyuru", std::nullopt},
          {detay + "3", "Üçüncü duyuru", std::nullopt}},
         satir("sgk", "3 duyuru · 0 tarihli",
               {"hiçbir duyuruda tarih okunamadı (gün/ay/yıl div'leri değişmiş olabilir)"})},
        {"bağlantı biçimi ve başlıklar",
         {{"/Haberler/Detay/1", "Genel sağlık sigortası", "10 Mart 2025"},
          // The list's reader decodes the titles once more than the page does.
          {detay + "2", "Asgari &amp;amp;#39;ücret&amp;amp;#39; desteği", "10 Mart 2025"},
          {detay + "3", "Kısa &amp;amp;amp; uzun vadeli sigorta kolları", "7 Mart 2025"}},
         satir("sgk", "3 duyuru · 3 tarihli", {"1 bağlantı beklenen biçimde değil", "1 başlıkta çözülmemiş HTML varlığı"},
               {"1 başlıkta çift kaçışlı varlık"})},
        {"kart yok", {},
         satir("sgk", "alınamadı",
               {"sayfada madde bulunamadı (yapı değişmiş olabilir): SGK duyuru listesinde kart bulunamadı (sayfa "
                "yapısı değişmiş olabilir)"})},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        web.yanitla(adres, {.govde = test::sgk_sayfasi(d.kartlar)});
        EXPECT_EQ(sgk_sagligi(istemci), d.beklenen);
    }
}

// With no connection every source reads one short Turkish reason.
TEST_F(SaglikKurallariTest, BaglantiYoksaHerKaynakTurkceNedenle) {
    test::KapaliPort kapali;
    // The refused connection is tried twice, as "2 deneme" in the expected rows shows; the timer
    // keeps the wait between the attempts from being slept.
    HttpIstemci baglantisiz = web.sunucu.istemci(Sure::zero(), test::uyumayan_zamanlayici());
    // Sends the connections for every host to the closed local port, while the messages still name
    // each source's own address.
    baglantisiz.ajan.baglan = {fmt::format("::127.0.0.1:{}", kapali.port())};
    // The two feeds cover both shapes of the message: a single address stands alone, whereas
    // several are labelled as main address and numbered fallbacks.
    const std::vector<Kaynak> kaynaklar{katalog_satiri("rss:dunya-finans"), katalog_satiri("rss:aa")};
    // Nothing reads alici, but it is held so that the channel keeps a receiving end while the
    // check sends its progress.
    auto [gonderici, alici] = kanal<IsciSonucu>();
    const SaglikRaporu rapor = kaynak_sagligi_denetle(baglantisiz, GUN1, kaynaklar, gonderici, nullptr,
                                                      std::make_shared<std::atomic<bool>>(false));
    const Kaynak& aa = kaynaklar[1];
    const std::vector<KaynakSagligi> beklenen{
        satir("resmigazete", "alınamadı", {"ağ hatası: " + rg_gun_adresi(GUN1) + ": bağlantı reddedildi (2 deneme)"}),
        satir("sgk", "alınamadı", {"ağ hatası: " + sgk_sayfa_adresi(1) + ": bağlantı reddedildi (2 deneme)"}),
        satir("rss:dunya-finans", "alınamadı",
              {fmt::format("ağ hatası: {}: bağlantı reddedildi (2 deneme)", kaynaklar[0].adres)}),
        satir("rss:aa", "alınamadı",
              {fmt::format("ağ hatası: ana adres: {}: bağlantı reddedildi (2 deneme); yedek 1: {}: bağlantı "
                           "reddedildi (2 deneme)",
                           aa.adres, aa.yedekler[0])}),
    };
    EXPECT_EQ(rapor.satirlar, beklenen);
    // The complete text shown to the user is searched for English wording, which a raw network
    // error would bring in.
    const std::string metin = kaynak_sagligi_raporu(rapor);
    EXPECT_EQ(test::ingilizce_ifade(metin), std::nullopt) << metin;
}

TEST_F(SaglikKurallariTest, Besleme) {
    const Kaynak aa = katalog_satiri("rss:aa");
    const Kaynak tcmb = katalog_satiri("rss:tcmb");
    const test::SunucuYaniti yok{.durum = 404};
    auto belge = [](std::vector<test::BeslemeOgesi> o) { return test::SunucuYaniti{.govde = test::rss_belgesi(o)}; };
    // Four items keep the count above the minimum of 3, so the missing dates are the only thing
    // wrong with this feed.
    auto tarihsiz = tarihli_ogeler(4);
    for (auto& o : tarihsiz) o.tarih.reset();
    auto biri_tarihli = tarihli_ogeler(2);
    biri_tarihli[1].tarih.reset();
    // Of the three odd links only the third is a problem: the first two can be completed to
    // absolute addresses, but "https:/" with one slash cannot. The fourth title keeps &#39; after
    // decoding and is a problem; the fifth keeps &amp; and is a warning. All five items stay in
    // the count.
    auto kusurlu = tarihli_ogeler(5);
    kusurlu[0].baglanti = "//www.aa.com.tr/tr/ekonomi/haber/1";  // completed to https
    kusurlu[1].baglanti = "/tr/ekonomi/haber/2";                 // completed with the feed's host
    kusurlu[2].baglanti = "https:/www.aa.com.tr/tr/ekonomi/haber/3";
    kusurlu[3].baslik = "Vergi&amp;#39;de yeni dönem başlıyor";
    kusurlu[4].baslik = "Vergi &amp;amp; sigorta primlerinde yeni oranlar";
    // Three entries, just enough to avoid the warning about too few, dated by updated where RSS
    // has pubDate.
    const std::string atom =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Deneme</title>"
        "<entry><title>Konut satışları şubatta arttı</title><link href=\"https://www.aa.com.tr/a/1\"/>"
        "<updated>2025-03-10T10:00:00+03:00</updated></entry>"
        "<entry><title>Otomotiv ihracatı rekor kırdı</title><link href=\"https://www.aa.com.tr/a/2\"/>"
        "<updated>2025-03-10T11:00:00+03:00</updated></entry>"
        "<entry><title>Turizm gelirleri yüzde 9 arttı</title><link href=\"https://www.aa.com.tr/a/3\"/>"
        "<updated>2025-03-10T12:00:00+03:00</updated></entry></feed>";

    struct Durum {
        const char* ad;
        Kaynak kaynak;
        std::vector<test::SunucuYaniti> yanitlar;  // main address, then each fallback
        KaynakSagligi beklenen;
    };
    // An empty feed is only a warning, unlike an empty gazette or SGK page, and with no items the
    // rule about unreadable dates stays silent. For rss:tcmb the main address and first fallback
    // fail, so the address named is yedekler[1]. When every address fails, the row lists each one
    // with its own reason.
    const std::vector<Durum> durumlar{
        {"dört öğe hiçbiri tarihli değil", aa, {belge(tarihsiz)},
         satir("rss:aa", "4 öğe (RSS) · 0 tarihli",
               {"hiçbir öğede tarih okunamadı (pubDate/updated biçimi değişmiş olabilir)"})},
        {"iki öğe biri tarihli", aa, {belge(biri_tarihli)},
         satir("rss:aa", "2 öğe (RSS) · 1 tarihli", {}, {"beklenenden az öğe (2 < 3)", "1 öğede tarih yok"})},
        {"boş besleme", aa, {belge({})}, satir("rss:aa", "0 öğe (RSS) · 0 tarihli", {}, {"beklenenden az öğe (0 < 3)"})},
        {"bağlantılar ve başlıklar", aa, {belge(kusurlu)},
         satir("rss:aa", "5 öğe (RSS) · 5 tarihli", {"1 bağlantı mutlak http(s) değil", "1 başlıkta etiket/varlık kaldı"},
               {"1 başlıkta çift kaçışlı varlık"})},
        {"Atom", aa, {{.govde = atom}}, satir("rss:aa", "3 öğe (Atom) · 3 tarihli")},
        {"ikinci yedekten", tcmb, {yok, yok, belge(tarihli_ogeler(3))},
         satir("rss:tcmb", "3 öğe (RSS) · 3 tarihli", {},
               {fmt::format("ana adres çalışmadı, yedek kullanıldı: {}", tcmb.yedekler[1])})},
        {"hiçbir adres", aa, {yok, yok},
         satir("rss:aa", "alınamadı",
               {fmt::format("ağ hatası: ana adres: {}: HTTP 404; yedek 1: {}: HTTP 404", aa.adres,
                            aa.yedekler[0])})},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto adresler = d.kaynak.adresler();
        // Addresses without an answer in the case get a 404. The web is shared by all cases, so
        // leaving them alone would let a feed served for an earlier case answer in a later one.
        for (std::size_t i = 0; i < adresler.size(); ++i)
            web.yanitla(adresler[i], i < d.yanitlar.size() ? d.yanitlar[i] : yok);
        EXPECT_EQ(besleme_sagligi(istemci, d.kaynak), d.beklenen);
    }
}

}  // namespace
}  // namespace norvika
