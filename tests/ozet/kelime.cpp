/*
 * Checks the steps that turn Turkish text into terms: cutting it into words, lower-casing them,
 * stripping suffixes and dropping stop words. Tables pair an input with the exact result expected,
 * order included, and a failing row prints its input.
 */
#include "ozet/kelime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvika {
namespace {

using Liste = std::vector<std::string>;

// Three characters is the least a stem may keep, counted in characters and not bytes, so "nın" and
// "ağı" come back whole.
TEST(KokBul, Durumlar) {
    struct Durum {
        const char* kelime;
        const char* kok;
    };
    const Durum durumlar[] = {
        {"vergilerinden", "verg"},  // "lerinden", then "i"
        {"vergi", "verg"},
        {"vergiler", "verg"},
        {"yılında", "yıl"},  // "da", then "ın": two-byte suffixes counted in characters
        {"yapılmıştır", "yapıl"},
        {"istanbul", "istanbul"},
        {"ücret", "ücret"},
        {"sgk", "sgk"},
        {"nın", "nın"},
        {"müşterilerimizden", "müşter"},
        {"ödemesi", "ödem"},
        {"düğüm", "düğüm"},
        {"ağı", "ağı"},       // 4 bytes: "ı" leaves 2 characters
        {"çağı", "çağ"},      // 6 bytes, 4 characters: 3 remain
        {"şüü", "şüü"},       // 6 bytes but only 3 characters
        {"", ""},
    };
    for (const auto& d : durumlar) EXPECT_EQ(kok_bul(d.kelime), d.kok) << "kelime: " << d.kelime;
}

// Repeats survive: "vergi vergi" gives "verg" twice, so terms can still be counted. An apostrophe
// splits a word, which leaves the suffix "nın" as a term.
TEST(KelimelereAyir, Durumlar) {
    struct Durum {
        const char* metin;
        Liste terimler;
    };
    const Durum durumlar[] = {
        {"Beyannamelerin verilmesi ve ödenmesi", {"beyannam", "verilm", "ödenm"}},
        {"2024 yılında 5 kez", {"2024", "yıl", "5", "kez"}},
        {"a ve bu", {}},
        {"SGK'nın İSTANBUL IRMAK", {"sgk", "nın", "istanbul", "ırmak"}},
        {"sonraki vergi vergi", {"sonrak", "verg", "verg"}},
        // A stop word only after stemming ("birde" gives "bir").
        {"birde", {}},
        {"٣ ½", {"٣", "½"}},
        {"— ... ---", {}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(kelimelere_ayir(d.metin), d.terimler) << "metin: " << d.metin;
}

// A lone letter is dropped while a lone digit is kept.
TEST(KelimeEkle, KisaVeDurakKelimeleri) {
    Liste l;
    kelime_ekle(l, "x");
    kelime_ekle(l, "için");
    kelime_ekle(l, "7");
    kelime_ekle(l, "ilede");  // its stem "ile" is a stop word
    EXPECT_EQ(l, Liste{"7"});
}

TEST(Kelimeler, HarflerKelimelerKucukKelimeler) {
    const char* t = "%18,5 KDV — e-Fatura";
    EXPECT_EQ(kelimeler(t), (Liste{"18", "5", "KDV", "e", "Fatura"}));
    EXPECT_EQ(kucuk_kelimeler(t), (Liste{"18", "5", "kdv", "e", "fatura"}));
    EXPECT_EQ(harfler(t), U"KDVeFatura");
    EXPECT_EQ(kucuk_kelimeler("IŞIK İŞİ"), (Liste{"ışık", "işi"}));
    EXPECT_TRUE(kelimeler(" ,;- ").empty());
}

}  // namespace
}  // namespace norvika
