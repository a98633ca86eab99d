/*
 * Checks the lists of already seen keys: an in-memory core that keeps keys in order of arrival and
 * drops the oldest past a limit, and three lists that load such a core from a file and save it
 * back. A list remembers the path it was loaded from, so saving takes no argument, and added keys
 * reach the disk only through that save. The lists differ in their loading rules: GorulenMaddeler
 * trims and removes repeats at once, while the alert and calendar lists take the stored keys as
 * they are.
 */
#include "gorulen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "depo.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using test::dosya_oku;
using test::dosya_yaz_test;
using test::GeciciDizin;

// Numbered keys make the order visible: the key at the front tells how many older ones were
// dropped.
std::vector<std::string> anahtarlar(std::size_t n, std::string_view on = "k") {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(std::string(on) + std::to_string(i));
    return v;
}

// Builds the JSON by hand so that tests can store what a save might not write. Keys are not
// escaped and must hold no quotes or backslashes. The extra text lands between the array and the
// closing brace, so it has to begin with its own comma.
std::string liste_metni(const std::vector<std::string>& v, std::string_view ek = "") {
    std::string s = "{\"kimlikler\": [";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ",\"" : "\"") + v[i] + "\"";
    return s + "]" + std::string(ek) + "}";
}

TEST(GorulenCekirdek, EklemeVeSinir) {
    GorulenCekirdek c;
    EXPECT_TRUE(c.anahtar_ekle("a"));
    EXPECT_TRUE(c.anahtar_ekle("b"));
    EXPECT_FALSE(c.anahtar_ekle("a"));
    EXPECT_EQ(c.kimlikler(), (std::vector<std::string>{"a", "b"}));
    // Together with "a" and "b" this is two keys over the limit, so exactly those two, the oldest,
    // are pushed out and "k0" becomes the front.
    for (const auto& k : anahtarlar(GORULEN_SINIRI)) c.anahtar_ekle(k);
    EXPECT_EQ(c.uzunluk(), GORULEN_SINIRI);
    EXPECT_FALSE(c.iceriyor("a"));
    EXPECT_FALSE(c.iceriyor("b"));
    EXPECT_TRUE(c.iceriyor("k0"));
    EXPECT_EQ(c.kimlikler().front(), "k0");
}

TEST(GorulenCekirdek, TekrarliAnahtarSonKopyasinaKadarKalir) {
    // The constructor keeps repeats, so membership has to last as long as any copy does. Trimming
    // to 2 leaves "b", "a"; trimming to 1 leaves the later "a"; only trimming to 0 makes the core
    // forget it.
    GorulenCekirdek c({"a", "b", "a"});
    EXPECT_EQ(c.uzunluk(), 3u);
    c.sinirla(2);  // the first "a" leaves, its later copy stays
    EXPECT_TRUE(c.iceriyor("a"));
    EXPECT_FALSE(c.anahtar_ekle("a"));
    c.sinirla(1);
    EXPECT_FALSE(c.iceriyor("b"));
    EXPECT_TRUE(c.iceriyor("a"));
    c.sinirla(0);
    EXPECT_FALSE(c.iceriyor("a"));
    EXPECT_TRUE(c.bos());
}

TEST(GorulenMaddeler, YuklemeKurallari) {
    GeciciDizin g;
    const fs::path p = g.yol() / "gorulenler.json";

    dosya_yaz_test(p, liste_metni(anahtarlar(6000)));
    auto m = GorulenMaddeler::yukle(p);
    EXPECT_EQ(m.sayi(), GORULEN_SINIRI);
    // Of 6000 stored keys the first 1000, k0 to k999, are dropped, which leaves 5000 with k1000 as
    // the oldest.
    EXPECT_FALSE(m.iceriyor("k999"));
    EXPECT_TRUE(m.iceriyor("k1000"));
    EXPECT_EQ(m.cekirdek.kimlikler().front(), "k1000");

    dosya_yaz_test(p, liste_metni({"a", "b", "a", "c"}));
    m = GorulenMaddeler::yukle(p);
    // Of repeated keys the first copy keeps its place and the later one is removed.
    EXPECT_EQ(m.cekirdek.kimlikler(), (std::vector<std::string>{"a", "b", "c"}));

    // Text cut short, a field of the wrong type and a leading byte order mark all give an empty
    // list instead of an error, just as a missing file does.
    for (const char* bozuk : {"{\"kimlikler\": [\"a\"", "{\"kimlikler\": 3}", "\xEF\xBB\xBF{}"}) {
        dosya_yaz_test(p, bozuk);
        EXPECT_TRUE(GorulenMaddeler::yukle(p).cekirdek.bos()) << bozuk;
    }
    EXPECT_TRUE(GorulenMaddeler::yukle(g.yol() / "yok.json").cekirdek.bos());
}

TEST(GorulenMaddeler, IsaretleBaglantiAnahtariyla) {
    GorulenMaddeler m;
    std::vector<Madde> v(3);
    // The first two links share one key: scheme, query, closing slash and letter case do not
    // count, not even for the non-ASCII "Ö". Three items therefore add two keys, and marking them
    // again adds none.
    v[0].baglanti = "https://Örnek.com/Haber/";
    v[1].baglanti = "http://örnek.com/haber?x=1";
    v[2].baglanti = "https://b.com/2";
    EXPECT_EQ(m.isaretle(v), 2u);
    EXPECT_TRUE(m.iceriyor("örnek.com/haber"));
    EXPECT_EQ(m.isaretle(v), 0u);
}

TEST(AyarGorulenleri, YuklemeKurallari) {
    GeciciDizin g;
    const fs::path p = g.yol() / "uyarilar-gorulen.json";

    // Taken as stored: no cap until the first add, which trims at once.
    dosya_yaz_test(p, liste_metni(anahtarlar(6000), ", \"tohumlandi\": true"));
    auto u = UyariGorulenleri::yukle(p);
    EXPECT_EQ(u.sayi(), 6000u);
    EXPECT_TRUE(u.tohumlandi);
    // The add makes 6001 keys, so 1001 have to go: k0 to k1000.
    EXPECT_TRUE(u.anahtar_ekle("yeni"));
    EXPECT_EQ(u.sayi(), GORULEN_SINIRI);
    EXPECT_FALSE(u.iceriyor("k1000"));
    EXPECT_TRUE(u.iceriyor("k1001"));
    // The file still holds all 6000, because the add above changed only the list in memory.
    EXPECT_EQ(TakvimGorulenleri::yukle(p).sayi(), 6000u);

    struct Durum { const char* ad; std::string metin; std::vector<std::string> kimlikler; bool tohumlandi; };
    // The array form gives the fields by position: version, keys, flag. A missing flag reads as
    // false, but a fourth element spoils the whole text. So does a flag of the wrong type or a
    // field given twice: nothing is kept, not even the keys that could be read. An unknown field
    // is merely skipped.
    const Durum durumlar[] = {
        {"yalnız kimlikler", R"({"kimlikler": []})", {}, false},
        {"sıralı dizi", R"([1, ["x"], true])", {"x"}, true},
        {"kısa dizi", R"([1, ["x"]])", {"x"}, false},
        {"fazla öğeli dizi", R"([1, ["x"], true, 4])", {}, false},
        {"metin tohumlandi", R"({"kimlikler": ["x"], "tohumlandi": "evet"})", {}, false},
        {"yarım", R"({"kimlikler": ["x"], "tohum)", {}, false},
        {"tekrarlı anahtar", R"({"kimlikler": ["x"], "kimlikler": []})", {}, false},
        {"tekrarlar korunur", R"({"kimlikler": ["x", "y", "x"], "tohumlandi": true})", {"x", "y", "x"}, true},
        {"bilinmeyen anahtar", R"({"eski": {"a": 1}, "kimlikler": ["x"]})", {"x"}, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        dosya_yaz_test(p, d.metin);
        const auto a = UyariGorulenleri::yukle(p);
        EXPECT_EQ(a.cekirdek.kimlikler(), d.kimlikler);
        EXPECT_EQ(a.tohumlandi, d.tohumlandi);
        EXPECT_EQ(a.surum, 1u);
        const auto t = TakvimGorulenleri::yukle(p);
        EXPECT_EQ(t.cekirdek.kimlikler(), d.kimlikler);
        EXPECT_EQ(t.tohumlandi, d.tohumlandi);
    }
}

TEST(Gorulenler, SurumuYalnizUyariListesiGeriYazar) {
    GeciciDizin g;
    // Version 7 differs from the 1 that new lists carry, so the saved files show which list passes
    // the stored number on. The flag is there for all three, yet GorulenMaddeler writes none back.
    const std::string metin = R"({"surum": 7, "kimlikler": ["a"], "tohumlandi": true})";
    const fs::path pu = g.yol() / "uyarilar-gorulen.json", pt = g.yol() / "takvim-gorulen.json",
                   pg = g.yol() / "gorulenler.json";
    for (const auto& p : {pu, pt, pg}) dosya_yaz_test(p, metin);
    auto u = UyariGorulenleri::yukle(pu);
    auto t = TakvimGorulenleri::yukle(pt);
    auto m = GorulenMaddeler::yukle(pg);
    EXPECT_EQ(u.surum, 7u);
    ASSERT_TRUE(u.kaydet().has_value());
    ASSERT_TRUE(t.kaydet().has_value());
    ASSERT_TRUE(m.kaydet().has_value());
    EXPECT_EQ(dosya_oku(pu), "{\n  \"surum\": 7,\n  \"kimlikler\": [\n    \"a\"\n  ],\n  \"tohumlandi\": true\n}");
    EXPECT_EQ(dosya_oku(pt), "{\n  \"surum\": 1,\n  \"kimlikler\": [\n    \"a\"\n  ],\n  \"tohumlandi\": true\n}");
    EXPECT_EQ(dosya_oku(pg), "{\n  \"surum\": 1,\n  \"kimlikler\": [\n    \"a\"\n  ]\n}");
}

TEST(Gorulenler, KlasorYokkenCalismaDizini) {
    GeciciDizin g;
    test::CalismaDiziniDegistir cd(g.yol());
    // With no variable set there is no settings or cache folder, and the paths shrink to bare file
    // names. The working directory has to be the temporary one by then, or the saves below would
    // land wherever the tests were started.
    OrtamSahtesi bos([](std::string_view) { return std::nullopt; });
    auto u = UyariGorulenleri::yukle();
    auto t = TakvimGorulenleri::yukle();
    auto m = GorulenMaddeler::yukle();
    EXPECT_EQ(u.yol, "uyarilar-gorulen.json");
    EXPECT_EQ(t.yol, "takvim-gorulen.json");
    EXPECT_EQ(m.yol, "gorulenler.json");
    u.anahtar_ekle("a");
    ASSERT_TRUE(u.kaydet().has_value());
    // These two lists are still empty, and saving them must create their files all the same.
    ASSERT_TRUE(t.kaydet().has_value());
    ASSERT_TRUE(m.kaydet().has_value());
    for (const char* ad : {"uyarilar-gorulen.json", "takvim-gorulen.json", "gorulenler.json"})
        EXPECT_TRUE(fs::is_regular_file(g.yol() / ad)) << ad;
    EXPECT_EQ(UyariGorulenleri::yukle().cekirdek.kimlikler(), (std::vector<std::string>{"a"}));
}

TEST(Gorulenler, OrtamdanYollar) {
    OrtamSahtesi o([](std::string_view ad) -> std::optional<std::string> {
        // The alert and calendar lists follow the settings folder, while the seen items go to the
        // cache folder.
        if (ad == "APPDATA") return "/ayar";
        if (ad == "XDG_CACHE_HOME") return "/onbellek";
        return std::nullopt;
    });
    EXPECT_EQ(UyariGorulenleri::yukle().yol, fs::path("/ayar/Norvika/uyarilar-gorulen.json"));
    EXPECT_EQ(TakvimGorulenleri::yukle().yol, fs::path("/ayar/Norvika/takvim-gorulen.json"));
    EXPECT_EQ(GorulenMaddeler::yukle().yol, fs::path("/onbellek/Norvika/gorulenler.json"));
}

// A failed rename leaves the target as it was and no temporary file behind.
TEST(Gorulenler, TasinamayincaGeciciKalmaz) {
    GeciciDizin g;
    auto u = UyariGorulenleri::yukle(g.yol() / "uyarilar-gorulen.json");
    auto m = GorulenMaddeler::yukle(g.yol() / "gorulenler.json");
    u.anahtar_ekle("a");
    m.anahtar_ekle("a");
    // Folders now stand where the files should go, so moving the finished file into place fails.
    // They are made after loading, when both paths were still free.
    fs::create_directories(u.yol / "engel");
    fs::create_directories(m.yol / "engel");
    auto su = u.kaydet();
    auto sm = m.kaydet();
    ASSERT_FALSE(su.has_value());
    ASSERT_FALSE(sm.has_value());
    // The error names the target, not the temporary file.
    EXPECT_EQ(su.error().al<Hata::DosyaOkunamadi>()->yol, u.yol.string());
    EXPECT_EQ(sm.error().al<Hata::DosyaOkunamadi>()->yol, m.yol.string());
    std::vector<std::string> kalan;
    for (const auto& d : fs::directory_iterator(g.yol())) kalan.push_back(d.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(kalan.begin(), kalan.end());
    EXPECT_EQ(kalan, (std::vector<std::string>{"gorulenler.json", "uyarilar-gorulen.json"}));
    EXPECT_TRUE(fs::is_directory(u.yol / "engel"));
    EXPECT_TRUE(fs::is_directory(m.yol / "engel"));
}

}  // namespace
}  // namespace norvika
