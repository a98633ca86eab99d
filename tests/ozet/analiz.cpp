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
    // The analysis finds words and date runs before lower-casing, the
    // definitions after: the same words and runs only because no character
    // changes class, no numeric character changes length and only the full
    // stop becomes one.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char32_t k = turkce_kucuk(c);
        ASSERT_EQ(alfasayisal_mi(c), alfasayisal_mi(k)) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(sayisal_mi(c), sayisal_mi(k)) << std::hex << static_cast<unsigned>(c);
        if (sayisal_mi(c)) {
            ASSERT_EQ(utf8::kodla(k).size(), utf8::kodla(c).size()) << std::hex << static_cast<unsigned>(c);
        }
        ASSERT_EQ(k == U'.', c == U'.') << std::hex << static_cast<unsigned>(c);
    }
}

// The date signal as defined, on the lower-case text: at each numeric
// character the run of numeric characters and full stops that starts there,
// exactly two full stops and at least 8 bytes; the next run begins after it.
bool duz_tarih(std::string_view k) {
    std::size_t i = 0;
    while (i < k.size()) {
        std::size_t j = i;
        if (!sayisal_mi(utf8::sonraki(k, j))) {
            i = j;
            continue;
        }
        std::size_t son = i;
        int nokta = 0;
        while (son < k.size()) {
            std::size_t m = son;
            const char32_t d = utf8::sonraki(k, m);
            if (d == U'.')
                ++nokta;
            else if (!sayisal_mi(d))
                break;
            son = m;
        }
        if (nokta == 2 && son - i >= 8) return true;
        i = son;
    }
    return false;
}

TEST(HizliYollar, TarihSinyaliTanimiylaAyni) {
    std::vector<std::string> metinler(std::begin(METINLER), std::end(METINLER));
    for (const char* m : {"15.03.2024", "tarih 15.03.2024 günü", "15.03.2024.", "1.500.000 TL", "1.5.2", "12.3.45",
                          "٣٣.٣٣.٣٣", "ⅣⅣ.ⅣⅣ.ⅣⅣ", "1.2.3 4.5.6", "a15.03.2024b", "15.03.2024'te", "15,03.2024.1",
                          "1..2", "x 3.4.5678", "99.99.99 99.99.9", "2024.01.02ş", "\xFF" "12.34.5678"})
        metinler.emplace_back(m);
    for (const auto& m : metinler) EXPECT_EQ(ozet_ic::CumleAnalizi(m).tarih, duz_tarih(turkce_kucuk(m))) << m;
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
