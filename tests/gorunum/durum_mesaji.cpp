#include "gorunum/durum_mesaji.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

using namespace std::chrono_literals;

const MonotonAn T0 = MonotonAn(std::chrono::hours(100));

TEST(DurumMesaji, YenisiEskisininYerineGecerSuresiyle) {
    DurumMesaji m;
    EXPECT_EQ(m.gecerli_metin(T0), std::nullopt);
    EXPECT_EQ(m.kalan_sure(T0), std::nullopt);

    durum_mesaji_ver(m, "birinci", T0, 10s);
    durum_mesaji_ver(m, "ikinci", T0 + 2s, 6s);
    EXPECT_EQ(m.gecerli_metin(T0 + 7999ms), "ikinci");
    EXPECT_EQ(m.kalan_sure(T0 + 7500ms), 500ms);
    // Gone 8 s after the first was set, although that one asked for 10.
    EXPECT_EQ(m.gecerli_metin(T0 + 8s), std::nullopt);
    EXPECT_EQ(m, DurumMesaji{});
}

TEST(DurumMesaji, KalanSureHicEksiyeDusmez) {
    DurumMesaji m;
    durum_mesaji_ver(m, "x", T0, 3s);
    EXPECT_EQ(m.kalan_sure(T0 + 10s), 0ms);
    // Rounded up: a repaint at that time finds the text expired.
    EXPECT_EQ(m.kalan_sure(T0 + 2999999us), 1ms);
}

}  // namespace
}  // namespace norvika
