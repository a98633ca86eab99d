/*
 * Checks the item filter, which decides from source, score, section, categories, marks and search
 * text whether an item is shown. Most tests change one setting of a default `Suzgec` and ask
 * `gecer_mi` about a single item; the others pass whole lists through `suzgecten_gecir`.
 */
#include "suzgec.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"

namespace norvika {
namespace {

// The defaults pass an unchanged filter as long as the score does, so a test names only what it is
// about. `puan` must lie within 0 to 255, as it is narrowed to a byte.
Madde M(std::string kaynak, int puan, std::string baslik = "Başlık", std::uint8_t bolum = 4,
        std::vector<Kategori> kategoriler = {10}, std::string baglanti = "https://ornek/a") {
    Madde m;
    m.kaynak = std::move(kaynak);
    m.puan = static_cast<std::uint8_t>(puan);
    m.baslik = std::move(baslik);
    m.bolum = bolum;
    m.kategoriler = std::move(kategoriler);
    m.baglanti = std::move(baglanti);
    return m;
}

// `y` holds the link keys of starred items and `o` those of read ones. A null set counts as
// nothing starred or nothing read.
bool gecer(const Suzgec& s, const Madde& m, const std::set<std::string>* y = nullptr, const std::set<std::string>* o = nullptr) {
    return s.gecer_mi(m, arama_hazirla(s.arama), y, o);
}

// The service keeps the Gazette's announcements; the switch shows or hides
// them. On the real page they are linked through the site's frame page.
TEST(Suzgec, IlanAnahtariGazeteSayfasinda) {
    const std::string sayfa =
        test::dosya_oku(std::filesystem::path(NORVIKA_TEST_VERI) / "resmi_gazete" / "cerceveli-ilanlar.htm");
    // The page is read with announcements on and no minimum score, so that what is missing later
    // was dropped by the filter and not by the parser.
    const auto rg = rg_sayfasini_isle(sayfa, std::nullopt,
                                      RgAyar{.taban_url = std::nullopt, .ilan_goster = true, .en_az_puan = 0},
                                      Tarih{2026, 9, 16});
    ASSERT_TRUE(rg);
    const auto basliklar = [&](const Suzgec& s) {
        std::set<std::string> r;
        for (const Madde& m : suzgecten_gecir(s, rg->maddeler, nullptr, nullptr)) r.insert(m.baslik);
        return r;
    };
    Suzgec s;
    const std::string doviz = "T.C. Merkez Bankasınca Belirlenen Döviz Kurları ile Efektif Alış ve Satış Kurları";
    const std::set<std::string> kapali = basliklar(s);
    // One item remains with the switch off and five with it on, so four of the titles are
    // announcements.
    EXPECT_EQ(kapali.size(), 1u);
    EXPECT_FALSE(kapali.contains(doviz));
    s.ilan_goster = true;
    const std::set<std::string> acik = basliklar(s);
    EXPECT_EQ(acik.size(), 5u);
    EXPECT_TRUE(acik.contains(doviz));
}

TEST(Suzgec, EsiklerVeHaberModlari) {
    // By default a feed item needs 12 points, while Gazette and SGK items pass with 0. An
    // announcement stays hidden even at 90 points until the switch is on.
    Suzgec v;
    EXPECT_FALSE(gecer(v, M("rss:aa", 11)));
    EXPECT_TRUE(gecer(v, M("rss:aa", 12)));
    EXPECT_TRUE(gecer(v, M("resmigazete", 0)));
    EXPECT_TRUE(gecer(v, M("sgk", 0)));
    EXPECT_FALSE(gecer(v, M("resmigazete", 90, "İlan", 3)));
    v.ilan_goster = true;
    EXPECT_TRUE(gecer(v, M("resmigazete", 90, "İlan", 3)));

    struct Durum { HaberModu mod; int en_az; int esik; const char* kaynak; int puan; bool gecer; };
    // In `Ilgili` mode a feed must reach the higher of the two limits: with 30 and 50, a score of
    // 49 fails and 50 passes. The Gazette answers only to the first, so 30 is enough. `Tumu`
    // ignores the feed limit, and `Gizli` hides sources that start with "rss:", which "rs" does
    // not.
    const Durum durumlar[] = {
        {HaberModu::Ilgili, 30, 12, "rss:aa", 29, false},
        {HaberModu::Ilgili, 30, 12, "rss:aa", 30, true},
        {HaberModu::Ilgili, 30, 50, "rss:aa", 49, false},
        {HaberModu::Ilgili, 30, 50, "rss:aa", 50, true},
        {HaberModu::Ilgili, 30, 50, "resmigazete", 30, true},
        {HaberModu::Ilgili, 30, 50, "resmigazete", 29, false},
        {HaberModu::Tumu, 0, 12, "rss:aa", 0, true},
        {HaberModu::Gizli, 0, 12, "rss:aa", 100, false},
        {HaberModu::Gizli, 0, 12, "sgk", 0, true},
        {HaberModu::Gizli, 0, 12, "rss:", 100, false},
        {HaberModu::Gizli, 0, 12, "rs", 0, true},
    };
    for (const auto& d : durumlar) {
        Suzgec s;
        s.haberler = d.mod;
        s.en_az_puan = static_cast<std::uint8_t>(d.en_az);
        s.haber_esigi = static_cast<std::uint8_t>(d.esik);
        EXPECT_EQ(gecer(s, M(d.kaynak, d.puan)), d.gecer) << d.kaynak << " " << d.puan;
    }
}

TEST(Suzgec, KaynakKategoriVeIsaretler) {
    Suzgec s;
    s.kaynak = "sgk";
    EXPECT_TRUE(gecer(s, M("sgk", 0)));
    EXPECT_FALSE(gecer(s, M("resmigazete", 0)));
    s = {};
    // Category 0 is a real choice and must not be taken for "no category chosen". It may stand
    // anywhere in the item's list.
    s.kategori = 0;
    EXPECT_TRUE(gecer(s, M("sgk", 0, "x", 4, {2, 0})));
    EXPECT_FALSE(gecer(s, M("sgk", 0, "x", 4, {2})));
    EXPECT_FALSE(gecer(s, M("sgk", 0, "x", 4, {})));

    const std::set<std::string> isaretli{"ornek/a"};
    const Madde m = M("sgk", 0, "x", 4, {10}, "https://ornek/a/?utm=1");
    s = {};
    s.sadece_yildizli = true;
    EXPECT_FALSE(gecer(s, m));
    EXPECT_TRUE(gecer(s, m, &isaretli));
    EXPECT_FALSE(gecer(s, M("sgk", 0, "x", 4, {10}, "https://ornek/b"), &isaretli));
    s = {};
    s.sadece_okunmamis = true;
    EXPECT_TRUE(gecer(s, m));
    EXPECT_FALSE(gecer(s, m, nullptr, &isaretli));
    EXPECT_TRUE(gecer(s, M("sgk", 0, "x", 4, {10}, "https://ornek/b"), nullptr, &isaretli));
}

TEST(Suzgec, AramaIkiTaraftaKatlanir) {
    struct Durum { const char* arama; const char* baslik; bool gecer; };
    // Case, Turkish letters and spacing are evened out in both the search and the title, so
    // "ucret" finds "ÜCRET" and "ücret" finds "ucret". A search of blanks matches everything,
    // no-break spaces count as spaces, and a word also matches inside a longer one.
    const Durum durumlar[] = {
        {"  Asgari   ÜCRET ", "Asgari ücret desteği açıklandı", true},
        {"ucret", "ASGARİ ÜCRET", true},
        {"ucret", "asgari ücret", true},
        {"ücret", "asgari ucret", true},
        {"   ", "ne olursa", true},
        {"vergi", "Vergisiz dönem", true},
        {"asgari ücret", "Asgari\u00A0\u00A0ücret", true},
        {"ıslak", "ISLAK imza", true},
        {"kdv", "ÖTV oranı", false},
    };
    for (const auto& d : durumlar) {
        Suzgec s;
        s.arama = d.arama;
        EXPECT_EQ(gecer(s, M("sgk", 0, d.baslik)), d.gecer) << d.arama << " / " << d.baslik;
    }
}

TEST(Suzgec, ListeSirasiKorunur) {
    const std::vector<Madde> maddeler{M("rss:aa", 50, "a"), M("rss:aa", 5, "b"), M("sgk", 0, "c")};
    const auto r = suzgecten_gecir(Suzgec{}, maddeler, nullptr, nullptr);
    ASSERT_EQ(r.size(), 2u);
    // Addresses are compared because the result refers to the caller's items instead of copying
    // them; the list must outlive it. "b" is dropped for its 5 points, while "c" passes with 0 as
    // an SGK item.
    EXPECT_EQ(&r[0].get(), &maddeler[0]);
    EXPECT_EQ(&r[1].get(), &maddeler[2]);
    EXPECT_TRUE(suzgecten_gecir(Suzgec{}, {}, nullptr, nullptr).empty());
}

}  // namespace
}  // namespace norvika
