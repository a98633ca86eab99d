/*
 * Checks how address text is sorted into foreign, own without an item, or own with an item, and
 * that madde_baglantisi and baglanti_coz undo each other.
 */
#include "bildirim/baglanti.hpp"

#include <gtest/gtest.h>

#include "madde.hpp"

namespace norvika {
namespace {

using Y = BaglantiSonucu::Yabanci;
using B = BaglantiSonucu::Maddesiz;
using M = BaglantiSonucu::Madde;

TEST(BaglantiCoz, AdresTablosu) {
    struct Durum {
        std::string metin;
        BaglantiSonucu beklenen;
    };
    // The item part is the link's bytes in hex, so 6162 gives "ab" (0x61, 0x62). An odd length, a
    // non-hex letter, or bytes that are not UTF-8, such as ff, still count as our address, but
    // without an item.
    const Durum durumlar[] = {
        {"--tepside", Y{}},
        {"", Y{}},
        {"yardim", Y{}},
        {"norvikax:ac", Y{}},
        {"norvika", Y{}},
        {"https://norvika:madde/6162", Y{}},
        {"norvika:ac", B{}},
        {"NORVIKA:ac", B{}},
        {"Norvika:ac", B{}},
        {"norvika:", B{}},
        {"norvika://", B{}},
        {"norvika:madde/", B{}},
        {"norvika:madde", B{}},
        {"norvika:MADDE/6162", B{}},
        {"norvika:madde/616", B{}},
        {"norvika:madde/6g62", B{}},
        {"norvika:madde/ff", B{}},
        {"norvika:madde/-162", B{}},
        {"norvika:madde/ı62", B{}},  // a whole letter outside ASCII in the item part
        {" \t\"\"norvika:madde/6162\"\n ", M{"ab"}},
        {"NORVIKA:madde/6162", M{"ab"}},
        {"norvika:///madde/6162///", M{"ab"}},
        {"norvika:madde/6A62", M{"jb"}},
        {"norvika:madde/+a62", M{"\x0a" "b"}},
        {"norvika:madde/c4b1", M{"ı"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        EXPECT_EQ(baglanti_coz(d.metin), d.beklenen);
    }
}

TEST(BaglantiCoz, KurulanAdresAyniBaglantiyiVerir) {
    // Covers a plain link, one with letters of several bytes, and one made of quotes, which
    // baglanti_coz strips when they surround an address.
    for (std::string b : {"https://www.resmigazete.gov.tr/eskiler/2025/03/20250311-1.htm",
                          "https://örnek.com.tr/vergi-genel-tebliği?sıra=ÇĞİÖŞÜ&x=1#ş", "\"'<>"}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(baglanti_coz(madde_baglantisi(b)), BaglantiSonucu(M{b}));
    }
}

}  // namespace
}  // namespace norvika
