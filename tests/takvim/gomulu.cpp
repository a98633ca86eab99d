/*
 * Pins down the built-in holidays and obligations that other calendar tests count on, such as the
 * totals of 62 days and 11 rows. It also checks how tatil_listesi merges the user's days with the
 * built-in ones, and from which year gomulu_tatil_notu asks the user to add religious days. A
 * change to the built-in data has to be matched here and in the tests that use those totals.
 */
#include "takvim/gomulu.hpp"
#include "takvim/yazdir.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace norvika {
namespace {

bool iceriyor(const std::vector<Tarih>& t, Tarih g) { return std::find(t.begin(), t.end(), g) != t.end(); }

TEST(GomuluTatiller, AltmisIkiGunSiraliVeDiyanetSubatlari) {
    const auto t = gomulu_tatil_gunleri();
    ASSERT_EQ(t.size(), 62u);
    EXPECT_EQ(t.front(), (Tarih{2026, 1, 1}));
    EXPECT_EQ(t.back(), (Tarih{2030, 10, 29}));
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    // Equal days are neighbours in a sorted list, so this check proves there are no duplicates
    // only together with the one above.
    EXPECT_EQ(std::adjacent_find(t.begin(), t.end()), t.end());
    // Ramazan Bayramı of 2028 and 2029 by the Diyanet calendar.
    for (std::uint8_t g : {26, 27, 28}) EXPECT_TRUE(iceriyor(t, {2028, 2, g})) << int(g);
    for (std::uint8_t g : {14, 15, 16}) EXPECT_TRUE(iceriyor(t, {2029, 2, g})) << int(g);
    EXPECT_FALSE(iceriyor(t, {2028, 2, 29}));
    EXPECT_FALSE(iceriyor(t, {2029, 2, 17}));
    EXPECT_TRUE(iceriyor(t, {2027, 5, 19}));
    EXPECT_TRUE(iceriyor(t, {2030, 5, 19}));
    EXPECT_FALSE(iceriyor(t, {2030, 3, 20}));
}

TEST(GomuluTatiller, KullaniciListesiyleBirlesim) {
    EXPECT_TRUE(tatil_listesi({}, false).empty());
    EXPECT_EQ(tatil_listesi({}, true), gomulu_tatil_gunleri());
    const std::vector<Tarih> kullanici = {{2026, 5, 2}, {2026, 5, 1}};
    const auto t = tatil_listesi(kullanici, true);
    // 62 built-in days plus 2 from the user, less 1 May, which is already built in.
    EXPECT_EQ(t.size(), 63u);
    EXPECT_EQ(std::count(t.begin(), t.end(), Tarih{2026, 5, 1}), 1);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_EQ(tatil_listesi(kullanici, false), (std::vector<Tarih>{{2026, 5, 1}, {2026, 5, 2}}));
}

TEST(GomuluTatiller, NotDiniGunlerBittigindeCikar) {
    EXPECT_EQ(gomulu_tatil_notu({2029, 12, 31}), std::nullopt);
    EXPECT_EQ(gomulu_tatil_notu({2026, 6, 1}), std::nullopt);
    EXPECT_EQ(gomulu_tatil_notu({2030, 1, 1}),
              "Dinî bayram günleri 2029 yılına kadar gömülü; 2030 için takvim.json içindeki tatil_gunleri listesine ekleyin");
    // The year to fill in follows the date asked about, while the last covered year stays 2029.
    EXPECT_EQ(gomulu_tatil_notu({2031, 7, 1}),
              "Dinî bayram günleri 2029 yılına kadar gömülü; 2031 için takvim.json içindeki tatil_gunleri listesine ekleyin");
}

TEST(GomuluYukumlulukler, OnBirGecerliYukumluluk) {
    const auto y = gomulu_yukumlulukler();
    ASSERT_EQ(y.size(), 11u);
    for (const auto& o : y) {
        EXPECT_TRUE(o.gecerli_mi()) << o.ad;
        EXPECT_TRUE(o.aktif);
        EXPECT_FALSE(o.ornek);
    }
    EXPECT_EQ(y[0].ad, "Aylık KDV beyannamesi");
    EXPECT_EQ(y[1].kural, Kural(Kural::UcAylik{{4, 7, 10, 1}, 28}));
    EXPECT_EQ(y[5].kategori, "sgk");
    // The stored day is 31 although April has 30; kural_gunleri pulls it back when the rule is
    // expanded.
    EXPECT_EQ(y[8].kural, Kural(Kural::Yillik{4, 31}));
    EXPECT_EQ(y[10].ad, "Diğer mükellef e-Defter beratı");
    EXPECT_EQ(y[10].kategori, "e-defter");
}

}  // namespace
}  // namespace norvika
