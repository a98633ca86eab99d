// The UI step's frame over the headless harness: the first run's windows,
// the windows in their order with their close boxes, the list in the
// central panel and the debounced feed list reaching the worker.

#include <gtest/gtest.h>

#include <algorithm>

#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::GUN1;
using test::madde;
using test::UygulamaOrtami;

struct Pencereli {
    // The body throws away the commands sent during construction, so a test later sees only those
    // it caused itself.
    Pencereli() : u(std::make_unique<Uygulama>(k.baglam_ptr(), UygulamaOrtami::veri(), o.araclar())) {
        (void)o.komutlar();
    }
    void kare() { k.kare(ciz); }
    UygulamaOrtami o;
    test::ArayuzKosumu k;
    std::unique_ptr<Uygulama> u;
    // One full frame, mantik before arayuz. Clicks take this function too, so they run through the
    // same two steps as ordinary frames.
    std::function<void()> ciz = [this] {
        u->mantik(k.baglam());
        u->arayuz(k.baglam());
    };
};

TEST(Arayuz, IlkAcilisTanitimSonraKonuSecimi) {
    Pencereli p;
    p.k.kareler(2, p.ciz);
    // On a first run both windows are due, but the topic choice is held back until the welcome
    // window is closed.
    EXPECT_TRUE(p.k.bul(OgeTuru::Pencere, "Norvika'ya hoş geldin"));
    EXPECT_FALSE(p.k.bul(OgeTuru::Pencere, "Hangi haberleri takip edelim?"));

    ASSERT_TRUE(p.k.tikla(OgeTuru::Dugme, "Başla", p.ciz));
    EXPECT_FALSE(p.u->tanitim_acik);
    // Stored in the frame of the click.
    EXPECT_TRUE(Ayarlar::yukle().first.tanitim_gosterildi);
    p.k.kareler(2, p.ciz);
    EXPECT_FALSE(p.k.bul(OgeTuru::Pencere, "Norvika'ya hoş geldin"));
    ASSERT_TRUE(p.k.bul(OgeTuru::Pencere, "Hangi haberleri takip edelim?"));

    ASSERT_TRUE(p.k.tikla(OgeTuru::Dugme, "Kaydet ve başla", p.ciz));
    EXPECT_TRUE(Ayarlar::yukle().first.konu_secimi_yapildi);
    // Saving only marks the feed list as pending; nothing is sent to the worker yet.
    EXPECT_TRUE(p.u->bekleyen_konular.kaynaklar);
    // The worker gets the list half a second later, and the day again.
    (void)p.o.komutlar();
    // Read before the delay runs out, because the refetch is expected under the next number, no +
    // 1.
    const std::uint64_t no = p.u->istek_no;
    p.o.ilerle(500ms);
    p.kare();
    const std::vector<IsciKomutu> k = p.o.komutlar();
    ASSERT_EQ(k.size(), 2u);
    // The order matters: the new feed list has to reach the worker before the request for the day,
    // or the day would be fetched with the old list.
    EXPECT_EQ(k[0], IsciKomutu(IsciKomutu::Konular{p.u->besleme_listesi_kur()}));
    EXPECT_EQ(k[1], IsciKomutu(IsciKomutu::Gun{GUN1, no + 1, false}));
    p.kare();
    EXPECT_FALSE(p.k.bul(OgeTuru::Pencere, "Hangi haberleri takip edelim?"));
}

TEST(Arayuz, PencerelerSirasiylaVeKapatmaKutusuyla) {
    Pencereli p;
    // Marks both first-run steps as done, so their windows don't join the list compared below.
    p.u->tanitim_acik = false;
    p.u->ayarlar.konu_secimi_yapildi = true;
    // Pairs each open flag with its window title, in the expected drawing order. A new window
    // belongs at its drawing position here.
    const std::vector<std::pair<bool Uygulama::*, std::string>> pencereler = {
        {&Uygulama::suzgec_acik, "Süzgeç"},           {&Uygulama::saglik_acik, "Kaynak sağlığı"},
        {&Uygulama::hafta_acik, "Son 7 gün"},         {&Uygulama::takvim_acik, "Takvim"},
        {&Uygulama::arsiv_acik, "Arşiv arama"},       {&Uygulama::ozet_acik, "Günün özeti"},
        {&Uygulama::yardim_acik, "Kısayollar ve kaynaklar"}, {&Uygulama::uyarilar_acik, "Uyarılar"},
        {&Uygulama::yukumlulukler_acik, "Yükümlülükler"},
    };
    for (const auto& [bayrak, _] : pencereler) (*p.u).*bayrak = true;
    p.k.kareler(2, p.ciz);
    std::vector<std::string> cizilen;
    for (const KayitliOge* o : p.k.hepsi(OgeTuru::Pencere)) cizilen.push_back(o->etiket);
    std::vector<std::string> beklenen;
    for (const auto& [_, baslik] : pencereler) beklenen.push_back(baslik);
    EXPECT_EQ(cizilen, beklenen);

    // Each close box clears its flag from the next frame on.
    for (const auto& [bayrak, baslik] : pencereler) {
        // Leaves just one window open, so no other can cover its close box and take the click.
        for (const auto& [b, _] : pencereler) (*p.u).*b = b == bayrak;
        p.k.kareler(2, p.ciz);
        const KayitliOge* o = p.k.bul(OgeTuru::Pencere, baslik);
        ASSERT_TRUE(o) << baslik;
        // ImGui draws the close box as a square of the font size, inset from the right by the
        // frame padding. With a right edge of 500, padding 4, font size 13 and top 100, the click
        // lands at 489.5, 110.5.
        const float kutu = ImGui::GetFontSize();
        p.k.konuma_tikla({o->sag_alt.x - ImGui::GetStyle().FramePadding.x - kutu / 2, o->sol_ust.y + kutu / 2 + 4},
                         p.ciz);
        EXPECT_FALSE((*p.u).*bayrak) << baslik;
    }
}

TEST(Arayuz, OrtaPanelGorunenListeyiGosterir) {
    Pencereli p;
    p.u->tanitim_acik = false;
    p.u->ayarlar.konu_secimi_yapildi = true;
    p.o.gonder(GunYaniti{test::gun_sonucu({madde("Katma değer vergisi oranı", "https://a.example/1", 70),
                                           madde("Gümrük tarifesi: %s %d", "https://a.example/2", 40)}),
                         {}, p.u->istek_no, false});
    p.kare();
    EXPECT_TRUE(p.k.bul(OgeTuru::Etiket, "Katma değer vergisi oranı"));
    // The title holds printf directives on purpose: it must appear unchanged, which fails if it is
    // ever used as a format string.
    EXPECT_TRUE(p.k.bul(OgeTuru::Etiket, "Gümrük tarifesi: %s %d"));
    // Between the two scores, 70 and 40, so only the second item drops out. The status bar still
    // says 2, as it counts the loaded items, not the visible ones.
    p.u->suzgec.en_az_puan = 50;
    p.kare();
    EXPECT_FALSE(p.k.bul(OgeTuru::Etiket, "Gümrük tarifesi: %s %d"));
    // The status bar tells the load state.
    EXPECT_TRUE(p.k.bul(OgeTuru::Etiket, "10 Mart 2025 · 2 madde · kaynak: ağ"));
}

}  // namespace
}  // namespace norvika
