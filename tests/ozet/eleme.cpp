#include "ozet/eleme.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

struct Durum {
    const char* metin;
    bool beklenen;
};

TEST(OzetlenemezMi, SoruListesi) {
    const Durum durumlar[] = {
        {"vergi ne, prim ne, harç ne, ceza ne? peki ya faiz?", true},
        {"vergi ne, prim ne, harç ne, ceza ne. peki ya faiz?", false},  // one '?'
        {"  ödeme mi, prim mi, harç mı, ceza mı? faiz mi?", true},            // lower-case after the blanks
        {"Vergi ne, prim ne, harç ne, ceza ne? Faiz?", true},          // 9 words, 4 pieces
        {"Vergi nedir, prim nasıl ödenir ve ne zaman, harç kimden alınır ve nasıl, ceza ne kadar olur? Faiz?", false},
        {"Vergi 1,5 prim 2,5 harç 3,5 ve ceza? Faiz?", false},  // decimal commas do not count
        {"Ne, ne, ne, ne? ?", true},
    };
    for (const auto& d : durumlar) EXPECT_EQ(ozetlenemez_mi(d.metin), d.beklenen) << d.metin;
}

TEST(ListeGibiMi, Durumlar) {
    const Durum durumlar[] = {
        {"Vergi, SGK, KDV, ÖTV ve harç.", true},
        {"Vergi, SGK, KDV, ÖTV ve harç bugün değişti.", false},  // a sentence of eight words
        {"Vergi, SGK, KDV, ÖTV 2025.", false},                    // a sentence with a number
        {"vergi, sgk, kdv, ötv 2025", true},                      // not a sentence: the number does not save it
        {"Oran 1,5 oldu, sonra 2,5, sonra 3,5 oldu.", false},     // two commas only
        {"ekonomi, vergi, borsa, altın", true},
        {"Ekonomi, vergi, borsa", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(liste_gibi_mi(d.metin), d.beklenen) << d.metin;
}

TEST(YuklemleBiterMi, Durumlar) {
    const Durum durumlar[] = {
        {"Bakanlık yeni düzenlemeyi açıkladı", true},
        {"Bakanlık yeni düzenlemeyi AÇIKLADI!\u201D", true},  // Turkish lower case, closing marks stripped
        {"Süre uzatılacak…", true},
        {"Toplantı sürüyor ;", true},
        {"düzenleme gelmiş", false},  // "miş" is not in the list
        {"Oran yüzde 20'dir", true},
        {"Hemen geldi", true},
        {"Bu adı", false},  // three characters never end in a predicate
        {"!!!", false},
        {"", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(yuklemle_biter_mi(d.metin), d.beklenen) << d.metin;
}

TEST(HarfGecisiFazlaMi, UcGecis) {
    EXPECT_FALSE(harf_gecisi_fazla_mi("aBcDe"));
    EXPECT_TRUE(harf_gecisi_fazla_mi("aBcDeF"));
    EXPECT_TRUE(harf_gecisi_fazla_mi("şÇ ğÜ ıİ"));
    EXPECT_FALSE(harf_gecisi_fazla_mi("iPhone ve iPad"));
}

TEST(YapisikKelimeSayisi, Durumlar) {
    struct S {
        const char* cumle;
        std::size_t beklenen;
    };
    const S durumlar[] = {
        {"vergiDüzenlemesi", 1},
        {"eVergi", 0},         // one letter before the join
        {"yeNi", 0},           // two letters
        {"çağDa", 1},          // three letters, two of them two bytes long
        {"12abCd", 0},         // digits are not letters
        {"YouTube LinkedIn iPhone", 0},
        {"vergiDairesi primBorcu ödeme", 2},
        {"vergiDaİresiNde", 1},  // counted once per word
    };
    for (const auto& d : durumlar) EXPECT_EQ(yapisik_kelime_sayisi(d.cumle), d.beklenen) << d.cumle;
}

TEST(BuyukHarfVeYayinciMi, Durumlar) {
    const Durum durumlar[] = {
        {"ANKARA SGK AÇIKLADI", true},
        {"ANKARA 2025 SGK AÇIKLADI", false},  // the number breaks the run
        {"ANKARA A SGK AÇIKLADI", false},      // so does a single letter
        {"Bugün ÖTV, KDV ve SGK", false},
        {"Bugün ÖTV, KDV, SGK", true},
        {"HürriyetEkonomi yazdı", true},
        {"Hürriyet Ekonomi yazdı", false},
        {"Haber7Ekonomi", true},
        {"Sabah2025 manşeti", true},
        {"Sabahleyin geldi", false},
        {"Dünya", false},  // not longer than the prefix
    };
    for (const auto& d : durumlar) EXPECT_EQ(buyuk_harf_ve_yayinci_mi(d.metin), d.beklenen) << d.metin;
}

TEST(BaslikTekrariMi, DortKelimelikBaslik) {
    const char* baslik = "Asgari Ücret Yeni Açıklandı";
    const Durum durumlar[] = {
        {"Asgari ücret yeni açıklandı bugün Ankara'da", true},  // "Ankara'da" is two words: 3 left
        {"asgari ücret yeni açıklandı bugün akşam", true},
        {"Bugün asgari ücret yeni açıklandı, çok önemli bir karar olarak görüldü ve tartışıldı", false},
        {"Bugün asgari ücret yeni açıklandı, çok önemli bir karar olarak görüldü com", true},
        {"Asgari ücret yeni açıklandı 2025 yılında", false},  // a digit in what remains
        {"ücret yeni açıklandı", true},                      // three words inside the title
        {"yeni ücret açıklandı", false},
        {"Asgari ücret yeni açıklandı", true},
        {"Tamamen başka bir cümle ve uzun", false},
        {"", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(baslik_tekrari_mi(baslik, d.metin), d.beklenen) << d.metin;
    EXPECT_FALSE(baslik_tekrari_mi("Kısa başlık", "Kısa başlık"));
}

}  // namespace
}  // namespace norvika
