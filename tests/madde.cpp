/*
 * Pins the lookups and text rules around a news item: the type and label of a source id, category
 * slugs and counts, and the forms a link is reduced to. The functions are called directly with
 * literal input, mostly from tables of input and expected result. Many rows are near misses,
 * because unknown ids and odd links have to give a defined result instead of an error.
 */
#include "madde.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

TEST(Kaynaklar, TurVeEtiket) {
    struct Durum { const char* kimlik; KaynakTuru tur; const char* etiket; };
    // Type and label are looked up apart: an unlisted "rss:resmi-" id still gets type 0, but its
    // label is just the id without "rss:". Matching is by exact case, so "rss:TCMB" falls back to
    // type 4.
    const Durum durumlar[] = {
        {"resmigazete", 0, "Resmî Gazete"},
        {"sgk", 0, "SGK Duyuruları"},
        {"rss:tcmb", 0, "TCMB Duyuruları"},
        {"rss:resmi-yeni-kurum", 0, "resmi-yeni-kurum"},
        {"rss:muhasebetr", 1, "MuhasebeTürk"},
        {"rss:muhasebenews", 4, "MuhasebeNews"},
        {"rss:aa", 2, "AA"},
        {"rss:ekonomim-sirketler", 3, "Ekonomim Şirketler"},
        {"rss:googlex", 5, "googlex"},
        {"rss:TCMB", 4, "TCMB"},
        {"RESMIGAZETE", 4, "RESMIGAZETE"},
        {"", 4, ""},
        {"rss:yeni", 4, "yeni"},
        {"rss:", 4, ""},
        {"ozel", 4, "ozel"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(kaynak_turu(d.kimlik), d.tur) << d.kimlik;
        EXPECT_EQ(kaynak_etiketi(d.kimlik), d.etiket) << d.kimlik;
    }
    EXPECT_EQ(kaynak_turu_etiketi(5), "Toplayıcı");
    EXPECT_EQ(KAYNAK_ETIKETLERI.size(), 37u);
}

TEST(Kategoriler, SlugVeSayim) {
    EXPECT_EQ(kategori_coz("sgk-prim"), 1);
    EXPECT_EQ(kategori_coz("SGK-prim"), KATEGORI_YOK);
    EXPECT_EQ(kategori_coz(" vergi"), KATEGORI_YOK);
    EXPECT_EQ(kategori_coz(""), KATEGORI_YOK);
    for (Kategori k = 0; k < KATEGORI_SAYISI; ++k) EXPECT_EQ(kategori_coz(kategori_slug(k)), k);
    EXPECT_EQ(kategori_etiketi(9), "Çalışma / Asgari Ücret");
    EXPECT_EQ(belge_turu_etiketi(1), "Cumhurbaşkanı Kararı");

    std::vector<Madde> maddeler(3);
    maddeler[0].kategoriler = {0, 2};
    maddeler[1].kategoriler = {0};
    maddeler[2].kategoriler = {10};
    // An item counts once under each of its categories, so the first item adds to both 0 and 2.
    // Categories without items are left out.
    const std::vector<std::pair<Kategori, std::size_t>> beklenen{{0, 2}, {2, 1}, {10, 1}};
    EXPECT_EQ(kategori_sayimlari(maddeler), beklenen);
}

TEST(Baglanti, AnahtarAdresVeEtkinlestirme) {
    struct Durum { const char* baglanti; const char* anahtar; };
    const Durum durumlar[] = {
        {"  https://Ornek/Haber/?utm=1  ", "ornek/haber"},
        {"./././a/b//", "a/b"},
        {"http://Ilan/X", "ılan/x"},
        {"http://ornek/b/#c", "ornek/b"},
        {"https://ornek/b", "ornek/b"},
        {"HTTPS://ornek/b", "https://ornek/b"},
        {"https://ornek/a#b?c", "ornek/a"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& d : durumlar) EXPECT_EQ(baglanti_anahtari(d.baglanti), d.anahtar) << d.baglanti;

    EXPECT_TRUE(http_adresi_mi("  https://ornek/c  "));
    EXPECT_TRUE(http_adresi_mi("https://"));
    EXPECT_TRUE(http_adresi_mi("http://ornek/ş"));
    EXPECT_FALSE(http_adresi_mi("HTTPS://ornek/c"));
    EXPECT_FALSE(http_adresi_mi("ftp://ornek"));
    EXPECT_FALSE(http_adresi_mi("https://ornek/\tc"));
    EXPECT_FALSE(http_adresi_mi("https://ornek/\u0085c"));
    EXPECT_FALSE(http_adresi_mi("javascript:alert(1)"));

    // The key's bytes are written in hex, so ü takes two pairs, c3bc.
    EXPECT_EQ(madde_baglantisi("a/ü"), "norvika:madde/612fc3bc");
    EXPECT_EQ(madde_baglantisi(""), "norvika:madde/");
}

}  // namespace
}  // namespace norvika
