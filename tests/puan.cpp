/*
 * Checks how a news title is scored: the topic words and categories it yields, the reason lines
 * that explain its points, and the total. The tests pass madde_puanla a title, a source id, an
 * optional date and a fixed day, then compare the result whole or look up one reason line with
 * satiri_var. Topic matching is also tested alone through konu_eslestir. Reason texts are compared
 * letter for letter, so rewording a line in the scorer breaks these tests.
 */
#include "puan.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

// Ages are counted from this day, not from the clock: 14 January is yesterday and 16 January lies
// in the future.
const Tarih BUGUN{2025, 1, 15};

std::vector<PuanSatiri> S(std::initializer_list<PuanSatiri> l) { return l; }

TEST(MaddePuanla, OrnekBasliklar) {
    struct Durum {
        const char* baslik;
        const char* kaynak;
        std::optional<Tarih> tarih;
        std::vector<std::string> sozcukler;
        std::vector<Kategori> kategoriler;
        // Order counts, as the vectors are compared whole. The points in a row add up to puan,
        // corrections included: the fifth has 30+28+30+5 = 93, less 33 for the topic limit of 60,
        // then 20+10+6 gives 96.
        std::vector<PuanSatiri> satirlar;
        int puan;
    };
    // The third row falls below zero, 0+0-5-2-6-3 = -16, so a correction line of 16 lifts the
    // total to 0.
    const Durum durumlar[] = {
        {"KDV beyannamesi verme süresi uzatıldı", "resmigazete", BUGUN,
         {"kdv", "beyanname"}, {0, 2},
         S({{"Konu · kdv", 30, false}, {"Konu · beyanname", 22, false}, {"Kaynak · Resmî kaynak", 19, false},
            {"Tazelik · aynı gün", 10, false}}),
         81},
        {"SON DAKİKA! Vergi affı geliyor!!", "rss:google-vergi", std::nullopt,
         {"vergi affı"}, {7, 0},
         S({{"Konu · vergi affı", 30, false}, {"Kaynak · Toplayıcı", 3, false}, {"Tazelik · tarih belirsiz", 5, false},
            {"Sansasyon · son dakika", -6, false}, {"Sansasyon · ünlem", -4, false}}),
         28},
        {"ŞOK İDDİA!", "rss:aa", Tarih{2025, 1, 16},
         {}, {10},
         S({{"Kaynak · Haber ajansı", 0, false}, {"Tazelik · gelecek tarihli", 0, false}, {"Sansasyon · şok", -5, false},
            {"Sansasyon · ünlem", -2, false}, {"Sansasyon · tümü büyük harf", -6, false}, {"Çok kısa başlık", -3, false},
            {"Sınır düzeltmesi", 16, true}}),
         0},
        {"Dikkat: asgari ücret açıklandı", "rss:dunya", Tarih{2025, 1, 14},
         {"asgari ücret"}, {9},
         S({{"Konu · asgari ücret", 25, false}, {"Kaynak · Ekonomi medyası", 7, false}, {"Tazelik · dün", 6, false},
            {"Sansasyon · dikkat", -2, false}, {"Sansasyon · tuzak tabanı", -8, false}}),
         28},
        {"Katma değer vergisi ve gelir vergisi tebliğinde gecikme zammı düzenlemesi", "resmigazete", BUGUN,
         {"katma değer vergisi", "gelir vergisi", "gecikme zammı", "tebliğ"}, {0, 7, 10},
         S({{"Konu · katma değer vergisi", 30, false}, {"Konu · gelir vergisi", 28, false},
            {"Konu · gecikme zammı", 30, false}, {"Belge · tebliğ", 5, false}, {"Konu üst sınırı", -33, true},
            {"Kaynak · Resmî kaynak", 20, false}, {"Tazelik · aynı gün", 10, false},
            {"Birincil mevzuat metni", 6, false}}),
         96},
    };
    for (const auto& d : durumlar) {
        const PuanSonucu p = madde_puanla(d.baslik, d.kaynak, d.tarih, BUGUN);
        EXPECT_EQ(p.anahtar_sozcukler, d.sozcukler) << d.baslik;
        EXPECT_EQ(p.kategoriler, d.kategoriler) << d.baslik;
        EXPECT_EQ(p.satirlar, d.satirlar) << d.baslik;
        EXPECT_EQ(p.puan, d.puan) << d.baslik;
    }
}

bool satiri_var(const PuanSonucu& p, std::string_view metin) {
    for (const auto& s : p.satirlar)
        if (s.metin == metin) return true;
    return false;
}

TEST(MaddePuanla, TazelikVeBirdenCokKonu) {
    struct Durum { std::optional<Tarih> tarih; const char* satir; };
    // Two and three days back are "a few days ago", four is old. 31 December is 15 days back,
    // across a year boundary.
    const Durum durumlar[] = {
        {Tarih{2025, 1, 13}, "Tazelik · birkaç gün önce"},
        {Tarih{2025, 1, 12}, "Tazelik · birkaç gün önce"},
        {Tarih{2025, 1, 11}, "Tazelik · eski"},
        {Tarih{2024, 12, 31}, "Tazelik · eski"},
    };
    for (const auto& d : durumlar) EXPECT_TRUE(satiri_var(madde_puanla("Uzun bir haber başlığı burada", "rss:aa", d.tarih, BUGUN), d.satir));

    EXPECT_TRUE(satiri_var(madde_puanla("SGK, KDV ve gümrük düzenlemesi yayımlandı", "rss:aa", BUGUN, BUGUN), "Birden çok konu başlığı"));
    // The document word's points count in the total but open no primary-legislation bonus on their own.
    const auto belge = madde_puanla("Yeni bir yönetmelik yayımlandı bugün", "resmigazete", BUGUN, BUGUN);
    // The first row of the table above has topics but no document word and gets no bonus either;
    // the fifth has both and gets 6 points.
    EXPECT_FALSE(satiri_var(belge, "Birincil mevzuat metni"));
    EXPECT_TRUE(satiri_var(belge, "Belge · yönetmelik"));
    EXPECT_TRUE(satiri_var(belge, "Kaynak · Resmî kaynak"));
}

TEST(MaddePuanla, BaslikUzunluguVeBuyukHarf) {
    // Builds n characters, not n bytes. "ş" takes two bytes in UTF-8, so 24 characters are 45
    // bytes and would not be too short if bytes were counted.
    auto baslik = [](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += (i % 7 == 6) ? " " : "ş";
        return s;
    };
    struct Durum { std::size_t uzunluk; bool kisa; bool uzun; };
    const Durum durumlar[] = {{24, true, false}, {25, false, false}, {150, false, false}, {151, false, true}};
    for (const auto& d : durumlar) {
        const auto p = madde_puanla(baslik(d.uzunluk), "rss:aa", BUGUN, BUGUN);
        EXPECT_EQ(satiri_var(p, "Çok kısa başlık"), d.kisa) << d.uzunluk;
        EXPECT_EQ(satiri_var(p, "Çok uzun başlık"), d.uzun) << d.uzunluk;
    }
    // Both titles are capitals throughout, so the letter count decides: seven are too few, eight
    // are enough.
    EXPECT_FALSE(satiri_var(madde_puanla("ABCDEFG", "rss:aa", BUGUN, BUGUN), "Sansasyon · tümü büyük harf"));
    EXPECT_TRUE(satiri_var(madde_puanla("ABCDEFGH", "rss:aa", BUGUN, BUGUN), "Sansasyon · tümü büyük harf"));
    // 6 of 10 letters is 60 %: enough.
    EXPECT_TRUE(satiri_var(madde_puanla("ABCDEFghij", "rss:aa", BUGUN, BUGUN), "Sansasyon · tümü büyük harf"));
    EXPECT_FALSE(satiri_var(madde_puanla("ABCDEfghij", "rss:aa", BUGUN, BUGUN), "Sansasyon · tümü büyük harf"));
}

TEST(MaddePuanla, CezaUstSiniriVeBosBaslik) {
    const auto p = madde_puanla("SON DAKİKA FLAŞ ŞOK İŞTE BAKIN DİKKAT!!!", "rss:aa", BUGUN, BUGUN);
    // 6+5+5+3+3+2 words, 4 for the marks, 6 for the capitals: 34, capped at 25.
    ASSERT_TRUE(satiri_var(p, "Ceza üst sınırı"));
    for (const auto& s : p.satirlar)
        if (s.metin == "Ceza üst sınırı") {
            // The correction gives back what exceeds the cap, 34 - 25 = 9, hence a positive number
            // among penalties.
            EXPECT_EQ(s.puan, 9);
            EXPECT_TRUE(s.duzeltme);
        }

    const auto bos = madde_puanla("", "rss:aa", std::nullopt, BUGUN);
    // Without a matched topic the category list is not empty but holds 10.
    EXPECT_EQ(bos.kategoriler, std::vector<Kategori>{10});
    EXPECT_EQ(bos.satirlar, S({{"Kaynak · Haber ajansı", 0, false}, {"Tazelik · tarih belirsiz", 5, false},
                               {"Çok kısa başlık", -3, false}}));
    EXPECT_EQ(bos.puan, 2);
}

TEST(KonuEslestir, BaskinlikIlkGeciseGore) {
    // "vergi" at the start and "gelir vergisi" later do not overlap: both kept.
    const auto m = konu_eslestir("Vergi düzenlemesi: gelir vergisi oranı");
    // The result does not follow the order in the title. "gelir vergisi" is worth 28 in the table
    // above, which leaves 8 of the 36 for "vergi".
    EXPECT_EQ(m.anahtar_sozcukler, (std::vector<std::string>{"gelir vergisi", "vergi"}));
    EXPECT_EQ(m.ham_puan, 36u);
    // The capital İ must be lowered to a dotted i for this match, and the keyword may be the start
    // of a longer word.
    const auto tahsil = konu_eslestir("TAHSİLAT dönemi");
    EXPECT_EQ(tahsil.anahtar_sozcukler, (std::vector<std::string>{"tahsil"}));
}

}  // namespace
}  // namespace norvika
