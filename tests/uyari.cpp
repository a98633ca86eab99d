#include "uyari/uyari.hpp"

#include <gtest/gtest.h>

#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

Madde M(std::string baslik, int puan = 50, std::string baglanti = "") {
    Madde m;
    m.baslik = std::move(baslik);
    m.puan = static_cast<std::uint8_t>(puan);
    m.baglanti = baglanti.empty() ? "https://ornek/" + m.baslik : std::move(baglanti);
    return m;
}

TEST(Uyari, AnahtarKelimeCozumu) {
    EXPECT_EQ(anahtar_kelimeleri_coz("KDV,kdv ,,e-Fatura;Muhtasar "), (std::vector<std::string>{"KDV", "e-Fatura", "Muhtasar"}));
    EXPECT_EQ(anahtar_kelimeleri_coz("asgari  ücret; ASGARİ ÜCRET"), (std::vector<std::string>{"asgari  ücret"}));
    EXPECT_TRUE(anahtar_kelimeleri_coz(" , ;; ,").empty());
    EXPECT_TRUE(anahtar_kelimeleri_coz("").empty());
    const Uyari u = Uyari::yeni("  Vergi  ", "kdv");
    EXPECT_EQ(u.ad, "Vergi");
    EXPECT_TRUE(u.acik);
    EXPECT_FALSE(u.min_puan);
    EXPECT_FALSE(uyari_gecerli(Uyari::yeni("Boş", " ; , ")));
    EXPECT_FALSE(uyari_gecerli(Uyari::yeni("   ", "kdv")));
}

TEST(Uyari, EslesmeKatlanmisBiçimde) {
    struct Durum { const char* anahtar; const char* baslik; int puan; std::optional<std::uint8_t> min; bool eslesir; };
    const Durum durumlar[] = {
        {"İşsizlik", "Issizlik rakamları açıklandı", 50, std::nullopt, true},
        {"asgari  ücret", "Asgari ücret belli oldu", 50, std::nullopt, true},
        {"kdv", "KDVli satışlar", 50, std::nullopt, true},
        {"kdv", "ÖTV oranı", 50, std::nullopt, false},
        {"kdv", "KDV iadesi", 39, 40, false},
        {"kdv", "KDV iadesi", 40, 40, true},
    };
    for (const auto& d : durumlar) {
        Uyari u = Uyari::yeni("a", d.anahtar);
        u.min_puan = d.min;
        EXPECT_EQ(uyari_eslesir(u, M(d.baslik, d.puan)), d.eslesir) << d.anahtar << " / " << d.baslik;
    }
    Uyari kapali = Uyari::yeni("a", "kdv");
    kapali.acik = false;
    EXPECT_FALSE(uyari_eslesir(kapali, M("KDV")));
}

TEST(UyariDeposu, DuzenlemeIslemleri) {
    UyariDeposu d;
    EXPECT_TRUE(d.ekle(Uyari::yeni("Vergi", "kdv")));
    EXPECT_TRUE(d.ekle(Uyari::yeni("SGK", "prim")));
    EXPECT_TRUE(d.ekle(Uyari::yeni("Vergi", "ötv")));
    EXPECT_TRUE(d.ekle(Uyari::yeni("vergi", "harç")));
    EXPECT_FALSE(d.ekle(Uyari::yeni(" ", "harç")));
    ASSERT_EQ(d.uyarilar.size(), 3u);
    EXPECT_EQ(d.uyarilar[0].ad, "Vergi");
    EXPECT_EQ(d.uyarilar[0].anahtar_kelimeler, std::vector<std::string>{"ötv"});
    EXPECT_EQ(d.uyarilar[2].ad, "vergi");
    d.ac_kapa("SGK");
    EXPECT_FALSE(d.bul("SGK")->acik);
    d.ac_kapa("yok");
    EXPECT_FALSE(d.sil("yok"));
    EXPECT_TRUE(d.sil("Vergi"));
    EXPECT_EQ(d.bul("Vergi"), nullptr);
    EXPECT_NE(d.bul("vergi"), nullptr);
}

class UyariDosyaTest : public ::testing::Test {
protected:
    test::GeciciDizin dizin;
    OrtamSahtesi ortam{[this](std::string_view ad) -> std::optional<std::string> {
        if (ad == "APPDATA") return dizin.yol().string();
        return std::nullopt;
    }};
    std::filesystem::path dosya() const { return dizin.yol() / "Norvika" / "uyarilar.json"; }
};

TEST_F(UyariDosyaTest, KayitVeYukleme) {
    test::dosya_yaz_test(dosya(), R"({"surum":9,"uyarilar":[{"ad":"Vergi","anahtar_kelimeler":["kdv"],"bilinmeyen":[1,{}]},)"
                                  R"(["SGK",["prim"],false,40],{"ad":"x","min_puan":null}]})");
    UyariDeposu d = UyariDeposu::yukle();
    EXPECT_FALSE(d.yukleme_hatasi);
    ASSERT_EQ(d.uyarilar.size(), 3u);
    EXPECT_TRUE(d.uyarilar[0].acik);
    EXPECT_FALSE(d.uyarilar[0].min_puan);
    EXPECT_FALSE(d.uyarilar[1].acik);
    EXPECT_EQ(d.uyarilar[1].min_puan, 40);
    EXPECT_FALSE(d.uyarilar[2].min_puan);
    ASSERT_TRUE(d.kaydet());
    EXPECT_EQ(test::dosya_oku(dosya()).substr(0, 19), "{\n  \"surum\": 1,\n  \"");
    EXPECT_EQ(UyariDeposu::yukle().uyarilar, d.uyarilar);
}

TEST_F(UyariDosyaTest, BozukDosyaUyariVerir) {
    test::dosya_yaz_test(dosya(), "[{\"ad\":");
    UyariDeposu d = UyariDeposu::yukle();
    EXPECT_TRUE(d.uyarilar.empty());
    ASSERT_TRUE(d.yukleme_hatasi);
    EXPECT_TRUE(d.yukleme_hatasi->starts_with("uyarilar.json okunamadı (")) << *d.yukleme_hatasi;
    EXPECT_TRUE(d.yukleme_hatasi->ends_with("); boş liste kullanılıyor"));
    // Not UTF-8: no warning.
    test::dosya_yaz_test(dosya(), "{\"uyarilar\":[{\"ad\":\"\xFE\"}]}");
    EXPECT_FALSE(UyariDeposu::yukle().yukleme_hatasi);
    // The damaged file is kept aside before the first save replaces it.
    ASSERT_TRUE(d.kaydet());
    EXPECT_EQ(test::dosya_oku(dosya().string() + ".bozuk"), "{\"uyarilar\":[{\"ad\":\"\xFE\"}]}");
}

TEST(UyariDeposu, AyarDiziniYokkenCalismaDizinineYazar) {
    test::GeciciDizin calisma;
    test::CalismaDiziniDegistir cd(calisma.yol());
    OrtamSahtesi ortam([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
    test::dosya_yaz_test(calisma.yol() / "uyarilar.json", R"({"uyarilar":[{"ad":"a","anahtar_kelimeler":["b"]}]})");
    UyariDeposu d = UyariDeposu::yukle();
    EXPECT_TRUE(d.uyarilar.empty());
    d.ekle(Uyari::yeni("Vergi", "kdv"));
    ASSERT_TRUE(d.kaydet());
    EXPECT_NE(test::dosya_oku(calisma.yol() / "uyarilar.json").find("\"Vergi\""), std::string::npos);
}

}  // namespace
}  // namespace norvika
