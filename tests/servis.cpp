#include "servis.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

TEST(Koken, BirBaytDegerVeMetin) {
    struct Durum { Koken k; std::uint8_t deger; std::string_view metin; };
    const Durum durumlar[] = {
        {Koken::Onbellek, 0, "önbellek"},
        {Koken::Ag, 1, "ağ"},
        {Koken::Bellek, 2, "bellek"},
        {Koken::YedekAdres, 3, "yedek adres"},
        {Koken::SonIyiKopya, 4, "son iyi kopya"},
    };
    static_assert(sizeof(Koken) == 1);
    for (const auto& d : durumlar) {
        EXPECT_EQ(static_cast<std::uint8_t>(d.k), d.deger);
        EXPECT_EQ(koken_metni(d.k), d.metin);
    }
}

}  // namespace
}  // namespace norvika
