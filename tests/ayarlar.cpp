/*
 * Saves and loads the settings in a temporary folder that stands in for APPDATA, and checks both
 * the values and the exact bytes of the file. The settings calls take no path, so OrtamSahtesi
 * gives them their folder through the environment. Together the cases fix a contract: a file that
 * cannot be parsed gives the defaults, and the second value of yukle tells that the topics were
 * repaired.
 */
#include "ayarlar.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "depo.hpp"
#include "ortam.hpp"
#include "ortak/gecici_dizin.hpp"

namespace norvika {
namespace {

// A settings folder of its own for each test.
class AyarlarTest : public ::testing::Test {
protected:
    // Declared before ortam, whose lambda reads its path, so the folder outlives the environment
    // that points to it.
    test::GeciciDizin dizin;
    OrtamSahtesi ortam{[this](std::string_view ad) -> std::optional<std::string> {
        if (ad == "APPDATA") return dizin.yol().string();
        return std::nullopt;
    }};
    std::filesystem::path dosya() const { return dizin.yol() / "Norvika" / "ayarlar.json"; }
    void yaz(std::string_view metin) {
        std::filesystem::create_directories(dosya().parent_path());
        std::ofstream(dosya(), std::ios::binary) << metin;
    }
    std::string oku() const {
        std::ifstream f(dosya(), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

// Compared byte for byte: a new setting, another key order or a final line break changes the file
// and must be entered here.
constexpr std::string_view VARSAYILAN_DOSYA = R"({
  "surum": 1,
  "son_gun": null,
  "pencere": null,
  "suzgec": {
    "arama": "",
    "en_az_puan": 0,
    "kategori": null,
    "ilan_goster": false,
    "kaynak": null,
    "haberler": "ilgili",
    "haber_esigi": 12,
    "sadece_yildizli": false,
    "sadece_okunmamis": false
  },
  "okunanlar": [],
  "yildizlar": [],
  "tanitim_gosterildi": false,
  "koyu_tema": false,
  "konu_secimi_yapildi": false,
  "konular": [
    "ekonomi",
    "muhasebe"
  ],
  "bildirim_sikligi": 5,
  "os_bildirimi": true,
  "takvim_bildirimi": true,
  "arka_plan_bildirimi": false,
  "otomatik_baslat": true,
  "tepside_kal": true,
  "tepsi_bilgisi_verildi": false
})";

TEST_F(AyarlarTest, VarsayilanDosyaBaytlari) {
    ASSERT_TRUE(Ayarlar::varsayilan().kaydet());
    EXPECT_EQ(oku(), VARSAYILAN_DOSYA);
    // Saving must leave no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dizin.yol() / "Norvika" / "ayarlar.gecici"));
    auto [a, degisti] = Ayarlar::yukle();
    EXPECT_EQ(a, Ayarlar::varsayilan());
    EXPECT_FALSE(degisti);
}

TEST_F(AyarlarTest, SuzgecOkumasiHosgorulu) {
    struct Durum { const char* suzgec; HaberModu mod; std::optional<Kategori> kategori; const char* geri_yazilan_mod; };
    const Durum durumlar[] = {
        {R"({"haberler":"tumu"})", HaberModu::Tumu, std::nullopt, "tumu"},
        {R"({"haberler":"gizli"})", HaberModu::Gizli, std::nullopt, "gizli"},
        {R"({"haberler":"Tumu"})", HaberModu::Ilgili, std::nullopt, "ilgili"},
        {R"({"haberler":""})", HaberModu::Ilgili, std::nullopt, "ilgili"},
        {R"({"kategori":"vergi"})", HaberModu::Ilgili, Kategori{0}, "ilgili"},
        {R"({"kategori":"Vergi"})", HaberModu::Ilgili, std::nullopt, "ilgili"},
        {R"({"kategori":"yok-boyle"})", HaberModu::Ilgili, std::nullopt, "ilgili"},
    };
    for (const auto& d : durumlar) {
        yaz(std::string(R"({"suzgec":)") + d.suzgec + "}");
        auto [a, degisti] = Ayarlar::yukle();
        const Suzgec s = Suzgec::kayittan(a.suzgec);
        EXPECT_EQ(s.haberler, d.mod) << d.suzgec;
        EXPECT_EQ(s.kategori, d.kategori) << d.suzgec;
        // Keys absent from the small filter object keep their defaults, 12 and 0.
        EXPECT_EQ(s.haber_esigi, 12);
        EXPECT_EQ(s.en_az_puan, 0);
        // Writing the filter back stores what was understood: "Tumu" becomes "ilgili" and an
        // unknown category is dropped.
        a.suzgeci_guncelle(s);
        EXPECT_EQ(a.suzgec.haberler, d.geri_yazilan_mod);
        EXPECT_EQ(a.suzgec.kategori.has_value(), d.kategori.has_value());
    }
}

TEST_F(AyarlarTest, BozukVeSinirDisiDosyalarVarsayilanaDoner) {
    yaz(R"({"suzgec":{"en_az_puan":200},"bildirim_sikligi":15})");
    auto [a, d1] = Ayarlar::yukle();
    EXPECT_EQ(a.suzgec.en_az_puan, 200);
    EXPECT_EQ(Suzgec::kayittan(a.suzgec).en_az_puan, 200);
    EXPECT_EQ(a.bildirim_sikligi, 15u);

    // The score 200 above was kept, but 256 is out of range. In the last row the wrong type of
    // okunanlar also costs the valid konular: the file is rejected as a whole.
    for (std::string_view bozuk : {R"({"suzgec":{"en_az_puan":256}})", "{ bu json değil", R"({"koyu_tema":true,"koyu_tema":false})",
                                   "\xEF\xBB\xBF{}", "{} x", R"({"konular":["genel"], "okunanlar": "a"})"}) {
        yaz(bozuk);
        auto [b, degisti] = Ayarlar::yukle();
        EXPECT_EQ(b, Ayarlar::varsayilan()) << bozuk;
        EXPECT_FALSE(degisti);
    }
}

TEST_F(AyarlarTest, BozukDosyaIlkKayittanOnceKenaraAlinir) {
    yaz(R"({"suzgec":{"en_az_puan":256},"yildizlar":["önemli/bir/haber"]})");
    auto [a, degisti] = Ayarlar::yukle();
    ASSERT_TRUE(a.kaydet());
    // The rejected file still holds the user's star, so its bytes must survive under ".bozuk" when
    // the defaults are saved in its place.
    std::ifstream f(dosya().string() + ".bozuk", std::ios::binary);
    const std::string kenardaki{std::istreambuf_iterator<char>(f), {}};
    EXPECT_EQ(kenardaki, R"({"suzgec":{"en_az_puan":256},"yildizlar":["önemli/bir/haber"]})");
    EXPECT_EQ(oku(), VARSAYILAN_DOSYA);
}

TEST_F(AyarlarTest, TekrarlananIsaretTekYazilir) {
    yaz(R"({"okunanlar":["a/b","a/b","0/c"]})");
    auto [a, degisti] = Ayarlar::yukle();
    // The set drops the repeat and sorts by byte, so "0/c" is written before "a/b".
    EXPECT_EQ(a.okunanlar, (std::set<std::string>{"0/c", "a/b"}));
    ASSERT_TRUE(a.kaydet());
    EXPECT_NE(oku().find("\"okunanlar\": [\n    \"0/c\",\n    \"a/b\"\n  ]"), std::string::npos) << oku();
}

TEST(Ayarlar, KonuOnarimi) {
    struct Durum { std::set<std::string> konular; bool secim; std::set<std::string> sonra; bool degisti; bool secim_sonra; };
    const Durum durumlar[] = {
        {{"genel", "spor", "Ekonomi"}, true, {"genel"}, true, true},
        {{"ekonomi", "muhasebe"}, true, {"ekonomi", "muhasebe"}, false, true},
        {{}, true, {"ekonomi", "muhasebe"}, true, false},
        {{"x", " genel"}, true, {"ekonomi", "muhasebe"}, true, false},
        {{"is-dunyasi", "genel", "ekonomi", "muhasebe"}, false, {"is-dunyasi", "genel", "ekonomi", "muhasebe"}, false, false},
    };
    // Names must match exactly, case and blanks included. If a valid topic is left, the unknown
    // ones go and the choice stands; if none is left, the default pair returns and the choice flag
    // is cleared.
    for (const auto& d : durumlar) {
        Ayarlar a;
        a.konular = d.konular;
        a.konu_secimi_yapildi = d.secim;
        EXPECT_EQ(a.konulari_duzelt(), d.degisti);
        EXPECT_EQ(a.konular, d.sonra);
        EXPECT_EQ(a.konu_secimi_yapildi, d.secim_sonra);
    }
}

TEST_F(AyarlarTest, OnarilanKonularYukleIleBildirilir) {
    yaz(R"({"konular":[],"konu_secimi_yapildi":true})");
    auto [a, degisti] = Ayarlar::yukle();
    EXPECT_TRUE(degisti);
    EXPECT_EQ(a.konular, (std::set<std::string>{"ekonomi", "muhasebe"}));
    EXPECT_FALSE(a.konu_secimi_yapildi);
}

// A first start reads the defaults without writing them; that is left to a later save.
TEST_F(AyarlarTest, EksikDosyaYazilmaz) {
    auto [a, degisti] = Ayarlar::yukle();
    EXPECT_EQ(a, Ayarlar::varsayilan());
    EXPECT_FALSE(degisti);
    EXPECT_FALSE(std::filesystem::exists(dosya()));
}

TEST(Ayarlar, DenetimAraligiVeGun) {
    const std::map<std::uint32_t, std::uint32_t> tablo{{0, 1800}, {1, 300}, {5, 300}, {14, 300}, {15, 900},
                                                       {16, 300}, {30, 1800}, {31, 300}, {60, 300}};
    // The values 5, 15 and 30 give 60 times themselves, minutes turned into seconds; 0 gives 1800,
    // and the other values in the table fall back to 300.
    for (auto [siklik, aralik] : tablo) {
        Ayarlar a;
        a.bildirim_sikligi = siklik;
        EXPECT_EQ(a.denetim_araligi(), aralik) << siklik;
    }
    Ayarlar a;
    a.son_gunu_yaz(Tarih{2025, 1, 5});
    EXPECT_EQ(a.son_gun, "2025-01-05");
}

TEST(Ayarlar, AyarDiziniYokkenKayitBasarilidirVeYazmaz) {
    // With no settings folder, a save succeeds without writing. The working folder is switched to
    // an empty one so that a file written to a relative path would be noticed.
    test::GeciciDizin calisma;
    test::CalismaDiziniDegistir cd(calisma.yol());
    OrtamSahtesi ortam([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_TRUE(Ayarlar::varsayilan().kaydet());
    EXPECT_TRUE(std::filesystem::is_empty(calisma.yol()));
    EXPECT_EQ(Ayarlar::yukle().first, Ayarlar::varsayilan());
}

}  // namespace
}  // namespace norvika
