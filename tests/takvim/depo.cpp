#include "takvim/kayitlar.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

std::vector<std::string> adlar(const TakvimDeposu& d) {
    std::vector<std::string> a;
    for (const auto& y : d.yukumlulukler) a.push_back(y.ad);
    return a;
}

TEST(TakvimDeposuDuzenleme, EkleSilAcKapaTamAdla) {
    TakvimDeposu d;
    d.yukumlulukler = {Yukumluluk::yeni("KDV", "vergi", Kural::AylikGun{28}, ""),
                       Yukumluluk::yeni("Damga", "vergi", Kural::AylikGun{26}, ""),
                       Yukumluluk::yeni("KDV ", "vergi", Kural::AylikGun{1}, "")};

    // Replaced in place, not moved to the end.
    EXPECT_TRUE(d.ekle(Yukumluluk::yeni("KDV", "vergi", Kural::AylikGun{27}, "yeni")));
    EXPECT_EQ(adlar(d), (std::vector<std::string>{"KDV", "Damga", "KDV "}));
    EXPECT_EQ(d.yukumlulukler[0].kural, Kural(Kural::AylikGun{27}));
    EXPECT_EQ(d.yukumlulukler[2].kural, Kural(Kural::AylikGun{1}));

    EXPECT_FALSE(d.ekle(Yukumluluk::yeni("  ", "vergi", Kural::AylikGun{5}, "")));
    EXPECT_FALSE(d.ekle(Yukumluluk::yeni("Çeyrek", "vergi", Kural::UcAylik{}, "")));
    EXPECT_TRUE(d.ekle(Yukumluluk::yeni("Yeni", "vergi", Kural::AylikGun{5}, "")));
    EXPECT_EQ(d.yukumlulukler.size(), 4u);

    EXPECT_EQ(d.bul(" KDV"), nullptr);
    ASSERT_NE(d.bul("KDV "), nullptr);
    EXPECT_EQ(d.bul("KDV ")->kural, Kural(Kural::AylikGun{1}));

    d.ac_kapa("Damga");
    EXPECT_FALSE(d.bul("Damga")->aktif);
    d.ac_kapa("Damga");
    EXPECT_TRUE(d.bul("Damga")->aktif);
    d.ac_kapa("yok");

    d.yukumlulukler.push_back(Yukumluluk::yeni("Damga", "sgk", Kural::AylikGun{3}, ""));
    EXPECT_TRUE(d.sil("Damga"));
    EXPECT_EQ(adlar(d), (std::vector<std::string>{"KDV", "KDV ", "Yeni"}));
    EXPECT_FALSE(d.sil("Damga"));
}

}  // namespace
}  // namespace norvika
