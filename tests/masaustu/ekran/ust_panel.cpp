// The top bar headless: the row-or-rows decision, what each control draws
// and what a click on it requests, the badge's jump, and the theme switch.

#include "ekran/ust_panel.hpp"

#include <gtest/gtest.h>

#include "gorunus/tema.hpp"
#include "gunluk_ozet.hpp"
#include "masaustu/ekran/cubuk_deneyi.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::CubukDeneyi;
using test::GUN1;
using test::UST;

// Blocks go left to right with a gap of 10, and one that would end past the width starts the next
// row at 0. In the first case the right edges are 240, 250 + 212 = 462, 472 + 62 = 534 and 544 +
// 514 = 1058, which just fits; at 1057 the last block moves to row 1.
TEST(SatirlaraYerlestir, BloklarSigdikcaAyniSatirda) {
    struct Durum {
        float genislik;
        std::vector<float> genislikler;
        // Row, left edge and right edge of each block; the last is a position, not a width, so {0,
        // 250, 462} is 212 wide.
        std::vector<SatirYeri> beklenen;
    };
    const Durum durumlar[] = {
        // The top bar's four blocks: one row from 1058 on.
        {1058, {240, 212, 62, 514}, {{0, 0, 240}, {0, 250, 462}, {0, 472, 534}, {0, 544, 1058}}},
        {1057, {240, 212, 62, 514}, {{0, 0, 240}, {0, 250, 462}, {0, 472, 534}, {1, 0, 514}}},
        // A block wider than the row is cut to it and stands alone.
        {500, {240, 212, 62, 514}, {{0, 0, 240}, {0, 250, 462}, {1, 0, 62}, {2, 0, 500}}},
        // The first item is always at the start of row 0.
        {100, {300}, {{0, 0, 100}}},
        {0, {10, 0}, {{0, 0, 0}, {1, 0, 0}}},
        {-5, {10}, {{0, 0, 0}}},
        {300, {}, {}},
    };
    for (const Durum& d : durumlar) {
        // The width alone names a failing case, so no two cases should share one. A zero-wide
        // block still pays for the gap: at width 0 the second would start at 10 and so gets row 1.
        // A negative width counts as 0.
        EXPECT_EQ(satirlara_yerlestir(d.genislik, 10, d.genislikler), d.beklenen) << d.genislik;
    }
}

float orta_y(const KayitliOge* o) { return o->orta().y; }

// The two windows lie one pixel apart around the limit: 1094 leaves 1058 for the blocks, 1093
// leaves 1057. This ties the table above to the widths the bar really measures, so a wider button
// would push the control group down at 1094 already.
TEST(UstPanel, GenisPenceredeTekSatirDarindaIki) {
    // The bar's inner width is the window's less 18 on each side.
    for (const auto& [pencere, tek] : {std::pair{1058.0f + 36, true}, std::pair{1057.0f + 36, false}}) {
        SCOPED_TRACE(pencere);
        CubukDeneyi g({.boyut = {pencere, 860}});
        g.kareler(2);
        const KayitliOge* amblem = g.bul(UST, OgeTuru::Amblem, "");
        const KayitliOge* bugun = g.bul(UST, OgeTuru::Dugme, "Bugün");
        const KayitliOge* tazele = g.bul(UST, OgeTuru::Dugme, "⟳  Tazele");
        const KayitliOge* tema = g.bul(UST, OgeTuru::Dugme, "◑");
        ASSERT_TRUE(amblem && bugun && tazele && tema);
        // The left block's items share one centre line.
        EXPECT_NEAR(orta_y(bugun), orta_y(amblem), 1);
        if (tek) {
            EXPECT_NEAR(orta_y(tazele), orta_y(amblem), 1);
            // The control group ends at the right edge.
            EXPECT_NEAR(tema->sag_alt.x, pencere - 18, 0.5f);
        } else {
            EXPECT_GT(tazele->sol_ust.y, amblem->sag_alt.y);
            EXPECT_NEAR(tazele->sol_ust.x, 18, 0.5f);
        }
    }
}

TEST(UstPanel, CizilenlerVeIpuclari) {
    CubukDeneyi g;
    g.kareler(2);
    EXPECT_TRUE(g.bul(UST, OgeTuru::Etiket, "Norvika"));
    EXPECT_TRUE(g.bul(UST, OgeTuru::Etiket, "Resmî Gazete · SGK duyuruları · haber akışı"));
    EXPECT_TRUE(g.bul(UST, OgeTuru::Etiket, "10 Mart 2025 · Pazartesi"));
    EXPECT_EQ(g.bul(UST, OgeTuru::Etiket, "Norvika")->yazi, (YaziSecimi{Aile::Baslik, 20}));
    const std::pair<std::string_view, std::string_view> ipuclari[] = {
        {"‹", "Önceki gün ([)"},
        {"›", "Sonraki gün (])"},
        {"Bugün", "Bugünün Resmî Gazetesi ve haberleri"},
        {"⟳  Tazele", "Yenile (r)"},
        {"Takvim", "İndirilmiş günlere atla (t)"},
        {"7 gün", "Son 7 günün özeti"},
        {"Arşiv", "İndirilmiş Resmî Gazete günlerinde sözcük ara"},
        {"Özet", "Günün özeti: madde sayısı, ilk başlık, en yakın vade; bildirim saati"},
        {"Süzgeç", "Haber akışı, eşik, puan ve işaretler"},
        {"?", "Kısayollar ve kaynaklar"},
        {"◑", "Koyu temaya geç"},
    };
    for (const auto& [dugme, ipucu] : ipuclari) EXPECT_EQ(g.ipucu(UST, OgeTuru::Dugme, dugme), ipucu) << dugme;
    // The control group's plain buttons read as text until hovered.
    const KayitliOge* takvim = g.bul(UST, OgeTuru::Dugme, "Takvim");
    EXPECT_FALSE(takvim->cerceve);
    EXPECT_EQ(takvim->dolgu, IM_COL32(0, 0, 0, 0));
    g.k.fareyi_gotur(takvim->orta());
    g.kareler(2);
    // Looked up again, since takvim describes a frame from before the mouse moved.
    EXPECT_EQ(g.bul(UST, OgeTuru::Dugme, "Takvim")->dolgu, rgb(0xF0EEE8));
    EXPECT_EQ(g.bul(UST, OgeTuru::Dugme, "⟳  Tazele")->dolgu, rgb(0x13294B));
}

TEST(UstPanel, GunGezinmeVeTazeleIstekleri) {
    struct Durum {
        std::string_view dugme;
        Tarih gosterilen;
        IsciKomutu::Gun beklenen;  // istek_no relative: 1 is the next id
    };
    const Tarih yarin{2025, 3, 11};
    const Durum durumlar[] = {
        {"‹", GUN1, {{2025, 3, 9}, 1, false}},
        // Days after today may be asked for.
        {"›", GUN1, {yarin, 1, false}},
        {"Bugün", {2025, 2, 28}, {GUN1, 1, false}},
        {"⟳  Tazele", {2025, 2, 28}, {{2025, 2, 28}, 1, true}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.dugme));
        CubukDeneyi g;
        g.gun_ver();
        // A shown day other than today tells "Bugün", which goes to today, from "⟳  Tazele", which
        // asks again for the shown day.
        g.u->gosterilen_gun = d.gosterilen;
        // The day buttons are disabled while a day loads, so the state must be loaded before the
        // frame that draws them.
        g.u->yukleme = YuklemeDurumu::Yuklendi{};
        g.kare();
        (void)g.o.komutlar();
        // Read before the click, because the click raises it. The table holds 1, so with the
        // counter at 5 the request must carry 6.
        const std::uint64_t no = g.u->istek_no;
        ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, d.dugme));
        const std::vector<IsciKomutu> k = g.o.komutlar();
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0], IsciKomutu(IsciKomutu::Gun{d.beklenen.gun, no + d.beklenen.istek_no, d.beklenen.zorla}));
        // The day and the loading state change with the click itself, before the worker has
        // answered.
        EXPECT_EQ(g.u->gosterilen_gun, d.beklenen.gun);
        EXPECT_TRUE(g.u->yukleme.yukleniyor());
    }
}

TEST(UstPanel, YuklenirkenGunDugmeleriKapaliDigerleriCalisir) {
    CubukDeneyi g;
    ASSERT_TRUE(g.u->yukleme.yukleniyor());  // the first day request is under way
    g.kareler(2);
    for (std::string_view d : {"⟳  Tazele", "‹", "›", "Bugün"}) {
        const KayitliOge* o = g.bul(UST, OgeTuru::Dugme, d);
        ASSERT_TRUE(o) << d;
        EXPECT_FALSE(o->etkin) << d;
        // tikla returns true for a disabled button too, so this shows that the button was there to
        // click, not that it did anything. The checks after the loop show that nothing happened.
        ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, d));
    }
    // None of the four clicks sent a command, though each of these buttons does once a day is
    // loaded.
    EXPECT_TRUE(g.o.komutlar().empty());
    EXPECT_EQ(g.u->gosterilen_gun, GUN1);
    ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, "Takvim"));
    EXPECT_TRUE(g.u->takvim_acik);
}

TEST(UstPanel, PencereDugmeleri) {
    struct Durum {
        std::string_view dugme;
        std::function<void(Uygulama&)> once;
        // Gets the commands of the click alone, as the queue is emptied just before it.
        std::function<void(Uygulama&, const std::vector<IsciKomutu>&)> denetle;
    };
    const Durum durumlar[] = {
        {"Takvim", [](Uygulama& u) { u.gosterilen_gun = {2024, 11, 5}; },
         [](Uygulama& u, const auto& k) {
             EXPECT_TRUE(u.takvim_acik);
             // The calendar opens on the month of the shown day, not of today: 5 November 2024
             // gives {2024, 11}.
             EXPECT_EQ(u.takvim_ayi, (std::pair<std::int32_t, std::uint8_t>{2024, 11}));
             EXPECT_TRUE(k.empty());
         }},
        {"Takvim", [](Uygulama& u) { u.takvim_acik = true; },
         [](Uygulama& u, const auto&) { EXPECT_FALSE(u.takvim_acik); }},
        // Without a week result: opens the window and asks for the week.
        {"7 gün", {},
         [](Uygulama& u, const auto& k) {
             EXPECT_TRUE(u.hafta_acik);
             EXPECT_TRUE(u.hafta_bekleniyor);
             ASSERT_EQ(k.size(), 1u);
             // k is a generic lambda parameter, so its type is dependent and the member template
             // needs the template keyword.
             const auto* h = k[0].template al<IsciKomutu::Hafta>();
             ASSERT_TRUE(h);
             EXPECT_EQ(h->gunler.size(), 7u);
             EXPECT_EQ(h->gunler.front(), GUN1);
             EXPECT_FALSE(h->zorla);
         }},
        // With one: only reopens.
        {"7 gün", [](Uygulama& u) { u.hafta_sonuclari.emplace(); },
         [](Uygulama& u, const auto& k) {
             EXPECT_TRUE(u.hafta_acik);
             EXPECT_TRUE(k.empty());
         }},
        {"7 gün", [](Uygulama& u) { u.hafta_acik = true; },
         [](Uygulama& u, const auto& k) {
             EXPECT_FALSE(u.hafta_acik);
             EXPECT_TRUE(k.empty());
         }},
        // The window drawn in the same frame takes the focus request.
        {"Arşiv", {}, [](Uygulama& u, const auto&) { EXPECT_TRUE(u.arsiv_acik); }},
        {"Arşiv", [](Uygulama& u) { u.arsiv_acik = true; },
         [](Uygulama& u, const auto&) {
             EXPECT_FALSE(u.arsiv_acik);
             // Closing must leave no focus request waiting for the next time the window opens.
             EXPECT_FALSE(u.arsiv_odagi);
         }},
        {"Süzgeç", {}, [](Uygulama& u, const auto&) { EXPECT_TRUE(u.suzgec_acik); }},
        {"Süzgeç", [](Uygulama& u) { u.suzgec_acik = true; },
         [](Uygulama& u, const auto&) { EXPECT_FALSE(u.suzgec_acik); }},
        {"?", {}, [](Uygulama& u, const auto&) { EXPECT_TRUE(u.yardim_acik); }},
        {"?", [](Uygulama& u) { u.yardim_acik = true; },
         [](Uygulama& u, const auto&) { EXPECT_FALSE(u.yardim_acik); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.dugme));
        CubukDeneyi g;
        g.gun_ver();
        // Calling an empty std::function throws, so cases without a setup skip this step.
        if (d.once) d.once(*g.u);
        // The frame comes before the queue is emptied, so commands caused by the setup or the
        // drawing do not count as the click's.
        g.kare();
        (void)g.o.komutlar();
        ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, d.dugme));
        d.denetle(*g.u, g.o.komutlar());
    }
    // The archive opens with its query box taking the keys.
    CubukDeneyi g;
    g.gun_ver();
    ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, "Arşiv"));
    g.kare();
    // Searched without naming a panel, because the box belongs to the archive window and not to
    // the top bar.
    const KayitliOge* kutu = g.k.bul(OgeTuru::MetinKutusu, "arsiv_sorgu");
    ASSERT_TRUE(kutu);
    EXPECT_TRUE(kutu->secili);
}

// Each pass changes the saved file behind the application's back, first to hour 7, then to 8. The
// second click closes the window; had it not read the file, the application would still hold 7.
TEST(UstPanel, OzetHerTiklamadaDosyadanYuklenir) {
    CubukDeneyi g;
    g.kareler(2);
    for (const auto& [saat, acik] : {std::pair{7, true}, std::pair{8, false}}) {
        // Loaded first, so that saving changes the hour and keeps the other settings as they were.
        GunlukOzetDurumu d = GunlukOzetDurumu::yukle();
        d.saat = static_cast<std::uint8_t>(saat);
        ASSERT_TRUE(d.kaydet());
        ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, "Özet"));
        EXPECT_EQ(g.u->ozet_acik, acik);
        // Closing reloads it too.
        EXPECT_EQ(g.u->gunluk_ozet.saat, saat);
    }
}

// Both cases have the same two new items. With the threshold at 0 the jump lands on the first of
// them, index 2 counted from 0; at 70 both are filtered out and there is no row to go to. The
// badge resets either way.
TEST(UstPanel, RozetYeniMaddeyeGiderVeSifirlanir) {
    struct Durum {
        const char* ad;
        std::uint8_t en_az_puan;
        std::optional<std::size_t> secili;  // none: the new items are filtered out
    };
    for (const Durum& d : {Durum{"görünen", 0, 2}, Durum{"süzgeçte", 70, std::nullopt}}) {
        SCOPED_TRACE(d.ad);
        CubukDeneyi g;
        g.gun_ver();
        g.kare();
        // No badge, and no space for it.
        EXPECT_FALSE(g.bul(UST, OgeTuru::Dugme, "● 2 yeni"));
        const float bos = g.bul(UST, OgeTuru::Dugme, "Takvim")->sol_ust.x -
                          g.bul(UST, OgeTuru::Dugme, "⟳  Tazele")->sag_alt.x;
        // The same distance is expected below between the badge and the calendar button, so the
        // badge must bring its own gap.
        EXPECT_FLOAT_EQ(bos, 7 + 4);

        // The third and fourth items of the day are new.
        g.u->yeni_anahtarlar = {baglanti_anahtari("https://aa.example/3"), baglanti_anahtari("https://bh.example/4")};
        // Keys, group keys and count describe the same news, and one click must clear all three.
        g.u->yeni_grup_anahtarlari = g.u->yeni_anahtarlar;
        g.u->yeni_sayisi = 2;
        // The open item shows whether the jump happened: a jump closes it, and without a visible
        // target it stays open.
        g.u->acik_madde = "https://rg.example/1";
        g.u->suzgec.en_az_puan = d.en_az_puan;
        g.kare();
        const KayitliOge* rozet = g.bul(UST, OgeTuru::Dugme, "● 2 yeni");
        ASSERT_TRUE(rozet);
        EXPECT_EQ(rozet->renk, rgb(0x7A4B05));
        EXPECT_EQ(rozet->yazi, (YaziSecimi{Aile::Govde, 11, true}));
        EXPECT_FLOAT_EQ(g.bul(UST, OgeTuru::Dugme, "Takvim")->sol_ust.x - rozet->sag_alt.x, 7 + 4);
        EXPECT_EQ(g.ipucu(UST, OgeTuru::Dugme, "● 2 yeni"), "Yeni maddelere git; rozeti sıfırla");

        // A copy from before the click, as the baseline: no zero delay before it, exactly one
        // after.
        const auto gecikmeler_once = g.k.baglam().gecikmeler();
        ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, "● 2 yeni"));
        EXPECT_EQ(g.u->yeni_sayisi, 0u);
        EXPECT_TRUE(g.u->yeni_anahtarlar.empty());
        EXPECT_TRUE(g.u->yeni_grup_anahtarlari.empty());
        if (d.secili) {
            EXPECT_EQ(g.u->secili_satir, *d.secili);
            // The list scrolled to it: the central panel took the request in
            // the click's frame and asked for the frame that shows the scroll.
            EXPECT_FALSE(g.u->secime_kaydir);
            EXPECT_EQ(std::count(gecikmeler_once.begin(), gecikmeler_once.end(), 0ms), 0);
            const auto gecikmeler = g.k.baglam().gecikmeler();
            EXPECT_EQ(std::count(gecikmeler.begin(), gecikmeler.end(), 0ms), 1);
            EXPECT_FALSE(g.u->acik_madde);
            EXPECT_FALSE(g.u->durum_mesaji.metin);
        } else {
            EXPECT_EQ(g.u->acik_madde, "https://rg.example/1");
            EXPECT_EQ(g.u->durum_mesaji.metin, "yeni maddeler süzgeçte görünmüyor");
            // The message expires by the application's clock: moved on by 3 s, gecerli_metin has
            // nothing left to show.
            g.o.ilerle(3s);
            EXPECT_FALSE(g.u->durum_mesaji.gecerli_metin(g.u->simdi()));
        }
        // The click's own frame may already have drawn the badge, so its absence is checked one
        // frame later.
        g.kare();
        EXPECT_FALSE(g.bul(UST, OgeTuru::Dugme, "● 2 yeni"));
    }
}

TEST(UstPanel, TemaDugmesiSonrakiKaredeGorunumuDegistirirAyarKaresindeYazilir) {
    CubukDeneyi g;
    g.kareler(2);
    // The flag is global and outlives a test, so the light look must hold at the start; the second
    // click below brings it back.
    ASSERT_FALSE(KOYU_MOD);
    const KayitliOge* panel = g.bul(UST, OgeTuru::Panel, UST);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->dolgu, rgb(0xFFFFFF));
    ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, "◑"));
    EXPECT_TRUE(KOYU_MOD);
    // Written at the end of the frame of the click.
    EXPECT_TRUE(Ayarlar::yukle().first.koyu_tema);
    // The new look shows in a frame drawn after the click, so one must be asked for at once or the
    // old look could stay on screen.
    EXPECT_GE(g.k.baglam().hemen_sayisi(), 1);
    g.kare();
    // The button's sign changes with the theme, so from here on it must be looked up as "◐".
    EXPECT_FALSE(g.bul(UST, OgeTuru::Dugme, "◑"));
    EXPECT_EQ(g.bul(UST, OgeTuru::Panel, UST)->dolgu, rgb(0x161E2A));
    EXPECT_EQ(g.bul(UST, OgeTuru::Etiket, "Norvika")->renk, rgb(0x96B6E4));
    EXPECT_EQ(g.ipucu(UST, OgeTuru::Dugme, "◐"), "Açık temaya geç");
    ASSERT_TRUE(g.tikla(UST, OgeTuru::Dugme, "◐"));
    EXPECT_FALSE(KOYU_MOD);
    // Loaded anew, so this checks what was saved and not what the application holds in memory.
    EXPECT_FALSE(Ayarlar::yukle().first.koyu_tema);
}

}  // namespace
}  // namespace norvika
