// The calendar window over March 2026: the month grid with weekends, today,
// the shown day, downloaded days and deadlines (one moved by a feast and a
// weekend), the month navigation, a day chosen in the grid or with "Bugün",
// and the date box with its readings and its refusal.

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>

#include "masaustu/pencereler/pencere_deneyi.hpp"
#include "onbellek/dosyalar.hpp"

namespace norvika {
namespace {

using test::PencereDeneyi;

constexpr Tarih BUGUN{2026, 3, 11};        // a Wednesday
constexpr Tarih GOSTERILEN{2026, 3, 10};

std::optional<IsciKomutu::Gun> gun_istegi(const std::vector<IsciKomutu>& k) {
    std::optional<IsciKomutu::Gun> son;
    for (const IsciKomutu& c : k)
        if (const auto* g = std::get_if<IsciKomutu::Gun>(&c.deger)) son = *g;
    return son;
}

struct TakvimDeneyi : PencereDeneyi {
    TakvimDeneyi()
        : PencereDeneyi({.bugun = BUGUN, .once = [](const test::UygulamaOrtami& o) {
              // Two days of this month downloaded (a Saturday and a Monday), one of February.
              for (Tarih g : {Tarih{2026, 3, 7}, Tarih{2026, 3, 16}, Tarih{2026, 2, 2}})
                  ASSERT_TRUE(sayfayi_onbellege_yaz(o.onbellek_dizini(), g, "<html>sayfa</html>"));
          }}) {
        // 20 March is the first day of the feast and 21-22 a weekend: the
        // deadline moves to Monday the 23rd, where another one falls as well.
        u->takvim.yukumlulukler = {Yukumluluk::yeni("Deneme beyannamesi", "vergi", Kural::AylikGun{20}, ""),
                                   Yukumluluk::yeni("Damga vergisi", "vergi", Kural::AylikGun{23}, "")};
        u->gosterilen_gun = GOSTERILEN;
        u->takvim_ayi = {2026, 3};
        u->takvim_acik = true;
        yalniz_pencere = "Takvim";
        kareler(2);
        (void)o.komutlar();
    }
    const KayitliOge* gun(int n) const { return bul(OgeTuru::Dugme, std::to_string(n)); }
};

TEST(TakvimPenceresi, AyIzgarasi) {
    TakvimDeneyi d;
    ASSERT_TRUE(d.var(OgeTuru::Pencere, "Takvim"));
    const KayitliOge* baslik = d.bul(OgeTuru::Etiket, "Mart 2026");
    ASSERT_TRUE(baslik);
    EXPECT_EQ(baslik->renk, rgb(0x15202B));
    EXPECT_TRUE(baslik->yazi.kalin);

    for (int g = 1; g <= 31; ++g) ASSERT_TRUE(d.gun(g)) << g;
    EXPECT_FALSE(d.gun(32));
    // 1 March is a Sunday: six empty cells before it; six rows in all.
    const KayitliOge* paz = d.bul(OgeTuru::Etiket, "Paz");
    const KayitliOge* pzt = d.bul(OgeTuru::Etiket, "Pzt");
    ASSERT_TRUE(paz && pzt);
    EXPECT_NEAR(d.gun(1)->orta().x, paz->orta().x, 1);
    EXPECT_NEAR(d.gun(2)->orta().x, pzt->orta().x, 1);
    EXPECT_NEAR(d.gun(30)->orta().x, pzt->orta().x, 1);
    EXPECT_GT(d.gun(30)->sol_ust.y, d.gun(29)->sag_alt.y);
    EXPECT_GT(d.gun(23)->sol_ust.y, d.gun(22)->sag_alt.y);
    EXPECT_EQ(pzt->renk, rgb(0x788292));
    EXPECT_EQ(paz->renk, rgb(0x3F4A58));
    // Cells of exactly 32 × 24, 3 points apart, inside the window.
    EXPECT_FLOAT_EQ(d.gun(15)->genislik(), 32);
    EXPECT_FLOAT_EQ(d.gun(15)->yukseklik(), 24);
    EXPECT_FLOAT_EQ(d.gun(3)->sol_ust.x - d.gun(2)->sag_alt.x, 3);
    const KayitliOge* p = d.bul(OgeTuru::Pencere, "Takvim");
    EXPECT_FLOAT_EQ(p->genislik(), 268);
    EXPECT_LT(d.gun(29)->sag_alt.x, p->sag_alt.x);

    struct Hucre {
        int gun;
        ImU32 metin, dolgu;
        std::string ipucu;
    };
    const ImU32 beyaz = rgb(0xFFFFFF);
    for (const Hucre& c : {
             Hucre{10, beyaz, rgb(0x13294B), "10 Mart 2026 · önbellekte yok"},           // on screen
             Hucre{11, rgb(0x15202B), rgb(0xEEF1F5), "11 Mart 2026 · önbellekte yok · bugün"},
             Hucre{7, rgb(0x256A4D), beyaz, "7 Mart 2026 · önbellekte var"},              // downloaded Saturday
             Hucre{16, rgb(0x256A4D), beyaz, "16 Mart 2026 · önbellekte var"},
             Hucre{14, rgb(0x3F4A58), beyaz, "14 Mart 2026 · önbellekte yok"},            // Saturday
             Hucre{12, rgb(0x15202B), beyaz, "12 Mart 2026 · önbellekte yok"},
             Hucre{20, rgb(0x15202B), beyaz, "20 Mart 2026 · önbellekte yok"},            // the feast: nothing due
             Hucre{23, rgb(0x15202B), beyaz,
                   "23 Mart 2026 · önbellekte yok · son gün: Deneme beyannamesi, Damga vergisi"},
         }) {
        SCOPED_TRACE(c.gun);
        ASSERT_TRUE(d.gun(c.gun));
        EXPECT_EQ(d.gun(c.gun)->renk, c.metin);
        EXPECT_EQ(d.gun(c.gun)->dolgu, c.dolgu);
        EXPECT_EQ(d.ipucu(OgeTuru::Dugme, std::to_string(c.gun)), c.ipucu);
    }

    // The legend counts every cached day, not only this month's.
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "●"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "indirilmiş gün (çevrimdışı açılır)"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "3 gün"));

    // The dark theme's member of each pair, from the next frame.
    KOYU_MOD = true;
    d.kare();
    EXPECT_EQ(d.gun(10)->dolgu, rgb(0x2E4A75));
    EXPECT_EQ(d.gun(11)->dolgu, rgb(0x202C3C));
    EXPECT_EQ(d.gun(16)->renk, rgb(0x6FBF95));
    EXPECT_EQ(d.gun(16)->dolgu, rgb(0x161E2A));
    EXPECT_EQ(d.gun(14)->renk, rgb(0xAAB4C2));
    EXPECT_EQ(d.bul(OgeTuru::Etiket, "Mart 2026")->renk, rgb(0xE8ECF2));
    KOYU_MOD = false;

    // The day on screen that is also today stays white on dark blue, and says "bugün".
    d.u->gosterilen_gun = BUGUN;
    d.kare();
    EXPECT_EQ(d.gun(11)->renk, beyaz);
    EXPECT_EQ(d.gun(11)->dolgu, rgb(0x13294B));
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "11"), "11 Mart 2026 · önbellekte yok · bugün");
}

TEST(TakvimPenceresi, OnbellekKlasoruYoksaHicbirGunIndirilmemis) {
    TakvimDeneyi d;
    d.u->onbellek_dizini.reset();
    d.kare();
    EXPECT_EQ(d.gun(16)->renk, rgb(0x15202B));
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "16"), "16 Mart 2026 · önbellekte yok");
    EXPECT_FALSE(d.var(OgeTuru::Etiket, "3 gün"));
}

TEST(TakvimPenceresi, AyGezinmesi) {
    TakvimDeneyi d;
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "‹"), "Önceki ay");
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "›"), "Sonraki ay");
    // The grid and its marks of the click's frame are already the new
    // month's; "›" comes after the title, which follows in the next frame.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "›"));
    EXPECT_EQ(d.u->takvim_ayi, (std::pair<std::int32_t, std::uint8_t>{2026, 4}));
    EXPECT_FALSE(d.gun(31));
    EXPECT_TRUE(d.gun(30));
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Nisan 2026"));
    EXPECT_TRUE(d.ipucu(OgeTuru::Dugme, "20")->ends_with("son gün: Deneme beyannamesi"));
    // "‹" comes before the title: the same frame.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "‹"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Mart 2026"));

    d.u->takvim_ayi = {2026, 12};
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "›"));
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Ocak 2027"));
    d.u->takvim_ayi = {2026, 1};
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "‹"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Aralık 2025"));
    // Navigating requests nothing and keeps the window open.
    EXPECT_TRUE(d.u->takvim_acik);
    EXPECT_FALSE(gun_istegi(d.o.komutlar()));
}

TEST(TakvimPenceresi, GunSecilinceIstenirVePencereKapanir) {
    // A day of the grid, the day already on screen (asked for again), and "Bugün" from another month.
    struct Durum {
        std::function<void(TakvimDeneyi&)> sec;
        Tarih beklenen;
    };
    for (const Durum& c : {
             Durum{[](TakvimDeneyi& d) { ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "16")); }, Tarih{2026, 3, 16}},
             Durum{[](TakvimDeneyi& d) { ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "10")); }, GOSTERILEN},
             Durum{[](TakvimDeneyi& d) {
                       ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "›"));
                       ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Bugün"));
                   },
                   BUGUN},
         }) {
        SCOPED_TRACE(tarih_iso_yaz(c.beklenen));
        TakvimDeneyi d;
        d.u->secili_satir = 4;
        const std::uint64_t no = d.u->istek_no;
        c.sec(d);
        EXPECT_FALSE(d.u->takvim_acik);
        EXPECT_EQ(d.u->secili_satir, 0u);
        const auto g = gun_istegi(d.o.komutlar());
        ASSERT_TRUE(g);
        EXPECT_EQ(g->gun, c.beklenen);
        EXPECT_EQ(g->istek_no, no + 1);
        EXPECT_FALSE(g->zorla);
        d.kare();
        EXPECT_FALSE(d.var(OgeTuru::Pencere, "Takvim"));
    }
}

TEST(TakvimPenceresi, TarihKutusu) {
    for (std::string_view yazilan : {"15.03.2026", "15/03/2026", " 15-03-2026 ", "2026-03-15", "15 mart 2026"}) {
        SCOPED_TRACE(yazilan);
        TakvimDeneyi d;
        d.u->secili_satir = 4;
        ASSERT_TRUE(d.kutuya_yaz("takvim_tarih", yazilan));
        d.k.tusa_dokun(GLFW_KEY_ENTER);
        d.kare();
        const auto g = gun_istegi(d.o.komutlar());
        ASSERT_TRUE(g);
        EXPECT_EQ(g->gun, (Tarih{2026, 3, 15}));
        EXPECT_FALSE(g->zorla);
        EXPECT_EQ(d.u->takvim_tarih_metni, "");
        // The window stays, on its month, and the list keeps its row.
        EXPECT_TRUE(d.u->takvim_acik);
        EXPECT_EQ(d.u->takvim_ayi, (std::pair<std::int32_t, std::uint8_t>{2026, 3}));
        EXPECT_EQ(d.u->secili_satir, 4u);
    }
}

TEST(TakvimPenceresi, TarihKutusuAnlasilmayanTarih) {
    TakvimDeneyi d;
    EXPECT_EQ(d.bul(OgeTuru::MetinKutusu, "takvim_tarih")->renk, rgb(0x15202B));
    ASSERT_TRUE(d.kutuya_yaz("takvim_tarih", "31.02.2026"));
    d.k.tusa_dokun(GLFW_KEY_KP_ENTER);
    d.kare();
    EXPECT_TRUE(d.u->takvim_tarih_hatali);
    EXPECT_EQ(d.u->takvim_tarih_metni, "31.02.2026");
    EXPECT_FALSE(gun_istegi(d.o.komutlar()));
    d.kare();
    const KayitliOge* uyari = d.bul(OgeTuru::Etiket, "tarih anlaşılmadı");
    ASSERT_TRUE(uyari);
    EXPECT_EQ(uyari->renk, rgb(0x9E2B25));
    EXPECT_EQ(d.bul(OgeTuru::MetinKutusu, "takvim_tarih")->renk, rgb(0x9E2B25));
    // Still inside the window, wrapped below the box when the row is full.
    EXPECT_LT(uyari->sag_alt.x, d.bul(OgeTuru::Pencere, "Takvim")->sag_alt.x);

    // Red while the window is closed and open again, until an entry succeeds.
    d.u->takvim_acik = false;
    d.kare();
    d.u->takvim_acik = true;
    d.kareler(2);
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "tarih anlaşılmadı"));
    // The day on screen only empties the box.
    d.u->takvim_tarih_metni = "10.03.2026";
    d.kare();
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Git"));
    EXPECT_FALSE(d.u->takvim_tarih_hatali);
    EXPECT_EQ(d.u->takvim_tarih_metni, "");
    EXPECT_FALSE(gun_istegi(d.o.komutlar()));
    d.kare();
    EXPECT_FALSE(d.var(OgeTuru::Etiket, "tarih anlaşılmadı"));
    // "Git" with an empty box.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Git"));
    EXPECT_TRUE(d.u->takvim_tarih_hatali);
}

TEST(TakvimPenceresi, EnterOdakDisindaykenGirisYapmaz) {
    TakvimDeneyi d;
    d.u->takvim_tarih_metni = "15.03.2026";
    d.kare();
    d.k.tusa_dokun(GLFW_KEY_ENTER);
    d.kare();
    EXPECT_EQ(d.u->takvim_tarih_metni, "15.03.2026");
    EXPECT_FALSE(gun_istegi(d.o.komutlar()));
}

}  // namespace
}  // namespace norvika
