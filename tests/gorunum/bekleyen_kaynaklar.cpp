/*
 * Feeds hand-made instants to a holder that keeps only the latest source list and gives it out
 * once, with a running number, when 500 ms have passed since the last set.
 */
#include "gorunum/bekleyen_kaynaklar.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

using namespace std::chrono_literals;

const MonotonAn T0 = MonotonAn(std::chrono::hours(100));

TEST(BekleyenKaynaklar, ArkaArkayaDegisikliktenYalnizSonuncuGider) {
    const std::vector<Kaynak> ilk = konulardan_kaynaklar({"ekonomi"});
    const std::vector<Kaynak> son = konulardan_kaynaklar({"genel"});
    BekleyenKaynaklar b;
    EXPECT_EQ(b.kalan_sure(T0), std::nullopt);
    b.ayarla(ilk, T0);
    b.ayarla(son, T0 + 300ms);
    // The second set restarts the 500 ms wait at 300 ms, so it ends at 800 ms: 200 ms are left at
    // 600 ms, and 799 ms is too early.
    EXPECT_EQ(b.kalan_sure(T0 + 600ms), 200ms);
    EXPECT_EQ(b.hazirsa_al(T0 + 799ms), std::nullopt);
    const auto alinan = b.hazirsa_al(T0 + 800ms);
    ASSERT_TRUE(alinan);
    EXPECT_EQ(alinan->first, 1u);
    EXPECT_EQ(alinan->second, son);
    EXPECT_EQ(b.hazirsa_al(T0 + 2s), std::nullopt);
    EXPECT_EQ(b.kalan_sure(T0 + 2s), std::nullopt);

    b.ayarla(ilk, T0 + 3s);
    EXPECT_EQ(b.kalan_sure(T0 + 4s), 0ms);
    EXPECT_EQ(b.hazirsa_al(T0 + 4s)->first, 2u);
}

TEST(BekleyenKaynaklar, GeriGidenSaatBeklemeyiUzatmaz) {
    BekleyenKaynaklar b;
    b.ayarla({}, T0);
    EXPECT_EQ(b.kalan_sure(T0 - 1s), 500ms);
    EXPECT_EQ(b.hazirsa_al(T0 - 1s), std::nullopt);
    EXPECT_TRUE(b.ayarlandi);
}

}  // namespace
}  // namespace norvika
