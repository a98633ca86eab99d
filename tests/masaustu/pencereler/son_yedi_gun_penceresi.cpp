// The last 7 days window: day sections with ten rows at most, the shown
// score and its colour band, today's header, a day chosen three ways, the
// refresh and its wait, and the live filter reaching every day at once.

#include "pencereler/son_yedi_gun_penceresi.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "gorunus/tema.hpp"
#include "masaustu/pencereler/pencere_duzenegi.hpp"

namespace norvika {
namespace {

using test::GUN1;
using test::madde;

constexpr Tarih DUN{2025, 3, 9};
constexpr Tarih EVVELSI{2025, 3, 8};
constexpr ImU32 VURGU = rgb(0x13294B);
constexpr ImU32 METIN = rgb(0x15202B);

// Titles that share no word, so none of them groups with another.
const std::vector<std::string> KELIMELER = {"Vergi",  "Sigorta", "Gümrük", "Teşvik",  "Cezalar",  "İhracat", "Kiralar",
                                            "Maaşlar", "Borsalar", "Altınlar", "Dövizler", "Enflasyon", "Faizler"};

std::vector<Madde> maddeler(std::size_t n, std::string on_ek) {
    std::vector<Madde> v;
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(madde(KELIMELER.at(i), fmt::format("https://{}.example/{}", on_ek, i), 50, "resmigazete"));
    return v;
}

struct Hafta : test::PencereDuzenegi {
    Hafta() : test::PencereDuzenegi(son_yedi_gun_penceresi) { u->hafta_acik = true; }
    void hafta(std::vector<std::pair<Tarih, GunSonucu>> gunler) { u->hafta_sonuclari = std::move(gunler); }
    std::vector<IsciKomutu> komutlar() { return o.komutlar(); }
};

TEST(SonYediGunPenceresi, OnSatirVeFazlasi) {
    Hafta p;
    p.hafta({{GUN1, test::gun_sonucu(maddeler(13, "a"), GUN1)}, {DUN, test::gun_sonucu(maddeler(10, "b"), DUN)}});
    p.kareler(2);
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "13 madde"));
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "10 madde"));
    // Ten rows of each day, and one "more" line only for the day of 13.
    const std::vector<std::string> e = p.etiketler();
    EXPECT_EQ(std::count(e.begin(), e.end(), "Vergi"), 2);
    EXPECT_EQ(std::count(e.begin(), e.end(), "Altınlar"), 2);  // the 10th
    EXPECT_EQ(std::count(e.begin(), e.end(), "Dövizler"), 0);  // the 11th
    ASSERT_TRUE(p.bul(OgeTuru::Dugme, "… 3 madde daha"));
    std::size_t daha = 0;
    for (const KayitliOge* o : p.k.hepsi(OgeTuru::Dugme)) daha += o->etiket.find("madde daha") != std::string::npos;
    EXPECT_EQ(daha, 1u);
    // Today's header in the accent blue, the other days in the text colour.
    EXPECT_EQ(p.bul(OgeTuru::Etiket, "10 Mart 2025 · Pazartesi")->renk, VURGU);
    EXPECT_EQ(p.bul(OgeTuru::Etiket, "9 Mart 2025 · Pazar")->renk, METIN);
    EXPECT_FALSE(p.bul(OgeTuru::Etiket, "kaynak alınamadı"));
}

TEST(SonYediGunPenceresi, GosterilenPuanVeRenkBandi) {
    struct Durum {
        int puan;
        std::string metin;
        ImU32 renk;
    };
    const Durum durumlar[] = {
        {0, "  0", rgb(0x68707C)},  {1, "  1", rgb(0x7A8594)},  {7, "  7", rgb(0x7A8594)},
        {24, " 24", rgb(0x7A8594)}, {25, " 25", rgb(0x7A4B05)}, {59, " 59", rgb(0x7A4B05)},
        {60, " 60", VURGU},         {100, "100", VURGU},
    };
    std::vector<Madde> v;
    for (std::size_t i = 0; i < std::size(durumlar); ++i)
        v.push_back(madde(KELIMELER[i], fmt::format("https://a.example/{}", i), durumlar[i].puan, "resmigazete"));
    // Own score 30 in a story whose best reaches 64: the 64 is read and
    // hidden, so the 30 stands for the story and shows 64.
    const Madde iyi = madde("Merkez bankası faiz kararı açıklandı", "https://b.example/1", 64);
    Madde zayif = madde("Merkez bankası faiz kararı", "https://b.example/2", 30);
    zayif.yayinci = "Yayıncı A";
    v.push_back(iyi);
    v.push_back(zayif);

    Hafta p;
    p.u->ayarlar.okunanlar.insert(madde_baglanti_anahtari(iyi));
    p.u->suzgec.sadece_okunmamis = true;
    p.hafta({{GUN1, test::gun_sonucu(v, GUN1)}});
    p.kareler(2);
    for (const Durum& d : durumlar) {
        const KayitliOge* o = p.bul(OgeTuru::Etiket, d.metin);
        ASSERT_TRUE(o) << d.puan;
        EXPECT_EQ(o->renk, d.renk) << d.puan;
    }
    ASSERT_TRUE(p.bul(OgeTuru::Etiket, " 64"));
    EXPECT_EQ(p.bul(OgeTuru::Etiket, " 64")->renk, VURGU);
    EXPECT_FALSE(p.bul(OgeTuru::Etiket, " 30"));
    // The source: the publisher when set, else the source's label.
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Yayıncı A"));
    EXPECT_FALSE(p.bul(OgeTuru::Etiket, kaynak_etiketi("rss:aa")));
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, kaynak_etiketi("resmigazete")));
}

TEST(SonYediGunPenceresi, GunSecilincePencereKapanirVeGunYuklenir) {
    for (const std::string hedef : {"Vergi", "9 Mart 2025 · Pazar", "… 3 madde daha"}) {
        SCOPED_TRACE(hedef);
        Hafta p;
        p.hafta({{GUN1, test::gun_sonucu(maddeler(1, "a"), GUN1)}, {DUN, test::gun_sonucu(maddeler(13, "b"), DUN)}});
        p.u->secili_satir = 5;
        p.kareler(2);
        (void)p.komutlar();
        // "Vergi" stands in both days: the first is today's.
        const OgeTuru tur = hedef.starts_with("…") ? OgeTuru::Dugme : OgeTuru::Etiket;
        const Tarih gun = hedef == "Vergi" ? GUN1 : DUN;
        ASSERT_TRUE(p.tikla(tur, hedef));
        EXPECT_FALSE(p.u->hafta_acik);
        EXPECT_EQ(p.u->secili_satir, 0u);
        EXPECT_EQ(p.u->gosterilen_gun, gun);
        EXPECT_EQ(p.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Gun{gun, p.u->istek_no, false}}));
        // The week result stays for the next opening.
        EXPECT_TRUE(p.u->hafta_sonuclari);
    }
}

TEST(SonYediGunPenceresi, YenileBeklerkenKapaliSonraYeniSonuc) {
    Hafta p;
    p.hafta({{GUN1, test::gun_sonucu(maddeler(2, "a"), GUN1)}});
    p.kareler(2);
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Yenile"));
    std::vector<Tarih> gunler;
    for (int i = 10; i >= 4; --i) gunler.push_back({2025, 3, static_cast<std::uint8_t>(i)});
    EXPECT_EQ(p.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Hafta{gunler, true}}));
    EXPECT_TRUE(p.u->hafta_bekleniyor);
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "7 gün toplanıyor… (önbellekteki günler anında gelir)"));
    EXPECT_FALSE(p.k.hepsi(OgeTuru::DonenSimge).empty());
    EXPECT_FALSE(p.bul(OgeTuru::Dugme, "Yenile")->etkin);
    EXPECT_FALSE(p.bul(OgeTuru::Etiket, "Vergi"));  // the older result waits
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Yenile"));
    EXPECT_TRUE(p.komutlar().empty());

    p.o.gonder(IsciSonucu::Hafta{{{GUN1, test::gun_sonucu(maddeler(3, "c"), GUN1)}}});
    p.kareler(2);
    EXPECT_FALSE(p.u->hafta_bekleniyor);
    EXPECT_TRUE(p.bul(OgeTuru::Dugme, "Yenile")->etkin);
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "3 madde"));
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Gümrük"));
}

TEST(SonYediGunPenceresi, SuzgecHerGuneAyniKarede) {
    Hafta p;
    std::vector<Madde> a = maddeler(4, "a"), b = maddeler(3, "b");
    a[0].puan = b[0].puan = 80;
    p.hafta({{GUN1, test::gun_sonucu(a, GUN1)}, {DUN, test::gun_sonucu(b, DUN)}});
    p.kareler(2);
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "4 madde"));
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "3 madde"));
    p.u->suzgec.en_az_puan = 70;
    p.kare();
    const std::vector<std::string> e = p.etiketler();
    EXPECT_EQ(std::count(e.begin(), e.end(), "1 madde"), 2);
    EXPECT_EQ(std::count(e.begin(), e.end(), "Sigorta"), 0);
    // The main list's alert filter does not narrow the week.
    p.u->uyarilar.uyarilar.push_back(Uyari{"yok", {"hiçbirinde"}, true, 0});
    p.u->uyari_suzgeci = "yok";
    p.kare();
    const std::vector<std::string> u = p.etiketler();
    EXPECT_EQ(std::count(u.begin(), u.end(), "1 madde"), 2);
}

TEST(SonYediGunPenceresi, EksikKaynakBosGunVeSonucsuzHafta) {
    {
        Hafta p;
        GunSonucu eksik = test::gun_sonucu({}, DUN);
        eksik.durumlar[1].hata = "zaman aşımı";
        p.hafta({{GUN1, test::gun_sonucu(maddeler(1, "a"), GUN1)}, {DUN, eksik}, {EVVELSI, test::gun_sonucu({}, EVVELSI)}});
        p.kareler(2);
        const std::vector<std::string> e = p.etiketler();
        EXPECT_EQ(std::count(e.begin(), e.end(), "kaynak alınamadı"), 1);
        EXPECT_EQ(std::count(e.begin(), e.end(), "0 madde"), 2);
        // Right after the header of the day that missed a source.
        const auto yer = std::find(e.begin(), e.end(), "9 Mart 2025 · Pazar");
        ASSERT_NE(yer, e.end());
        EXPECT_EQ(*(yer + 1), "kaynak alınamadı");
    }
    {
        Hafta p;
        p.hafta({});
        p.kareler(2);
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Veri alınamadı. Ağ yoksa önbellekteki günler gösterilir."));
    }
}

}  // namespace
}  // namespace norvika
