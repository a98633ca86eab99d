#include "ozet/skor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace norvika {
namespace {

using Liste = std::vector<std::string>;

// A sentence of exactly n characters without any signal word.
std::string uzunlukta(std::size_t n) {
    std::string s;
    while (s.size() < n) s += "kalem defter ";
    s.resize(n);
    s.back() = 'x';
    return s;
}

double tek_skor(const std::string& aday) {
    const auto r = cumle_skorla({aday});
    EXPECT_EQ(r.skorlar.size(), 1u);
    return r.skorlar.at(0).second;
}

TEST(AnahtarBonusu, Sinyaller) {
    struct Durum {
        const char* cumle;
        double bonus;
    };
    const Durum durumlar[] = {
        // "madde", "maddesi", "tarih", "tarihinde", "yürürlüğe" and two signals: capped.
        {"5510 sayılı Kanunun 4. maddesi 01.01.2025 tarihinde yürürlüğe girer", 1.0},
        {"oran %20", 0.375},                  // "oran" and the amount signal
        {"vergi 1.500 TL", 0.375},            // "tl" and " tl"
        {"vergi 1.500.000 TL", 0.625},        // two full stops in 9 bytes count as a date
        {"ödeme 500tl", 0.375},               // ends with "tl"
        {"Kalem defter", 0.0},
        {"oranında", 0.375},                  // "oran", "oranı", "oranında"
        {"Madde 3 yürürlükten kaldırılmıştır", 0.625},  // five words; "madde" first: no reference signal
        {"12345 maddesi", 0.25},              // the number has five characters
        {"7, maddesinde", 0.625},            // three words; the comma after 7 is removed
        {"15.03.24 günü", 0.25},              // 8 bytes
        {"1.5.24 günü", 0.0},                 // 6 bytes
    };
    for (const auto& d : durumlar) EXPECT_DOUBLE_EQ(anahtar_bonusu(d.cumle), d.bonus) << d.cumle;
}

TEST(KosinusBenzerligi, Durumlar) {
    const TerimFrekansi a{{"kdv", 0.5}, {"verg", 0.5}};
    const TerimFrekansi b{{"kdv", 1.0}};
    EXPECT_NEAR(kosinus_benzerligi(a, b), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(kosinus_benzerligi(b, a), std::sqrt(0.5), 1e-15);
    EXPECT_DOUBLE_EQ(kosinus_benzerligi(a, a), 1.0);
    EXPECT_EQ(kosinus_benzerligi(a, {}), 0.0);
    EXPECT_EQ(kosinus_benzerligi(a, TerimFrekansi{{"prim", 1.0}}), 0.0);
}

TEST(TerimFrekansi, GoreliSiklik) {
    const auto tf = terim_frekansi("vergi vergiler prim ve");
    ASSERT_EQ(tf.size(), 2u);
    EXPECT_DOUBLE_EQ(tf.at("verg"), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(tf.at("prim"), 1.0 / 3.0);
    EXPECT_TRUE(terim_frekansi("ve bu da").empty());
    EXPECT_EQ(terim_frekanslari({"prim", "ve"}).size(), 2u);
}

TEST(CumleSkorla, TekAday) {
    // Only to the last bit: 0.55·t/t and the normalised rank are not exact.
    const std::string a = uzunlukta(100);
    EXPECT_NEAR(tek_skor(a), 0.85 * 1.3 * 1.0, 1e-12);
    const std::string b = "Resmi Gazete kalem defter kitap silgi tahta kalem defter kitap silgi tahta";
    EXPECT_NEAR(tek_skor(b), (0.85 + 0.15 * anahtar_bonusu(b)) * 1.3 * 1.0, 1e-12);
    // A date written in numeric characters that are also letters still counts.
    const std::string c = "Resmi Gazete kalem defter kitap silgi tahta kalem defter kitap ⅣⅣ.ⅣⅣ.ⅣⅣ tahta";
    ASSERT_GT(anahtar_bonusu(c), 0.0);
    EXPECT_NEAR(tek_skor(c), (0.85 + 0.15 * anahtar_bonusu(c)) * 1.3 * 1.0, 1e-12);
}

TEST(CumleSkorla, UzunlukVeBuyukHarfCarpani) {
    const double taban = 0.85 * 1.3;
    EXPECT_NEAR(tek_skor(uzunlukta(59)), taban * 0.75, 1e-12);
    EXPECT_NEAR(tek_skor(uzunlukta(60)), taban * 1.0, 1e-12);
    EXPECT_NEAR(tek_skor(uzunlukta(420)), taban * 1.0, 1e-12);
    EXPECT_NEAR(tek_skor(uzunlukta(421)), taban * 0.88, 1e-12);
    EXPECT_NEAR(tek_skor("KALEM DEFTER KİTAP SİLGİ TAHTA ÇANTA ÖĞRENCİ ŞUBE ÜNİTE KALEM DEFTER KİTAP"), taban * 0.6, 1e-12);
    // 7 of 10 letters upper case is enough; 6 of 10 is not.
    EXPECT_NEAR(tek_skor("ABCDEFGhij"), taban * 0.6, 1e-12);
    EXPECT_NEAR(tek_skor("ABCDEFghij"), taban * 0.75, 1e-12);
}

TEST(CumleSkorla, AyrikIkiAday) {
    // Disjoint terms: equal TF-IDF, a rank that stays 1/2 for both, so only P and F differ.
    const auto r = cumle_skorla({uzunlukta(60), "Prim borcu bölünerek ödenebilecek ve başvurular sürüyor"});
    ASSERT_EQ(r.skorlar.size(), 2u);
    EXPECT_EQ(r.skorlar[0].first, 0u);
    EXPECT_EQ(r.skorlar[1].first, 1u);
    EXPECT_NEAR(r.skorlar[0].second, 0.85 * 1.3 * 1.0, 1e-12);
    EXPECT_NEAR(r.skorlar[1].second, 0.85 * 1.15 * 0.75, 1e-12);
    EXPECT_EQ(r.benzerlik, (std::vector<std::vector<double>>{{1.0, 0.0}, {0.0, 1.0}}));
}

TEST(CumleSkorla, DurakKelimeliAday) {
    const auto r = cumle_skorla({"ve bu da ile için", uzunlukta(80), uzunlukta(80)});
    ASSERT_EQ(r.benzerlik.size(), 3u);
    EXPECT_EQ(r.benzerlik[0], (std::vector<double>{1.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(r.benzerlik[1][2], 1.0);
    EXPECT_DOUBLE_EQ(r.benzerlik[2][1], 1.0);
    // No TF-IDF part for the first: its rank and its position only.
    EXPECT_LT(r.skorlar[0].second, r.skorlar[2].second);
    EXPECT_TRUE(cumle_skorla({}).skorlar.empty());
}

TEST(MmrSec, AyniIkiAdayIkisiDeSecilir) {
    const auto r = cumle_skorla({uzunlukta(80), uzunlukta(80)});
    EXPECT_DOUBLE_EQ(r.benzerlik[0][1], 1.0);
    EXPECT_EQ(mmr_sec(r, 2), (std::vector<std::size_t>{0, 1}));
}

TEST(MmrSec, EsitlikPayiVeSira) {
    CumleSkorlari s;
    s.benzerlik.assign(4, std::vector<double>(4, 0.0));
    for (std::size_t i = 0; i < 4; ++i) s.benzerlik[i][i] = 1.0;
    // Equal first values: the lower index.
    s.skorlar = {{0, 0.5}, {1, 0.9}, {2, 0.9}, {3, 0.1}};
    EXPECT_EQ(mmr_sec(s, 1), (std::vector<std::size_t>{1}));
    // Within 1e-12 is a tie in later steps too.
    s.skorlar = {{0, 1.0}, {1, 0.5}, {2, 0.5 + 0.5e-12}, {3, 0.1}};
    EXPECT_EQ(mmr_sec(s, 2), (std::vector<std::size_t>{0, 1}));
    s.skorlar = {{0, 1.0}, {1, 0.5}, {2, 0.5 + 4e-12}, {3, 0.1}};
    EXPECT_EQ(mmr_sec(s, 2), (std::vector<std::size_t>{0, 2}));
    // Redundancy: a near copy of the first choice loses to a weaker sentence.
    s.skorlar = {{0, 1.0}, {1, 0.9}, {2, 0.5}, {3, 0.1}};
    s.benzerlik[0][1] = s.benzerlik[1][0] = 0.8;
    EXPECT_EQ(mmr_sec(s, 2), (std::vector<std::size_t>{0, 2}));
    // More wanted than there are: all, ascending.
    EXPECT_EQ(mmr_sec(s, 9), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(mmr_sec(CumleSkorlari{}, 3).empty());
}

TEST(AdayCumleler, SuzgeclerVeTemizler) {
    OzetAyar ayar;
    ayar.min_cumle_uzunluk = 20;
    const std::string baslik = "Asgari Ücret Yeni Açıklandı";
    const Liste cumleler{
        "Kısa cümle.",                                                  // too short
        "Vergi, SGK, KDV, ÖTV, harç, prim.",                           // a list
        "Bu yıl vergiDairesi ile primBorcu birlikte ödenecek.",        // two glued words
        "Bu yıl vergiDairesi yeni bir uygulama başlatıyor.",           // one glued word: a candidate, not clean
        "ANKARA SGK AÇIKLADI: yeni dönem başlıyor.",                   // capitals in a row
        "Asgari ücret yeni açıklandı, bugün.",                         // the title again
        "aBcDeFgHij kLmNo pRsTu vYz.",                                  // case changes
        "Yeni düzenleme ile işverenlerin prim yükü azalacak.",
    };
    const Liste adaylar = aday_cumleler(cumleler, ayar, baslik);
    EXPECT_EQ(adaylar, (Liste{cumleler[3], cumleler[7]}));
    EXPECT_EQ(temiz_adaylar(adaylar), Liste{cumleler[7]});
}

}  // namespace
}  // namespace norvika
