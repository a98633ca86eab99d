// The first start: the welcome window with its mended texts, then the topic
// choice, which lets every topic go but offers its button only while one is
// ticked, and sends the chosen feeds half a second after the click.

#include <gtest/gtest.h>

#include "masaustu/pencereler/pencere_deneyi.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::PencereDeneyi;

constexpr std::string_view TANITIM = "Norvika'ya hoş geldin";
constexpr std::string_view KONU_SECIMI = "Hangi haberleri takip edelim?";

// Starts from the default settings, where neither the welcome nor the topic choice is marked as
// done, and draws two frames before a test looks.
struct IlkAcilis : PencereDeneyi {
    IlkAcilis() : PencereDeneyi({.ayarlar = Ayarlar::varsayilan()}) { kareler(2); }
};

TEST(TanitimPenceresi, IlkAcilistaOrtadaVeMetinleriyle) {
    IlkAcilis d;
    const KayitliOge* p = d.bul(OgeTuru::Pencere, TANITIM);
    ASSERT_TRUE(p);
    // Both windows are due on a first start, but they come one after the other: the topic choice
    // waits until the welcome is closed.
    EXPECT_FALSE(d.var(OgeTuru::Pencere, KONU_SECIMI));
    EXPECT_FLOAT_EQ(p->genislik(), 470);
    // The middle of the 1180 by 860 view is at 590 and 430; a pixel either way is allowed.
    EXPECT_NEAR(p->orta().x, 1180 / 2.0f, 1);
    EXPECT_NEAR(p->orta().y, 860 / 2.0f, 1);

    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Her sabah tek ekranda: Resmî Gazete, SGK duyuruları ve haber akışı."));
    for (std::string_view baslik : {"Üç kaynak, tek liste", "Klavyeyle hızlı", "Takvim ve haftalık özet",
                                    "Çevrimdışı çalışır"}) {
        const KayitliOge* b = d.bul(OgeTuru::Etiket, baslik);
        ASSERT_TRUE(b) << baslik;
        EXPECT_EQ(b->renk, rgb(0x13294B));
    }
    EXPECT_TRUE(d.var(OgeTuru::Etiket,
                      "j/k gez · o aç · y yıldızla · m okundu · r yenile · / ara · t takvim · ? yardım."));
    EXPECT_TRUE(d.var(OgeTuru::Etiket,
                      "Daha önce açılan günler diskteki önbellekten gelir; bugünün sayfası düzenli aralıklarla "
                      "sessizce tazelenir."));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Kısayolları ? ile yeniden görebilirsin."));
    const KayitliOge* basla = d.bul(OgeTuru::Dugme, "Başla");
    ASSERT_TRUE(basla);
    EXPECT_EQ(basla->dolgu, rgb(0x13294B));
    EXPECT_EQ(basla->renk, rgb(0xFFFFFF));
    EXPECT_GE(basla->genislik(), 80);
    EXPECT_FLOAT_EQ(basla->yukseklik(), 26);
}

TEST(TanitimPenceresi, BaslaKapatirIsaretiAyniKaredeSaklarKonuSecimiSonrakiKarede) {
    IlkAcilis d;
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Başla"));
    EXPECT_FALSE(d.u->tanitim_acik);
    // Read back from the stored settings with no clock step in between: this mark does not wait
    // for the throttle that holds back the topic ticks. The topic choice has a mark of its own,
    // still unset here.
    EXPECT_TRUE(Ayarlar::yukle().first.tanitim_gosterildi);
    EXPECT_FALSE(Ayarlar::yukle().first.konu_secimi_yapildi);
    d.kareler(2);
    EXPECT_FALSE(d.var(OgeTuru::Pencere, TANITIM));
    EXPECT_TRUE(d.var(OgeTuru::Pencere, KONU_SECIMI));
}

TEST(TanitimPenceresi, GosterilmisseHicAcilmaz) {
    Ayarlar a = Ayarlar::varsayilan();
    // With the welcome already marked as shown, the topic choice is the only first-start window
    // left.
    a.tanitim_gosterildi = true;
    PencereDeneyi d({.ayarlar = a});
    d.kareler(2);
    EXPECT_FALSE(d.var(OgeTuru::Pencere, TANITIM));
    // The topic choice, still open, comes at once.
    EXPECT_TRUE(d.var(OgeTuru::Pencere, KONU_SECIMI));
}

TEST(KonuSecimiPenceresi, KonularDugmeVeKayit) {
    Ayarlar a = Ayarlar::varsayilan();
    a.tanitim_gosterildi = true;
    PencereDeneyi d({.ayarlar = a});
    d.kareler(2);
    const KayitliOge* p = d.bul(OgeTuru::Pencere, KONU_SECIMI);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->genislik(), 470);
    EXPECT_NEAR(p->orta().x, 1180 / 2.0f, 1);
    EXPECT_TRUE(d.yazili("Seçtiğin konuların kaynakları indirilir, seçmediklerin hiç istenmez."));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Resmî Gazete ve SGK duyuruları her zaman açık."));
    // The defaults tick two of the four topics, economy and tax. The clicks below rely on this: a
    // click toggles, so exactly these two have to be clicked to empty the set.
    EXPECT_TRUE(d.bul(OgeTuru::OnayKutusu, "Ekonomi · 14 kaynak")->secili);
    EXPECT_FALSE(d.bul(OgeTuru::OnayKutusu, "İş dünyası · 7 kaynak")->secili);
    EXPECT_TRUE(d.bul(OgeTuru::OnayKutusu, "Vergi ve muhasebe · 8 kaynak")->secili);
    EXPECT_FALSE(d.bul(OgeTuru::OnayKutusu, "Genel haber · 6 kaynak")->secili);
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, "Genel haber · 6 kaynak"), "gündem ve dünya haberleri");
    const KayitliOge* kaydet = d.bul(OgeTuru::Dugme, "Kaydet ve başla");
    ASSERT_TRUE(kaydet);
    EXPECT_EQ(kaydet->dolgu, rgb(0x13294B));
    EXPECT_GE(kaydet->genislik(), 130);

    // Every topic can go; the button waits for one.
    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "Ekonomi · 14 kaynak"));
    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "Vergi ve muhasebe · 8 kaynak"));
    EXPECT_TRUE(d.u->ayarlar.konular.empty());
    // With no topic the button is not drawn at all, rather than drawn disabled, and the warning is
    // shown. One tick brings the button back.
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Kaydet ve başla"));
    const KayitliOge* uyari = d.bul(OgeTuru::Etiket, "En az bir konu seç.");
    ASSERT_TRUE(uyari);
    EXPECT_EQ(uyari->renk, rgb(0x9E2B25));
    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "İş dünyası · 7 kaynak"));
    EXPECT_TRUE(d.var(OgeTuru::Dugme, "Kaydet ve başla"));
    // Ticks are stored under the throttle, the choice not yet made.
    d.o.ilerle(3s);
    d.kare();
    // The file holds the topic's key, not its label. With `konu_secimi_yapildi` still false, a
    // start from this file would ask for the topics again.
    EXPECT_EQ(Ayarlar::yukle().first.konular, (std::set<std::string>{"is-dunyasi"}));
    EXPECT_FALSE(Ayarlar::yukle().first.konu_secimi_yapildi);
    // Ticking only changes the settings; no feed list is waiting to be sent until the button is
    // clicked.
    EXPECT_FALSE(d.u->bekleyen_konular.kaynaklar);

    (void)d.o.komutlar();
    // The commands so far are thrown away first, so whatever is read after this click comes from
    // the click.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Kaydet ve başla"));
    EXPECT_TRUE(Ayarlar::yukle().first.konu_secimi_yapildi);
    // The choice is stored at once but the worker hears nothing yet. The feeds go out in the first
    // frame drawn after the clock has moved half a second.
    EXPECT_TRUE(d.o.komutlar().empty());
    d.o.ilerle(500ms);
    d.kare();
    const std::vector<IsciKomutu> k = d.o.komutlar();
    // Stops the test on an empty list, since the next line reads its first element.
    ASSERT_FALSE(k.empty());
    const auto* konular = k[0].al<IsciKomutu::Konular>();
    ASSERT_TRUE(konular);
    // Business is the only topic ticked, and its label promised 7 sources. The worker gets exactly
    // those, without the feeds of the two topics that were let go.
    EXPECT_EQ(konular->kaynaklar.size(), 7u);
    EXPECT_FALSE(d.var(OgeTuru::Pencere, KONU_SECIMI));
}

}  // namespace
}  // namespace norvika
