/*
 * Checks the download and the update check against a local HTTPS server. A test registers answers
 * under a path and then calls guncelleme_indir for one limited download, or guncelleme_denetle,
 * which fetches a manifest and its ".imza" file, verifies them and returns one GuncellemeOlayi.
 * The thread function sends that event through a channel and asks for a repaint. The server is
 * shared by the tests here and keeps its answers and request log, so tests use paths of their own
 * and register an answer before asking for it.
 */
#include "guncelleme/denetim.hpp"

#include <gtest/gtest.h>

#include "masaustu/guncelleme/yardimci.hpp"
#include "ortak/https_sunucu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::bildiri_metni;
using test::dosya_girdisi;
using test::olay_metni;
using test::SunucuYaniti;
using test::test_anahtari;

// Answers, addresses and request counts are all looked up under this host name.
constexpr std::string_view SUNUCU = "indir.norvika.test";

test::HttpsSunucu& sunucu() {
    // Started at the first call and kept until the program ends, so the tests do not each pay for
    // a new server.
    static test::HttpsSunucu s({std::string(SUNUCU)});
    return s;
}

// Turns both outcomes into one comparable text. A success shows its size instead of its bytes, so
// a failed check does not print a body as long as the limit.
std::string indirme_metni(const GuncellemeSonucu<Baytlar>& s) { return s ? "<" + std::to_string(s->size()) + " bayt>" : s.error(); }

TEST(GuncellemeIndir, BoyutSiniri) {
    auto& s = sunucu();
    struct Durum {
        std::size_t boyut;
        bool parcali;
        bool kabul;
    };
    // The limit itself is accepted and one byte more is refused, both with an announced length and
    // with a body sent in chunks.
    const Durum durumlar[] = {
        {BILDIRI_SINIRI, false, true},
        {BILDIRI_SINIRI + 1, false, false},
        {BILDIRI_SINIRI, true, true},
        {BILDIRI_SINIRI + 1, true, false},  // no length announced: the cap still holds
    };
    int i = 0;
    for (const auto& d : durumlar) {
        // A new path per row, so no row can be served the answer of another.
        const std::string yol = fmt::format("/sinir/{}", i++);
        s.yanitla(SUNUCU, yol, {.govde = std::string(d.boyut, 'a'), .parcali = d.parcali});
        const auto sonuc = guncelleme_indir(s.ajan(), s.adres(SUNUCU, yol), BILDIRI_SINIRI);
        EXPECT_EQ(indirme_metni(sonuc), d.kabul ? "<" + std::to_string(d.boyut) + " bayt>" : "dosya beklenenden büyük")
            << d.boyut << (d.parcali ? " parçalı" : "");
    }
}

TEST(GuncellemeIndir, DurumlarVeKesintiler) {
    auto& s = sunucu();
    test::KapaliPort kapali;
    HttpAjani reddeden = s.ajan();
    // Sends this agent's connections to the port of kapali. The same /hedef that the redirect row
    // reaches then ends in a refused connection.
    reddeden.baglan = {"::127.0.0.1:" + std::to_string(kapali.port())};
    s.yanitla(SUNUCU, "/yok-degil", {.durum = 500, .govde = "x"});
    s.yanitla(SUNUCU, "/yasak", {.durum = 403});
    // The connection ends after 100 of the 5000 bytes; a partial body must be reported as an error
    // and not returned as a short file.
    s.yanitla(SUNUCU, "/kesik", {.govde = std::string(5000, 'k'), .govdeyi_kes = true, .kesik_govde = 100});
    s.yanitla(SUNUCU, "/yonlen", test::yonlendirme("/hedef"));
    s.yanitla(SUNUCU, "/hedef", {.govde = "geldi"});
    struct Durum {
        HttpAjani ajan;
        std::string yol;
        std::string beklenen;
    };
    // A path without an answer reads as "no version published yet", while other failing statuses
    // are given by number. The redirect row must deliver the 5 bytes of its target.
    const Durum durumlar[] = {
        {s.ajan(), "/kayit-yok", "henüz yayımlanmış sürüm yok"},
        {s.ajan(), "/yok-degil", "sunucu 500 döndü"},
        {s.ajan(), "/yasak", "sunucu 403 döndü"},
        {s.ajan(), "/kesik", "indirme kesildi: aktarım yarıda kesildi"},
        {reddeden, "/hedef", "bağlantı kurulamadı: bağlantı reddedildi"},
        {s.ajan(), "/yonlen", "<5 bayt>"},
    };
    for (const auto& d : durumlar) {
        const std::string metin = indirme_metni(guncelleme_indir(d.ajan, s.adres(SUNUCU, d.yol), 1024));
        EXPECT_EQ(metin, d.beklenen) << d.yol;
    }
}

TEST(GuncellemeIndir, YalnizKullaniciAjaniGonderilir) {
    auto& s = sunucu();
    s.yanitla(SUNUCU, "/baslik", {.govde = "b"});
    ASSERT_TRUE(guncelleme_indir(s.ajan(), s.adres(SUNUCU, "/baslik"), 10));
    // Kept in a variable because gelen is an iterator into it and would dangle on a temporary.
    const auto istekler = s.istekler();
    const auto gelen = std::ranges::find(istekler, "/baslik", &test::GelenIstek::yol);
    ASSERT_NE(gelen, istekler.end());
    EXPECT_EQ(baslik_degeri(gelen->basliklar, "User-Agent"), "Norvika/0.22.3 (SMMM ofis araci; gunluk mevzuat ozeti)");
    // The header must be missing from the request.
    EXPECT_FALSE(baslik_degeri(gelen->basliklar, "Accept-Language"));

    // Derives an agent from the given one with the limits filled in. The total is the 600 s base
    // plus 3 s for the size limit, and the CA file is carried over so that the server's
    // certificate can still be checked.
    const HttpAjani a = guncelleme_ajani(s.ajan(), IndirmeSinirlari{}, BILDIRI_SINIRI);
    EXPECT_EQ(a.baglanti_zaman_asimi, 10s);
    EXPECT_EQ(a.toplam_zaman_asimi, 603s);
    EXPECT_EQ(a.durgunluk_siniri, 60s);
    EXPECT_EQ(a.en_dusuk_hiz, 1024u);
    EXPECT_EQ(a.en_cok_yonlendirme, 5);
    EXPECT_EQ(a.ca_dosyasi, s.ajan().ca_dosyasi);
}

TEST(GuncellemeIndir, SureSiniriBoyuttan) {
    const IndirmeSinirlari s;
    struct Durum { std::uint64_t boyut; Sure sure; };
    // The time is 600 s plus one second for each started 102,400 bytes: 102,400 bytes give 601 s
    // and one byte more gives 602 s. The largest update file, at 300 MiB, adds 3072 s.
    for (const auto& d : {Durum{0, 600s}, Durum{1, 601s}, Durum{102'400, 601s}, Durum{102'401, 602s},
                          Durum{GUNCELLEME_DOSYASI_SINIRI, 600s + 3072s}})
        EXPECT_EQ(indirme_suresi(s, d.boyut), d.sure) << d.boyut;
}

// A server trickling its body kept the download, and with it every later
// check, going for the rest of the run; one fast enough but endless was cut
// only at 300 MiB. The limits here are small so that nothing waits long.
TEST(GuncellemeIndir, YavasVeBitmeyenIndirmeDurur) {
    auto& s = sunucu();
    // 2 bytes every 100 ms: 20 bytes a second, far below 1 KiB.
    s.yanitla(SUNUCU, "/damla", {.govde = std::string(2000, 'd'), .parcali = true, .parca_boyu = 2,
                                 .parca_araligi = 100ms});
    // 4 KiB every 100 ms: fast enough, but 100 s long.
    s.yanitla(SUNUCU, "/uzun", {.govde = std::string(4 << 20, 'u'), .parcali = true, .parca_boyu = 4096,
                                .parca_araligi = 100ms});
    struct Durum {
        const char* yol;
        IndirmeSinirlari sinirlar;
        std::string beklenen;
    };
    // In each row the other limits are set too high to act first. For /damla a slow second ends
    // the transfer long before the 60 s total. For /uzun the huge byte rate rounds the time for 4
    // MiB up to 1 s, which with the base of 1 s gives the 2 seconds in the message.
    const Durum durumlar[] = {
        {"/damla", {.durgunluk = 1s, .en_dusuk_hiz = 1024, .taban_sure = 60s},
         "indirme çok yavaş: 1 saniye boyunca saniyede 1 KiB altında veri geldi"},
        {"/uzun", {.durgunluk = 60s, .en_dusuk_hiz = 1024, .taban_sure = 1s, .saniyelik_bayt = 1ull << 40},
         "indirme 2 saniye içinde bitmedi"},
    };
    for (const auto& d : durumlar) {
        // The size limit equals the body of /uzun, so it cannot be what ends that download.
        const auto sonuc = guncelleme_indir(s.ajan(), s.adres(SUNUCU, d.yol), 4 << 20, d.sinirlar);
        EXPECT_EQ(indirme_metni(sonuc), d.beklenen) << d.yol;
    }
}

// One check against manifests served under their own folder.
struct Yayin {
    // The two answers are held apart so that a row can spoil one of them and leave the other
    // valid.
    SunucuYaniti bildiri;
    SunucuYaniti imza;
};

Yayin imzali(std::string bildiri) {
    // Signed before the text is moved into the answer; in the other order an emptied string could
    // be signed.
    const std::string imza = bildiriyi_imzala(test_anahtari(), bildiri);
    return {{.govde = std::move(bildiri)}, {.govde = imza}};
}

TEST(GuncellemeDenetle, YerelSunucudaSonuclar) {
    auto& s = sunucu();
    const std::string p(PLATFORM);
    const std::string yeni = dosya_girdisi(p, "https://indir.norvika.test/norvika", "ABCD", 42);
    const GuncellemeBilgisi bulunan{"0.23.0", "notlar", p, "https://indir.norvika.test/norvika", "ABCD", 42};

    auto tam_boy = [&](std::size_t boyut) {
        // Padded first and signed afterwards, so the signature covers the blanks and the size is
        // the one thing that varies.
        std::string b = bildiri_metni("0.23.0", yeni, "notlar");
        b.resize(boyut, ' ');  // blanks after the value are allowed
        return imzali(b);
    };
    Yayin degismis = imzali(bildiri_metni("0.23.0", yeni, "notlar"));
    // Changed after signing at the same length, so the signature no longer fits the text.
    degismis.bildiri.govde.back() = ' ';
    Yayin uzun_imza = imzali(bildiri_metni("0.23.0", yeni, "notlar"));
    // Blanks around a signature are ignored, so it stays valid when filled up to exactly
    // IMZA_SINIRI; the copy with one blank more is refused by the size limit.
    uzun_imza.imza.govde.resize(IMZA_SINIRI, ' ');
    Yayin cok_uzun_imza = uzun_imza;
    cok_uzun_imza.imza.govde += ' ';
    Yayin utf8_olmayan = imzali(bildiri_metni("0.23.0", yeni));
    // The byte 0xFF never occurs in UTF-8, so this signature file is not readable text.
    utf8_olmayan.imza.govde += "\xff";

    struct Durum {
        std::string ad;
        Yayin yayin;
        GuncellemeOlayi beklenen;
    };
    using Olay = GuncellemeOlayi;
    // The rows also fix the order of the steps. "imza-yok" serves a manifest without a version,
    // yet the missing signature is what gets reported, so the content is not judged before the
    // signature. A manifest that offers nothing usable, as in "dosyasiz" and "once-http", counts
    // as up to date and not as an error.
    const Durum durumlar[] = {
        {"yeni", imzali(bildiri_metni("0.23.0", yeni, "notlar")), Olay::Bulundu{bulunan}},
        {"ayni", imzali(bildiri_metni("0.22.3", yeni)), Olay::Guncel{}},
        {"dosyasiz", imzali(R"({"surum": "9.0"})"), Olay::Guncel{}},
        {"once-http", imzali(bildiri_metni("0.23.0", dosya_girdisi(p, "http://a/b") + ", " + yeni)), Olay::Guncel{}},
        {"tam-sinir", tam_boy(BILDIRI_SINIRI), Olay::Bulundu{bulunan}},
        {"sinir-asimi", tam_boy(BILDIRI_SINIRI + 1), Olay::DenetimHatasi{"dosya beklenenden büyük"}},
        {"bildiri-yok", {{.durum = 404}, {.govde = "00"}}, Olay::DenetimHatasi{"henüz yayımlanmış sürüm yok"}},
        {"imza-yok", {{.govde = "{}"}, {.durum = 404}}, Olay::DenetimHatasi{"sürüm bilgisinin imzası bulunamadı"}},
        {"sunucu-hatasi", {{.durum = 503}, {.govde = "00"}}, Olay::DenetimHatasi{"sunucu 503 döndü"}},
        {"degismis", degismis, Olay::DenetimHatasi{"sürüm bilgisinin imzası tutmuyor"}},
        {"imza-siniri", uzun_imza, Olay::Bulundu{bulunan}},
        {"imza-siniri-asimi", cok_uzun_imza, Olay::DenetimHatasi{"dosya beklenenden büyük"}},
        {"imza-utf8-degil", utf8_olmayan, Olay::DenetimHatasi{"imza okunamadı"}},
        {"surumsuz", imzali(R"({"dosyalar": []})"),
         Olay::DenetimHatasi{R"(sürüm bilgisi okunamadı: struct Bildiri: "surum" alanı eksik)"}},
    };
    for (const auto& d : durumlar) {
        // The row's name becomes its folder. The signature is expected at the manifest's address
        // with ".imza" added.
        const std::string yol = "/" + d.ad + "/norvika-surum.json";
        s.yanitla(SUNUCU, yol, d.yayin.bildiri);
        s.yanitla(SUNUCU, yol + ".imza", d.yayin.imza);
        const GuncellemeKaynagi kaynak{test_anahtari().acik, s.adres(SUNUCU, yol), s.ajan()};
        const auto olay = guncelleme_denetle(kaynak);
        EXPECT_EQ(olay, d.beklenen) << d.ad << ": " << olay_metni(olay);
    }
}

TEST(GuncellemeDenetle, AnahtarYoksaIstekYok) {
    auto& s = sunucu();
    // Earlier tests have already made requests to this host, so the count is compared with its
    // value before the call and not with 0.
    const std::size_t once = s.istek_sayisi(SUNUCU);
    const GuncellemeKaynagi kaynak{std::nullopt, s.adres(SUNUCU, "/anahtarsiz/norvika-surum.json"), s.ajan()};
    EXPECT_EQ(guncelleme_denetle(kaynak), GuncellemeOlayi{GuncellemeOlayi::DenetimHatasi{"güncelleme anahtarı gömülü değil"}});
    EXPECT_EQ(s.istek_sayisi(SUNUCU), once);
}

TEST(GuncellemeDenetimIsParcacigi, SonucuGonderipCizdirir) {
    auto& s = sunucu();
    // No answer is registered for this path, so the outcome is the "not published" error without
    // any signing.
    const GuncellemeKaynagi kaynak{test_anahtari().acik, s.adres(SUNUCU, "/is/norvika-surum.json"), s.ajan()};
    auto baglam = std::make_shared<KayitBaglam>();
    {
        auto [gonderici, alici] = kanal<GuncellemeOlayi>();
        // Called directly and not on a thread, so the event must be in the channel on return and
        // dene can take it without waiting.
        guncelleme_denetim_is_parcacigi(std::move(gonderici), baglam, kaynak);
        const auto olay = alici.dene();
        ASSERT_EQ(olay.durum, AlimDurumu::Geldi);
        EXPECT_EQ(*olay.deger, GuncellemeOlayi{GuncellemeOlayi::DenetimHatasi{"henüz yayımlanmış sürüm yok"}});
        EXPECT_EQ(baglam->hemen_sayisi(), 1);
    }
    // Nobody listens any more: the outcome is dropped, the repaint still asked for.
    auto [gonderici, alici] = kanal<GuncellemeOlayi>();
    { auto birak = std::move(alici); }
    // Sending to a channel whose receiver is gone must not throw or block.
    guncelleme_denetim_is_parcacigi(std::move(gonderici), baglam, kaynak);
    // The same baglam as above, so the count goes from 1 to 2.
    EXPECT_EQ(baglam->hemen_sayisi(), 2);
}

}  // namespace
}  // namespace norvika
