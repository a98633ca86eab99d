// The summary line and the status bar headless: the day's counts, the load
// state's glyph and text, the healthy count, the status message and the copy
// feedback with their expiry, the data age with its 20-second pacing and the
// key hints by width.

#include "ekran/alt_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "bilesen/bilesen.hpp"
#include "masaustu/ekran/cubuk_deneyi.hpp"
#include "metin/utf8.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::ALT;
using test::CubukDeneyi;
using test::GUN1;
using test::OZET;

// Kept as a std::string so the tests can append the age text with +. The bar draws hints and age
// as one label, so the expected value is a single joined string such as IPUCLARI + " · az önce".
const std::string IPUCLARI(KISAYOL_IPUCLARI);

// The status bar's labels left to right.
std::vector<std::string> alt_etiketler(const CubukDeneyi& g) {
    // Sorting by left edge makes index 0 the leftmost label whatever order the panel drew them in;
    // at(0) and at(1) in the tests rely on that.
    std::vector<const KayitliOge*> v = g.paneldekiler(ALT, OgeTuru::Etiket);
    std::sort(v.begin(), v.end(), [](const auto* a, const auto* b) { return a->sol_ust.x < b->sol_ust.x; });
    std::vector<std::string> s;
    for (const KayitliOge* o : v) s.push_back(o->etiket);
    return s;
}

// Matches the delay exactly, so a request for 399ms would not count as 400ms. Tests that ask about
// one particular frame call temizle() on the context before drawing it.
bool gecikme_var(CubukDeneyi& g, std::chrono::milliseconds d) {
    const auto v = g.k.baglam().gecikmeler();
    return std::find(v.begin(), v.end(), d) != v.end();
}

TEST(AltCubuk, YuklemeDurumunaGoreSimgeVeMetin) {
    // The first member lists the sources that could not be fetched. Empty, as here, it gives the
    // plain text; the two names in eksik keep the same "●" but change its colour and are appended,
    // joined by ", ".
    YuklenenGun tamam{{}, GUN1, 4, Koken::Ag};
    YuklenenGun eksik{{"Ekonomim", "Dünya"}, GUN1, 4, Koken::Onbellek};
    struct Durum {
        const char* ad;
        YuklemeDurumu yukleme;
        std::string simge;
        ImU32 renk;
        std::string metin;
    };
    const Durum durumlar[] = {
        {"boş", YuklemeDurumu::Bos{}, "○", rgb(0x68707C), "Hazır — gün seçip yenileyin"},
        {"yükleniyor", YuklemeDurumu::Yukleniyor{{2025, 12, 1}}, "◐", rgb(0x7A4B05), "1 Aralık 2025 getiriliyor…"},
        {"yüklendi", YuklemeDurumu::Yuklendi{tamam}, "●", rgb(0x256A4D), "10 Mart 2025 · 4 madde · kaynak: ağ"},
        {"eksik", YuklemeDurumu::Yuklendi{eksik}, "●", rgb(0x7A4B05),
         "10 Mart 2025 · 4 madde · kaynak: önbellek · kaynak alınamadı: Ekonomim, Dünya"},
        {"hata", YuklemeDurumu::Hata{"hiçbir kaynaktan veri alınamadı (ağ)", GUN1}, "✕", rgb(0x9E2B25),
         "10 Mart 2025 · veri alınamadı: hiçbir kaynaktan veri alınamadı (ağ)"},
    };
    // One fixture goes through all the states, so each state must also replace the glyph and text
    // left by the one before.
    CubukDeneyi g;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        g.u->yukleme = d.yukleme;
        g.kareler(2);
        const std::vector<std::string> e = alt_etiketler(g);
        // Stops the test here, since e[0] and e[1] below would read past the end of a shorter
        // list.
        ASSERT_GE(e.size(), 2u);
        EXPECT_EQ(e[0], d.simge);
        EXPECT_EQ(e[1], d.metin);
        EXPECT_EQ(g.bul(ALT, OgeTuru::Etiket, d.simge)->renk, d.renk);
        // The text colour is the same in every state; only the glyph's colour tells them apart.
        EXPECT_EQ(g.bul(ALT, OgeTuru::Etiket, d.metin)->renk, rgb(0x3F4A58));
    }
}

TEST(AltCubuk, IstekOncesiSaglikSayisiYasYokOzetSagiBos) {
    CubukDeneyi g;
    g.u->yukleme = YuklemeDurumu::Bos{};
    g.kareler(2);
    // Only the hints on the right; nothing on the summary line's right.
    EXPECT_EQ(alt_etiketler(g), (std::vector<std::string>{"○", "Hazır — gün seçip yenileyin", IPUCLARI}));
    EXPECT_EQ(g.etiketler(OZET, OgeTuru::Etiket), std::vector<std::string>{"piyasa verisi yükleniyor…"});
    // With no day loaded there is no data age to keep current, so the 20-second repaint must not
    // be requested either.
    EXPECT_FALSE(gecikme_var(g, 20s));
}

TEST(AltCubuk, UzunDurumMetniKisaltilirTamamiIpucunda) {
    const std::string onek = "10 Mart 2025 · veri alınamadı: ";
    // Counted in characters: the prefix is 31 long, though "·" and the two "ı" make it 34 bytes.
    const std::size_t n = utf8::uzunluk(onek);
    // Both sides of the limit. For 110 the error is "ş" plus 78 "x", 79 characters after the 31 of
    // the prefix; for 111 it has one "x" more. In bytes the first text is already 114 long, so a
    // cut by bytes would shorten it and fail the test.
    for (std::size_t toplam : {std::size_t{110}, std::size_t{111}}) {
        SCOPED_TRACE(toplam);
        CubukDeneyi g;
        // "ş" counts one character: the cut is by characters, not bytes.
        const std::string hata = std::string("ş") + std::string(toplam - n - 1, 'x');
        g.u->yukleme = YuklemeDurumu::Hata{hata, GUN1};
        g.kareler(2);
        const std::string tam = onek + hata;
        ASSERT_EQ(utf8::uzunluk(tam), toplam);
        // Index 1 is the state text; the glyph stands at 0.
        const std::string gosterilen = alt_etiketler(g).at(1);
        if (toplam == 110) {
            EXPECT_EQ(gosterilen, tam);
            // A text shown whole gets no tooltip, as there is nothing more to read.
            EXPECT_EQ(g.ipucu(ALT, OgeTuru::Etiket, gosterilen), std::nullopt);
        } else {
            EXPECT_EQ(gosterilen, kisalt(tam, 110));
            // 110 kept characters plus the "…" make 111, the same length as the full text. Length
            // alone therefore can't prove the cut, hence the checks on the ending and the tooltip.
            EXPECT_EQ(utf8::uzunluk(gosterilen), 111u);
            EXPECT_TRUE(gosterilen.ends_with("…"));
            EXPECT_EQ(g.ipucu(ALT, OgeTuru::Etiket, gosterilen), tam);
        }
    }
}

TEST(AltCubuk, SaglikliKaynakSayisi) {
    struct Durum {
        std::pair<std::size_t, std::size_t> sayac;
        std::optional<ImU32> renk;  // none: not shown
    };
    CubukDeneyi g;
    g.gun_ver();
    // One source missing out of 38 and none missing differ in colour. A total of zero hides the
    // label instead of showing "0/0".
    for (const Durum& d : {Durum{{37, 38}, rgb(0x7A4B05)}, Durum{{38, 38}, rgb(0x256A4D)}, Durum{{0, 0}, {}}}) {
        SCOPED_TRACE(d.sayac.second);
        g.u->kaynak_sayaci = d.sayac;
        g.kare();
        const std::string metin = fmt::format("· {}/{} kaynak sağlıklı", d.sayac.first, d.sayac.second);
        const KayitliOge* o = g.bul(ALT, OgeTuru::Etiket, metin);
        // Checks both directions: the label must exist when a colour is expected and must be
        // absent for {0, 0}. The pointer is null in that last case, so the colour is compared only
        // behind the if.
        ASSERT_EQ(o != nullptr, d.renk.has_value());
        if (o) {
            EXPECT_EQ(o->renk, *d.renk);
        }
    }
    // Its hover lines name the stale and the failed sources.
    g.u->kaynak_sayaci = {4, 6};
    g.kare();
    // The two names come from the fixture, one line for each kind of trouble; the test itself
    // overwrote only the counter.
    EXPECT_EQ(g.ipucu(ALT, OgeTuru::Etiket, "· 4/6 kaynak sağlıklı"), "Son iyi kopyadan: BloombergHT\nAlınamadı: Ekonomim");
    // A single source delivered by Koken::Ag and an emptied stale list leave the hover nothing to
    // name, so the tooltip must vanish while the count stays.
    g.u->kaynak_durumlari = {{"resmigazete", "Resmî Gazete", std::nullopt, 3, Koken::Ag}};
    g.u->bayat_kaynaklar.clear();
    g.u->kaynak_sayaci = {1, 1};
    g.kare();
    EXPECT_EQ(g.ipucu(ALT, OgeTuru::Etiket, "· 1/1 kaynak sağlıklı"), std::nullopt);
}

TEST(AltCubuk, DurumMesajiSuresiBitinceGider) {
    CubukDeneyi g;
    g.gun_ver();
    g.u->durum("takvim yazılamadı: disk dolu", 8s);
    // Two of the eight seconds pass first, so the delay expected below is the remaining 6s and not
    // the full duration.
    g.o.ilerle(2s);
    g.kare();
    const KayitliOge* m = g.bul(ALT, OgeTuru::Etiket, "takvim yazılamadı: disk dolu");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->renk, rgb(0x7A4B05));
    // A frame is asked for when it expires.
    EXPECT_TRUE(gecikme_var(g, 6s));
    // Now exactly 8s have passed: the message is already gone at its end time, not one frame
    // later.
    g.o.ilerle(6s);
    g.kare();
    EXPECT_FALSE(g.bul(ALT, OgeTuru::Etiket, "takvim yazılamadı: disk dolu"));
    // Drawing the expired message also clears it from the application state.
    EXPECT_FALSE(g.u->durum_mesaji.metin);
}

TEST(AltCubuk, KopyalamaBildirimiUcSaniyeSolda) {
    CubukDeneyi g;
    g.gun_ver();
    // Stamped with the application's own clock, which the test moves with ilerle(), so the three
    // seconds pass without waiting.
    g.u->kopyalandi = g.u->simdi();
    g.k.baglam().temizle();
    g.kare();
    // The feedback goes in front of the state glyph, which otherwise holds index 0.
    EXPECT_EQ(alt_etiketler(g).at(0), "· panoya kopyalandı");
    EXPECT_EQ(g.bul(ALT, OgeTuru::Etiket, "· panoya kopyalandı")->renk, rgb(0x256A4D));
    EXPECT_TRUE(gecikme_var(g, 400ms));
    // The limit to the millisecond: still shown at 2999ms, gone at 3000ms.
    g.o.ilerle(2999ms);
    g.kare();
    EXPECT_TRUE(g.bul(ALT, OgeTuru::Etiket, "· panoya kopyalandı"));
    g.o.ilerle(1ms);
    // Forgets the delays of earlier frames; otherwise an old 400ms request could hide that the
    // repaints have stopped.
    g.k.baglam().temizle();
    g.kare();
    EXPECT_FALSE(g.bul(ALT, OgeTuru::Etiket, "· panoya kopyalandı"));
    EXPECT_FALSE(g.u->kopyalandi);
    EXPECT_FALSE(gecikme_var(g, 400ms));
}

TEST(AltCubuk, VeriYasiYirmiSaniyedeBirVeGenisliktePucular) {
    struct Durum {
        float pencere;
        std::string beklenen;
    };
    // The row is the window less 18 on each side: hints only above 980.
    const Durum durumlar[] = {
        {1180, IPUCLARI + " · az önce"},
        {981 + 36, IPUCLARI + " · az önce"},
        {980 + 36, "· az önce"},
        {720, "· az önce"},
    };
    // The window size is fixed at construction, so each width needs its own fixture. 1017 leaves a
    // row of 981 and shows the hints; 1016 leaves exactly 980 and shows the age alone.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.pencere);
        CubukDeneyi g({.boyut = {d.pencere, 860}});
        g.gun_ver();
        g.k.baglam().temizle();
        g.kare();
        const KayitliOge* sag = g.bul(ALT, OgeTuru::Etiket, d.beklenen);
        ASSERT_TRUE(sag);
        EXPECT_EQ(sag->renk, rgb(0x68707C));
        // The label is right-aligned: for a 720 window its right edge lies at 702, with a pixel
        // allowed for rounding.
        EXPECT_NEAR(sag->sag_alt.x, d.pencere - 18, 1);
        EXPECT_TRUE(gecikme_var(g, 20s));
    }
    CubukDeneyi g;
    g.gun_ver();
    // Whole minutes are counted, rounded down: 5 min 59 s still reads "5 dk".
    g.o.ilerle(5min + 59s);
    g.kare();
    EXPECT_TRUE(g.bul(ALT, OgeTuru::Etiket, IPUCLARI + " · 5 dk önce"));
}

TEST(OzetSatiri, GununMaddeVeKaynakSayisi) {
    CubukDeneyi g;
    g.gun_ver();
    g.kare();
    const KayitliOge* sag = g.bul(OZET, OgeTuru::Etiket, "4 madde · 4 kaynak");
    ASSERT_TRUE(sag);
    EXPECT_EQ(sag->renk, rgb(0xDDE5F0));
    EXPECT_EQ(sag->yazi, (YaziSecimi{Aile::Govde, 10}));
    EXPECT_NEAR(sag->sag_alt.x, 1180 - 18, 1);

    // All from one source counts one; an empty day shows nothing.
    GunSonucu tek = test::dolu_gun();
    // Sources are told apart by the kaynak id, so giving all four items the same one brings the
    // count to 1.
    for (Madde& m : tek.maddeler) m.kaynak = "rss:aa";
    g.gun_ver(tek);
    g.kare();
    EXPECT_TRUE(g.bul(OZET, OgeTuru::Etiket, "4 madde · 1 kaynak"));
    GunSonucu bos = test::dolu_gun();
    bos.maddeler.clear();
    g.gun_ver(bos);
    g.kare();
    EXPECT_EQ(g.etiketler(OZET, OgeTuru::Etiket), std::vector<std::string>{"piyasa verisi yükleniyor…"});

    // Past 55 % of the row only the item count.
    g.gun_ver();
    // The counts need their own width plus 24 within 55 % of the row. If w were 86, the limit
    // would be 110 / 0.55 = 200: a row of 201 offers 110.55 and keeps both counts, 199 offers
    // 109.45 and drops the sources.
    const float w = metin_genisligi("4 madde · 4 kaynak", 10);
    const float sinir = (w + 24) / 0.55f;
    EXPECT_EQ(ozet_sayilari_metni(*g.u, sinir + 1), "4 madde · 4 kaynak");
    EXPECT_EQ(ozet_sayilari_metni(*g.u, sinir - 1), "4 madde");
}

}  // namespace
}  // namespace norvika
