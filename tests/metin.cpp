#include "metin.hpp"

#include <gtest/gtest.h>

#include "sayi.hpp"

namespace norvika {
namespace {

using Araliklar = std::vector<std::pair<std::size_t, std::size_t>>;

TEST(Utf8, KarakterleSayarVeDilimler) {
    const std::string s = "aşçı😀b";
    EXPECT_EQ(utf8::uzunluk(s), 6u);
    EXPECT_EQ(utf8::dilim(s, 1, 3), "şçı");
    EXPECT_EQ(utf8::dilim(s, 4), "😀b");
    EXPECT_EQ(utf8::dilim(s, 10, 2), "");
    EXPECT_EQ(utf8::bas(s, 2), "aş");
    EXPECT_EQ(utf8::kodla(utf8::coz(s)), s);
}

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
}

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
        EXPECT_EQ(utf8::uzunluk(katla(d.girdi)), utf8::uzunluk(d.girdi));
    }
    // The standard lower case keeps Unicode's own rules, whatever the locale.
    EXPECT_EQ(standart_kucuk("IŞIK"), "işik");
    EXPECT_EQ(standart_kucuk("İ"), "i\xCC\x87");
}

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
    EXPECT_EQ(kirp(" \xE2\x80 "), "\xE2\x80");
    EXPECT_EQ(kirp("\xC2\xA0x\xC2"), "x\xC2");
    EXPECT_EQ(kirp("\x80\u00A0"), "\x80");
    EXPECT_EQ(kirp("\xE2\x80\xE2\x80\xA8"), "\xE2\x80");
    EXPECT_EQ(kirp(" ş\u00A0ç\u202F"), "ş\u00A0ç");
}

TEST(Bosluk, TekGecisliBicimlerArdisikUygulamayaEsittir) {
    for (std::string_view s : {"  IŞIK\u00A0 İĞNE \t Café ", "a\xFF  B\xC3", "", "   ", "ÂB\u2003\u2003Ç", "I\nI"}) {
        EXPECT_EQ(turkce_kucuk_sadele(s), bosluk_sadele(turkce_kucuk(s))) << s;
        EXPECT_EQ(katla_sadele(s), bosluk_sadele(katla(s))) << s;
    }
    EXPECT_EQ(katla_sadele("  Asgari   ÜCRET "), "asgari ucret");
}

TEST(HtmlVarlik, Cozumleme) {
    struct Durum { const char* girdi; const char* beklenen; };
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
    for (const auto& d : durumlar) EXPECT_EQ(html_varlik_coz(d.girdi), d.beklenen) << d.girdi;
}

TEST(EslesmeAraliklari, KarakterKonumlari) {
    EXPECT_EQ(eslesme_araliklari("Işıklı ışık", "ISIK"), (Araliklar{{0, 4}, {7, 11}}));
    EXPECT_EQ(eslesme_araliklari("Işıklı ışık", ""), Araliklar{});
    EXPECT_EQ(eslesme_araliklari("aaaa", "aa"), (Araliklar{{0, 2}, {2, 4}}));
    EXPECT_EQ(eslesme_araliklari("aaa", "aa"), (Araliklar{{0, 2}}));
    EXPECT_EQ(eslesme_araliklari("Gümüş", "gumus"), (Araliklar{{0, 5}}));
    EXPECT_EQ(eslesme_araliklari("ab", "abc"), Araliklar{});
}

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
    for (std::string bos : {std::string(), std::string(" \t\r\n"), std::string("\xA0\xA0")}) {
        auto r = sayfa_metni_coz(bos);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(hata_goster(r.error()), "sayfa metne çevrilemedi: sayfa baytları boş");
    }
}

}  // namespace
}  // namespace norvika
