/*
 * Checks the CSV export, the Markdown summary, the search for a free file name and the choice of
 * the download folder. One sample list goes through both exporters, so the expected texts can be
 * compared entry by entry: the CSV guards formula signs and flattens line breaks, the Markdown
 * escapes markup and keeps the breaks. The CSV tests write into a temporary folder under a fixed
 * date, which makes the file names predictable. The download folder tests answer environment
 * lookups from a map that each step changes before asking again.
 */
#include "disa_aktar.hpp"

#include <gtest/gtest.h>

#include <map>

#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {
namespace fs = std::filesystem;

using test::dosya_oku;

void yaz(const fs::path& p, std::string_view icerik) { test::dosya_yaz_test(p, icerik); }

Madde madde(std::uint8_t puan, std::string kaynak, std::vector<Kategori> kategoriler, std::string baslik, std::string baglanti) {
    Madde m;
    m.puan = puan;
    m.kaynak = std::move(kaynak);
    m.kategoriler = std::move(kategoriler);
    m.baslik = std::move(baslik);
    m.baglanti = std::move(baglanti);
    return m;
}

// Every guard character, quoting, a line break, and an unknown feed whose
// label holds a semicolon. The first label has the lowest count.
std::vector<Madde> ornek_liste() {
    // Category numbers come out as names in the expected texts: 0 and 4 as vergi and muhasebe, 1
    // as sgk-prim, 2 as beyanname, 10 as diger. The unknown feed "rss:a;b" is shown by what
    // follows "rss:", while "rss:dunya" has a label of its own.
    return {
        madde(3, "rss:a;b", {}, "@muhasebe \"ekip\"", "https://e/2"),
        madde(42, "resmigazete", {0, 4}, "=SUM(A1)", "https://ornek/a_b"),
        madde(7, "sgk", {}, "+90 hattı", "https://sgk/x"),
        madde(15, "rss:dunya", {1}, "-5% düştü", "https://d/1"),
        madde(9, "resmigazete", {10}, "\tsekme, virgül", "https://f/3"),
        madde(1, "sgk", {2}, "Satır bir\r\nsatır *iki*_son", "https://g/4?x=1;y=2"),
        madde(0, "rss:dunya", {}, " =boşlukla", "https://h/5"),
    };
}

// A one-digit month and day show the padding: file names carry 2025-01-05, while the Markdown
// heading reads "5 Ocak 2025".
constexpr Tarih GUN{2025, 1, 5};

TEST(CsvYaz, DosyaBaytlari) {
    test::GeciciDizin k;
    const auto yol = csv_yaz(ornek_liste(), k.yol(), GUN);
    ASSERT_TRUE(yol) << hata_goster(yol.error());
    EXPECT_EQ(*yol, k.yol() / "norvika-2025-01-05.csv");
    // The file starts with a byte order mark and its lines end in a bare LF. A comma inside a
    // title needs no quotes because the separator is a semicolon, but the last link is quoted for
    // the semicolon it holds.
    EXPECT_EQ(dosya_oku(*yol),
              "\xEF\xBB\xBF"
              "puan;kaynak;kategoriler;baslik;baglanti\n"
              "3;\"a;b\";;\"'@muhasebe \"\"ekip\"\"\";https://e/2\n"
              "42;Resmî Gazete;vergi,muhasebe;'=SUM(A1);https://ornek/a_b\n"
              "7;SGK Duyuruları;;'+90 hattı;https://sgk/x\n"
              "15;Dünya;sgk-prim;'-5% düştü;https://d/1\n"
              "9;Resmî Gazete;diger;'\tsekme, virgül;https://f/3\n"
              "1;SGK Duyuruları;beyanname;Satır bir  satır *iki*_son;\"https://g/4?x=1;y=2\"\n"
              "0;Dünya;; =boşlukla;https://h/5\n");
}

TEST(CsvYaz, BosListeYalnizcaBaslikSatiri) {
    test::GeciciDizin k;
    const auto yol = csv_yaz({}, k.yol(), GUN);
    ASSERT_TRUE(yol);
    EXPECT_EQ(dosya_oku(*yol), "\xEF\xBB\xBFpuan;kaynak;kategoriler;baslik;baglanti\n");
}

TEST(CsvHucresi, Durumlar) {
    // Only the first character decides on the apostrophe, so " =x" and "a=b-c" stay as they are.
    // The apostrophe goes in before the quoting: "=a;b" becomes '=a;b and is then wrapped whole.
    // CR and LF each turn into one space, so "\r\n" leaves two.
    const std::pair<std::string_view, std::string_view> durumlar[] = {
        {"=SUM(A1)", "'=SUM(A1)"},
        {"-5%", "'-5%"},
        {"+90", "'+90"},
        {"@ad", "'@ad"},
        {"\tx", "'\tx"},
        {" =x", " =x"},
        {"a=b-c", "a=b-c"},
        {"a;b", "\"a;b\""},
        {"dedi \"evet\"", "\"dedi \"\"evet\"\"\""},
        {"=a;b", "\"'=a;b\""},
        {"a,b,c", "a,b,c"},
        {"bir\r\niki", "bir  iki"},
        {"bir\niki\rüç", "bir iki üç"},
        {"\n=x", " =x"},
        {"", ""},
    };
    for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(csv_hucresi(girdi), beklenen) << girdi;
}

TEST(CsvYaz, VarOlanDosyaninUzerineYazmaz) {
    test::GeciciDizin k;
    yaz(k.yol() / "norvika-2025-01-05.csv", "eski");
    // Numbering starts at 2. The second call creates the "-2" file, which is why the third has to
    // move on to "-3".
    const auto ikinci = csv_yaz({}, k.yol(), GUN);
    const auto ucuncu = csv_yaz({}, k.yol(), GUN);
    ASSERT_TRUE(ikinci && ucuncu);
    EXPECT_EQ(*ikinci, k.yol() / "norvika-2025-01-05-2.csv");
    EXPECT_EQ(*ucuncu, k.yol() / "norvika-2025-01-05-3.csv");
    EXPECT_EQ(dosya_oku(k.yol() / "norvika-2025-01-05.csv"), "eski");
}

TEST(CsvYaz, BaglantiyiIzlemez) {
    // A link to a file that does not exist yet still takes the name: writing
    // through it would create or clobber a file elsewhere.
    test::GeciciDizin k;
    // The link dangles, so an existence check that follows links would call the name free. The
    // name must count as taken for the link itself.
    fs::create_symlink(k.yol() / "hedef.txt", k.yol() / "norvika-2025-01-05.csv");
    const auto yol = csv_yaz({}, k.yol(), GUN);
    ASSERT_TRUE(yol);
    EXPECT_EQ(*yol, k.yol() / "norvika-2025-01-05-2.csv");
    EXPECT_FALSE(fs::exists(k.yol() / "hedef.txt"));
}

TEST(CsvYaz, KlasorYoksaDosyaHatasi) {
    test::GeciciDizin k;
    const auto yol = csv_yaz({}, k.yol() / "yok", GUN);
    ASSERT_FALSE(yol);
    const auto* d = yol.error().al<Hata::DosyaOkunamadi>();
    ASSERT_NE(d, nullptr);
    // A missing folder is not created. The error names the full path of the file that was to be
    // written, with the write flag set.
    EXPECT_EQ(d->yol, (k.yol() / "yok" / "norvika-2025-01-05.csv").string());
    EXPECT_FALSE(d->neden.empty());
    EXPECT_TRUE(d->yazma);
}

TEST(SerbestYol, UzantisizVeNoktaliAdlar) {
    test::GeciciDizin k;
    // The call only proposes a path and creates nothing; "rapor" is taken only once the next line
    // writes it.
    EXPECT_EQ(serbest_yol(k.yol(), "rapor"), k.yol() / "rapor");
    yaz(k.yol() / "rapor", "");
    yaz(k.yol() / "a.b.txt", "");
    fs::create_directory(k.yol() / "a.b-2.txt");  // a folder takes the name too
    EXPECT_EQ(serbest_yol(k.yol(), "rapor"), k.yol() / "rapor-2");
    // The number goes before the last extension alone, giving "a.b-N.txt". The file holds the
    // plain name and the folder holds 2, so 3 is the first free one.
    EXPECT_EQ(serbest_yol(k.yol(), "a.b.txt"), k.yol() / "a.b-3.txt");
}

TEST(MarkdownOzet, OrnekListe) {
    // Sources are ordered by falling count, and ties keep the order of first appearance: "a;b"
    // comes first in the list but has 1 entry, so it goes last. Titles are escaped but links are
    // not, as "a_b" shows. No apostrophe is added here, and an entry without categories leaves an
    // empty slot between the dots.
    EXPECT_EQ(markdown_ozet(ornek_liste(), GUN),
              "# Norvika · 5 Ocak 2025\n"
              "\n"
              "7 madde · Resmî Gazete 2, SGK Duyuruları 2, Dünya 2, a;b 1\n"
              "\n"
              "- **3** · @muhasebe \"ekip\"\n"
              "  a;b ·  · https://e/2\n"
              "- **42** · =SUM(A1)\n"
              "  Resmî Gazete · Vergi, Muhasebe · https://ornek/a_b\n"
              "- **7** · +90 hattı\n"
              "  SGK Duyuruları ·  · https://sgk/x\n"
              "- **15** · -5% düştü\n"
              "  Dünya · SGK / Prim · https://d/1\n"
              "- **9** · \tsekme, virgül\n"
              "  Resmî Gazete · Diğer · https://f/3\n"
              "- **1** · Satır bir\r\nsatır \\*iki\\*\\_son\n"
              "  SGK Duyuruları · Beyanname · https://g/4?x=1;y=2\n"
              "- **0** ·  =boşlukla\n"
              "  Dünya ·  · https://h/5\n");
}

TEST(MarkdownOzet, BosListeVeSayimSirasi) {
    EXPECT_EQ(markdown_ozet({}, GUN), "# Norvika · 5 Ocak 2025\n\n_Bu gün için süzgeçlere uyan madde yok._\n");

    // The two "rss:A" entries are not neighbours, yet they must be counted together as "A 2".
    const std::vector<Madde> l = {madde(1, "rss:A", {}, "x", "u_1"), madde(1, "rss:B", {}, "y", "u"),
                                  madde(1, "rss:A", {}, "z", "u")};
    const auto md = markdown_ozet(l, GUN);
    EXPECT_NE(md.find("\n3 madde · A 2, B 1\n\n"), std::string::npos) << md;
    EXPECT_NE(md.find("  A ·  · u_1\n"), std::string::npos) << md;
}

TEST(MarkdownKacis, OnBirKarakter) {
    // Each of the eleven gets one backslash, the backslash itself included. Parentheses, "-", "!",
    // braces and line breaks pass through unchanged.
    EXPECT_EQ(markdown_kacis("#*<>[\\]_`|~"), "\\#\\*\\<\\>\\[\\\\\\]\\_\\`\\|\\~");
    EXPECT_EQ(markdown_kacis("İş_ortağı (1) - !{}\n"), "İş\\_ortağı (1) - !{}\n");
}

// Gives each test a temporary folder and an environment of its own that starts out empty, so a
// variable is unset until the test puts it into the map.
class IndirilenlerDizini : public ::testing::Test {
protected:
    test::GeciciDizin k;
    std::map<std::string, std::string, std::less<>> ortam;
    // The lookup reads the map at every call, so a test can change variables after the fake is in
    // place. It must stay declared after the map: members are destroyed in reverse order, so the
    // lookup goes before the map it reads.
    OrtamSahtesi sahte{[this](std::string_view ad) -> std::optional<std::string> {
        auto it = ortam.find(ad);
        if (it == ortam.end()) return std::nullopt;
        return it->second;
    }};

    fs::path klasor(const fs::path& goreli) {
        fs::create_directories(k.yol() / goreli);
        return k.yol() / goreli;
    }
};

TEST_F(IndirilenlerDizini, EvKlasoruSecimi) {
    EXPECT_EQ(indirilenler_dizini(), std::nullopt);
    // An empty HOME counts as unset, not as the current folder.
    ortam["HOME"] = "";
    EXPECT_EQ(indirilenler_dizini(), std::nullopt);

    const auto ev = klasor("ev");
    ortam["HOME"] = ev.string();
    EXPECT_EQ(indirilenler_dizini(), ev);
    // A plain file named Downloads does not qualify, so the home folder itself is still the
    // answer.
    yaz(ev / "Downloads", "dosya, klasör değil");
    EXPECT_EQ(indirilenler_dizini(), ev);

    const auto pencere = klasor("kullanici");
    // USERPROFILE wins over HOME even though both name existing folders.
    ortam["USERPROFILE"] = pencere.string();
    EXPECT_EQ(indirilenler_dizini(), pencere);
    const auto indirilenler = klasor("kullanici/Downloads");
    EXPECT_EQ(indirilenler_dizini(), indirilenler);
}

TEST_F(IndirilenlerDizini, MasaustununAdlandirdigiKlasor) {
    const auto ev = klasor("ev");
    ortam["HOME"] = ev.string();
    klasor("ev/Downloads");
    klasor("ev/.config");
    yaz(ev / ".config/user-dirs.dirs",
        "# masaüstünün yazdığı dosya\n"
        "XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n"
        "XDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\n");
    // Named but missing: the usual folder is taken.
    EXPECT_EQ(indirilenler_dizini(), ev / "Downloads");
    // Once the folder exists, the same settings file leads to it, with $HOME expanded and the
    // comment and desktop lines passed over.
    const auto turkce = klasor("ev/İndirilenler");
    EXPECT_EQ(indirilenler_dizini(), turkce);

    const auto mutlak = klasor("baska yer/\"x\"");
    const auto ayar = klasor("ayar");
    ortam["XDG_CONFIG_HOME"] = ayar.string();
    // The last usable line wins. The unquoted and the relative values are passed over, so the
    // second line decides, overriding the first although that folder exists too. Blanks around the
    // name and "=" are accepted, and \" stands for a quote in the folder's name.
    yaz(ayar / "user-dirs.dirs",
        "XDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\n"
        "  XDG_DOWNLOAD_DIR = \"" + (k.yol() / "baska yer/\\\"x\\\"").string() + "\"\n"
        "XDG_DOWNLOAD_DIR=goreli/yol\n"
        "XDG_DOWNLOAD_DIR=\"goreli\"\n");
    EXPECT_EQ(indirilenler_dizini(), mutlak);

    // "$HOME/" means the home folder itself, returned without the trailing slash, and is taken
    // even though ev/Downloads exists.
    yaz(ayar / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n");
    EXPECT_EQ(indirilenler_dizini(), ev);
    // A value that is not valid UTF-8 names no folder, so the usual one under HOME is used.
    yaz(ayar / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/\xFF\"\n");
    EXPECT_EQ(indirilenler_dizini(), ev / "Downloads");
}

}  // namespace
}  // namespace norvika
