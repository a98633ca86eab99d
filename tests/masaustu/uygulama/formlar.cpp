/*
 * Checks how text typed into the alert and obligation forms turns into records, and how records
 * fill the forms again. Numbers go through one small parser, tested first, whose rules reappear in
 * the threshold, day and month fields. Conversion gives nothing when a required field is unusable,
 * while some optional fields quietly fall back instead. The later tests fill a form from a record
 * and convert it back, which must return an equal record.
 */
#include "uygulama/formlar.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

TEST(Formlar, KucukSayi) {
    struct Durum {
        const char* metin;
        std::optional<int> beklenen;
    };
    // Accepted are ASCII digits with at most one leading plus and white space around them, the
    // no-break space included, up to 255. Range is judged by value and not by length: a long run
    // of zeros before 255 passes, 256 does not. A minus, inner spaces and digits of other scripts
    // are refused.
    const Durum durumlar[] = {
        {"40", 40},       {" 40 ", 40},  {"\u00A040\t", 40}, {"+40", 40},          {"040", 40},
        {"007", 7},       {"0", 0},      {"255", 255},       {"256", std::nullopt}, {"300", std::nullopt},
        {"-5", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"4a", std::nullopt}, {"++4", std::nullopt}, {"4 0", std::nullopt}, {"٤٠", std::nullopt},
        {"000000000000000000000000255", 255}, {"99999999999999999999999", std::nullopt},
    };
    for (const Durum& d : durumlar) {
        const auto s = kucuk_sayi(d.metin);
        EXPECT_EQ(s ? std::optional<int>(*s) : std::nullopt, d.beklenen) << d.metin;
    }
}

TEST(Formlar, UyariFormuDonusumu) {
    struct Durum {
        const char* ad;
        const char* anahtar;
        const char* min;
        bool acik;
        std::optional<Uyari> beklenen;
    };
    // Keywords are split at commas and semicolons, trimmed, and dropped when empty or repeated in
    // another case: "kdv, , KDV;;stopaj" leaves kdv and stopaj. An alert needs a name and at least
    // one keyword after that, or there is none.
    const Durum durumlar[] = {
        {"  Vergi  ", "kdv, , KDV;;stopaj", " 40 ", true, Uyari{"Vergi", {"kdv", "stopaj"}, true, 40}},
        {"Prim", "sgk", "", false, Uyari{"Prim", {"sgk"}, false, std::nullopt}},
        {"Prim", "sgk", "+40", true, Uyari{"Prim", {"sgk"}, true, 40}},
        {"Prim", "sgk", "040", true, Uyari{"Prim", {"sgk"}, true, 40}},
        // A mistyped threshold silently means none.
        {"Prim", "sgk", "300", true, Uyari{"Prim", {"sgk"}, true, std::nullopt}},
        {"Prim", "sgk", "-5", true, Uyari{"Prim", {"sgk"}, true, std::nullopt}},
        {"Prim", "sgk", "+", true, Uyari{"Prim", {"sgk"}, true, std::nullopt}},
        {"Prim", "sgk", "4o", true, Uyari{"Prim", {"sgk"}, true, std::nullopt}},
        {"Ad", " , ;; ", "", true, std::nullopt},
        {"   ", "kdv", "", true, std::nullopt},
        {"", "", "", true, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        UyariFormu f;
        f.ad = d.ad;
        f.anahtar_kelimeler = d.anahtar;
        f.min_puan = d.min;
        f.acik = d.acik;
        EXPECT_EQ(f.uyariya_donustur(), d.beklenen) << d.ad << " | " << d.anahtar << " | " << d.min;
    }
}

TEST(Formlar, UyaridanDoldurVeGeriDonustur) {
    UyariFormu f;
    EXPECT_EQ(f, (UyariFormu{"", "", "", std::nullopt, true}));

    const Uyari esiksiz{"Teşvik", {"teşvik", "istisna"}, false, std::nullopt};
    // A leftover from earlier typing. Filling from an alert without a threshold has to clear it,
    // or the 55 would be saved into that alert.
    f.min_puan = "55";
    f.uyaridan_doldur(esiksiz);
    // The fourth field keeps the name of the alert being edited, apart from the name field, which
    // the user may change.
    EXPECT_EQ(f, (UyariFormu{"Teşvik", "teşvik, istisna", "", std::string("Teşvik"), false}));
    EXPECT_EQ(f.uyariya_donustur(), esiksiz);

    const Uyari esikli{"KDV", {"kdv"}, true, 7};
    f.uyaridan_doldur(esikli);
    EXPECT_EQ(f.min_puan, "7");
    EXPECT_EQ(f.duzenlenen, "KDV");
    EXPECT_EQ(f.uyariya_donustur(), esikli);
}

TEST(Formlar, YukumlulukFormuVarsayilani) {
    const YukumlulukFormu f = YukumlulukFormu::varsayilan();
    EXPECT_EQ(f, (YukumlulukFormu{"", "vergi", "26", "4", "4, 8, 11", "", std::nullopt, 0, true}));
}

TEST(Formlar, YukumlulukFormuDonusumu) {
    struct Durum {
        const char* ad;
        const char* gun;
        const char* ay;
        const char* donem;
        std::size_t tur;
        std::optional<Kural> beklenen;  // absent: refused
    };
    // The day must parse for each kind of rule, or the form is refused. Kind 2 also needs at least
    // one month, and sorts and dedupes them: "11, 4, 8, 4" gives 4, 8, 11. In kind 3 an empty or
    // unreadable month counts as 1. A kind outside the known ones, here 7, is treated as 0.
    const Durum durumlar[] = {
        {"KDV", "31", "", "", 0, Kural::AylikGun{31}},
        {"KDV", " +026 ", "", "", 0, Kural::AylikGun{26}},
        {"KDV", "", "4", "4, 8, 11", 0, std::nullopt},
        {"KDV", "x", "4", "4, 8, 11", 2, std::nullopt},
        {"KDV", "256", "4", "", 0, std::nullopt},
        {"Kurumlar", "30", "12", "", 1, Kural::AylikDonguSonu{12, 30}},
        {"Geçici", "17", "", "11, 4, 8, 4", 2, Kural::UcAylik{{4, 8, 11}, 17}},
        {"Geçici", "17", "", "", 2, std::nullopt},
        {"Geçici", "17", "", "; ,", 2, std::nullopt},
        {"Yıllık", "15", "", "", 3, Kural::Yillik{1, 15}},
        {"Yıllık", "15", "ocak", "", 3, Kural::Yillik{1, 15}},
        {"Yıllık", "15", "3", "", 3, Kural::Yillik{3, 15}},
        {"Bilinmeyen tür", "9", "3", "", 7, Kural::AylikGun{9}},
        {"   ", "9", "", "", 0, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        YukumlulukFormu f = YukumlulukFormu::varsayilan();
        f.ad = d.ad;
        f.gun = d.gun;
        f.ay = d.ay;
        f.donem_aylari = d.donem;
        f.kural_turu = d.tur;
        const auto y = f.yukumluluge_donustur();
        // Ends the test when just one side is absent, so the rule is compared below only where
        // both exist. Rows that expect a refusal stop here.
        ASSERT_EQ(y.has_value(), d.beklenen.has_value()) << d.ad << " " << d.gun << " tür " << d.tur;
        if (y) {
            EXPECT_EQ(y->kural, *d.beklenen) << d.ad;
        }
    }
}

TEST(Formlar, YukumlulukKaydiKirpilirOrnekDegil) {
    YukumlulukFormu f = YukumlulukFormu::varsayilan();
    f.ad = "  Muhtasar  ";
    f.kategori = " sgk-prim ";
    f.kaynak_notu = "  GİB  ";
    f.aktif = false;
    const auto y = f.yukumluluge_donustur();
    ASSERT_TRUE(y);
    EXPECT_EQ(y->ad, "Muhtasar");
    EXPECT_EQ(y->kategori, "sgk-prim");
    EXPECT_EQ(y->kaynak_notu, "GİB");
    EXPECT_FALSE(y->aktif);
    // A record made from the form does not count as a sample.
    EXPECT_FALSE(y->ornek);
}

TEST(Formlar, YukumluluktenDoldurKullanilmayanAlanlariKorur) {
    const Yukumluluk aylik = Yukumluluk::yeni("KDV", "vergi", Kural::AylikGun{28}, "GİB");
    YukumlulukFormu f = YukumlulukFormu::varsayilan();
    f.yukumlulukten_doldur(aylik);
    EXPECT_EQ(f, (YukumlulukFormu{"KDV", "vergi", "28", "4", "4, 8, 11", "GİB", std::string("KDV"), 0, true}));

    Yukumluluk ucaylik = Yukumluluk::yeni("Geçici vergi", "vergi", Kural::UcAylik{{2, 5, 8, 11}, 17}, "");
    ucaylik.aktif = false;
    // The same form is filled again without a reset, so fields the new rule has no use for show
    // what was there before.
    f.yukumlulukten_doldur(ucaylik);
    EXPECT_EQ(f.kural_turu, 2u);
    EXPECT_EQ(f.donem_aylari, "2, 5, 8, 11");
    EXPECT_EQ(f.gun, "17");
    EXPECT_EQ(f.ay, "4");  // still what the default held
    EXPECT_FALSE(f.aktif);

    const Yukumluluk yillik = Yukumluluk::yeni("Kurumlar", "vergi", Kural::Yillik{4, 30}, "");
    f.yukumlulukten_doldur(yillik);
    EXPECT_EQ(f.kural_turu, 3u);
    EXPECT_EQ(f.ay, "4");
    EXPECT_EQ(f.gun, "30");
    EXPECT_EQ(f.donem_aylari, "2, 5, 8, 11");  // kept from the quarterly rule

    // Every kind comes back as it went in.
    for (const Yukumluluk& y : {aylik, ucaylik, yillik,
                                Yukumluluk::yeni("Dönem sonu", "muhasebe", Kural::AylikDonguSonu{12, 25}, "not")}) {
        // A fresh form each time, so nothing from the previous record can help the comparison.
        // Equality covers the whole record, including the quarterly one's cleared `aktif`.
        YukumlulukFormu g = YukumlulukFormu::varsayilan();
        g.yukumlulukten_doldur(y);
        EXPECT_EQ(g.yukumluluge_donustur(), y) << y.ad;
    }
}

}  // namespace
}  // namespace norvika
