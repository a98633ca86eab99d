// The UI step's fixed order over headless frames: the alert filter waiting
// for focus and the debounced feed list before the keys, the update events
// before the banner, the keys before the panels, the windows in their order
// with the market timer between the second and the third, the settings save
// at the end, and the repaints asked for only while something is pending.

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "besleme/katalog.hpp"
#include "bilesen/araclar.hpp"
#include "masaustu/ekran/ana_gorunum.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::AnaGorunum;
using test::GUN1;

std::vector<std::string> etiketler(const std::vector<KayitliOge>& ogeler, OgeTuru tur) {
    std::vector<std::string> v;
    for (const KayitliOge& o : ogeler)
        if (o.tur == tur) v.push_back(o.etiket);
    return v;
}

TEST(KareSirasi, PencerelerSirasiylaPiyasaIkinciyleUcuncuArasinda) {
    // What had been drawn when the market fetch started.
    std::vector<std::string> piyasada;
    test::ArayuzKosumu* kosum = nullptr;
    AnaGorunum g({}, Ayarlar::varsayilan(), [&](UygulamaAraclari& a) {
        a.piyasa_baslat = [&](KanalGonderici<IsciSonucu>, BaglamPtr) {
            if (kosum) piyasada = etiketler(kosum->ogeler(), OgeTuru::Pencere);
        };
    });
    kosum = &g.k;
    g.gun_ver();
    const std::vector<std::string> sonra = {"Kaynak sağlığı", "Son 7 gün", "Takvim", "Arşiv arama", "Günün özeti",
                                            "Kısayollar ve kaynaklar", "Uyarılar", "Yükümlülükler"};
    for (const bool tanitim : {false, true}) {
        SCOPED_TRACE(tanitim ? "hoş geldin" : "konu seçimi");
        Uygulama& u = *g.u;
        u.tanitim_acik = tanitim;
        u.ayarlar.konu_secimi_yapildi = false;
        u.suzgec_acik = u.saglik_acik = u.hafta_acik = u.takvim_acik = u.arsiv_acik = u.ozet_acik = u.yardim_acik =
            u.uyarilar_acik = u.yukumlulukler_acik = true;
        piyasada.clear();
        g.o.ilerle(300s);
        g.kare();
        // The first two, or the welcome window alone in the first place.
        std::vector<std::string> ilk_iki = {tanitim ? "Süzgeç" : "Hangi haberleri takip edelim?"};
        if (!tanitim) ilk_iki.push_back("Süzgeç");
        EXPECT_EQ(piyasada, ilk_iki);
        std::vector<std::string> hepsi = ilk_iki;
        if (tanitim) hepsi.push_back("Norvika'ya hoş geldin");
        hepsi.insert(hepsi.end(), sonra.begin(), sonra.end());
        EXPECT_EQ(etiketler(g.k.ogeler(), OgeTuru::Pencere), hepsi);
        // Until the next 300 s, only a repaint at the mark.
        piyasada = {"yok"};
        g.o.ilerle(299s);
        g.k.baglam().temizle();
        g.kare();
        EXPECT_EQ(piyasada, std::vector<std::string>{"yok"});
        const auto gecikmeler = g.k.baglam().gecikmeler();
        EXPECT_NE(std::find(gecikmeler.begin(), gecikmeler.end(), 1000ms), gecikmeler.end());
    }
}

TEST(KareSirasi, GuncellemeOlayiBanttanOnceTuslarPanellerdenOnce) {
    // The panels laid out when the key's action ran.
    std::vector<std::string> acilirken;
    test::ArayuzKosumu* kosum = nullptr;
    AnaGorunum g({}, Ayarlar::varsayilan(), [&](UygulamaAraclari& a) {
        a.baglanti_ac = [&](std::string_view) -> Sonuc<void> {
            if (kosum) acilirken = etiketler(kosum->ogeler(), OgeTuru::Panel);
            return {};
        };
    });
    kosum = &g.k;
    g.gun_ver();
    auto [gonderici, alici] = kanal<GuncellemeOlayi>();
    g.u->guncelleme.kanal = std::move(alici);
    GuncellemeBilgisi bilgi;
    bilgi.surum = "0.23.0";
    ASSERT_TRUE(gonderici.gonder(GuncellemeOlayi::Bulundu{bilgi}));
    g.k.yaz("o");
    g.kare();
    // Taken and shown in the same frame, before the keys.
    EXPECT_FALSE(g.u->guncelleme.durum.bos());
    EXPECT_EQ(acilirken, std::vector<std::string>{"##guncelleme_bandi"});
    EXPECT_EQ(etiketler(g.k.ogeler(), OgeTuru::Panel),
              (std::vector<std::string>{"##guncelleme_bandi", "##ust_panel", "##ozet_satiri", "##alt_cubuk",
                                        "##yan_panel", "##orta_panel"}));

    // Hidden: the events are still taken, the banner is not laid out.
    g.u->guncelleme.durum = GuncellemeDurumu::Bos{};
    g.u->guncelleme.bant_gizli = true;
    auto [g2, a2] = kanal<GuncellemeOlayi>();
    g.u->guncelleme.kanal = std::move(a2);
    bilgi.surum = "0.23.1";
    ASSERT_TRUE(g2.gonder(GuncellemeOlayi::Bulundu{bilgi}));
    g.kare();
    EXPECT_FALSE(g.u->guncelleme.durum.bos());
    EXPECT_FALSE(g.k.bul(OgeTuru::Panel, "##guncelleme_bandi"));
}

TEST(KareSirasi, UyariSuzgeciOdakGelinceTuslardanOnce) {
    AnaGorunum g;
    g.gun_ver();
    // Two titles say "değişiklik".
    g.u->uyarilar.uyarilar.push_back(Uyari{"Değişiklikler", {"değişiklik"}, true, std::nullopt});
    g.u->bekleyen_uyari_suzgeci = "Değişiklikler";
    g.u->secili_satir = 3;
    // Focused all along: the name waits.
    g.kare();
    EXPECT_FALSE(g.u->uyari_suzgeci);
    g.k.baglam().odak_ver(false);
    g.kare();
    EXPECT_FALSE(g.u->uyari_suzgeci);
    // Back in focus, with a Down in the same frame: the filter first (row 0), then the key.
    g.k.baglam().odak_ver(true);
    g.k.yaz("j");
    g.kare();
    EXPECT_EQ(g.u->uyari_suzgeci, "Değişiklikler");
    EXPECT_EQ(g.u->secili_satir, 1u);
    EXPECT_EQ(g.u->durum_mesaji.metin, "uyarı süzgeci: Değişiklikler");
    g.kare();
    EXPECT_EQ(g.k.hepsi(OgeTuru::Kart).size(), 2u);

    // A name that matches no alert is dropped without a word.
    g.u->durum_mesaji = {};
    g.u->bekleyen_uyari_suzgeci = "Silinmiş";
    g.k.baglam().odak_ver(false);
    g.kare();
    g.k.baglam().odak_ver(true);
    g.kare();
    EXPECT_FALSE(g.u->bekleyen_uyari_suzgeci);
    EXPECT_EQ(g.u->uyari_suzgeci, "Değişiklikler");
    EXPECT_EQ(g.u->secili_satir, 1u);
    EXPECT_FALSE(g.u->durum_mesaji.metin);
}

TEST(KareSirasi, BekleyenKonularTuslardanOnce) {
    AnaGorunum g;
    g.gun_ver();
    (void)g.o.komutlar();
    const std::vector<Kaynak> liste = g.u->besleme_listesi_kur();
    g.u->bekleyen_konular.ayarla(liste, g.u->simdi());
    g.o.ilerle(200ms);
    g.k.baglam().temizle();
    g.kare();
    EXPECT_TRUE(g.o.komutlar().empty());
    const auto gecikmeler = g.k.baglam().gecikmeler();
    EXPECT_NE(std::find(gecikmeler.begin(), gecikmeler.end(), 300ms), gecikmeler.end());

    // Released with an R in the same frame: the day is loading when the key
    // comes, so only the ordinary request goes.
    const std::uint64_t no = g.u->istek_no;
    g.o.ilerle(300ms);
    g.k.yaz("r");
    g.kare();
    EXPECT_EQ(g.o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu(IsciKomutu::Konular{liste}),
                                                        IsciKomutu(IsciKomutu::Gun{GUN1, no + 1, false})}));
}

TEST(KareSirasi, AyarlarDegisenKaredeHemenDigerleriKisitli) {
    AnaGorunum g;
    g.gun_ver();
    const auto dosyada = [] { return Ayarlar::yukle().first; };
    // A star by key half a second after a save: written in the same frame.
    g.u->secili_satir = 1;
    g.k.yaz("y");
    g.kare();
    ASSERT_TRUE(dosyada().yildizlar.contains(baglanti_anahtari(test::ASGARI_DUNYA)));
    g.o.ilerle(500ms);
    g.k.yaz("y");
    g.kare();
    EXPECT_FALSE(dosyada().yildizlar.contains(baglanti_anahtari(test::ASGARI_DUNYA)));

    // The live filter does not mark the settings changed: at most every 2 s.
    g.o.ilerle(500ms);
    g.u->suzgec.en_az_puan = 40;
    g.kare();
    EXPECT_EQ(dosyada().suzgec.en_az_puan, 0);
    g.o.ilerle(1s);
    g.kare();
    EXPECT_EQ(dosyada().suzgec.en_az_puan, 0);
    g.o.ilerle(500ms);
    g.kare();
    EXPECT_EQ(dosyada().suzgec.en_az_puan, 40);
}

TEST(KareSirasi, YalnizBekleyenIsVarkenZamanliKare) {
    AnaGorunum g;
    // Loading: at the spinner's pace.
    g.k.baglam().temizle();
    g.kare();
    auto v = g.k.baglam().gecikmeler();
    EXPECT_NE(std::find(v.begin(), v.end(), DONEN_SIMGE_ARALIGI), v.end());
    // A loaded day with nothing pending asks for no quick frame.
    g.gun_ver();
    g.k.baglam().temizle();
    g.kare();
    v = g.k.baglam().gecikmeler();
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](auto d) { return d >= 1s; })) << ::testing::PrintToString(v);
    EXPECT_EQ(g.k.baglam().hemen_sayisi(), 0);
    // The preview shown: the loading pace again.
    g.o.gonder(GunYaniti{test::ornek_gun(), {}, g.u->istek_no, true});
    g.k.baglam().temizle();
    g.kare();
    v = g.k.baglam().gecikmeler();
    EXPECT_NE(std::find(v.begin(), v.end(), DONEN_SIMGE_ARALIGI), v.end());
}

}  // namespace
}  // namespace norvika
