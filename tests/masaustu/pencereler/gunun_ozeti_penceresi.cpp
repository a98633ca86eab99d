// The daily digest window: its line, heading and note, the hour field, the
// send button, and its two saves beside the worker's.

#include "pencereler/gunun_ozeti_penceresi.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>

#include "gunluk_ozet.hpp"
#include "masaustu/pencereler/pencere_duzenegi.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::GUN1;
using test::madde;

constexpr Tarih YARIN{2025, 3, 11};

struct Ozet : test::PencereDuzenegi {
    Ozet() : test::PencereDuzenegi(gunun_ozeti_penceresi) {
        u->ozet_acik = true;
        u->takvim.yukumlulukler.clear();
    }
    void maddeler(std::vector<Madde> m, Tarih gun = GUN1) { u->gun_maddeleri = GunMaddeleri{std::move(m), 32000, gun}; }
    void yukumluluk(std::string ad, Tarih gun) {
        u->takvim.yukumlulukler.push_back(Yukumluluk::yeni(std::move(ad), "vergi", Kural::Yillik{gun.ay, gun.gun}, ""));
    }
    const KayitliOge* surukleme() const { return bul(OgeTuru::Surukleme, "bildirim_saati"); }
    // The hour dragged far to the right (23), a frame per step of the hand.
    bool saati_sona_surukle() {
        const KayitliOge* s = surukleme();
        if (!s) return false;
        const ImVec2 orta = s->orta();
        k.fareyi_gotur(orta);
        kare();
        k.fare_bas();
        kare();
        k.fareyi_gotur({orta.x + 2000, orta.y});
        kare();
        k.fare_birak();
        kare();
        return true;
    }
};

std::string tekrar(std::string_view s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST(GununOzetiPenceresi, SatirVeGonderDugmesi) {
    std::vector<Madde> yirmi_dort;
    yirmi_dort.push_back(madde("   ", "https://a.example/0", 80));  // a blank title is passed over
    yirmi_dort.push_back(madde(tekrar("ş", 120), "https://a.example/1", 70));
    for (int i = 2; i < 24; ++i) yirmi_dort.push_back(madde("Başka haber", fmt::format("https://a.example/{}", i), 10));

    struct Durum {
        std::string ad;
        std::vector<Madde> maddeler;
        std::optional<Tarih> vade;
        std::optional<std::string> satir;
    };
    const Durum durumlar[] = {
        {"yirmi dört madde ve yarın", yirmi_dort, YARIN, "24 madde · " + tekrar("ş", 89) + "… · yarın: Muhtasar"},
        {"madde yok, vade bugün", {}, GUN1, "bugün: Muhtasar"},
        {"vade yok", {madde("Asgari ücret desteği", "https://a.example/x", 50)}, std::nullopt,
         "1 madde · Asgari ücret desteği"},
        {"hiçbir şey yok", {}, std::nullopt, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Ozet p;
        p.maddeler(d.maddeler);
        if (d.vade) p.yukumluluk("Muhtasar", *d.vade);
        p.kareler(2);
        const KayitliOge* gonder = p.bul(OgeTuru::Dugme, "Şimdi gönder");
        ASSERT_TRUE(gonder);
        EXPECT_EQ(gonder->etkin, d.satir.has_value());
        const KayitliOge* yok = p.bul(OgeTuru::Etiket, "Gönderilecek veri yok.");
        const KayitliOge* bos = p.bul(OgeTuru::Etiket,
                                      "Bugün için elde veri yok. Liste dolduğunda buradaki satır madde sayısı, ilk başlık "
                                      "ve en yakın vadeden oluşur.");
        if (d.satir) {
            EXPECT_TRUE(p.bul(OgeTuru::Etiket, *d.satir));
            EXPECT_FALSE(yok);
            EXPECT_FALSE(bos);
        } else {
            EXPECT_TRUE(yok);
            EXPECT_TRUE(bos);
            // A disabled button sends nothing.
            ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Şimdi gönder"));
            EXPECT_TRUE(p.o.dunya->bildirimler.empty());
        }
    }
}

TEST(GununOzetiPenceresi, VeriGunuVeNot) {
    const std::string NOT = "Bugüne (10 Mart 2025 · Pazartesi) ait veri yüklü değil; satır görünen günün verisinden.";
    {
        Ozet p;
        p.maddeler({madde("Dünkü haber", "https://a.example/1", 40)}, Tarih{2025, 3, 9});
        p.yukumluluk("Muhtasar", YARIN);
        p.kareler(2);
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "9 Mart 2025 · Pazar"));
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, NOT));
        // The loaded day's items, the deadline counted from today.
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "1 madde · Dünkü haber · yarın: Muhtasar"));
    }
    {
        // Nothing loaded yet: the day on screen, today, and no note.
        Ozet p;
        p.kareler(2);
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "10 Mart 2025 · Pazartesi"));
        EXPECT_FALSE(p.bul(OgeTuru::Etiket, NOT));
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Henüz günlük bildirim gönderilmedi."));
    }
}

TEST(GununOzetiPenceresi, SimdiGonderBildirirVeIsaretler) {
    test::GunlukKaydi g;
    Ozet p;
    p.maddeler({madde("Çağrı üzerine ödeme süresi uzatıldı", "https://a.example/1", 40)});
    p.kareler(2);
    const std::string satir = "1 madde · Çağrı üzerine ödeme süresi uzatıldı";

    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Şimdi gönder"));
    ASSERT_EQ(p.o.dunya->bildirimler.size(), 1u);
    EXPECT_EQ(p.o.dunya->bildirimler[0],
              (std::pair<std::string, KayitliBildirim>{"Norvika · günlük özet", {satir, std::nullopt}}));
    EXPECT_TRUE(p.u->bildirim_alici);
    // Characters, not bytes.
    EXPECT_EQ(g.alan("günlük özet"), std::vector<std::string>{"günlük özet · elle gönderildi (45 karakter)"});
    EXPECT_EQ(p.u->gunluk_ozet.son_gun, GUN1);
    EXPECT_EQ(GunlukOzetDurumu::yukle().son_gun, GUN1);
    EXPECT_TRUE(p.u->ozet_acik);
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Son bildirim: 2025-03-10"));

    // A failed toast is the logic step's to report; the day stays marked.
    ASSERT_TRUE(p.o.dunya->bildirim_yanitlari[0].gonder(hata(Hata::Mesaj{"sunucu yok"})));
    p.kare();
    ASSERT_TRUE(p.u->durum_mesaji.metin);
    EXPECT_EQ(*p.u->durum_mesaji.metin, "bildirim gönderilemedi: sunucu yok");

    // A second send shows a second toast; the recorded day stays today.
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Şimdi gönder"));
    EXPECT_EQ(p.o.dunya->bildirimler.size(), 2u);
    EXPECT_EQ(GunlukOzetDurumu::yukle().son_gun, GUN1);
}

TEST(GununOzetiPenceresi, SaatSuruklenirVeYazilinca0Ile23Arasinda) {
    Ozet p;
    p.kareler(2);
    const KayitliOge* s = p.surukleme();
    ASSERT_TRUE(s);
    EXPECT_EQ(p.u->gunluk_ozet.saat, 9);

    // Dragged far to the right: 23 and no further, saved in the frames it changed.
    p.k.fareyi_gotur(s->orta());
    p.kare();
    p.k.fare_bas();
    p.kare();
    p.k.fareyi_gotur({s->orta().x + 40, s->orta().y});
    p.kare();
    const std::uint8_t ara = p.u->gunluk_ozet.saat;
    EXPECT_GT(ara, 9);
    EXPECT_LT(ara, 23);
    EXPECT_EQ(GunlukOzetDurumu::yukle().saat, ara);
    p.k.fareyi_gotur({s->orta().x + 2000, s->orta().y});
    p.kare();
    p.k.fare_birak();
    p.kare();
    EXPECT_EQ(p.u->gunluk_ozet.saat, 23);
    EXPECT_EQ(GunlukOzetDurumu::yukle().saat, 23);

    // Typed after a double click: clamped too.
    struct Durum {
        std::string_view yazilan;
        std::uint8_t saat;
    };
    for (const Durum d : {Durum{"7", 7}, Durum{"30", 23}, Durum{"-4", 0}, Durum{"18", 18}}) {
        SCOPED_TRACE(d.yazilan);
        s = p.surukleme();
        ASSERT_TRUE(s);
        const ImVec2 orta = s->orta();
        // ImGui counts successive clicks: a double click needs a pause after the last one.
        p.kareler(20);
        p.k.konuma_tikla(orta, p.ciz);
        p.k.konuma_tikla(orta, p.ciz);
        p.k.yaz(d.yazilan);
        p.kare();
        p.k.tusa_dokun(GLFW_KEY_ENTER);
        p.kare();
        EXPECT_EQ(p.u->gunluk_ozet.saat, d.saat);
        EXPECT_EQ(GunlukOzetDurumu::yukle().saat, d.saat);
        p.k.fareyi_gotur({0, 0});
        p.kare();
    }
}

TEST(GununOzetiPenceresi, PencereIscininYazdiginiBozmaz) {
    Ozet p;
    p.kareler(2);
    // The worker's automatic digest goes out while the window is open with
    // its older copy.
    GunlukOzetDurumu isci = GunlukOzetDurumu::yukle();
    ASSERT_TRUE(isci.gonderildi(GUN1));
    EXPECT_EQ(p.u->gunluk_ozet.son_gun, std::nullopt);

    ASSERT_TRUE(p.saati_sona_surukle());
    const GunlukOzetDurumu dosya = GunlukOzetDurumu::yukle();
    EXPECT_EQ(dosya.saat, 23);
    EXPECT_EQ(dosya.son_gun, GUN1);
}

TEST(GununOzetiPenceresi, KayitHatalariDurumCubugunda) {
    Ozet p;
    p.maddeler({madde("Haber", "https://a.example/1", 40)});
    // A file where its folder should be: not even root can write there.
    std::ofstream(p.o.kok() / "dosya") << "x";
    p.u->gunluk_ozet.yol = p.o.kok() / "dosya" / "gunluk-ozet.json";
    p.kareler(2);

    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Şimdi gönder"));
    EXPECT_EQ(p.o.dunya->bildirimler.size(), 1u);
    ASSERT_TRUE(p.u->durum_mesaji.metin);
    EXPECT_TRUE(p.u->durum_mesaji.metin->starts_with("günlük özet işaretlenemedi: ")) << *p.u->durum_mesaji.metin;
    EXPECT_EQ(p.u->durum_mesaji.bitis, test::BASLANGIC_ANI + 10s);
    EXPECT_EQ(p.u->gunluk_ozet.son_gun, std::nullopt);

    ASSERT_TRUE(p.saati_sona_surukle());
    ASSERT_TRUE(p.u->durum_mesaji.metin);
    EXPECT_TRUE(p.u->durum_mesaji.metin->starts_with("bildirim saati yazılamadı: ")) << *p.u->durum_mesaji.metin;
    // The new hour stays in memory.
    EXPECT_EQ(p.u->gunluk_ozet.saat, 23);
}

}  // namespace
}  // namespace norvika
