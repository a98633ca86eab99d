/*
 * Exercises the on-disk cache of day pages and feeds against real files in a temporary folder.
 * Pages are stored by date directly in the cache folder, feeds by a cleaned identifier in a
 * subfolder, and the day listing must not mix the two. Most cases write through the cache and read
 * back, while some place files directly to create states its writer would not produce. Reading a
 * missing or blank file gives absent rather than an error, whereas a failed write reports the path
 * it failed on.
 */
#include "onbellek/dosyalar.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "ortak/gecici_dizin.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct GeciciKlasor {
    // Declared before yol, which is initialised from it; members are built in order of
    // declaration.
    test::GeciciDizin dizin;
    const fs::path yol = dizin.yol();
};

// Goes around the cache's own writer, so a test can place blank or oddly named files. The stream
// is a temporary and closes at the end of the statement, so the file is complete on return.
void dosya_koy(const fs::path& p, std::string_view icerik) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << icerik;
}

std::vector<std::string> klasordekiler(const fs::path& k) {
    std::vector<std::string> adlar;
    for (const auto& e : fs::directory_iterator(k)) adlar.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(adlar.begin(), adlar.end());
    return adlar;
}

const Tarih GUN{2025, 1, 5};

// An empty `neden` leaves the reason unchecked, for failures whose text comes from the system. A
// failed ASSERT here leaves only this helper, and the calling test goes on.
void dosya_hatasi_bekle(const Sonuc<void>& r, const fs::path& yol, std::string_view neden) {
    ASSERT_FALSE(r);
    const auto* d = r.error().al<Hata::DosyaOkunamadi>();
    ASSERT_NE(d, nullptr) << hata_goster(r.error());
    EXPECT_EQ(d->yol, yol_metni(yol));
    EXPECT_TRUE(hata_goster(r.error()).starts_with("dosya yazılamadı: ")) << hata_goster(r.error());
    if (!neden.empty()) EXPECT_EQ(d->neden, neden);
}

TEST(GunSayfasiOnbellegi, YazOkuVeYoktanKlasorKur) {
    GeciciKlasor g;
    const fs::path klasor = g.yol / "ic" / "Norvika";
    EXPECT_FALSE(onbellekten_sayfa_oku(klasor, GUN));
    ASSERT_TRUE(sayfayi_onbellege_yaz(klasor, GUN, "<html>\xFE uzun sayfa</html>"));
    EXPECT_EQ(gun_sayfasi_yolu(klasor, GUN), klasor / "20250105.htm");
    ASSERT_TRUE(sayfayi_onbellege_yaz(klasor, GUN, "kisa"));  // replaced whole, not overlaid
    EXPECT_EQ(onbellekten_sayfa_oku(klasor, GUN), "kisa");
    EXPECT_TRUE(onbellekte_var_mi(klasor, GUN));
    EXPECT_EQ(klasordekiler(klasor), std::vector<std::string>{"20250105.htm"});  // no temporary left
}

TEST(GunSayfasiOnbellegi, BosVeBoslukluIcerik) {
    // An empty page is refused before any file appears.
    GeciciKlasor g;
    dosya_hatasi_bekle(sayfayi_onbellege_yaz(g.yol, GUN, ""), g.yol / "20250105.htm", "boş içerik önbelleğe yazılmaz");
    EXPECT_FALSE(fs::exists(g.yol / "20250105.htm"));

    // White space alone is written, and reads back as absent.
    ASSERT_TRUE(sayfayi_onbellege_yaz(g.yol, GUN, "\n"));
    EXPECT_TRUE(fs::exists(g.yol / "20250105.htm"));
    EXPECT_FALSE(onbellekten_sayfa_oku(g.yol, GUN));
    EXPECT_FALSE(onbellekte_var_mi(g.yol, GUN));
    dosya_koy(g.yol / "20250106.htm", " \t\r\n\f");
    EXPECT_FALSE(onbellekten_sayfa_oku(g.yol, Tarih{2025, 1, 6}));
    dosya_koy(g.yol / "20250107.htm", "\v");  // vertical tab is not blank
    EXPECT_EQ(onbellekten_sayfa_oku(g.yol, Tarih{2025, 1, 7}), "\v");
    // The presence test reads in pieces; it agrees with the reader across them.
    EXPECT_TRUE(onbellekte_var_mi(g.yol, Tarih{2025, 1, 7}));
    // Long runs of blanks make the test read on: after 8192 line breaks the only visible byte is
    // the 8193rd, and stopping early would report the page as absent.
    dosya_koy(g.yol / "20250108.htm", std::string(10000, ' '));
    EXPECT_FALSE(onbellekte_var_mi(g.yol, Tarih{2025, 1, 8}));
    dosya_koy(g.yol / "20250109.htm", std::string(8192, '\n') + "x");
    EXPECT_TRUE(onbellekte_var_mi(g.yol, Tarih{2025, 1, 9}));
    fs::create_directories(g.yol / "20250110.htm");
    EXPECT_FALSE(onbellekte_var_mi(g.yol, Tarih{2025, 1, 10}));
}

TEST(GunSayfasiOnbellegi, KlasorKurulamazsaKlasorunYolu) {
    GeciciKlasor g;
    // An ordinary file stands where a folder is needed, so creating the folder fails whatever the
    // user's rights. The error then names the folder, not the day file inside it.
    const fs::path dosya = g.yol / "dosya";
    dosya_koy(dosya, "x");
    dosya_hatasi_bekle(sayfayi_onbellege_yaz(dosya / "alt", GUN, "sayfa"), dosya / "alt", "");

    // The day file's own name taken by a folder: the write fails on the file,
    // and reading it gives absent.
    fs::create_directories(g.yol / "k" / "20250105.htm");
    dosya_hatasi_bekle(sayfayi_onbellege_yaz(g.yol / "k", GUN, "sayfa"), g.yol / "k" / "20250105.htm", "");
    EXPECT_FALSE(onbellekten_sayfa_oku(g.yol / "k", GUN));
}

TEST(GunSayfasiOnbellegi, BayatlikSiniri) {
    GeciciKlasor g;
    EXPECT_FALSE(sayfa_zamani(g.yol, GUN));
    // A missing page is not stale, even with a lifetime of zero; absence is told by sayfa_zamani
    // instead.
    EXPECT_FALSE(onbellek_bayat_mi(g.yol, GUN, 0s, std::chrono::system_clock::now()));  // missing

    ASSERT_TRUE(sayfayi_onbellege_yaz(g.yol, GUN, "sayfa"));
    fs::last_write_time(g.yol / "20250105.htm", fs::file_time_type::clock::now() - 2h);
    // The time is read back from the disk and the cases are built from it, so rounding by the file
    // system cannot shift the limit.
    const auto t = sayfa_zamani(g.yol, GUN);
    ASSERT_TRUE(t);
    const auto omur = 1800s;
    struct Durum { Zaman simdi; bool bayat; };
    // Stale means strictly older than the lifetime of 1800 seconds: 40 minutes is stale, 10
    // minutes and exactly 30 are not. A page dated after the given time has a negative age and
    // counts as fresh.
    const Durum durumlar[] = {
        {*t + omur, false},                  // exactly the lifetime
        {*t + omur - 1ns, false},
        {*t + omur + 1ns, true},             // any time beyond it
        {*t + 40min, true},
        {*t + 10min, false},
        {*t, false},
        {*t - 1ns, false},                   // modified in the future
        {*t - 48h, false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(onbellek_bayat_mi(g.yol, GUN, omur, d.simdi), d.bayat) << (d.simdi - *t).count();
    EXPECT_FALSE(onbellek_bayat_mi(g.yol, GUN, 0s, *t - 1s));
}

TEST(GunSayfasiOnbellegi, GunlerinListesi) {
    GeciciKlasor g;
    EXPECT_TRUE(onbellek_gunleri(g.yol / "yok").empty());
    // A listed name is eight digits forming a real date, followed by exactly ".htm". 2024 is a
    // leap year and 2023 is not, so just one of the two 29 February names passes; the upper-case
    // ending is refused.
    for (const char* ad : {"20240229.htm", "20230229.htm", "20231231.htm", "20240301.HTM", "2024030.htm",
                           "20240302.html", "2024030a.htm", "20241301.htm", "20240300.htm", "notlar.txt",
                           "20240303.htm.gecici", "20240303.gecici", "x20240303.htm"})
        dosya_koy(g.yol / ad, "x");
    fs::create_directories(g.yol / "beslemeler");
    dosya_koy(g.yol / "beslemeler" / "20240304.htm", "x");  // not recursive
    // The days come back in date order, not in the order the files were made.
    const std::vector<Tarih> beklenen{{2023, 12, 31}, {2024, 2, 29}};
    EXPECT_EQ(onbellek_gunleri(g.yol), beklenen);
}

// Replacement can make two identifiers share one file, as "rss:aa" and "rss/aa" do. Dots and
// slashes are replaced as well, so "../x" stays a plain name inside the feed folder.
TEST(BeslemeOnbellegi, DosyaAdlari) {
    const fs::path k = "/onbellek";
    EXPECT_EQ(besleme_onbellek_yolu(k, "rss:aa"), k / "beslemeler" / "rss_aa.xml");
    EXPECT_EQ(besleme_onbellek_yolu(k, "rss:aa"), besleme_onbellek_yolu(k, "rss/aa"));
    EXPECT_EQ(besleme_onbellek_yolu(k, "rss:çay-1"), k / "beslemeler" / "rss__ay-1.xml");  // one '_' per character
    EXPECT_EQ(besleme_onbellek_yolu(k, "../x"), k / "beslemeler" / "___x.xml");
}

TEST(BeslemeOnbellegi, YazOkuVeBosGovde) {
    GeciciKlasor g;
    EXPECT_FALSE(onbellekten_besleme_oku(g.yol, "rss:aa"));
    // Unlike a day page, a feed of nothing but white space is refused, and this happens before the
    // folder is created, as the check after the loop shows.
    for (std::string_view bos : {"", "\n", " \t\r\n\f"}) {
        dosya_hatasi_bekle(beslemeyi_onbellege_yaz(g.yol, "rss:aa", bos), g.yol / "beslemeler" / "rss_aa.xml",
                           "boş içerik önbelleğe yazılmaz");
    }
    EXPECT_FALSE(fs::exists(g.yol / "beslemeler"));
    ASSERT_TRUE(beslemeyi_onbellege_yaz(g.yol, "rss:aa", "<rss>uzun govde</rss>"));
    // Written under the second identifier and read under the first: the shorter body replaces the
    // longer one completely.
    ASSERT_TRUE(beslemeyi_onbellege_yaz(g.yol, "rss/aa", "<rss/>"));
    EXPECT_EQ(onbellekten_besleme_oku(g.yol, "rss:aa"), "<rss/>");
    // The writer refuses a blank body, so it is placed directly to show that the reader treats it
    // as absent too.
    dosya_koy(g.yol / "beslemeler" / "rss_bb.xml", "\r\n");
    EXPECT_FALSE(onbellekten_besleme_oku(g.yol, "rss:bb"));
    EXPECT_EQ(klasordekiler(g.yol / "beslemeler"), (std::vector<std::string>{"rss_aa.xml", "rss_bb.xml"}));
    // Feed files never show up as days.
    EXPECT_TRUE(onbellek_gunleri(g.yol).empty());
}

}  // namespace
}  // namespace norvika
