/*
 * Checks how a contents page of the official gazette becomes a scored list of items, from small
 * helpers up to the whole run. Tables of cases first pin the helpers that classify headings,
 * resolve links and find the date and number. Tests of rg_dizin_ayristir then look at decoded text
 * turned into entries whose links are still as written, and tests of rg_sayfasini_isle take raw
 * bytes through to resolved, merged, filtered and sorted items. Pages come from fixture files or
 * are built in the test, and the current day is passed in, so no expected value depends on the
 * clock.
 */
#include "resmi_gazete.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <fmt/format.h>

#include "metin.hpp"
#include "ortak/gecici_dizin.hpp"
#include "puan.hpp"

namespace norvika {
namespace {

// One day after the date printed on the icindekiler fixtures. Scores are computed against this
// day, here and inside rg_sayfasini_isle, so both sides must be given the same one.
const Tarih BUGUN{2025, 1, 6};
// Expected links are built by plain concatenation, so the closing slash is needed. The folder is
// per month, which is why the page of 8 January can use it as well as that of 5 January.
const std::string ARSIV = "https://www.resmigazete.gov.tr/eskiler/2025/01/";

// Returns the file's contents undecoded. The 1254 fixture is not UTF-8, so its text has to pass
// through sayfa_metni_coz before it can be compared.
std::string fikstur(std::string_view ad) {
    return test::dosya_oku(std::filesystem::path(NORVIKA_TEST_VERI) / "resmi_gazete" / ad);
}

// The full text carries a prefix for the kind of error, while mesaj() gives only the detail. Tests
// that compare with mesaj() therefore expect the shorter string.
std::string hata_metni(const Hata& h) { return hata_goster(h); }

TEST(ResmiGazete, GunAdresi) {
    // Month and day are padded to two digits in both folder and file name: 5 January 2025 gives
    // 2025/01 and 20250105.
    EXPECT_EQ(rg_gun_adresi({2025, 1, 5}), "https://www.resmigazete.gov.tr/eskiler/2025/01/20250105.htm");
    EXPECT_EQ(rg_gun_adresi({2024, 12, 31}), "https://www.resmigazete.gov.tr/eskiler/2024/12/20241231.htm");
}

TEST(ResmiGazete, BolumTuru) {
    // 255 means that no section was recognised. The section's name alone is not enough: "YASAMA
    // BÖLÜMÜ" gives 0 but "YASAMA" gives 255. Both spellings of the announcements heading, with
    // and without the circumflex, give 3.
    struct Durum { std::string_view baslik; std::uint8_t tur; };
    const Durum durumlar[] = {
        {"YASAMA BÖLÜMÜ", 0},
        {"YÜRÜTME VE İDARE BÖLÜMÜ", 1},
        {"YARGI BÖLÜMÜ", 2},  // Turkish lower case: YARGI gives yargı
        {"İLAN BÖLÜMÜ", 3},
        {"İLÂN BÖLÜMÜ", 3},
        {"DİĞER KURUMLAR BÖLÜMÜ", 4},
        {"yasama bölümü", 0},
        {"YÖNETMELİKLER", 255},
        {"YASAMA", 255},
        {"", 255},
    };
    for (const auto& d : durumlar) EXPECT_EQ(rg_bolum_turu(d.baslik), d.tur) << d.baslik;
}

TEST(ResmiGazete, BelgeTurleri) {
    // The order of the tests inside the function matters here. "CUMHURBAŞKANI KARARLARI" contains
    // "karar" too, yet must give 1, so the president's decisions have to be recognised before the
    // general decision, which gives 2. A missing subheading gives 255, the same as an unknown one.
    struct Alt { std::optional<std::string> alt; std::uint8_t tur; };
    const Alt altlar[] = {
        {std::nullopt, 255},
        {"KANUN", 0},
        {"CUMHURBAŞKANI KARARLARI", 1},
        {"CUMHURBAŞKANLIĞI KARARNAMESİ", 2},  // no "cumhurbaşkanı", but "karar"
        {"YÖNETMELİKLER", 3},
        {"TEBLİĞLER", 4},
        {"GENELGE", 5},
        {"SİRKÜLER", 5},
        {"KURUL KARARI", 2},
        {"KANUN HÜKMÜNDE KARARNAME", 0},  // "kanun" is tested first
        {"ATAMA", 255},
    };
    for (const auto& d : altlar) EXPECT_EQ(belge_turu_alt_basliktan(d.alt), d.tur) << d.alt.value_or("(yok)");

    // A title often names the law it deals with, so a type word in the middle must not decide.
    // "Vergi Usul Kanunu Uygulama Yönetmeliğinde ... Yönetmelik" is a regulation, 3, and not a
    // law, 0. The word "Kararı" alone gives 255, while the title with a bracketed decision number
    // gives 2.
    struct Baslik { std::string_view baslik; std::uint8_t tur; };
    const Baslik basliklar[] = {
        {"Gelir Vergisi Kanunu ile İlgili Karar", 255},
        {"7524 Sayılı Kanun", 0},
        {"Bazı Kanunlarda Değişiklik Yapılmasına Dair Kanun", 0},
        {"Vergi Usul Kanunu Uygulama Yönetmeliğinde Değişiklik Yapılmasına Dair Yönetmelik", 3},
        {"Vergi Usul Kanunu Uygulama Yönetmeliği", 255},  // ğ before the suffix: not "yönetmelik"
        {"KDV Genel Uygulama Tebliği", 4},
        {"Cumhurbaşkanı Kararı (KARAR SAYISI: 9401)", 2},
        {"Atama Kararı", 255},
    };
    for (const auto& d : basliklar) EXPECT_EQ(belge_turu_basliktan(d.baslik), d.tur) << d.baslik;
}

TEST(ResmiGazete, BaglantiCozme) {
    struct Durum { std::string_view taban, href, beklenen; };
    const Durum durumlar[] = {
        {ARSIV, "20250105-1.htm", "https://www.resmigazete.gov.tr/eskiler/2025/01/20250105-1.htm"},
        {ARSIV, "./20250105-1.pdf", "https://www.resmigazete.gov.tr/eskiler/2025/01/20250105-1.pdf"},
        {ARSIV, "././x.pdf", "https://www.resmigazete.gov.tr/eskiler/2025/01/x.pdf"},
        {ARSIV, "  http://ornek.gov.tr/a.pdf ", "http://ornek.gov.tr/a.pdf"},
        {ARSIV, "https://ornek.gov.tr/a.pdf", "https://ornek.gov.tr/a.pdf"},
        // A site path goes under the origin, not under the day folder.
        {ARSIV, "/eskiler/2025/01/20250105-3.htm", "https://www.resmigazete.gov.tr/eskiler/2025/01/20250105-3.htm"},
        {"https://ornek.gov.tr:8443?x", "/a.pdf", "https://ornek.gov.tr:8443/a.pdf"},
        {ARSIV, "//cdn.ornek.gov.tr/a.pdf", "https://cdn.ornek.gov.tr/a.pdf"},
        {" https://ornek.gov.tr/belgeler ", "a.pdf", "https://ornek.gov.tr/belgeler/a.pdf"},
        {"", "a.pdf", "/a.pdf"},
        {"", "/a.pdf", "/a.pdf"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(rg_baglanti_coz(d.taban, d.href), d.beklenen) << d.href;
}

TEST(ResmiGazete, TarihVeSayi) {
    using Beklenen = std::pair<std::optional<Tarih>, std::optional<std::uint32_t>>;
    // Date and number are found independently, so a failure of one must leave the other intact. 31
    // April is no date, yet its number 1 is still returned. 99999999999 does not fit in 32 bits
    // (the limit is 4294967295) and gives no number instead of a wrapped one, with the date kept.
    struct Durum { std::string_view metin; Beklenen beklenen; };
    // The last two rows fix the search order. In the first, the capitalised "Tarihli ve" wins
    // although the lower-case form stands earlier in the text, so the result is 5 January 2025. In
    // the second, both places have the capitalised form and the earlier one wins, which gives 1
    // March 2020 and 7.
    const Durum durumlar[] = {
        {"5 Ocak 2025 Tarihli ve 32773 Sayılı Resmî Gazete", {Tarih{2025, 1, 5}, 32773}},
        {"Resmî Gazete 12 ŞUBAT 2024 TARİHLİ VE 32458 SAYILI", {Tarih{2024, 2, 12}, 32458}},
        {"5 Ocak 2025 tarihli ve (32773) sayılı", {Tarih{2025, 1, 5}, 32773}},
        {"Ocak 2025 Tarihli ve 32773", {std::nullopt, 32773}},      // two words before the marker
        {"5 Ocak 2025 Tarihli ve", {Tarih{2025, 1, 5}, std::nullopt}},
        {"5 Ocak 2025 Tarihli ve Sayılı", {Tarih{2025, 1, 5}, std::nullopt}},
        {"5 Ocak 2025 Tarihli ve 99999999999 Sayılı", {Tarih{2025, 1, 5}, std::nullopt}},
        {"31 Nisan 2025 Tarihli ve 1 Sayılı", {std::nullopt, 1}},
        {"Resmî Gazete", {std::nullopt, std::nullopt}},
        // Markers are tried in their order, each at its first place.
        {"1 Mart 2020 tarihli ve 1 ; 5 Ocak 2025 Tarihli ve 32773", {Tarih{2025, 1, 5}, 32773}},
        {"1 Mart 2020 Tarihli ve 7 ; 5 Ocak 2025 Tarihli ve 32773", {Tarih{2020, 3, 1}, 7}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(rg_tarih_sayi_bul(d.metin), d.beklenen) << d.metin;
}

// The entries as the parser must return them, before any link is resolved or merged: "./" and site
// paths stay as written, and the two links to 20250105-6.htm are both present. The comparison is
// between vectors, so page order counts as well.
std::vector<RgGirdisi> beklenen_girdiler() {
    const auto g = [](std::string baslik, std::string adres, std::optional<std::string> alt, std::uint8_t bolum) {
        return RgGirdisi{std::move(baslik), std::move(adres), std::move(alt), bolum};
    };
    // The last entry has no subheading although the entry before it has one: a subheading does not
    // carry over into the next section. Its .xlsx link and the upper-case .PDF with a query both
    // count as documents.
    return {
        g("7524 Sayılı Vergi Kanunları ile Bazı Kanunlarda Değişiklik Yapılmasına Dair Kanun", "20250105-1.htm",
          "KANUN", 0),
        g("Gelir Vergisi Kanununun 94 üncü Maddesine İlişkin Karar (Karar Sayısı: 9401)", "./20250105-2.pdf",
          "CUMHURBAŞKANI KARARLARI", 1),
        g("Vergi Usul Kanunu Uygulama Yönetmeliğinde Değişiklik Yapılmasına Dair Yönetmelik",
          "/eskiler/2025/01/20250105-3.htm", "YÖNETMELİKLER", 1),
        g("Bağımsız Denetim Yönetmeliği", "20250105-4.PDF?surum=2", "YÖNETMELİKLER", 1),
        g("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Tebliğ (Seri No: 51)",
          "https://www.resmigazete.gov.tr/eskiler/2025/01/20250105-6.htm", "TEBLİĞLER", 1),
        g("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik (yinelenen bağlantı)", "20250105-6.htm",
          "TEBLİĞLER", 1),
        g("2025/1 Sayılı Cumhurbaşkanlığı Genelgesi", "20250105-7.pdf", "GENELGE", 1),
        g("Anayasa Mahkemesinin E: 2024/10, K: 2024/200 Sayılı Kararı", "20250105-8.pdf",
          "ANAYASA MAHKEMESİ KARARI", 2),
        g("Yargı İlânları", "ilanlar/eskiler/2025/01/20250105-4-1.htm", "a - Yargı İlânları", 3),
        g("Artırma, Eksiltme ve İhale İlânları", "ilanlar/eskiler/2025/01/20250105-4-2.htm",
          "b - Artırma, Eksiltme ve İhale İlânları", 3),
        g("Gelir Vergisi Kanunu ile İlgili Karar", "20250105-9.xlsx", std::nullopt, 4),
    };
}

TEST(ResmiGazete, IcindekilerSayfasiIkiKodlamadaAyniOkunur) {
    // One expected list serves both encodings, so a letter decoded differently in either file
    // shows up as a changed title or subheading.
    for (const char* ad : {"icindekiler-utf8.htm", "icindekiler-1254.htm"}) {
        SCOPED_TRACE(ad);
        const std::string baytlar = fikstur(ad);
        // Stops at an empty fixture with a clear failure, before the decoder can report it as an
        // empty page.
        ASSERT_FALSE(baytlar.empty());
        auto metin = sayfa_metni_coz(baytlar);
        ASSERT_TRUE(metin);
        auto dizin = rg_dizin_ayristir(*metin);
        ASSERT_TRUE(dizin) << hata_metni(dizin.error());
        EXPECT_EQ(dizin->girdiler, beklenen_girdiler());
        EXPECT_EQ(dizin->tarih, (Tarih{2025, 1, 5}));
        EXPECT_EQ(dizin->sayi, 32773u);
    }
}

// The part of an item that depends on where its link stood on the page. The comparison operator is
// needed because whole maps of these values are compared below.
struct MaddeOzu {
    std::uint8_t bolum, belge_turu;
    std::optional<std::string> alt_baslik;
    bool operator==(const MaddeOzu&) const = default;
};

TEST(ResmiGazete, SayfadanMaddeler) {
    // Neither a date nor a base address is passed, so the day folder has to come from the date
    // printed on the page.
    auto sonuc = rg_sayfasini_isle(fikstur("icindekiler-1254.htm"), std::nullopt, RgAyar{}, BUGUN);
    ASSERT_TRUE(sonuc) << hata_metni(sonuc.error());
    EXPECT_EQ(sonuc->sayi, 32773u);
    EXPECT_EQ(sonuc->tarih, (Tarih{2025, 1, 5}));

    // Keyed by link because the items arrive sorted by score. The map makes the comparison
    // independent of that order, which is checked separately.
    std::map<std::string, MaddeOzu> ozler;
    for (const Madde& m : sonuc->maddeler) {
        EXPECT_EQ(m.kaynak, "resmigazete");
        EXPECT_FALSE(m.yayinci || m.aciklama || m.ozet);
        // The score is computed again from the title, the page's date and the same day, so a
        // change of the scoring rules does not break this test. What it checks is that these are
        // the inputs the page run uses.
        const PuanSonucu p = madde_puanla(m.baslik, "resmigazete", Tarih{2025, 1, 5}, BUGUN);
        EXPECT_EQ(m.puan, p.puan) << m.baslik;
        EXPECT_EQ(m.puan_dokumu, p.satirlar);
        // emplace reports false when the link is already in the map, so two items with one link
        // fail here instead of overwriting each other.
        EXPECT_TRUE(ozler.emplace(m.baglanti, MaddeOzu{m.bolum, m.belge_turu, m.alt_baslik}).second) << m.baglanti;
    }
    // The 11 entries become 10 items. The .xlsx entry has no subheading and its title gives 255 in
    // the title table, yet the item carries 6: an entry whose type stays unknown ends up with 6.
    const std::map<std::string, MaddeOzu> beklenen{
        {ARSIV + "20250105-1.htm", {0, 0, "KANUN"}},
        {ARSIV + "20250105-2.pdf", {1, 1, "CUMHURBAŞKANI KARARLARI"}},
        {ARSIV + "20250105-3.htm", {1, 3, "YÖNETMELİKLER"}},
        {ARSIV + "20250105-4.PDF?surum=2", {1, 3, "YÖNETMELİKLER"}},
        {ARSIV + "20250105-6.htm", {1, 4, "TEBLİĞLER"}},  // the two links of one key became one item
        {ARSIV + "20250105-7.pdf", {1, 5, "GENELGE"}},
        {ARSIV + "20250105-8.pdf", {2, 2, "ANAYASA MAHKEMESİ KARARI"}},
        {ARSIV + "ilanlar/eskiler/2025/01/20250105-4-1.htm", {3, 6, "a - Yargı İlânları"}},
        {ARSIV + "ilanlar/eskiler/2025/01/20250105-4-2.htm", {3, 6, "b - Artırma, Eksiltme ve İhale İlânları"}},
        {ARSIV + "20250105-9.xlsx", {4, 6, std::nullopt}},
    };
    EXPECT_EQ(ozler, beklenen);
    // Equal scores may stand side by side; only a rise from one item to the next is an error.
    for (std::size_t i = 1; i < sonuc->maddeler.size(); ++i)
        EXPECT_GE(sonuc->maddeler[i - 1].puan, sonuc->maddeler[i].puan);  // the day order

    // Without the announcements and with a base address of the caller's.
    RgAyar ayar{.taban_url = "https://ayna.ornek.org/rg", .ilan_goster = false, .en_az_puan = 0};
    // Of the 11 entries, the two announcements are dropped, which leaves nine. The base is given
    // without a closing slash on purpose, so that the join has to add it.
    sonuc = rg_sayfasini_isle(fikstur("icindekiler-utf8.htm"), std::nullopt, ayar, BUGUN);
    ASSERT_TRUE(sonuc);
    // Eight entries outside the announcements; the absolute link no longer
    // shares its key with the relative one under the other base.
    EXPECT_EQ(sonuc->maddeler.size(), 9u);
    for (const Madde& m : sonuc->maddeler) {
        EXPECT_NE(m.bolum, 3);
        if (m.baslik.starts_with("7524")) {
            EXPECT_EQ(m.baglanti, "https://ayna.ornek.org/rg/20250105-1.htm");
        }
        // A site path replaces the whole path of the base, so the "/rg" part disappears here,
        // while the relative link above keeps it.
        if (m.baslik.starts_with("Vergi Usul")) {
            EXPECT_EQ(m.baglanti, "https://ayna.ornek.org/eskiler/2025/01/20250105-3.htm");
        }
    }
}

TEST(ResmiGazete, EnAzPuanVeIlanSuzgeci) {
    // No item of this page reaches 101, so the score filter removes them all. The error has to
    // point to that setting and not to an empty page.
    RgAyar ayar{.taban_url = std::nullopt, .ilan_goster = true, .en_az_puan = 101};
    auto sonuc = rg_sayfasini_isle(fikstur("icindekiler-utf8.htm"), std::nullopt, ayar, BUGUN);
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(hata_metni(sonuc.error()),
              "sayfada madde bulunamadı (yapı değişmiş olabilir): süzgeçlerden sonra madde kalmadı (en_az_puan çok yüksek olabilir)");

    ayar.ilan_goster = false;
    // With the lowest score at 0, only the announcements switch can empty the list. The error then
    // has to give the number of entries left out.
    ayar.en_az_puan = 0;
    sonuc = rg_sayfasini_isle(fikstur("ilanlar.htm"), std::nullopt, ayar, BUGUN);
    ASSERT_FALSE(sonuc);
    EXPECT_TRUE(sonuc.error().tur_mu<Hata::MaddeYok>());
    EXPECT_EQ(sonuc.error().mesaj(), "3 madde yalnız ilân bölümündeydi; süzgeçlerden sonra madde kalmadı");

    // The same page with the switch on yields exactly the three items counted in the message
    // above. Its date, 7 January, is later than the day passed in and is still accepted.
    ayar.ilan_goster = true;
    sonuc = rg_sayfasini_isle(fikstur("ilanlar.htm"), std::nullopt, ayar, BUGUN);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->maddeler.size(), 3u);
    EXPECT_EQ(sonuc->tarih, (Tarih{2025, 1, 7}));
    EXPECT_EQ(sonuc->sayi, 32775u);
}

// The real page links every announcement through the site's frame page,
// "main.aspx?home=<day>&main=<page>": the page it frames is the entry.
TEST(ResmiGazete, CerceveSayfasindanIlanlar) {
    const Tarih gun{2026, 9, 16};
    // The scheme is part of the comparison: an address that the page gives with http stays http,
    // while links resolved against the day folder get https.
    const std::string ilan = "http://www.resmigazete.gov.tr/ilanlar/eskiilanlar/2026/09/";
    const std::string sayfa = fikstur("cerceveli-ilanlar.htm");
    RgAyar ayar{.taban_url = std::nullopt, .ilan_goster = true, .en_az_puan = 0};
    auto sonuc = rg_sayfasini_isle(sayfa, std::nullopt, ayar, gun);
    ASSERT_TRUE(sonuc) << hata_metni(sonuc.error());
    std::map<std::string, std::pair<std::string, std::uint8_t>> maddeler;
    for (const Madde& m : sonuc->maddeler) maddeler[m.baglanti] = {m.baslik, m.bolum};
    // 20260916-1.htm occurs twice, once in the day folder and once in the announcements folder.
    // These are different documents and must remain two items.
    const std::map<std::string, std::pair<std::string, std::uint8_t>> beklenen{
        {"https://www.resmigazete.gov.tr/eskiler/2026/09/20260916-1.htm",
         {"Türk Gıda Kodeksi Etiketleme Tebliğinde Değişiklik Yapılmasına Dair Tebliğ (Tebliğ No: 2026/31)", 1}},
        {ilan + "20260916-1.htm", {"Yargı İlânları", 3}},
        // A relative page lies beside the frame page, not in the day folder.
        {ilan + "20260916-2.htm", {"Artırma, Eksiltme ve İhale İlânları", 3}},
        {"https://www.resmigazete.gov.tr/ilanlar/eskiilanlar/2026/09/20260916-3.htm", {"Çeşitli İlânlar", 3}},
        {ilan + "20260916-4.htm", {"T.C. Merkez Bankasınca Belirlenen Döviz Kurları ile Efektif Alış ve Satış Kurları", 3}},
    };
    EXPECT_EQ(maddeler, beklenen);

    // Switched off, the announcements are left out and counted.
    ayar.ilan_goster = false;
    sonuc = rg_sayfasini_isle(sayfa, std::nullopt, ayar, gun);
    ASSERT_TRUE(sonuc);
    ASSERT_EQ(sonuc->maddeler.size(), 1u);
    EXPECT_EQ(sonuc->maddeler[0].bolum, 1);
    // The next lines cut the executive section out of the page: everything before it, with the
    // date line, is joined to everything from the announcements heading on.
    const std::size_t yurutme = sayfa.find("<p align=\"center\"><b><u>YÜRÜTME");
    const std::size_t ilan_bolumu = sayfa.find("<p align=\"center\"><b><u>İLÂN");
    // A missing first heading gives npos, which is never less than another position, so the test
    // stops here. It also stops when the headings stand in the other order, because the cut would
    // then keep the section it should remove.
    ASSERT_LT(yurutme, ilan_bolumu);
    const std::string yalniz_ilanlar = sayfa.substr(0, yurutme) + sayfa.substr(ilan_bolumu);
    sonuc = rg_sayfasini_isle(yalniz_ilanlar, std::nullopt, ayar, gun);
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(sonuc.error().mesaj(), "4 madde yalnız ilân bölümündeydi; süzgeçlerden sonra madde kalmadı");
}

// One frame-page link in the announcements of 16 September 2026: the item's
// link, or none when the entry is skipped.
TEST(ResmiGazete, CerceveSayfasiBaglantilari) {
    const std::string gun = "https://www.resmigazete.gov.tr/eskiler/2026/09/";
    const std::string site = "http://www.resmigazete.gov.tr/";
    // href is inserted into the page as attribute text, so an ampersand is written as &amp; and
    // the parser has to decode it. An empty baglanti means that the entry must be skipped.
    struct Durum { std::string href; std::optional<std::string> baglanti; };
    // The framed page is resolved against the frame page's own address. "/main.aspx" lies at the
    // root, so "ilanlar/a.htm" goes under the origin; a plain "main.aspx" lies in the day folder,
    // and so does its page. Parameter names match in any case but only as a whole: "MAIN" counts,
    // "anamain" does not. A "main" after "#" is no parameter, and a frame page inside a frame page
    // is not followed.
    const Durum durumlar[] = {
        {"main.aspx?home=20260916.htm&amp;main=20260916-2.htm", gun + "20260916-2.htm"},
        {"/main.aspx?main=ilanlar/a.htm", "https://www.resmigazete.gov.tr/ilanlar/a.htm"},
        {site + "ilanlar/main.aspx?main=./a.htm", site + "ilanlar/a.htm"},
        {"https://www.resmigazete.gov.tr/main.aspx?main=/ilanlar/a.pdf", "https://www.resmigazete.gov.tr/ilanlar/a.pdf"},
        {"Main.ASPX?Home=x&amp;MAIN= a.PDF?s=1", gun + "a.PDF?s=1"},
        {"main.aspx?main=//cdn.resmigazete.gov.tr/a.pdf", "https://cdn.resmigazete.gov.tr/a.pdf"},
        // Escapes of the address's own marks are undone, others kept.
        {"main.aspx?main=http%3A%2F%2Fwww.resmigazete.gov.tr%2Filanlar%2Fa.htm", site + "ilanlar/a.htm"},
        {"main.aspx?main=a%20b%0A%25c.htm", gun + "a%20b%0A%25c.htm"},
        // Off the site: an address the page could have linked itself is kept
        // as such a link is; one that is no document is not.
        {site + "main.aspx?main=https://ilan.ornek.org/a.htm", "https://ilan.ornek.org/a.htm"},
        {site + "main.aspx?main=https://ilan.ornek.org/duyuru.aspx?id=5", std::nullopt},
        {site + "main.aspx?main=javascript:alert(1)//a.htm", site + "javascript:alert(1)//a.htm"},
        // Other frame pages.
        {site + "main.aspx?home=" + site + "ilanlar/eskiilanlar/2026/09/20260916.htm", std::nullopt},
        {"main.aspx?home=default", std::nullopt},
        {"main.aspx", std::nullopt},
        {"main.aspx?main=", std::nullopt},
        {"main.aspx?anamain=a.htm", std::nullopt},
        {"main.aspx?main=#ust", std::nullopt},
        {"main.aspx#main=a.htm", std::nullopt},
        {"main.aspx?main=main.aspx?main=a.htm", std::nullopt},
        {"main.aspx/a.htm", std::nullopt},
        // Not the frame page.
        {"ilanlar/main.aspx.htm?main=a.htm", gun + "ilanlar/main.aspx.htm?main=a.htm"},
    };
    const RgAyar ayar{.taban_url = std::nullopt, .ilan_goster = true, .en_az_puan = 0};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.href);
        // The date line supplies the day folder, and the section heading is needed because a link
        // before any section is not taken as an entry.
        const std::string sayfa = fmt::format(
            "<p><b>16 Eylül 2026</b> Tarihli ve 33001 Sayılı Resmî Gazete</p><p><b><u>İLÂN BÖLÜMÜ</u></b></p>"
            "<p>– <a href=\"{}\">Döviz Kurları</a></p>",
            d.href);
        const auto sonuc = rg_sayfasini_isle(sayfa, std::nullopt, ayar, Tarih{2026, 9, 16});
        // The link is the only one on the page, so skipping it leaves no entry at all. The error
        // is therefore the one for a page without links, not the one that counts filtered
        // announcements.
        if (!d.baglanti) {
            ASSERT_FALSE(sonuc);
            EXPECT_EQ(sonuc.error().mesaj(), "içindekiler sayfasında hiç madde bağlantısı bulunamadı");
            // Nothing below applies to a skipped link: both the result and the expected link are
            // empty, and neither may be dereferenced.
            continue;
        }
        ASSERT_TRUE(sonuc) << hata_metni(sonuc.error());
        ASSERT_EQ(sonuc->maddeler.size(), 1u);
        EXPECT_EQ(sonuc->maddeler[0].baglanti, *d.baglanti);
    }
}

TEST(ResmiGazete, TarihsizSayfa) {
    const std::string sayfa = fikstur("tarihsiz.htm");
    // Without a date on the page, a date from the caller or a base address, relative links cannot
    // be resolved. The current day is known here but must not be used as a substitute.
    auto sonuc = rg_sayfasini_isle(sayfa, std::nullopt, RgAyar{}, BUGUN);
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(hata_metni(sonuc.error()),
              "ayrıştırma hatası: taban adres belirlenemedi: sayfada tarih yok, --taban-url verilmedi");

    // The caller's date fills both gaps: it selects the folder and becomes the date of the result.
    // The number has no such source and stays empty.
    sonuc = rg_sayfasini_isle(sayfa, Tarih{2025, 1, 8}, RgAyar{}, BUGUN);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->tarih, (Tarih{2025, 1, 8}));
    EXPECT_FALSE(sonuc->sayi);
    ASSERT_EQ(sonuc->maddeler.size(), 2u);
    std::set<std::string> baglantilar;
    for (const auto& m : sonuc->maddeler) baglantilar.insert(m.baglanti);
    EXPECT_EQ(baglantilar, (std::set<std::string>{ARSIV + "20250108-1.htm", ARSIV + "ek/20250108-1-ek.pdf"}));

    RgAyar ayar;
    ayar.taban_url = "https://ayna.ornek.org/";
    // A base address alone is enough to resolve the links, and the result then simply has no date.
    sonuc = rg_sayfasini_isle(sayfa, std::nullopt, ayar, BUGUN);
    ASSERT_TRUE(sonuc);
    EXPECT_FALSE(sonuc->tarih);
}

// A 1 MB page of 200,000 nested elements held the parser for minutes; it
// is refused before parsing, and the refusal is the page's error.
TEST(ResmiGazete, DerinIcIceSayfaReddedilir) {
    std::string sayfa = "<html><body><p><b><u>YÜRÜTME VE İDARE BÖLÜMÜ</u></b></p>";
    // 200,000 times the five bytes of "<div>" already make 1,000,000, so the size check below
    // holds whatever the rest adds. The link at the bottom is an ordinary entry, so the depth is
    // the only reason to refuse the page.
    for (int i = 0; i < 200000; ++i) sayfa += "<div>";
    sayfa += "<p><a href='20250105-1.htm'>Vergi Usul Kanunu Genel Tebliği</a></p></body></html>";
    ASSERT_GE(sayfa.size(), 1'000'000u);
    const auto sonuc = rg_sayfasini_isle(sayfa, Tarih{2025, 1, 5}, RgAyar{}, BUGUN);
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(hata_metni(sonuc.error()), "ayrıştırma hatası: sayfa 512 düzeyden derin iç içe öğeler içeriyor; ayrıştırılmadı");
}

TEST(ResmiGazete, OkunamayanSayfalar) {
    // Text of white space only is refused by the parser itself. The empty input further down fails
    // earlier, while the bytes are decoded, so the two messages share a prefix but differ in the
    // detail.
    auto dizin = rg_dizin_ayristir(" \n\t ");
    ASSERT_FALSE(dizin);
    EXPECT_EQ(hata_metni(dizin.error()), "sayfa metne çevrilemedi: ayrıştırılacak metin boş");

    auto sonuc = rg_sayfasini_isle("", Tarih{2025, 1, 5}, RgAyar{}, BUGUN);
    ASSERT_FALSE(sonuc);
    EXPECT_EQ(hata_metni(sonuc.error()), "sayfa metne çevrilemedi: sayfa baytları boş");

    // The first three pages can be read but give no entry: one has no link, one has its link
    // before any section heading, and one links to a .doc file, which is not accepted as a
    // document.
    for (std::string_view sayfa : {"<html><body><p>Bakım çalışması</p></body></html>",
                                   "<p><a href='20250105-1.htm'>Başlıksız bölüm öncesi</a></p>",
                                   "<p><b><u>YASAMA BÖLÜMÜ</u></b></p><p><a href='x.doc'>Word</a></p>",
                                   "\xFF\xFE<\0p\0>\0"}) {
        // A date is passed so that a base address exists. Without it, these pages could fail for
        // the missing address and the check for missing entries would not be reached.
        sonuc = rg_sayfasini_isle(sayfa, Tarih{2025, 1, 5}, RgAyar{}, BUGUN);
        ASSERT_FALSE(sonuc);
        EXPECT_EQ(hata_metni(sonuc.error()),
                  "sayfada madde bulunamadı (yapı değişmiş olabilir): içindekiler sayfasında hiç madde bağlantısı bulunamadı");
    }
}

}  // namespace
}  // namespace norvika
