// The summariser's fast paths against the plain definitions they stand for.

#include "ozet/analiz.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metin.hpp"
#include "ozet/kelime.hpp"
#include "ozet/skor.hpp"

namespace norvika {
namespace {

const char* const METINLER[] = {
    "",
    "   ",
    "Vergi  oranı\t%18 oldu.\n\nYeni düzenleme   yarın başlıyor. ",
    "\u00A0baş\u2003son\u3000 \u0085x\u2028y\u00A0",
    "İSTANBUL'da IŞIK ve ıhlamur; ÇĞÖŞÜ çğöşü Ⅳ ⓐⒷ ½ ٣",
    "vergiDüzenlemesi eVergi YouTube ANKARA SGK AÇIKLADI HürriyetEkonomi",
    "\x01\x1F kontrol \x7F karakterleri",
    "geçersiz \xFF\xC3 bayt \xE2\x80 ve \xC4\xB1",
    "a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3",
    "Ω≈ç√∫ ß ẞ Ⱥ ǅ ﬁ 𝒜 😀",
};

TEST(HizliYollar, AnalizKelimeleriVeTerimleri) {
    for (const char* m : METINLER) {
        const ozet_ic::CumleAnalizi a(m);
        EXPECT_EQ(a.kucuk, turkce_kucuk(m)) << m;
        EXPECT_EQ(a.karakter, utf8::uzunluk(m)) << m;
        std::vector<std::string> kelimeler;
        std::vector<std::string> terimler;
        for (std::size_t k = 0; k < a.kelimeler.size(); ++k) {
            kelimeler.emplace_back(a.kelime(k));
            if (const auto t = ozet_ic::terim(a.kelime(k))) terimler.emplace_back(*t);
        }
        EXPECT_EQ(kelimeler, kucuk_kelimeler(m)) << m;
        EXPECT_EQ(terimler, kelimelere_ayir(m)) << m;
        EXPECT_EQ(a.harf, harfler(m).size()) << m;
    }
}

TEST(HizliYollar, KucukHarfHarfVeRakamSinifiniKorur) {
    // The analysis finds words before lower-casing, `kelimelere_ayir` after:
    // the same words only because no character changes class.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char32_t k = turkce_kucuk(c);
        ASSERT_EQ(alfasayisal_mi(c), alfasayisal_mi(k)) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(sayisal_mi(c), sayisal_mi(k)) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(HizliYollar, BenzerlikHaritaTanimiylaBitBitAyni) {
    const std::vector<std::string> adaylar{
        "Gelir İdaresi yeni katma değer vergisi uygulamasının ayrıntılarını duyurdu.",
        "Katma değer vergisi oranı bazı ürünlerde yüzde 10'a indirildi ve vergi yükü azaldı.",
        "İşverenlerin sigorta prim yükü bu yılın ikinci yarısında azaltılacak.",
        "ve bu da ile için",
        "Vergi vergi vergi prim prim oranı oranları.",
        "Mükellefler beyannamelerini elektronik ortamda ay sonuna kadar verebilecek.",
    };
    const auto r = cumle_skorla(adaylar);
    const auto tf = terim_frekanslari(adaylar);
    for (std::size_t i = 0; i < adaylar.size(); ++i)
        for (std::size_t j = 0; j < adaylar.size(); ++j) {
            const double beklenen = i == j ? 1.0 : kosinus_benzerligi(tf[i], tf[j]);
            EXPECT_EQ(r.benzerlik[i][j], beklenen) << i << " " << j;
        }
}

}  // namespace
}  // namespace norvika
