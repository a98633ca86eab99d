/*
 * Checks keyword alerts from parsing and matching, through their JSON store, to the notification
 * that evaluation sends. uyarilari_degerlendir takes the record of seen hits, the store, the items
 * and a notifier. It records new hits, and announces them only if the record was seeded before.
 * The tests therefore either start with a fresh record to see the silent seeding or set tohumlandi
 * by hand to reach the sending path. Store tests swap the environment lookup and write into
 * temporary directories, so the user's own settings stay out of it.
 */
#include "uyari/degerlendirme.hpp"
#include "uyari/uyari.hpp"

#include <gtest/gtest.h>

#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

// Without a link, one is made from the title, so items with different titles get different links
// and count as separate hits. It reads m.baslik because the parameter has already been moved from.
Madde M(std::string baslik, int puan = 50, std::string baglanti = "") {
    Madde m;
    m.baslik = std::move(baslik);
    m.puan = static_cast<std::uint8_t>(puan);
    m.baglanti = baglanti.empty() ? "https://ornek/" + m.baslik : std::move(baglanti);
    return m;
}

TEST(Uyari, AnahtarKelimeCozumu) {
    // Commas and semicolons both separate, and empty pieces drop out. Duplicates are found on the
    // folded form but the first spelling is kept, so "kdv" disappears behind "KDV".
    EXPECT_EQ(anahtar_kelimeleri_coz("KDV,kdv ,,e-Fatura;Muhtasar "), (std::vector<std::string>{"KDV", "e-Fatura", "Muhtasar"}));
    // Folding also evens out inner blanks, yet the stored keyword keeps its double space.
    EXPECT_EQ(anahtar_kelimeleri_coz("asgari  ücret; ASGARİ ÜCRET"), (std::vector<std::string>{"asgari  ücret"}));
    EXPECT_TRUE(anahtar_kelimeleri_coz(" , ;; ,").empty());
    EXPECT_TRUE(anahtar_kelimeleri_coz("").empty());
    const Uyari u = Uyari::yeni("  Vergi  ", "kdv");
    EXPECT_EQ(u.ad, "Vergi");
    EXPECT_TRUE(u.acik);
    EXPECT_FALSE(u.min_puan);
    // An alert needs at least one keyword and a name that is not blank. Uyari::yeni itself does
    // not refuse either case.
    EXPECT_FALSE(uyari_gecerli(Uyari::yeni("Boş", " ; , ")));
    EXPECT_FALSE(uyari_gecerli(Uyari::yeni("   ", "kdv")));
}

TEST(Uyari, EslesmeKatlanmisBiçimde) {
    struct Durum { const char* anahtar; const char* baslik; int puan; std::optional<std::uint8_t> min; bool eslesir; };
    // Both sides are folded, so Turkish letters match their ASCII forms, and a keyword may sit
    // inside a longer word, as in "KDVli". The minimum score is inclusive: with 40 set, 39 fails
    // and 40 matches.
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
    // Adding a name that exists replaces that alert in its place, so index 0 now holds "ötv".
    // Names are compared exactly, which is why "vergi" becomes a separate alert.
    EXPECT_TRUE(d.ekle(Uyari::yeni("Vergi", "ötv")));
    EXPECT_TRUE(d.ekle(Uyari::yeni("vergi", "harç")));
    EXPECT_FALSE(d.ekle(Uyari::yeni(" ", "harç")));
    ASSERT_EQ(d.uyarilar.size(), 3u);
    EXPECT_EQ(d.uyarilar[0].ad, "Vergi");
    EXPECT_EQ(d.uyarilar[0].anahtar_kelimeler, std::vector<std::string>{"ötv"});
    EXPECT_EQ(d.uyarilar[2].ad, "vergi");
    d.ac_kapa("SGK");
    EXPECT_FALSE(d.bul("SGK")->acik);
    // An unknown name changes nothing here, and sil reports it with false.
    d.ac_kapa("yok");
    EXPECT_FALSE(d.sil("yok"));
    EXPECT_TRUE(d.sil("Vergi"));
    EXPECT_EQ(d.bul("Vergi"), nullptr);
    EXPECT_NE(d.bul("vergi"), nullptr);
}

class UyariDosyaTest : public ::testing::Test {
protected:
    // Declared before ortam, whose function reads it: members are destroyed in reverse order, so
    // the directory outlives the lookup.
    test::GeciciDizin dizin;
    OrtamSahtesi ortam{[this](std::string_view ad) -> std::optional<std::string> {
        if (ad == "APPDATA") return dizin.yol().string();
        return std::nullopt;
    }};
    std::filesystem::path dosya() const { return dizin.yol() / "Norvika" / "uyarilar.json"; }
};

TEST_F(UyariDosyaTest, KayitVeYukleme) {
    // An entry may be an object or an array in the order name, keywords, open, minimum score.
    // Unknown fields and another surum number are tolerated. Missing fields take defaults: open,
    // no minimum, and for "x" no keywords, which does not stop it from loading.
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
    // Saving writes its own surum, 1, whatever was read, and the object form indented by two
    // spaces. These 19 characters end just inside the next key.
    EXPECT_EQ(test::dosya_oku(dosya()).substr(0, 19), "{\n  \"surum\": 1,\n  \"");
    EXPECT_EQ(UyariDeposu::yukle().uyarilar, d.uyarilar);
}

TEST_F(UyariDosyaTest, BozukDosyaUyariVerir) {
    test::dosya_yaz_test(dosya(), "[{\"ad\":");
    UyariDeposu d = UyariDeposu::yukle();
    EXPECT_TRUE(d.uyarilar.empty());
    // ASSERT guards the dereferences below.
    ASSERT_TRUE(d.yukleme_hatasi);
    EXPECT_TRUE(d.yukleme_hatasi->starts_with("uyarilar.json okunamadı (")) << *d.yukleme_hatasi;
    EXPECT_TRUE(d.yukleme_hatasi->ends_with("); boş liste kullanılıyor"));
    // Not UTF-8: no warning.
    test::dosya_yaz_test(dosya(), "{\"uyarilar\":[{\"ad\":\"\xFE\"}]}");
    EXPECT_FALSE(UyariDeposu::yukle().yukleme_hatasi);
    // The damaged file is kept aside before the first save replaces it.
    ASSERT_TRUE(d.kaydet());
    // The copy holds the bytes on disk at the time of saving, here the second damaged text, not
    // the one d was loaded from.
    EXPECT_EQ(test::dosya_oku(dosya().string() + ".bozuk"), "{\"uyarilar\":[{\"ad\":\"\xFE\"}]}");
}

TEST(UyariDeposu, AyarDiziniYokkenCalismaDizinineYazar) {
    test::GeciciDizin calisma;
    test::CalismaDiziniDegistir cd(calisma.yol());
    OrtamSahtesi ortam([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
    test::dosya_yaz_test(calisma.yol() / "uyarilar.json", R"({"uyarilar":[{"ad":"a","anahtar_kelimeler":["b"]}]})");
    UyariDeposu d = UyariDeposu::yukle();
    // With no settings directory, loading does not pick up the file in the working directory,
    // although saving writes there.
    EXPECT_TRUE(d.uyarilar.empty());
    d.ekle(Uyari::yeni("Vergi", "kdv"));
    ASSERT_TRUE(d.kaydet());
    EXPECT_NE(test::dosya_oku(calisma.yol() / "uyarilar.json").find("\"Vergi\""), std::string::npos);
}

// Records each linked notification before it reports a failure, so a test can see the text of an
// attempt that did not go out. The plain bildir stores only the body, so adresler grows with
// linked calls alone.
class KayitciBildirici : public Bildirici {
public:
    Sonuc<void> bildir(std::string_view, std::string_view govde) override {
        govdeler.emplace_back(govde);
        return {};
    }
    Sonuc<void> bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view adres) override {
        EXPECT_EQ(baslik, "Norvika");
        govdeler.emplace_back(govde);
        adresler.emplace_back(adres);
        if (basarisiz) return hata(Hata::Bildirim{"kapalı"});
        return {};
    }
    std::vector<std::string> govdeler;
    std::vector<std::string> adresler;
    bool basarisiz = false;
};

TEST(UyariDegerlendirme, IlkDegerlendirmeYalnizcaTohumlar) {
    // A fresh record makes this the first evaluation: the three hits are counted and stored but
    // not sent, so a new user is not flooded with old items.
    UyariGorulenleri g;
    UyariDeposu d;
    d.ekle(Uyari::yeni("Vergi", "kdv"));
    const std::vector<Madde> maddeler{M("KDV 1"), M("KDV 2"), M("kdv 3"), M("başka")};
    KayitciBildirici b;
    const auto r = uyarilari_degerlendir(g, d, maddeler, b);
    EXPECT_EQ(r.eklenen, 3u);
    EXPECT_TRUE(r.tohumlama);
    EXPECT_TRUE(g.tohumlandi);
    EXPECT_EQ(r.isabetler, (std::vector<std::pair<std::string, std::size_t>>{{"Vergi", 3}}));
    EXPECT_TRUE(b.govdeler.empty());
    EXPECT_FALSE(r.gonderilen);

    UyariGorulenleri bos;
    const auto r2 = uyarilari_degerlendir(bos, d, std::vector<Madde>{M("başka")}, b);
    EXPECT_EQ(r2.eklenen, 0u);
    // Seeding is complete even without a hit. Otherwise the first real hit later would be
    // swallowed as part of the seeding.
    EXPECT_TRUE(bos.tohumlandi);
}

TEST(UyariDegerlendirme, BildirimMetniVeAdres) {
    UyariGorulenleri g;
    g.tohumlandi = true;
    UyariDeposu d;
    d.ekle(Uyari::yeni("Vergi", "kdv"));
    const std::vector<Madde> maddeler{M("ötv"), M("KDV 1", 50, "a/ü"), M("KDV 2")};
    KayitciBildirici b;
    const auto r = uyarilari_degerlendir(g, d, maddeler, b);
    EXPECT_EQ(r.gonderilen, "Vergi: 2 yeni madde");
    ASSERT_EQ(b.adresler.size(), 1u);
    // The address belongs to the first hit, not to the first item in the list. Its tail is the
    // link "a/ü" as hex of its UTF-8 bytes: 61, 2f, then c3 bc for ü.
    EXPECT_EQ(b.adresler[0], "norvika:madde/612fc3bc");
    EXPECT_FALSE(r.tohumlama);
    // Seen hits are neither counted nor announced again.
    const auto tekrar = uyarilari_degerlendir(g, d, maddeler, b);
    EXPECT_EQ(tekrar.eklenen, 0u);
    EXPECT_TRUE(tekrar.isabetler.empty());
    EXPECT_EQ(b.govdeler.size(), 1u);
}

TEST(UyariDegerlendirme, BesUyariVeIkiUyariliMadde) {
    UyariGorulenleri g;
    g.tohumlandi = true;
    UyariDeposu d;
    for (auto [ad, kelime] : {std::pair{"A", "a1"}, {"B", "b1"}, {"C", "c1"}, {"D", "d1"}, {"E", "e1"}}) d.ekle(Uyari::yeni(ad, kelime));
    const std::vector<Madde> maddeler{M("a1"), M("b1 x"), M("b1 y"), M("c1"), M("d1"), M("e1 x"), M("e1 y"), M("e1 z")};
    KayitciBildirici b;
    const auto r = uyarilari_degerlendir(g, d, maddeler, b);
    EXPECT_EQ(r.eklenen, 8u);
    // 1 + 2 + 1 + 1 + 3 hits make 8. With several alerts the names follow in store order, three at
    // most, and the other two are only counted.
    EXPECT_EQ(r.gonderilen, "8 yeni madde · A · B · C · +2 uyarı");

    UyariGorulenleri g2;
    g2.tohumlandi = true;
    UyariDeposu iki;
    iki.ekle(Uyari::yeni("Vergi", "kdv"));
    // Only a hand-edited file can hold a blank name: the store refuses one.
    iki.uyarilar.push_back(Uyari{"   ", {"iade"}, true, std::nullopt});
    KayitciBildirici b2;
    b2.basarisiz = true;
    // One item matches both alerts and counts once for each, so the text says 2. The blank name is
    // shown as "uyarı".
    const auto r2 = uyarilari_degerlendir(g2, iki, std::vector<Madde>{M("KDV iadesi")}, b2);
    EXPECT_EQ(r2.eklenen, 2u);
    EXPECT_EQ(r2.isabetler, (std::vector<std::pair<std::string, std::size_t>>{{"Vergi", 1}, {"uyarı", 1}}));
    EXPECT_EQ(b2.govdeler, std::vector<std::string>{"2 yeni madde · Vergi · uyarı"});
    // A failed send leaves gonderilen empty and fills hata, while the hits stay counted and
    // recorded.
    EXPECT_FALSE(r2.gonderilen);
    EXPECT_EQ(r2.hata, "bildirim gönderilemedi: kapalı");
    // A key joins the alert's raw name and the normalised link with the separator 0x1F. The same
    // item can thus be new for one alert and seen for another.
    EXPECT_TRUE(g2.iceriyor("   \x1F" "ornek/kdv iadesi"));
}

TEST(UyariDegerlendirme, SinirdaEnEskilerDuser) {
    UyariGorulenleri g;
    g.tohumlandi = true;
    // 4999 old keys and three new hits make 5002. The limit is 5000, so the two oldest go and
    // eski2 is the first that stays.
    for (int i = 0; i < 4999; ++i) g.anahtar_ekle("eski" + std::to_string(i));
    UyariDeposu d;
    d.ekle(Uyari::yeni("Vergi", "kdv"));
    KayitciBildirici b;
    uyarilari_degerlendir(g, d, std::vector<Madde>{M("KDV 1"), M("KDV 2"), M("KDV 3")}, b);
    EXPECT_EQ(g.sayi(), 5000u);
    EXPECT_FALSE(g.iceriyor("eski0"));
    EXPECT_FALSE(g.iceriyor("eski1"));
    EXPECT_TRUE(g.iceriyor("eski2"));
}

TEST(UyariBildirimMetni, Bicimler) {
    using L = std::vector<std::pair<std::string, std::size_t>>;
    EXPECT_EQ(uyari_bildirim_metni(L{}), std::nullopt);
    EXPECT_EQ(uyari_bildirim_metni(L{{"A", 0}}), std::nullopt);
    // Alerts without hits are left out before the form is chosen, so B alone gets the short form
    // with its name in front.
    EXPECT_EQ(uyari_bildirim_metni(L{{"A", 0}, {"B", 3}}), "B: 3 yeni madde");
    EXPECT_EQ(uyari_bildirim_metni(L{{"A", 1}, {"B", 2}, {"C", 1}}), "4 yeni madde · A · B · C");
}

}  // namespace
}  // namespace norvika
