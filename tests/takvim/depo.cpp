/*
 * Exercises the calendar store through its cycle: editing in memory, reading takvim.json,
 * reporting what was ignored and saving back. Disk tests create an AyarOtami first, because yukle
 * takes its path from the settings directory; they then plant a file, load it and compare. Three
 * outcomes are kept apart: a file missing from the settings directory gives the built-in list, one
 * that fails to parse gives the built-in list plus a warning, and one that parses gives its own
 * rows. yoksa_yaz writes only where no file exists, while kaydet replaces what is there.
 */
#include "takvim/kayitlar.hpp"

#include <gtest/gtest.h>

#include "takvim/bicim.hpp"
#include "ortak/ayar_ortami.hpp"
#include "takvim/gomulu.hpp"
#include "takvim/yazdir.hpp"

namespace norvika {
namespace {

// Keeps the stored order and trailing spaces, so one comparison covers membership, position and
// exact spelling.
std::vector<std::string> adlar(const TakvimDeposu& d) {
    std::vector<std::string> a;
    for (const auto& y : d.yukumlulukler) a.push_back(y.ad);
    return a;
}

// Names match byte for byte: "KDV" and "KDV " are two entries, so replacing the first must leave
// the second with day 1.
TEST(TakvimDeposuDuzenleme, EkleSilAcKapaTamAdla) {
    TakvimDeposu d;
    d.yukumlulukler = {Yukumluluk::yeni("KDV", "vergi", Kural::AylikGun{28}, ""),
                       Yukumluluk::yeni("Damga", "vergi", Kural::AylikGun{26}, ""),
                       Yukumluluk::yeni("KDV ", "vergi", Kural::AylikGun{1}, "")};

    // Replaced in place, not moved to the end.
    EXPECT_TRUE(d.ekle(Yukumluluk::yeni("KDV", "vergi", Kural::AylikGun{27}, "yeni")));
    EXPECT_EQ(adlar(d), (std::vector<std::string>{"KDV", "Damga", "KDV "}));
    EXPECT_EQ(d.yukumlulukler[0].kural, Kural(Kural::AylikGun{27}));
    EXPECT_EQ(d.yukumlulukler[2].kural, Kural(Kural::AylikGun{1}));

    // ekle refuses a name made of blanks and a quarterly rule without months, which produces no
    // day. Only "Yeni" is added, so the three starting rows become four.
    EXPECT_FALSE(d.ekle(Yukumluluk::yeni("  ", "vergi", Kural::AylikGun{5}, "")));
    EXPECT_FALSE(d.ekle(Yukumluluk::yeni("Çeyrek", "vergi", Kural::UcAylik{}, "")));
    EXPECT_TRUE(d.ekle(Yukumluluk::yeni("Yeni", "vergi", Kural::AylikGun{5}, "")));
    EXPECT_EQ(d.yukumlulukler.size(), 4u);

    EXPECT_EQ(d.bul(" KDV"), nullptr);
    ASSERT_NE(d.bul("KDV "), nullptr);
    EXPECT_EQ(d.bul("KDV ")->kural, Kural(Kural::AylikGun{1}));

    d.ac_kapa("Damga");
    EXPECT_FALSE(d.bul("Damga")->aktif);
    d.ac_kapa("Damga");
    EXPECT_TRUE(d.bul("Damga")->aktif);
    // An unknown name is a no-op; the name list compared after the deletion shows that no row was
    // added for it.
    d.ac_kapa("yok");

    // push_back skips the replace-by-name step of ekle, which allows two rows with one name. sil
    // must remove both in one call, so the second call finds none and returns false.
    d.yukumlulukler.push_back(Yukumluluk::yeni("Damga", "sgk", Kural::AylikGun{3}, ""));
    EXPECT_TRUE(d.sil("Damga"));
    EXPECT_EQ(adlar(d), (std::vector<std::string>{"KDV", "KDV ", "Yeni"}));
    EXPECT_FALSE(d.sil("Damga"));
}

using test::AyarOrtami;
using test::dosya_oku;
using test::dosya_yaz_test;

// Folds two failure routes into one result: json_coz reports bad syntax by value, whereas
// deger_oku throws when well-formed JSON is not a rule. The table below can then treat either as a
// plain refusal.
Sonuc<Kural> kural_oku(std::string_view metin) {
    auto j = kayit::json_coz(metin);
    if (!j) return hata(j.error());
    try {
        Kural k;
        kayit::deger_oku(*j, k);
        return k;
    } catch (const kayit::OkumaIstisnasi& e) {
        return hata(Hata::Ayristirma{e.sorun()});
    }
}

TEST(KuralBicimi, EtiketHerYerdeOlabilirVeOnceYazilir) {
    struct Durum { const char* metin; std::optional<Kural> beklenen; };
    // The tag may follow the fields it governs, and an unknown key such as `not` is skipped with
    // its nested content. A missing donem_aylari becomes an empty list, but a missing day or `ay`
    // is refused. Reading does not apply calendar limits: month 0 and day 0 pass, while 300 and -1
    // are refused.
    const Durum durumlar[] = {
        {R"({"tur": "aylik_gun", "gun": 28})", Kural::AylikGun{28}},
        {R"({"gun": 28, "tur": "aylik_gun"})", Kural::AylikGun{28}},
        {R"({"gun": 28, "not": [1, {"x": null}], "tur": "aylik_gun"})", Kural::AylikGun{28}},
        {R"({"ay": 12, "tur": "aylik_dongu_sonu", "gun": 26})", Kural::AylikDonguSonu{12, 26}},
        {R"({"tur": "uc_aylik", "gun": 17})", Kural::UcAylik{{}, 17}},
        {R"({"donem_aylari": [4, 7, 10, 1], "tur": "uc_aylik", "gun": 28})", Kural::UcAylik{{4, 7, 10, 1}, 28}},
        {R"({"tur": "yillik", "ay": 0, "gun": 0})", Kural::Yillik{0, 0}},
        {R"({"tur": "yillik", "gun": 31})", std::nullopt},           // `ay` is required
        {R"({"tur": "aylik_gun"})", std::nullopt},
        {R"({"tur": "Aylik_gun", "gun": 28})", std::nullopt},        // tags compare exactly
        {R"({"gun": 28})", std::nullopt},
        {R"({"tur": 1, "gun": 28})", std::nullopt},
        {R"({"tur": "aylik_gun", "gun": 300})", std::nullopt},
        {R"({"tur": "aylik_gun", "gun": -1})", std::nullopt},
        {R"({"tur": "aylik_gun", "gun": 28, "gun": 27})", std::nullopt},
        {R"({"tur": "aylik_gun", "tur": "yillik", "gun": 28})", std::nullopt},
        {R"(["aylik_gun", 28])", std::nullopt},                      // no positional form
        {R"([28])", std::nullopt},
        {R"("aylik_gun")", std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto k = kural_oku(d.metin);
        if (d.beklenen) {
            // Stops the test on an unexpected refusal, because the next line dereferences the
            // result.
            ASSERT_TRUE(k) << d.metin << " " << k.error().mesaj();
            EXPECT_EQ(*k, *d.beklenen) << d.metin;
        } else {
            EXPECT_FALSE(k) << d.metin;
        }
    }
    // The tag is written first, and the months stay as given: 4 before 1, unsorted.
    EXPECT_EQ(kayit::deger_yaz(Kural(Kural::UcAylik{{4, 1}, 28})).dump(), R"({"tur":"uc_aylik","donem_aylari":[4,1],"gun":28})");
    EXPECT_EQ(kayit::deger_yaz(Kural(Kural::Yillik{3, 31})).dump(), R"({"tur":"yillik","ay":3,"gun":31})");
}

TEST(TakvimDeposuDosyasi, AyarDiziniYoksaBosListeVeCalismaDizini) {
    AyarOrtami ortam(false);
    // Must precede yukle and yoksa_yaz: the path is the relative "takvim.json", so the working
    // directory decides where the file lands, and the check below looks under ortam.kok().
    test::CalismaDiziniDegistir cd(ortam.kok());
    const auto d = TakvimDeposu::yukle();
    EXPECT_EQ(d.yol, "takvim.json");
    EXPECT_TRUE(d.yukumlulukler.empty());
    EXPECT_EQ(d.tatiller, gomulu_tatil_gunleri());
    EXPECT_TRUE(d.gomulu_tatiller);
    EXPECT_EQ(d.uyari, std::nullopt);
    // The return value tells whether a file was written: true here, false below once takvim.json
    // exists.
    EXPECT_TRUE(d.yoksa_yaz());
    EXPECT_TRUE(std::filesystem::exists(ortam.kok() / "takvim.json"));
    EXPECT_FALSE(d.yoksa_yaz());
}

TEST(TakvimDeposuDosyasi, EksikDosyaGomuluListeVeIlkYazim) {
    AyarOrtami ortam;
    auto d = TakvimDeposu::yukle();
    EXPECT_EQ(d.yol, ortam.dosya("takvim.json"));
    EXPECT_EQ(d.yukumlulukler, gomulu_yukumlulukler());
    EXPECT_EQ(d.tatiller, gomulu_tatil_gunleri());
    EXPECT_EQ(d.uyari, std::nullopt);

    ASSERT_TRUE(d.yoksa_yaz());
    // No takvim.gecici may remain beside the finished file after a successful write.
    EXPECT_FALSE(std::filesystem::exists(ortam.dosya("takvim.gecici")));
    const auto geri = TakvimDeposu::yukle();
    EXPECT_EQ(geri.yukumlulukler, gomulu_yukumlulukler());
    EXPECT_EQ(geri.uyari, std::nullopt);
    // Emptying the list makes an overwrite visible: had yoksa_yaz written, the reload would find 0
    // rows instead of 11.
    d.yukumlulukler.clear();
    EXPECT_FALSE(d.yoksa_yaz());
    EXPECT_EQ(TakvimDeposu::yukle().yukumlulukler.size(), 11u);
}

TEST(TakvimDeposuDosyasi, OkunamayanDosyaninUzerineGomuluListeYazilmaz) {
    AyarOrtami ortam;
    // Valid JSON, but the tag "Yillik" differs from "yillik" in case, so the load falls back to
    // the eleven built-in rows.
    const std::string bozuk = R"({"yukumlulukler": [{"ad": "Kendi", "kural": {"tur": "Yillik", "ay": 3, "gun": 1}}]})";
    dosya_yaz_test(ortam.dosya("takvim.json"), bozuk);
    auto d = TakvimDeposu::yukle();
    EXPECT_EQ(d.yukumlulukler.size(), 11u);
    EXPECT_FALSE(d.yoksa_yaz());
    EXPECT_EQ(dosya_oku(ortam.dosya("takvim.json")), bozuk);

    // Not UTF-8: read as missing, silently, and still not replaced at start.
    dosya_yaz_test(ortam.dosya("takvim.json"), "{\"yukumlulukler\": [{\"ad\": \"\xFF\"}]}");
    d = TakvimDeposu::yukle();
    EXPECT_EQ(d.yukumlulukler.size(), 11u);
    EXPECT_EQ(d.uyari, std::nullopt);
    EXPECT_FALSE(d.yoksa_yaz());

    // A save after an edit replaces it, keeping the old bytes beside it.
    dosya_yaz_test(ortam.dosya("takvim.json"), bozuk);
    // d holds the built-in list from the failed load, not the row in the file, so that list is
    // what the save writes and the reload returns.
    ASSERT_TRUE(d.kaydet());
    EXPECT_EQ(dosya_oku(ortam.dosya("takvim.json.bozuk")), bozuk);
    EXPECT_EQ(TakvimDeposu::yukle().yukumlulukler, gomulu_yukumlulukler());
}

TEST(TakvimDeposuDosyasi, AyristirilamayanDosyaUyariylaGomuluListe) {
    AyarOrtami ortam;
    // The reasons for failure differ: a day of 300, a miscased tag, a missing `ay`, a repeated
    // key, text after the object, a byte order mark, and a sixth element where the array form has
    // five fields. One unreadable rule discards the whole file, not just its row.
    const char* metinler[] = {
        R"({"yukumlulukler": [{"ad": "A", "kural": {"tur": "aylik_gun", "gun": 300}}]})",
        R"({"yukumlulukler": [{"ad": "A", "kural": {"tur": "Aylik_gun", "gun": 3}}]})",
        R"({"yukumlulukler": [{"ad": "A", "kural": {"tur": "yillik", "gun": 3}}]})",
        R"({"surum": 1, "surum": 1})",
        R"({} x)",
        "\xEF\xBB\xBF{}",
        R"([1, [], [], true, [], 5])",
    };
    for (const char* m : metinler) {
        dosya_yaz_test(ortam.dosya("takvim.json"), m);
        const auto d = TakvimDeposu::yukle();
        EXPECT_EQ(d.yukumlulukler, gomulu_yukumlulukler()) << m;
        EXPECT_EQ(d.tatiller, gomulu_tatil_gunleri());
        ASSERT_TRUE(d.uyari) << m;
        EXPECT_TRUE(d.uyari->starts_with("takvim.json okunamadı (")) << *d.uyari;
        EXPECT_TRUE(d.uyari->ends_with("); varsayılan liste kullanılıyor")) << *d.uyari;
        // Longer than the bare frame, so some reason must stand between the parentheses.
        EXPECT_GT(d.uyari->size(), std::string_view("takvim.json okunamadı (); varsayılan liste kullanılıyor").size());
    }
}

TEST(TakvimDeposuDosyasi, BosNesneVeDiziBicimi) {
    AyarOrtami ortam;
    // An empty object counts as a real file whose missing keys take defaults: no obligations, and
    // built-in holidays switched on. A missing file would give eleven obligations instead.
    dosya_yaz_test(ortam.dosya("takvim.json"), "{}");
    auto d = TakvimDeposu::yukle();
    EXPECT_TRUE(d.yukumlulukler.empty());
    EXPECT_TRUE(d.gomulu_tatiller);
    EXPECT_EQ(d.tatiller, gomulu_tatil_gunleri());
    EXPECT_EQ(d.uyari, std::nullopt);

    // The array form goes by position: version, obligations, holidays, built-in flag, extensions.
    // Trailing elements may be left out, here the extensions and the last fields of the row, but
    // the rule itself stays a tagged object.
    dosya_yaz_test(ortam.dosya("takvim.json"),
                R"([7, [["KDV", "vergi", {"gun": 28, "tur": "aylik_gun"}]], ["2026-07-01"], false] )");
    d = TakvimDeposu::yukle();
    ASSERT_EQ(d.yukumlulukler.size(), 1u);
    EXPECT_EQ(d.yukumlulukler[0], Yukumluluk::yeni("KDV", "vergi", Kural::AylikGun{28}, ""));
    EXPECT_EQ(d.tatiller, (std::vector<Tarih>{{2026, 7, 1}}));
    EXPECT_FALSE(d.gomulu_tatiller);
}

TEST(TakvimDeposuDosyasi, UyarilarSirayla) {
    AyarOrtami ortam;
    dosya_yaz_test(ortam.dosya("takvim.json"), R"({
  "surum": 7,
  "bilinmeyen": {"x": 1},
  "yukumlulukler": [
    {"ad": "", "kural": {"tur": "aylik_gun", "gun": 5}},
    {"ad": " \t", "kural": {"tur": "aylik_gun", "gun": 5}},
    {"ad": "Çeyrek", "kural": {"tur": "uc_aylik", "gun": 5}},
    {"ad": "KDV", "kural": {"tur": "aylik_gun", "gun": 28}}
  ],
  "tatil_gunleri": ["2026-01-02", " 2026-01-03", "2026-02-30", "2026-01-02"],
  "uzatmalar": [
    {"yukumluluk": " KDV ", "eski": " 2026-03-26 ", "yeni": "2026-04-06", "kaynak": " duyuru "},
    {"yukumluluk": "KDV", "eski": "26.03.2026", "yeni": " 2026-04-06"},
    {"yukumluluk": "  ", "eski": "2026-3-5", "yeni": "2026-3-9"},
    {"yukumluluk": "KDV", "eski": "2026-01-28", "yeni": "2026-02-02"}
  ]
})");
    const auto d = TakvimDeposu::yukle();
    // Warnings come in a fixed order, holidays, rows, extensions, although the file lists the rows
    // first. Holiday texts are not trimmed, so " 2026-01-03" is refused, whereas " 2026-03-26 " in
    // an extension is accepted. A bad date is quoted raw, hence the double space after the arrow;
    // the blank-name warning prints parsed dates, so 2026-3-5 appears as 2026-03-05. The repeated
    // holiday is merged silently.
    EXPECT_EQ(d.uyari,
              "tatil_gunleri: geçersiz tarih yok sayıldı ( 2026-01-03); "
              "tatil_gunleri: geçersiz tarih yok sayıldı (2026-02-30); "
              "takvim.json: 3 satır geçersiz (ad boş ya da kural gün üretmiyor), listelenmiyor; "
              "uzatmalar: geçersiz tarih yok sayıldı (26.03.2026 →  2026-04-06); "
              "uzatmalar: yükümlülük adı boş yok sayıldı (2026-03-05 → 2026-03-09)");
    EXPECT_EQ(d.yukumlulukler.size(), 4u);
    EXPECT_EQ(d.tatil_gunleri, (std::vector<Tarih>{{2026, 1, 2}}));
    // The 62 built-in days plus 2 January 2026.
    EXPECT_EQ(d.tatiller.size(), 63u);
    // January comes ahead of March although the file has them reversed; the name and source have
    // been trimmed.
    EXPECT_EQ(d.uzatmalar, (std::vector<Uzatma>{{"KDV", "", {2026, 1, 28}, {2026, 2, 2}},
                                                {"KDV", "duyuru", {2026, 3, 26}, {2026, 4, 6}}}));

    // Saved back: version 1, invalid rows kept, dropped entries gone.
    ASSERT_TRUE(d.kaydet());
    // Decoded as the raw file format, because yukle would filter and reorder what was really
    // written.
    auto b = kayit::coz<takvim::DepoBicimi>(dosya_oku(ortam.dosya("takvim.json")));
    ASSERT_TRUE(b) << b.error().mesaj();
    EXPECT_EQ(b->surum, 1u);
    EXPECT_EQ(b->yukumlulukler, d.yukumlulukler);
    EXPECT_EQ(b->tatil_gunleri, (std::vector<std::string>{"2026-01-02"}));
    // Here the order is name, old, new, source, while Uzatma takes name, source, old, new. These
    // fields are all texts, so swapping them would still compile.
    EXPECT_EQ(b->uzatmalar, (std::vector<UzatmaBicimi>{{"KDV", "2026-01-28", "2026-02-02", ""},
                                                       {"KDV", "2026-03-26", "2026-04-06", "duyuru"}}));
    EXPECT_EQ(TakvimDeposu::yukle().uyari,
              "takvim.json: 3 satır geçersiz (ad boş ya da kural gün üretmiyor), listelenmiyor");
}

TEST(TakvimDeposuDosyasi, YazilanMetin) {
    AyarOrtami ortam;
    TakvimDeposu d;
    d.yol = ortam.dosya("takvim.json");
    d.yukumlulukler = {Yukumluluk::yeni("Çeyrek", "vergi", Kural::UcAylik{{4, 1}, 28}, "")};
    d.tatil_gunleri = {{2026, 7, 1}};
    // The merged list has one day more than tatil_gunleri. Only tatil_gunleri reaches the file, so
    // 15 July must be absent from the text below.
    d.tatiller = {{2026, 7, 1}, {2026, 7, 15}};
    d.gomulu_tatiller = false;
    ASSERT_TRUE(d.kaydet());
    // An exact match: two-space indent, fixed key order, one array element per line, Turkish
    // letters unescaped and no final newline.
    EXPECT_EQ(dosya_oku(d.yol), R"({
  "surum": 1,
  "yukumlulukler": [
    {
      "ad": "Çeyrek",
      "kategori": "vergi",
      "kural": {
        "tur": "uc_aylik",
        "donem_aylari": [
          4,
          1
        ],
        "gun": 28
      },
      "kaynak_notu": "",
      "aktif": true,
      "ornek": false
    }
  ],
  "tatil_gunleri": [
    "2026-07-01"
  ],
  "gomulu_tatiller": false,
  "uzatmalar": []
})");
}

}  // namespace
}  // namespace norvika
