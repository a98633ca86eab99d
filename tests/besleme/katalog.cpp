/*
 * Checks the feed catalogue as data, and the lookups and selections made over it. Row order,
 * groups, fallback counts and a sample of full addresses are written out here, so an edit to those
 * parts of the catalogue must be repeated in these tests. Selecting by group filters the catalogue
 * and keeps its order, whatever order the request has. The last test confirms by address that a
 * chosen row still points at the catalogue's own fallback list.
 */
#include "besleme/katalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "madde.hpp"

namespace norvika {
namespace {

// The views hold no text of their own, so the id text must outlive any result that a caller keeps.
std::vector<std::string_view> kimlikler(const std::vector<Kaynak>& ks) {
    std::vector<std::string_view> r;
    for (const Kaynak& k : ks) r.push_back(k.kimlik);
    return r;
}

TEST(Katalog, SatirlarSirasiVeGrupSayilari) {
    const auto& ks = kaynak_katalogu();
    // Order matters beyond this comparison: kaynaklari_sec returns rows in this order, and the two
    // digit strings below are read against it by position.
    const std::vector<std::string_view> beklenen{
        "rss:aa", "rss:bloomberght", "rss:dunya", "rss:dunya-finans", "rss:ekonomim", "rss:haberturk",
        "rss:cnnturk", "rss:ekonomist", "rss:sozcu", "rss:trt", "rss:google-vergi", "rss:google-sgk",
        "rss:google-efatura", "rss:google-asgari-ucret", "rss:google-enflasyon", "rss:google-doviz",
        "rss:google-sirket", "rss:google-ihracat", "rss:google-is-dunyasi", "rss:google-gundem",
        "rss:muhasebetr", "rss:muhasebenews", "rss:dunya-sektorler", "rss:ekonomim-is",
        "rss:ekonomim-sirketler", "rss:bbcturkce", "rss:euronews", "rss:cumhuriyet", "rss:mynet",
        "rss:milliyet", "rss:tcmb", "rss:resmi-gib", "rss:google-gib", "rss:resmi-maliye",
        "rss:resmi-calisma-ticaret"};
    EXPECT_EQ(kimlikler(ks), beklenen);

    // Group and number of fallbacks of every row, in catalogue order.
    std::string gruplar, yedek_sayilari;
    for (const Kaynak& k : ks) {
        // One digit per row, which works only while group numbers and fallback counts stay below
        // 10. The 31st digits, 0 and 2, belong to rss:tcmb: group 0, two fallbacks.
        gruplar += static_cast<char>('0' + k.grup);
        yedek_sayilari += static_cast<char>('0' + k.yedekler.size());
    }
    EXPECT_EQ(gruplar, "00000000002220001113221113333302221");
    EXPECT_EQ(yedek_sayilari, "11101111110000000000110001111120000");

    std::size_t sayilar[GRUP_SAYISI] = {};
    std::size_t bir_yedek = 0, iki_yedek = 0;
    for (const Kaynak& k : ks) {
        // Has to end the test on failure, since a group out of range would make the next line
        // write past the end of sayilar.
        ASSERT_LT(k.grup, GRUP_SAYISI) << k.kimlik;
        ++sayilar[k.grup];
        if (k.yedekler.size() == 1) ++bir_yedek;
        if (k.yedekler.size() == 2) ++iki_yedek;
        EXPECT_LE(k.yedekler.size(), 2u);
        for (std::string_view a : k.adresler()) EXPECT_TRUE(a.starts_with("https://")) << a;
    }
    // grup_kaynak_sayisi must agree with a real count of the rows: 14, 7, 8 and 6, which make 35.
    for (BeslemeGrubu g = 0; g < GRUP_SAYISI; ++g) EXPECT_EQ(sayilar[g], grup_kaynak_sayisi(g)) << int(g);
    EXPECT_EQ(bir_yedek, 16u);
    EXPECT_EQ(iki_yedek, 1u);
}

// The feed labels and the source labels of the items are one vocabulary.
TEST(Katalog, EtiketlerKaynakTablosuylaAyni) {
    std::size_t rss_satiri = 0;
    for (const KaynakEtiketi& e : KAYNAK_ETIKETLERI) {
        if (!e.kimlik.starts_with("rss:")) continue;
        ++rss_satiri;
        const auto k = katalogda_bul(e.kimlik);
        // Ends the test if the id is missing, because the next line dereferences k.
        ASSERT_TRUE(k) << e.kimlik;
        EXPECT_EQ(k->ad, e.etiket);
    }
    // The tables are tied both ways: a label without a feed fails in the loop above, a feed
    // without its label in the loop below.
    EXPECT_EQ(rss_satiri, kaynak_katalogu().size());
    for (const Kaynak& k : kaynak_katalogu()) EXPECT_EQ(kaynak_etiketi(k.kimlik), k.ad);
}

TEST(Katalog, Adresler) {
    // Uses EXPECT_TRUE because ASSERT_TRUE can't be used in a lambda that returns a value. An
    // unknown id gives an empty list, so the caller's comparison fails without k being
    // dereferenced.
    const auto adres = [](std::string_view id) {
        const auto k = katalogda_bul(id);
        EXPECT_TRUE(k) << id;
        return k ? k->adresler() : std::vector<std::string_view>{};
    };
    // The order is checked too: the site's own feed comes first, its news search fallback after
    // it.
    EXPECT_EQ(adres("rss:aa"), (std::vector<std::string_view>{
        "https://www.aa.com.tr/tr/rss/default?cat=ekonomi",
        "https://news.google.com/rss/search?q=site:www.aa.com.tr+ekonomi+when:1d&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:dunya-finans"), (std::vector<std::string_view>{"https://www.dunya.com/rss/finans.xml"}));
    // The one row with two fallbacks: the same path without www, then the search.
    EXPECT_EQ(adres("rss:tcmb"), (std::vector<std::string_view>{
        "https://www.tcmb.gov.tr/wps/wcm/connect/TR/TCMB+TR/Bottom+Menu/Diger/RSS/Basin+Duyurulari",
        "https://tcmb.gov.tr/wps/wcm/connect/TR/TCMB+TR/Bottom+Menu/Diger/RSS/Basin+Duyurulari",
        "https://news.google.com/rss/search?q=site:www.tcmb.gov.tr+when:2d&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:bbcturkce"), (std::vector<std::string_view>{
        "https://www.bbc.com/turkce/index.xml",
        "https://news.google.com/rss/search?q=site:www.bbc.com/turkce+when:1d&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:google-asgari-ucret"), (std::vector<std::string_view>{
        "https://news.google.com/rss/search?q=asgari+%C3%BCcret+when:2d&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:google-is-dunyasi"), (std::vector<std::string_view>{
        "https://news.google.com/rss/headlines/section/topic/BUSINESS?hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:resmi-gib"), (std::vector<std::string_view>{
        "https://news.google.com/rss/search?q=site:www.gib.gov.tr+when:2d&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:resmi-maliye"),
              (std::vector<std::string_view>{"https://news.google.com/rss/search?q=site:www.hmb.gov.tr+OR+"
                                             "site:www.kgk.gov.tr+OR+site:www.turmob.org.tr+when:3d"
                                             "&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:resmi-calisma-ticaret"),
              (std::vector<std::string_view>{"https://news.google.com/rss/search?q=site:www.csgb.gov.tr+OR+"
                                             "site:www.ticaret.gov.tr+when:2d&hl=tr&gl=TR&ceid=TR:tr"}));
    EXPECT_EQ(adres("rss:euronews")[0], "https://tr.euronews.com/rss");
    // Ids match exactly; a change of case or a trailing space finds nothing.
    EXPECT_FALSE(katalogda_bul("rss:AA"));
    EXPECT_FALSE(katalogda_bul("rss:aa "));
}

TEST(Katalog, GruplardanSecim) {
    EXPECT_TRUE(kaynaklari_sec({}).empty());
    const std::vector<BeslemeGrubu> mu_ek{GRUP_MUHASEBE, GRUP_EKONOMI};
    // Repeats a group and changes the order; neither may duplicate or reorder the chosen rows.
    const std::vector<BeslemeGrubu> ek_mu_ek{GRUP_EKONOMI, GRUP_MUHASEBE, GRUP_EKONOMI};
    const auto a = kaynaklari_sec(mu_ek);
    // 14 rows of GRUP_EKONOMI plus 8 of GRUP_MUHASEBE. Ends the test on a mismatch, because
    // front() and back() need a non-empty list.
    ASSERT_EQ(a.size(), 22u);
    EXPECT_EQ(a.front().kimlik, "rss:aa");
    EXPECT_EQ(a.back().kimlik, "rss:resmi-maliye");
    EXPECT_EQ(kimlikler(kaynaklari_sec(ek_mu_ek)), kimlikler(a));

    std::vector<std::string_view> katalog_sirasi;
    for (const Kaynak& k : kaynak_katalogu())
        if (k.grup == GRUP_MUHASEBE || k.grup == GRUP_EKONOMI) katalog_sirasi.push_back(k.kimlik);
    EXPECT_EQ(kimlikler(a), katalog_sirasi);

    const std::vector<BeslemeGrubu> hepsi{GRUP_GENEL, GRUP_IS_DUNYASI, GRUP_MUHASEBE, GRUP_EKONOMI};
    EXPECT_EQ(kaynaklari_sec(hepsi), kaynak_katalogu());

    EXPECT_TRUE(konulardan_kaynaklar({"Ekonomi", " genel", ""}).empty());
    EXPECT_TRUE(konulardan_kaynaklar({}).empty());
    // An unknown topic is skipped and doesn't cancel the valid ones beside it.
    EXPECT_EQ(kimlikler(konulardan_kaynaklar({"muhasebe", "ekonomi", "bilinmeyen"})), kimlikler(a));
}

TEST(Katalog, GrupAdlari) {
    struct Durum { std::string_view slug; BeslemeGrubu g; };
    for (const Durum& d : {Durum{"ekonomi", 0}, {"is-dunyasi", 1}, {"muhasebe", 2}, {"genel", 3},
                           {"Ekonomi", 255}, {" genel", 255}, {"genel ", 255}, {"", 255}, {"is_dunyasi", 255}})
        EXPECT_EQ(grup_coz(d.slug), d.g) << d.slug;
    // Slugs and numbers must convert both ways, so a new group needs its slug in both functions.
    for (BeslemeGrubu g = 0; g < GRUP_SAYISI; ++g) EXPECT_EQ(grup_coz(grup_slug(g)), g);
    EXPECT_EQ(grup_kaynak_sayisi(GRUP_YOK), 0u);
    EXPECT_EQ(grup_kaynak_sayisi(4), 0u);
    EXPECT_EQ(grup_etiketi(GRUP_IS_DUNYASI), "İş dünyası");
    EXPECT_EQ(grup_etiketi(GRUP_MUHASEBE), "Vergi ve muhasebe");
    EXPECT_EQ(grup_aciklamasi(GRUP_EKONOMI), "kur, enflasyon, faiz, asgari ücret");
    EXPECT_EQ(grup_aciklamasi(GRUP_GENEL), "gündem ve dünya haberleri");
    EXPECT_EQ(grup_slug(GRUP_YOK), "");
}

// A chosen list outlives any temporary: its rows point into the catalogue.
TEST(Katalog, KopyaKataloguGosterir) {
    std::vector<Kaynak> secilen;
    {
        // g is destroyed before secilen is read, so the selection must not refer back to the
        // request.
        const std::vector<BeslemeGrubu> g{GRUP_EKONOMI};
        secilen = kaynaklari_sec(g);
    }
    const auto tcmb = std::find_if(secilen.begin(), secilen.end(), [](const Kaynak& k) { return k.kimlik == "rss:tcmb"; });
    ASSERT_NE(tcmb, secilen.end());
    // Compares addresses, not contents: a deep copy of the fallbacks would hold equal text and
    // still fail.
    EXPECT_EQ(tcmb->yedekler.data(), katalogda_bul("rss:tcmb")->yedekler.data());
    EXPECT_EQ(tcmb->adresler().size(), 3u);
}

}  // namespace
}  // namespace norvika
