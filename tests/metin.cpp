/*
 * Checks the text helpers in two ways: against tables of fixed inputs with their expected results,
 * and by comparing fast routines with slower plain definitions. The comparisons run over mixed
 * fragments and raw bytes drawn from fixed seeds, so a failure repeats on the next run. The UTF-8
 * decoder is the common base: it is checked on its own first, and the plain definitions of length,
 * validity, collapsing and trimming step through it. Character properties are compared with ICU
 * instead. Damaged input appears throughout, because the helpers must give a defined result for it
 * too.
 */
#include "metin.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sayi.hpp"

namespace norvika {
namespace {

using Araliklar = std::vector<std::pair<std::size_t, std::size_t>>;

// Positions and lengths count characters, not bytes: the sample has 6 characters in 12 bytes. The
// third argument of dilim is a count, so (1, 3) takes characters 1 to 3. A start beyond the end
// gives an empty text.
TEST(Utf8, KarakterleSayarVeDilimler) {
    const std::string s = "aşçı😀b";
    EXPECT_EQ(utf8::uzunluk(s), 6u);
    EXPECT_EQ(utf8::dilim(s, 1, 3), "şçı");
    EXPECT_EQ(utf8::dilim(s, 4), "😀b");
    EXPECT_EQ(utf8::dilim(s, 10, 2), "");
    EXPECT_EQ(utf8::bas(s, 2), "aş");
    EXPECT_EQ(utf8::kodla(utf8::coz(s)), s);
}

// A malformed sequence is repaired byte by byte, one replacement character for each bad byte: the
// three bytes of an encoded surrogate become three replacements, while the sound bytes around a
// lone 0xFF stay.
TEST(Utf8, GecersizDiziler) {
    struct Durum { std::string girdi; bool gecerli; std::string onarilmis; };
    const Durum durumlar[] = {
        {"abc", true, "abc"},
        {"\xC3", false, "\xEF\xBF\xBD"},                   // truncated
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},   // overlong
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"a\xFFz", false, "a\xEF\xBF\xBDz"},
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(utf8::gecerli(d.girdi), d.gecerli) << d.girdi;
        EXPECT_EQ(utf8::onar(d.girdi), d.onarilmis);
    }
}

// Every way of reading one or two bytes: the inline two-byte path gives what
// the full decoder gives, in value and in length.
TEST(Utf8, SatirIciCozucuTamCozucuyleAyni) {
    for (unsigned b0 = 0x80; b0 <= 0xFF; ++b0) {
        const std::string tek(1, static_cast<char>(b0));
        std::size_t i = 0, j = 0;
        ASSERT_EQ(utf8::sonraki(tek, i), utf8::sonraki_cok_baytli(tek, j)) << b0;
        ASSERT_EQ(i, j);
        for (unsigned b1 = 0; b1 <= 0xFF; ++b1) {
            // The two trailing continuation bytes let longer sequences be completed at length 4,
            // while length 2 cuts the same text short. Both decoders must then agree on where the
            // sequence breaks off.
            const std::string s{static_cast<char>(b0), static_cast<char>(b1), '\x80', '\x80'};
            for (std::size_t n : {2u, 4u}) {
                const std::string_view v(s.data(), n);
                std::size_t a = 0, b = 0;
                ASSERT_EQ(utf8::sonraki(v, a), utf8::sonraki_cok_baytli(v, b)) << b0 << " " << b1;
                ASSERT_EQ(a, b) << b0 << " " << b1;
            }
        }
    }
}

// Reads the character that ends at byte `son` and reports where it begins. When no whole character
// ends there, the result is the replacement and the step back is a single byte, so a backward walk
// still advances.
TEST(Utf8, OncekiKarakter) {
    struct Durum { std::string_view s; std::size_t son; char32_t karakter; std::size_t bas; };
    const Durum durumlar[] = {
        {"aş", 3, U'ş', 1},
        {"aş", 1, U'a', 0},
        {"a\xC5", 2, utf8::YEDEK, 1},             // truncated
        {"\xE2\x80\xA8", 3, 0x2028, 0},
        {"\xF0\x9F\x98\x80", 4, 0x1F600, 0},
        {"\x80\x80\x80\x80\x80", 5, utf8::YEDEK, 4},  // no lead byte within reach
        {"\xC3\xA7\xA7", 3, utf8::YEDEK, 2},       // one continuation byte too many
        {"\xE2\x80\xA8x", 2, utf8::YEDEK, 1},      // the end falls inside a character
    };
    for (const auto& d : durumlar) {
        // A start that no row expects, so a call that leaves it unwritten is noticed.
        std::size_t bas = 99;
        EXPECT_EQ(utf8::onceki(d.s, d.son, &bas), d.karakter) << d.s << " " << d.son;
        EXPECT_EQ(bas, d.bas) << d.s << " " << d.son;
    }
}

// The inline tables hold exactly ICU's answers, for every code point.
TEST(Nitelikler, HerKodNoktasindaIcuIleAyni) {
    // Surrogate code points are included. ASSERT stops at the first difference, which keeps a
    // broken table from printing over a million lines.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto u = static_cast<UChar32>(c);
        const auto t = u_charType(u);
        // Numeric means the three number categories, so letter numbers and other numbers count
        // beside the decimal digits.
        const bool sayisal = t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
        const bool alfabetik = u_hasBinaryProperty(u, UCHAR_ALPHABETIC);
        ASSERT_EQ(bosluk_mu(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_WHITE_SPACE))) << std::hex << u;
        ASSERT_EQ(alfabetik_mi(c), alfabetik) << std::hex << u;
        ASSERT_EQ(sayisal_mi(c), sayisal) << std::hex << u;
        ASSERT_EQ(alfasayisal_mi(c), alfabetik || sayisal) << std::hex << u;
        ASSERT_EQ(buyuk_harf_mi(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_UPPERCASE))) << std::hex << u;
        ASSERT_EQ(kucuk_harf_mi(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_LOWERCASE))) << std::hex << u;
        const char32_t kucuk = c == U'I' ? U'ı' : c == U'İ' ? U'i' : static_cast<char32_t>(u_tolower(u));
        ASSERT_EQ(turkce_kucuk(c), kucuk) << std::hex << u;
    }
}

// The whole text must be a number: blanks, a lone sign or digits of other scripts give no value.
// Out of range gives no value either rather than wrapping, so 256 does not become 0 in eight bits.
TEST(SayiOku, ArtiIsaretiRakamlarVeAralik) {
    EXPECT_EQ(sayi_oku<std::uint8_t>("255"), 255);
    EXPECT_EQ(sayi_oku<std::uint8_t>("+7"), 7);
    EXPECT_EQ(sayi_oku<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(sayi_oku<std::uint8_t>("-1"), std::nullopt);
    EXPECT_EQ(sayi_oku<std::uint8_t>(""), std::nullopt);
    EXPECT_EQ(sayi_oku<std::uint8_t>("+"), std::nullopt);
    EXPECT_EQ(sayi_oku<std::uint8_t>(" 1"), std::nullopt);
    EXPECT_EQ(sayi_oku<std::uint8_t>("١"), std::nullopt);  // Arabic-Indic digit
    EXPECT_EQ(sayi_oku<std::int32_t>("2147483647"), 2147483647);
    EXPECT_EQ(sayi_oku<std::int32_t>("2147483648"), std::nullopt);
    EXPECT_EQ(sayi_oku<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(sayi_oku<std::uint64_t>("18446744073709551616"), std::nullopt);

    // The signed reader takes at most one sign and allows leading zeros. The smallest value has a
    // magnitude one above the largest, so a reader that built the positive number first and then
    // negated it would lose -2147483648.
    struct Durum { const char* girdi; std::optional<std::int32_t> deger; };
    const Durum isaretli[] = {
        {"-2147483648", INT32_MIN}, {"+2147483647", INT32_MAX}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"-0", 0}, {"007", 7}, {"-+5", std::nullopt}, {"+-5", std::nullopt},
        {"++5", std::nullopt}, {"-", std::nullopt}, {"", std::nullopt}, {"5 ", std::nullopt},
    };
    for (const auto& d : isaretli) EXPECT_EQ(isaretli_sayi_oku<std::int32_t>(d.girdi), d.deger) << d.girdi;
}

// Turkish lower case keeps the letters apart, while folding also maps ı to i and ş, ğ, ü, ö, ç and
// â to their plain letters. Letters outside that set, such as é, keep their accent.
TEST(KucukHarf, TurkceVeStandart) {
    struct Durum { const char* girdi; const char* turkce; const char* katli; };
    const Durum durumlar[] = {
        {"IŞIK", "ışık", "isik"},
        {"İSTANBUL", "istanbul", "istanbul"},
        {"ÂB", "âb", "ab"},
        {"Işık Gümüş", "ışık gümüş", "isik gumus"},
        {"İĞNE", "iğne", "igne"},
        {"Café", "café", "café"},
        {"ÇÖÜĞŞ", "çöüğş", "cougs"},
        {"ΣΑ", "σα", "σα"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(turkce_kucuk(d.girdi), d.turkce) << d.girdi;
        EXPECT_EQ(katla(d.girdi), d.katli) << d.girdi;
        // Folding keeps the number of characters, so a position found in folded text is also a
        // position in the original.
        EXPECT_EQ(utf8::uzunluk(katla(d.girdi)), utf8::uzunluk(d.girdi));
    }
    // The standard lower case keeps Unicode's own rules, whatever the locale.
    EXPECT_EQ(standart_kucuk("IŞIK"), "işik");
    // İ becomes i followed by a combining dot, two characters from one, so this form does not keep
    // the length as folding does.
    EXPECT_EQ(standart_kucuk("İ"), "i\xCC\x87");
}

// Runs of blanks, no-break ones included, shrink to one space and vanish at the ends. bas_temizle
// strips bullets, dashes and blanks from the front only, so the dashes inside and at the end of
// the title stay.
TEST(Bosluk, SadeleVeBasTemizle) {
    EXPECT_EQ(bosluk_sadele("iki\t\u00A0\u00A0\nkelime"), "iki kelime");
    EXPECT_EQ(bosluk_sadele(" \u2003\u3000 "), "");
    EXPECT_EQ(bosluk_sadele("  a  b  "), "a b");
    EXPECT_EQ(bas_temizle("▪ – - Başlık"), "Başlık");
    EXPECT_EQ(bas_temizle("—\u00A0−Başlık - alt -"), "Başlık - alt -");
    EXPECT_EQ(kirp("\u00A0 a b \n"), "a b");
}

// Trimming reads only the ends; damaged bytes there are not white space.
TEST(Bosluk, KirpUclarda) {
    EXPECT_EQ(kirp(""), "");
    EXPECT_EQ(kirp("\u3000 \u2028"), "");
    // The two bytes are the beginning of a three-byte separator. Cut short they are damage, not a
    // blank, and must survive trimming from either side.
    EXPECT_EQ(kirp(" \xE2\x80 "), "\xE2\x80");
    EXPECT_EQ(kirp("\xC2\xA0x\xC2"), "x\xC2");
    EXPECT_EQ(kirp("\x80\u00A0"), "\x80");
    EXPECT_EQ(kirp("\xE2\x80\xE2\x80\xA8"), "\xE2\x80");
    EXPECT_EQ(kirp(" ş\u00A0ç\u202F"), "ş\u00A0ç");
}

// Texts that put blanks, controls, Turkish letters, other blanks and damaged
// bytes at every offset of the eight-byte steps.
// Texts drawn from a few telling bytes by a fixed xorshift sequence.
class RastgeleBaytlar {
public:
    // The set must not be empty, since each draw is taken modulo its size.
    explicit RastgeleBaytlar(std::vector<unsigned char> baytlar) : baytlar_(std::move(baytlar)) {}
    // Returns exactly `adet` bytes. The generator's state carries on between calls, so successive
    // texts differ although the sequence is the same on each run.
    std::string metin(int adet) {
        std::string s;
        for (int k = 0; k < adet; ++k) {
            d_ ^= d_ << 13;
            d_ ^= d_ >> 7;
            d_ ^= d_ << 17;
            s.push_back(static_cast<char>(baytlar_[d_ % baytlar_.size()]));
        }
        return s;
    }

private:
    std::vector<unsigned char> baytlar_;
    // The seed must not be zero: shifts and exclusive-ors would keep it at zero and each draw
    // would pick the first byte.
    std::uint64_t d_ = 2463534242ull;
};

// Gives five fixed edge cases and 3000 texts of 1 to 40 pieces. The pieces differ in byte length,
// so what follows them lands on shifting offsets. None begins with a continuation byte, so a cut
// sequence is never completed by its neighbour.
std::vector<std::string> karisik_metinler() {
    const char* const parcalar[] = {"a", "kelime", " ", "  ", "\t", "\n", "ş", "Ç", "\u00A0", "\u0085", "\u2003",
                                    "\u3000", "€", "😀", "\x01", "\x7F", "\xFF", "\xC3", "\xE2\x80", "."};
    std::vector<std::string> r{"", " ", "\u00A0", "x", "\xC3"};
    std::uint64_t d = 88172645463325252ull;
    for (int n = 0; n < 3000; ++n) {
        std::string s;
        const int adet = 1 + n % 40;
        for (int k = 0; k < adet; ++k) {
            d ^= d << 13;
            d ^= d >> 7;
            d ^= d << 17;
            s += parcalar[d % std::size(parcalar)];
        }
        r.push_back(std::move(s));
    }
    return r;
}

// The plain definitions, character by character.
std::string duz_sadele(std::string_view s) {
    std::string r;
    // A blank is only remembered, and written when another character follows. That drops blanks at
    // the end, and the test for an empty result drops those at the start: "  a  b  " gives "a b".
    bool bekleyen = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const char32_t c = utf8::sonraki(s, i);
        if (bosluk_mu(c)) {
            bekleyen = !r.empty();
            continue;
        }
        if (bekleyen) r.push_back(' ');
        bekleyen = false;
        utf8::ekle(r, c);
    }
    return r;
}

std::string_view duz_kirp(std::string_view s) {
    // Starting with bas at the end and son at 0 makes a text without any visible character fail
    // the final comparison and return empty. Otherwise the first such character sets bas and each
    // later one moves son past itself.
    std::size_t bas = s.size(), son = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t k = i;
        if (!bosluk_mu(utf8::sonraki(s, i))) {
            bas = std::min(bas, k);
            son = i;
        }
    }
    return bas < son ? s.substr(bas, son - bas) : s.substr(0, 0);
}

// The eight-byte count agrees with stepping the decoder, on mixed text and on raw bytes.
TEST(Utf8, UzunlukCozucuAdimlarinaEsit) {
    // Each decoder step counts as one character, so a damaged byte that is stepped over singly
    // counts as one too.
    auto duz = [](std::string_view s) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size(); ++n) utf8::sonraki(s, i);
        return n;
    };
    for (const auto& s : karisik_metinler()) ASSERT_EQ(utf8::uzunluk(s), duz(s)) << s;
    // The bytes sit around the limits of the encoding, such as 0x7F and 0x80, or 0xC1, which can
    // never lead, and 0xC2, the first that can.
    RastgeleBaytlar r({'a', ' ', 0x7F, 0x80, 0xBF, 0xC1, 0xC2, 0xC3, 0xC5, 0xDF, 0xE0, 0xE2, 0xED, 0xF0, 0xF4, 0xFF});
    for (int n = 0; n < 20000; ++n) {
        const std::string s = r.metin(n % 40);
        ASSERT_EQ(utf8::uzunluk(s), duz(s)) << n;
    }
}

// The eight-byte validation agrees with stepping the decoder.
TEST(Utf8, GecerlilikCozucuAdimlarinaEsit) {
    auto duz = [](std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t k = i;
            // The replacement character may also stand in the text itself, where it takes three
            // bytes. Only a replacement that consumed a single byte marks damage.
            if (utf8::sonraki(s, i) == utf8::YEDEK && i == k + 1) return false;
        }
        return true;
    };
    for (const auto& s : karisik_metinler()) ASSERT_EQ(utf8::gecerli(s), duz(s)) << s;
    // Adds 0x9F and 0xA0, the limits for the second byte after 0xED and 0xE0, and 0xF5, which is
    // above the highest lead byte.
    RastgeleBaytlar r({'a', ' ', 0x7F, 0x80, 0x9F, 0xBF, 0xC1, 0xC2, 0xC3, 0xC5, 0xDF,
                       0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xA0, 0xB1});
    for (int n = 0; n < 40000; ++n) {
        const std::string s = r.metin(n % 40);
        ASSERT_EQ(utf8::gecerli(s), duz(s)) << n;
    }
}

TEST(Bosluk, SadeleVeKirpDuzTanimlaAyni) {
    for (const auto& s : karisik_metinler()) {
        ASSERT_EQ(bosluk_sadele(s), duz_sadele(s)) << s;
        ASSERT_EQ(kirp(s), duz_kirp(s)) << s;
        std::string r = "önce\n";
        // The return value tells whether anything was appended. The line break already in the
        // target stays as it is, so collapsing does not reach back over the join.
        ASSERT_EQ(bosluk_sadele_ekle(r, s), !duz_sadele(s).empty()) << s;
        ASSERT_EQ(r, "önce\n" + duz_sadele(s)) << s;
    }
}

// In place, and carried on from a collapsed beginning split anywhere.
TEST(Bosluk, YerindeVeSurdurulerekSadeleDuzTanimlaAyni) {
    for (const auto& s : karisik_metinler()) {
        std::string y = s;
        bosluk_sadele_yerinde(y);
        ASSERT_EQ(y, duz_sadele(s)) << s;
        // The step grows with k, giving splits at 0, 1, 2, 3, 5, 7, 10 and so on: dense at the
        // start and few in long texts.
        for (std::size_t k = 0; k <= s.size(); k += 1 + k / 3) {
            std::string r = duz_sadele(s.substr(0, k));
            if (r.empty() || k == 0) continue;
            // Only a beginning that ends where the text does not continue a
            // character or end in white space is a collapsed beginning as it stands.
            if (duz_sadele(s.substr(0, k)) != s.substr(0, k)) continue;
            bosluk_sadele_surdur(r, std::string_view(s).substr(k));
            ASSERT_EQ(r, duz_sadele(s)) << s << " | " << k;
        }
    }
}

// The one-pass forms must equal lowering or folding first and collapsing afterwards, for damaged
// bytes and blank-only texts as well.
TEST(Bosluk, TekGecisliBicimlerArdisikUygulamayaEsittir) {
    for (std::string_view s : {"  IŞIK\u00A0 İĞNE \t Café ", "a\xFF  B\xC3", "", "   ", "ÂB\u2003\u2003Ç", "I\nI"}) {
        EXPECT_EQ(turkce_kucuk_sadele(s), bosluk_sadele(turkce_kucuk(s))) << s;
        EXPECT_EQ(katla_sadele(s), bosluk_sadele(katla(s))) << s;
    }
    EXPECT_EQ(katla_sadele("  Asgari   ÜCRET "), "asgari ucret");
}

TEST(HtmlVarlik, Cozumleme) {
    struct Durum { const char* girdi; const char* beklenen; };
    // What cannot be resolved stays as written: unknown names, names in the wrong case, missing
    // digits, zero, surrogates and values beyond Unicode. 4294967296 is 2 to the 32nd and must not
    // wrap to 0. Among control characters, the tab and U+0085 are accepted while U+0080 is not.
    const Durum durumlar[] = {
        {"&amp;", "&"},
        {"&#231;", "ç"},
        {"&#xE7;", "ç"},
        {"&#XE7;", "ç"},
        {"&#+231;", "ç"},
        {"&#0;", "&#0;"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#9;", "\t"},
        {"&#x85;", "\u0085"},
        {"&#x80;", "&#x80;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#4294967296;", "&#4294967296;"},
        {"&foo;", "&foo;"},
        {"&AMP;", "&AMP;"},
        {"&abcdefghij;", "&abcdefghij;"},
        {"&abcdefghi;x", "&abcdefghi;x"},
        {"A &amp;&amp; B", "A && B"},
        {"&amp;lt;", "&lt;"},
        {"&&amp;", "&&"},
        {"&nbsp;&hellip;&euro;&szlig;&Uuml;", "\u00A0…€ßÜ"},
        {"ş&ş;", "ş&ş;"},
        {"sonda &", "sonda &"},
    };
    // Decoding is a single pass: "&amp;lt;" ends as "&lt;", not as a less-than sign.
    for (const auto& d : durumlar) EXPECT_EQ(html_varlik_coz(d.girdi), d.beklenen) << d.girdi;
}

// Ranges are half-open and count characters of the original text, although both sides are compared
// folded: "ISIK" finds characters 0 to 4 and 7 to 11.
TEST(EslesmeAraliklari, KarakterKonumlari) {
    EXPECT_EQ(eslesme_araliklari("Işıklı ışık", "ISIK"), (Araliklar{{0, 4}, {7, 11}}));
    EXPECT_EQ(eslesme_araliklari("Işıklı ışık", ""), Araliklar{});
    EXPECT_EQ(eslesme_araliklari("aaaa", "aa"), (Araliklar{{0, 2}, {2, 4}}));
    // The search resumes after a match, so the second possible "aa" starting at character 1 is not
    // reported.
    EXPECT_EQ(eslesme_araliklari("aaa", "aa"), (Araliklar{{0, 2}}));
    EXPECT_EQ(eslesme_araliklari("Gümüş", "gumus"), (Araliklar{{0, 5}}));
    EXPECT_EQ(eslesme_araliklari("ab", "abc"), Araliklar{});
}

// Each word is searched on its own and the ranges come back in text order. In "vergisi" the
// matches 1 to 7 and 0 to 5 overlap and become 0 to 7, while ranges that merely touch, as in "ab",
// stay separate. A word without a match does not cancel the others.
TEST(EslesmeAraliklari, SozcukSozcuk) {
    struct Durum { std::string_view metin, aranan; Araliklar beklenen; };
    const Durum durumlar[] = {
        {"Gıda Tebliği", "tebliğ GIDA", {{0, 4}, {5, 11}}},  // any order
        {"Işıklı ışık", " ISIK ", {{0, 4}, {7, 11}}},        // one word: as `eslesme_araliklari`
        {"aaaa", "aa", {{0, 2}, {2, 4}}},
        {"vergisi", "ergisi vergi", {{0, 7}}},               // overlapping matches merge
        {"Gıda", "gıda gıda", {{0, 4}}},
        {"ab", "b a", {{0, 1}, {1, 2}}},
        {"Gıda", " \t ", {}},
        {"Gıda", "gıda yem", {{0, 4}}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(sozcuk_eslesme_araliklari(d.metin, d.aranan), d.beklenen) << d.aranan;
}

// A replaced character gives one underscore however many bytes it has. Digit trimming works on
// both ends only, so the letter inside "12a3" stays.
TEST(DosyaAdi, VeRakamKirpma) {
    EXPECT_EQ(dosya_adina_uygun("rss:google-vergi"), "rss_google-vergi");
    EXPECT_EQ(dosya_adina_uygun("aşb"), "a_b");
    EXPECT_EQ(rakamlari_kirp("5."), "5");
    EXPECT_EQ(rakamlari_kirp("2025'te"), "2025");
    EXPECT_EQ(rakamlari_kirp("(12a3)"), "12a3");
    EXPECT_EQ(rakamlari_kirp("abc"), "");
}

TEST(SayfaMetni, KodlamaSecimi) {
    struct Durum { std::string baytlar; std::string beklenen; };
    // A byte-order mark decides the encoding even when the body is damaged; the unmarked rows here
    // are not valid UTF-8 and are read as windows-1254. The UTF-16 rows give their length because
    // they contain zero bytes, at which a plain literal would end.
    const Durum durumlar[] = {
        {"\xF0", "ğ"},                                      // windows-1254
        {"\xDD\xFE\xFD\xF0 \xC7", "İşığ Ç"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFmetin", "metin"},          // two byte-order marks, valid UTF-8
        {"\xEF\xBB\xBF" "a\xFF", "a\xEF\xBF\xBD"},              // UTF-8 mark, damaged body
        {std::string("\xFF\xFE\x1F\x01" "a\x00", 6), "ğa"},    // UTF-16LE
        {std::string("\xFE\xFF\x01\x1F\x00" "a", 6), "ğa"},    // UTF-16BE
        {"a\x81" "b\x9E", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},  // bytes windows-1254 leaves undefined
        {"\x80\x9F", "€Ÿ"},
    };
    for (const auto& d : durumlar) {
        auto r = sayfa_metni_coz(d.baytlar);
        ASSERT_TRUE(r.has_value()) << d.baytlar;
        EXPECT_EQ(*r, d.beklenen);
    }
    // The last text has no ASCII blank: 0xA0 is a no-break space in windows-1254, so it proves
    // empty only after decoding.
    for (std::string bos : {std::string(), std::string(" \t\r\n"), std::string("\xA0\xA0")}) {
        auto r = sayfa_metni_coz(bos);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(hata_goster(r.error()), "sayfa metne çevrilemedi: sayfa baytları boş");
    }
}

}  // namespace
}  // namespace norvika
