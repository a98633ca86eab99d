// The market strip headless: before any price and after a failure, the price
// tags with their arrows, an index row missing from a fetch, the time of the
// prices, the refresh button, the 300-second mark, and the tags wrapping in a
// narrow window.

#include "ekran/piyasa_seridi.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "masaustu/ekran/cubuk_deneyi.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::CubukDeneyi;
using test::OZET;

TEST(PiyasaSaati, IkinciSozcukBaskaGunseTarihiyle) {
    const Tarih bugun{2025, 3, 10};
    const std::pair<std::string_view, std::string_view> durumlar[] = {
        {"2025-03-10 14:35:02", "14:35:02"},
        {"14:35", "14:35"},
        {"Pzt 10.03.2025 14:35", "10.03.2025"},
        {"tarih ", ""},
        {"", ""},
        {"2025-03-10", "2025-03-10"},
        // Another day, earlier or later, names its day and month.
        {"2024-10-13 21:00:04", "13 Eki 21:00"},
        {"2025-03-09 23:59:59", "9 Mar 23:59"},
        {"2025-03-11 00:00:01", "11 Mar 00:00"},
        {"2025-08-05 09:15", "5 Ağu 09:15"},
        {"2025-02-28 saat", "28 Şub saat"},
        {"2025-05-01", "1 May"},
        {"2025-02-30 10:00:00", "10:00:00"},
    };
    for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(piyasa_saati(girdi, bugun), beklenen) << girdi;
}

// The strip's labels in drawing order.
std::vector<std::string> serit(const CubukDeneyi& g) {
    std::vector<std::string> v;
    for (const KayitliOge* o : g.paneldekiler(OZET)) {
        if (o->tur == OgeTuru::Etiket || o->tur == OgeTuru::Dugme) v.push_back(o->etiket);
    }
    return v;
}

void fiyat_ver(CubukDeneyi& g, std::vector<PiyasaFiyati> fiyatlar, std::optional<std::string> tarih = {},
               std::optional<std::string> hata = {}) {
    g.o.gonder(IsciSonucu::Piyasa{std::move(fiyatlar), std::move(tarih), std::move(hata)});
    g.kareler(2);
}

TEST(PiyasaSeridi, FiyatYokkenYukleniyorYaDaAlinamadi) {
    CubukDeneyi g;
    g.kareler(2);
    EXPECT_EQ(serit(g), std::vector<std::string>{"piyasa verisi yükleniyor…"});
    fiyat_ver(g, {}, {}, "piyasa verisi alınamadı: bağlanılamadı");
    EXPECT_EQ(serit(g), std::vector<std::string>{"piyasa verisi alınamadı"});
    EXPECT_EQ(g.bul(OZET, OgeTuru::Etiket, "piyasa verisi alınamadı")->yazi, (YaziSecimi{Aile::Govde, 10.5f}));
}

TEST(PiyasaSeridi, FiyatEtiketleriOklarVeSaat) {
    CubukDeneyi g;
    fiyat_ver(g, test::piyasa_satirlari(), "2025-03-10 14:35:02");
    EXPECT_EQ(serit(g), (std::vector<std::string>{"Dolar", "36,42", "▲0,21", "Euro", "39,87", "▼0,35", "Gram altın",
                                                  "3.512,40", "▲1,02", "BIST 100", "9.874,12", "⟳", "· 14:35:02"}));
    struct Renk {
        std::string_view etiket;
        ImU32 renk;
        YaziSecimi yazi;
    };
    const Renk renkler[] = {
        {"Dolar", rgb(0xDDE5F0), {Aile::Govde, 10.5f}},
        {"36,42", rgb(0xFFFFFF), {Aile::Govde, 12, true}},
        {"▲0,21", rgb(0x9FD8B8), {Aile::Govde, 10}},
        {"▼0,35", rgb(0xF4A99C), {Aile::Govde, 10}},
        // No direction counts as rising.
        {"▲1,02", rgb(0x9FD8B8), {Aile::Govde, 10}},
        {"· 14:35:02", rgb(0xDDE5F0), {Aile::Govde, 9.5f}},
    };
    for (const Renk& r : renkler) {
        const KayitliOge* o = g.bul(OZET, OgeTuru::Etiket, r.etiket);
        ASSERT_TRUE(o) << r.etiket;
        EXPECT_EQ(o->renk, r.renk) << r.etiket;
        EXPECT_EQ(o->yazi, r.yazi) << r.etiket;
    }
    // The same colours in the dark theme: the line behind is dark in both.
    KOYU_MOD = true;
    g.kare();
    EXPECT_EQ(g.bul(OZET, OgeTuru::Etiket, "Dolar")->renk, rgb(0xDDE5F0));
    KOYU_MOD = false;
    EXPECT_EQ(g.ipucu(OZET, OgeTuru::Etiket, "· 14:35:02"), "Kaynak: finans.truncgil.com. Beş dakikada bir tazelenir.");
    EXPECT_EQ(g.ipucu(OZET, OgeTuru::Dugme, "⟳"), "Fiyatları hemen yenile (beş dakikada bir kendiliğinden yenilenir)");
    const KayitliOge* d = g.bul(OZET, OgeTuru::Dugme, "⟳");
    EXPECT_GE(d->genislik(), 18);
    EXPECT_GE(d->yukseklik(), 18);
    EXPECT_EQ(d->renk, rgb(0xDDE5F0));
}

// Today is Türkiye's: at 00:30 there, prices of 00:20 are today's while the
// UTC day is still the day before, and prices of 23:50 are yesterday's.
TEST(PiyasaSeridi, EskiFiyatlarinSaatiTarihiyle) {
    CubukDeneyi g;
    g.o.dunya->duvar = test::turkiye_ani(test::GUN1, 0, 30);
    const auto saat = [&](std::string tarih) {
        fiyat_ver(g, test::piyasa_satirlari(), std::move(tarih));
        return serit(g).back();
    };
    EXPECT_EQ(saat("2025-03-10 00:20:00"), "· 00:20:00");
    EXPECT_EQ(saat("2025-03-09 23:50:00"), "· 9 Mar 23:50");
    EXPECT_EQ(saat("2024-10-13 21:00:04"), "· 13 Eki 21:00");
    EXPECT_EQ(g.ipucu(OZET, OgeTuru::Etiket, "· 13 Eki 21:00"), "Kaynak: finans.truncgil.com. Beş dakikada bir tazelenir.");
}

TEST(PiyasaSeridi, EksikEndeksSonFiyatlarVeSonrakiHata) {
    CubukDeneyi g;
    std::vector<PiyasaFiyati> kurlar = test::piyasa_satirlari();
    kurlar.pop_back();
    // The index chart failed: the rates alone, and no time without one.
    fiyat_ver(g, kurlar);
    EXPECT_EQ(serit(g), (std::vector<std::string>{"Dolar", "36,42", "▲0,21", "Euro", "39,87", "▼0,35", "Gram altın",
                                                  "3.512,40", "▲1,02", "⟳"}));
    fiyat_ver(g, test::piyasa_satirlari());
    kurlar[0].fiyat = "36,50";
    fiyat_ver(g, kurlar);
    // The index keeps its last price after the others.
    const std::vector<std::string> s = serit(g);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 2), (std::vector<std::string>{"Dolar", "36,50"}));
    EXPECT_EQ(std::vector<std::string>(s.end() - 3, s.end()), (std::vector<std::string>{"BIST 100", "9.874,12", "⟳"}));
    // A later failure leaves the prices and says nothing.
    fiyat_ver(g, {}, {}, "piyasa verisi alınamadı: zaman aşımı");
    EXPECT_EQ(serit(g), s);
}

TEST(PiyasaSeridi, DugmeYenilerBesDakikadaBirKendiligindenYenilenir) {
    CubukDeneyi g;
    ASSERT_EQ(g.o.dunya->piyasa, 1);  // at start
    fiyat_ver(g, test::piyasa_satirlari());
    g.o.ilerle(100s);
    ASSERT_TRUE(g.tikla(OZET, OgeTuru::Dugme, "⟳"));
    EXPECT_EQ(g.o.dunya->piyasa, 2);
    EXPECT_EQ(g.u->son_piyasa, g.u->simdi());

    // The mark is 300 s after the last fetch, asked for as a repaint.
    g.o.ilerle(299s);
    g.k.baglam().temizle();
    g.kare();
    EXPECT_EQ(g.o.dunya->piyasa, 2);
    const auto gecikmeler = g.k.baglam().gecikmeler();
    EXPECT_NE(std::find(gecikmeler.begin(), gecikmeler.end(), 1s), gecikmeler.end());
    g.o.ilerle(1s);
    g.kare();
    EXPECT_EQ(g.o.dunya->piyasa, 3);
    g.kare();
    EXPECT_EQ(g.o.dunya->piyasa, 3);
}

TEST(PiyasaSeridi, DarPenceredeEtiketlerBolunmedenAltSatiraGecer) {
    // Narrower than the window can be made: at 720 the four tags fit one line.
    CubukDeneyi g({.boyut = {520, 860}});
    g.gun_ver();
    fiyat_ver(g, test::piyasa_satirlari(), "2025-03-10 14:35:02");
    const KayitliOge* dolar = g.bul(OZET, OgeTuru::Etiket, "Dolar");
    const KayitliOge* bist = g.bul(OZET, OgeTuru::Etiket, "BIST 100");
    const KayitliOge* bist_fiyat = g.bul(OZET, OgeTuru::Etiket, "9.874,12");
    const KayitliOge* sayilar = g.bul(OZET, OgeTuru::Etiket, "4 madde · 4 kaynak");
    ASSERT_TRUE(dolar && bist && bist_fiyat && sayilar);
    EXPECT_GT(bist->sol_ust.y, dolar->sag_alt.y);
    // A name and its price stay on one line.
    EXPECT_NEAR(bist->orta().y, bist_fiyat->orta().y, 1);
    // Within the left part, clear of the day's counts.
    for (const KayitliOge* o : g.paneldekiler(OZET)) {
        if (o == sayilar || o->tur == OgeTuru::Panel) continue;
        EXPECT_LE(o->sag_alt.x, sayilar->sol_ust.x - 12 + 0.5f) << o->etiket;
    }
}

}  // namespace
}  // namespace norvika
