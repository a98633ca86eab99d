/*
 * Checks how typed month lists become sorted, unique month numbers, and which defaults a new
 * obligation gets.
 */
#include "takvim/kayitlar.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

TEST(DonemAylariniCoz, AyirVeSinirla) {
    using V = std::vector<std::uint8_t>;
    const std::pair<const char*, V> durumlar[] = {
        {"4, 8, 11", {4, 8, 11}},
        {"11;4 4", {4, 11}},
        {"0, 13, x", {1, 12}},
        {"", {}},
        {"   \t ", {}},
        {"+3,-2,256,255, 07", {3, 7, 12}},
        {"1,,2;;3", {1, 2, 3}},
        {"\u00A05\u00A0,6", {5, 6}},
        {"5\u00A06", {}},
    };
    for (const auto& [metin, beklenen] : durumlar) EXPECT_EQ(donem_aylarini_coz(metin), beklenen) << metin;
}

TEST(Yukumluluk, YeniEtkinVeOrnekDegil) {
    const auto y = Yukumluluk::yeni("KDV", "vergi", Kural::Yillik{3, 31}, "not");
    EXPECT_EQ(y, (Yukumluluk{"KDV", "vergi", Kural::Yillik{3, 31}, "not", true, false}));
    EXPECT_EQ(Yukumluluk{}.kural, Kural(Kural::AylikGun{1}));
    EXPECT_EQ(Yukumluluk{}.kategori, "vergi");
}

}  // namespace
}  // namespace norvika
