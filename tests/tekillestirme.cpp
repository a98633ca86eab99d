#include "tekillestirme.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvika {
namespace {

Madde madde(std::string baslik, std::string baglanti, std::uint8_t puan) {
    Madde m;
    m.baslik = std::move(baslik);
    m.baglanti = std::move(baglanti);
    m.puan = puan;
    m.kaynak = "rss:aa";
    return m;
}

// Titles and scores, for short comparisons.
std::vector<std::pair<std::string, int>> ozet(const std::vector<Madde>& ms) {
    std::vector<std::pair<std::string, int>> r;
    for (const Madde& m : ms) r.emplace_back(m.baslik, m.puan);
    return r;
}

using Ozet = std::vector<std::pair<std::string, int>>;

TEST(Tekillestirme, BaglantiylaEnYuksekPuanIlkinYerinde) {
    std::vector<Madde> ms{
        madde("a10", "https://ornek/x", 10),
        madde("b", "https://ornek/y", 50),
        madde("a20", "http://ornek/x/?utm=1", 20),
        madde("c", "https://ornek/z", 5),
        madde("a15", "ornek/X#son", 15),
    };
    ms[2].kategoriler = {3};
    baglantiyla_tekillestir(ms);
    EXPECT_EQ(ozet(ms), (Ozet{{"a20", 20}, {"b", 50}, {"c", 5}}));
    // The kept item comes whole: nothing of the dropped ones is merged in.
    EXPECT_EQ(ms[0].baglanti, "http://ornek/x/?utm=1");
    EXPECT_EQ(ms[0].kategoriler, std::vector<Kategori>{3});

    // A tie keeps the earlier item.
    std::vector<Madde> esit{madde("ilk", "https://o/a", 30), madde("ikinci", "https://o/a/", 30)};
    baglantiyla_tekillestir(esit);
    EXPECT_EQ(ozet(esit), (Ozet{{"ilk", 30}}));

    // Empty link keys are one key like any other.
    std::vector<Madde> bos{madde("x", "", 5), madde("y", "  ", 9), madde("z", "https://", 7), madde("w", "o", 1)};
    baglantiyla_tekillestir(bos);
    EXPECT_EQ(ozet(bos), (Ozet{{"y", 9}, {"w", 1}}));
}

TEST(Tekillestirme, BasliklaBosAnahtarBirlesmez) {
    std::vector<Madde> ms{
        madde("SGK'dan Yeni Duyuru!", "https://o/1", 10),
        madde("...", "https://o/2", 40),
        madde("sgk dan   yeni duyuru", "https://o/3", 25),
        madde("", "https://o/4", 3),
        madde("!!!", "https://o/5", 60),
        madde("IRAK", "https://o/6", 1),
        madde("ırak", "https://o/7", 2),
        madde("irak", "https://o/8", 3),
    };
    baslikla_tekillestir(ms);
    EXPECT_EQ(ozet(ms), (Ozet{{"sgk dan   yeni duyuru", 25}, {"...", 40}, {"", 3}, {"!!!", 60}, {"ırak", 2}, {"irak", 3}}));
}

TEST(Tekillestirme, BaslikAnahtari) {
    struct Durum { std::string_view baslik, anahtar; };
    const Durum durumlar[] = {
        {"SGK'dan Yeni Duyuru!", "sgk dan yeni duyuru"},
        {"sgk dan yeni duyuru", "sgk dan yeni duyuru"},
        {"IRAK", "ırak"},
        {"İSTANBUL — 2025/1", "istanbul 2025 1"},
        {"  «Çağrı»  ", "çağrı"},
        {"Yüzde ½ artış", "yüzde ½ artış"},  // No is numeric
        {"", ""},
        {"?!. —", ""},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(baslik_anahtari(d.baslik), d.anahtar) << d.baslik;
}

TEST(Tekillestirme, GunSirasi) {
    std::vector<Madde> ms{
        madde("Çalışma", "1", 10), madde("vergi dairesi", "2", 10), madde("Zam", "3", 10),
        madde("vergi", "4", 10), madde("Yüksek", "5", 90), madde("ışık", "6", 10),
        madde("VERGİ  dairesi", "7", 10), madde("Ilık", "8", 10),
    };
    maddeleri_sirala(ms);
    // Higher score first; then Turkish lower case in byte order, so every
    // ASCII letter comes before ç, ı and the like (ılık before ışık: l before ş);
    // equal sort titles keep their order.
    std::vector<std::string> b;
    for (const Madde& m : ms) b.push_back(m.baglanti);
    EXPECT_EQ(b, (std::vector<std::string>{"5", "4", "2", "7", "3", "1", "8", "6"}));
}

TEST(Tekillestirme, BosVeTekListe) {
    std::vector<Madde> bos;
    baglantiyla_tekillestir(bos);
    baslikla_tekillestir(bos);
    maddeleri_sirala(bos);
    EXPECT_TRUE(bos.empty());
    const std::vector<Madde> tek{madde("Tek", "", 0)};
    auto ms = tek;
    baglantiyla_tekillestir(ms);
    baslikla_tekillestir(ms);
    maddeleri_sirala(ms);
    EXPECT_EQ(ms, tek);
}

}  // namespace
}  // namespace norvika
