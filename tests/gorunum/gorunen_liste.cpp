/*
 * Checks how a day's items become the list on screen: same-story items are grouped through a memo,
 * the filter, read links and alert choose items, and the first remaining item of each story stands
 * for it. The tests that need items share one small day, built best score first, since the order
 * decides which member is listed. The groups describe the whole day and not the filtered list, so
 * source counts and link lookups also work for items that are not listed. The rest covers the week
 * view, source health and the collection of new keys.
 */
#include "gorunum/gorunen_liste.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

Madde madde(std::string baslik, std::string baglanti, int puan, std::string kaynak = "rss:aa") {
    Madde m;
    m.baslik = std::move(baslik);
    m.baglanti = std::move(baglanti);
    // The score is stored in one byte, so callers must pass 0 to 255; a larger int would wrap
    // silently.
    m.puan = static_cast<std::uint8_t>(puan);
    m.kaynak = std::move(kaynak);
    m.kategoriler = {0};
    return m;
}

// Three reports of one story, best first as the service sorts them, and one
// item of its own.
std::vector<Madde> gun() {
    const std::string hikaye = "Asgari ücret desteği 2025 yılında da sürecek";
    return {madde(hikaye, "https://a.example/1", 80, "rss:aa"), madde(hikaye, "https://b.example/2", 60, "rss:bloomberght"),
            madde("Katma değer vergisi beyanname takvimi açıklandı", "https://c.example/3", 50, "rss:muhasebetr"),
            madde(hikaye, "https://c.example/4", 40, "rss:dunya")};
}

std::vector<std::string> baglantilar(const std::vector<Madde>& v) {
    std::vector<std::string> b;
    for (const Madde& m : v) b.push_back(m.baglanti);
    return b;
}

TEST(GorunenListe, SuzgecUyariVeAyniHaberKatlamasi) {
    const std::vector<Madde> maddeler = gun();
    Uyari kapali = Uyari::yeni("Vergi", "vergi");
    // This alert has the same name and keyword as the open one, so only acik can explain its empty
    // result.
    kapali.acik = false;
    const Uyari vergi = Uyari::yeni("Vergi", "vergi");
    struct Durum {
        std::string ad;
        Suzgec suzgec;
        std::set<std::string> okunanlar;
        const Uyari* uyari;
        std::vector<std::string> beklenen;
    };
    Suzgec en_az_70;
    en_az_70.en_az_puan = 70;
    Suzgec okunmamis;
    okunmamis.sadece_okunmamis = true;
    const std::vector<Durum> durumlar = {
        {"süzgeçsiz", {}, {}, nullptr, {"https://a.example/1", "https://c.example/3"}},
        {"en az 70", en_az_70, {}, nullptr, {"https://a.example/1"}},
        // The story's best item is read: the next member stands for it.
        {"okunmamış", okunmamis, {baglanti_anahtari("https://a.example/1")}, nullptr,
         {"https://b.example/2", "https://c.example/3"}},
        {"uyarı", {}, {}, &vergi, {"https://c.example/3"}},
        {"kapalı uyarı", {}, {}, &kapali, {}},
    };
    for (const Durum& d : durumlar) {
        HaberGruplariOnbellegi memo;
        const GorunenListe l = gorunen_liste_kur(&maddeler, memo, d.suzgec, {}, d.okunanlar, d.uyari);
        EXPECT_EQ(baglantilar(l.maddeler), d.beklenen) << d.ad;
        ASSERT_TRUE(l.gruplar) << d.ad;
        // This link is asked for although no case lists it: its story has three sources, aa,
        // bloomberght and dunya, even where the filter leaves one item or none.
        EXPECT_EQ(l.gruplar->kaynak_sayisi("https://c.example/4"), 3u) << d.ad;
    }
}

TEST(GorunenListe, VeriYokkenBosListeVeBosGruplar) {
    HaberGruplariOnbellegi memo;
    const GorunenListe l = gorunen_liste_kur(nullptr, memo, {}, {}, {}, nullptr);
    EXPECT_TRUE(l.maddeler.empty());
    ASSERT_TRUE(l.gruplar);
    // Null items still give a group object, equal to grouping an empty list, so gruplar can be
    // read here without a null check.
    EXPECT_EQ(*l.gruplar, ayni_haberleri_grupla({}));
}

TEST(GorunenListe, GruplamaAyniMaddelerdeTekrarlanmaz) {
    std::vector<Madde> maddeler = gun();
    HaberGruplariOnbellegi memo;
    const auto ilk = gorunen_liste_kur(&maddeler, memo, {}, {}, {}, nullptr).gruplar;
    // Equal addresses prove that the grouping was reused, which comparing contents could not show.
    // ilk stays held, so the regrouped result below cannot land at its address.
    EXPECT_EQ(gorunen_liste_kur(&maddeler, memo, {}, {}, {}, nullptr).gruplar.get(), ilk.get());
    maddeler.pop_back();
    const auto yeni = gorunen_liste_kur(&maddeler, memo, {}, {}, {}, nullptr).gruplar;
    EXPECT_NE(yeni.get(), ilk.get());
    EXPECT_EQ(yeni->kaynak_sayisi("https://a.example/1"), 2u);
}

TEST(GorunenListe, MaddeleriSuzIlkUyeyiTutar) {
    const std::vector<Madde> maddeler = gun();
    const HaberGruplari g = ayni_haberleri_grupla(maddeler);
    std::vector<Madde> ters(maddeler.rbegin(), maddeler.rend());
    // Reversed, the links run 4, 3, 2, 1: 4 opens the story, 3 stands alone, and 2 and 1 repeat
    // the story of 4. List order decides here, not the score, which would favour the item with 80.
    EXPECT_EQ(baglantilar(maddeleri_suz(ters, g)), (std::vector<std::string>{"https://c.example/4", "https://c.example/3"}));
}

TEST(GorunenListe, HaftaGunu) {
    GunSonucu sonuc;
    sonuc.maddeler = gun();
    sonuc.durumlar = {{"resmigazete", "Resmî Gazete", std::nullopt, 0, Koken::Ag}};
    HaftaGruplari memo;
    const std::pair<Tarih, GunSonucu> g{{2025, 3, 10}, sonuc};
    HaftaGunuGorunumu h = hafta_gunu_gorunumu(g, memo, {}, {}, {});
    EXPECT_EQ(h.gun, (Tarih{2025, 3, 10}));
    EXPECT_TRUE(h.hepsi_alindi);
    // The memo is still empty here, and the day is grouped all the same: four items fold into two.
    EXPECT_EQ(h.maddeler.size(), 2u);

    // A day whose memo is held reuses it; every source answered although the
    // day has no items.
    memo.emplace_back(Tarih{2025, 3, 10}, HaberGruplariOnbellegi::yeni());
    const auto ilk = hafta_gunu_gorunumu(g, memo, {}, {}, {}).gruplar;
    EXPECT_EQ(hafta_gunu_gorunumu(g, memo, {}, {}, {}).gruplar.get(), ilk.get());
    GunSonucu bos;
    bos.durumlar = sonuc.durumlar;
    h = hafta_gunu_gorunumu({{2025, 3, 9}, bos}, memo, {}, {}, {});
    EXPECT_TRUE(h.hepsi_alindi);
    EXPECT_TRUE(h.maddeler.empty());
    // An error text in the third field marks the source as failed. One such source is enough to
    // clear hepsi_alindi, and it is reported by its name, not its key.
    bos.durumlar.push_back({"sgk", "SGK", std::string("zaman aşımı"), 0, std::nullopt});
    EXPECT_FALSE(hafta_gunu_gorunumu({{2025, 3, 9}, bos}, memo, {}, {}, {}).hepsi_alindi);
    EXPECT_EQ(alinamayan_kaynaklar(bos), std::vector<std::string>{"SGK"});
}

TEST(GorunenListe, KaynakSayaciVeBayatKaynaklar) {
    const std::vector<KaynakDurumu> durumlar = {
        {"resmigazete", "Resmî Gazete", std::nullopt, 10, Koken::Onbellek},
        {"sgk", "SGK", std::nullopt, 5, std::nullopt},  // no origin counts as healthy
        {"rss:b", "B", std::nullopt, 3, Koken::SonIyiKopya},
        {"rss:a", "A", std::nullopt, 3, Koken::SonIyiKopya},
        {"rss:a", "A", std::nullopt, 3, Koken::SonIyiKopya},
        {"rss:c", "C", std::string("HTTP 404"), 0, std::nullopt},
    };
    // The cached source and the one with no origin count as healthy. The last-good copies and the
    // HTTP 404 do not, and repeated entries count in the total, so the result is 2 of 6.
    EXPECT_EQ(kaynak_sayaci_hesapla(durumlar), (std::pair<std::size_t, std::size_t>{2, 6}));
    EXPECT_EQ(anahtarlari_sirala(durumlar), (std::set<std::string>{"rss:a", "rss:b"}));
    EXPECT_EQ(kaynak_sayaci_hesapla({}), (std::pair<std::size_t, std::size_t>{0, 0}));
    EXPECT_TRUE(anahtarlari_sirala({}).empty());
}

TEST(GorunenListe, ListedeBulAyniHaberinUyesiyle) {
    const std::vector<Madde> maddeler = gun();
    HaberGruplariOnbellegi memo;
    const GorunenListe l = gorunen_liste_kur(&maddeler, memo, {}, {}, {}, nullptr);
    EXPECT_EQ(listede_bul(l, "https://c.example/3"), 1u);
    // A member that is not listed finds the item standing for its story;
    // the link key ignores the scheme's case and a trailing slash alike.
    EXPECT_EQ(listede_bul(l, "https://c.example/4"), 0u);
    EXPECT_EQ(listede_bul(l, baglanti_anahtari("https://b.example/2")), 0u);
    EXPECT_EQ(listede_bul(l, "https://yok.example/"), std::nullopt);
}

TEST(GorunenListe, YeniAnahtarlarHikayeBasinaBirKez) {
    const std::vector<Madde> maddeler = gun();
    const HaberGruplari g = ayni_haberleri_grupla(maddeler);
    std::vector<std::string> anahtarlar, grup;
    const std::vector<Madde> hikaye = {maddeler[0], maddeler[1], maddeler[3]};
    yeni_anahtarlari_ekle(anahtarlar, grup, hikaye, g);
    // anahtarlar gets one key for the story, that of its representative, while grup gets the key
    // of each member.
    EXPECT_EQ(anahtarlar, std::vector<std::string>{baglanti_anahtari(g.temsilci("https://b.example/2"))});
    EXPECT_EQ(grup.size(), 3u);
    for (const Madde& m : hikaye)
        EXPECT_NE(std::find(grup.begin(), grup.end(), baglanti_anahtari(m.baglanti)), grup.end());
    // Only growing, never twice; a lone item adds its own key to both.
    yeni_anahtarlari_ekle(anahtarlar, grup, {maddeler[2], maddeler[0]}, g);
    // maddeler[0] was already known, so only maddeler[2] adds: 1 becomes 2 here, and 3 becomes 4
    // in grup.
    EXPECT_EQ(anahtarlar.size(), 2u);
    EXPECT_EQ(anahtarlar[1], baglanti_anahtari("https://c.example/3"));
    EXPECT_EQ(grup.size(), 4u);
    EXPECT_EQ(grup[3], baglanti_anahtari("https://c.example/3"));
}

}  // namespace
}  // namespace norvika
