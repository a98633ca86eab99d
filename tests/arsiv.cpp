/*
 * Checks the archive search from three sides: the text folding, the search over a folder of day
 * pages, and the quick test that rules out a page from its raw text. The search tests write
 * generated pages into a temporary folder of their own and compare hits, order included. Where an
 * expected value depends on how a page is read, it is taken from the page parser itself, so search
 * and parser are held to the same titles, scores and order. The quick test may pass a page that
 * has no match, but it must not reject one that has.
 */
#include "arsiv.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <fmt/format.h>

#include "madde.hpp"
#include "metin.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/rg_sayfasi.hpp"
#include "resmi_gazete.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;

// A fixed "today", later than every day stored below, keeps the results independent of the clock.
const Tarih BUGUN{2025, 3, 1};

using test::rg_sayfasi;

// The name must come from gun_dosya_adi, because the day of a hit is checked against it later.
// Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete before a search reads it.
void koy(const fs::path& klasor, Tarih gun, std::string_view icerik) {
    std::ofstream(klasor / gun_dosya_adi(gun, "htm"), std::ios::binary) << icerik;
}

// Keeps order and repeats, so comparing two such lists checks both the sequence of days and the
// number of hits on each.
std::vector<Tarih> gunleri(const std::vector<ArsivIsabeti>& h) {
    std::vector<Tarih> r;
    for (const auto& i : h) r.push_back(i.gun);
    return r;
}

TEST(ArsivKatlama, KendiKatlamasi) {
    struct Durum { std::string_view metin, katli; };
    // In the last row the capital sigma at the end of the word becomes ς while the first becomes
    // σ, so the fold depends on the place of a letter and cannot be done one character at a time.
    const Durum durumlar[] = {
        {"GELİR VERGİSİ GENEL TEBLİĞİ", "gelir vergisi genel tebligi"},
        {"Çağrı", "cagri"},
        {"IRAK ırak", "irak irak"},  // Unicode lower case: I gives i
        {"İİ", "ii"},                // a plain i, without a combining dot
        {"İlân ÂÎÛ", "ilân âîû"},    // circumflexes stay
        {"Şubat, Öğün; Ümit!", "subat, ogun; umit!"},
        {"ΣΟΦΟΣ", "σοφος"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(arama_katla(d.metin), d.katli) << d.metin;
}

TEST(ArsivArama, BasliklardaKatlanmisArama) {
    test::GeciciDizin d;
    koy(d.yol(), {2025, 1, 6},
        rg_sayfasi({2025, 1, 6}, {"GELİR VERGİSİ GENEL TEBLİĞİ (SERİ NO: 330)", "Çağrı Merkezleri Yönetmeliği", "İlân Yönetmeliği"},
              {"Gelir Vergisi İlanı"}));
    // This day holds the query in an announcement only, so a single hit below also shows that the
    // whole day stays out.
    koy(d.yol(), {2025, 1, 7}, rg_sayfasi({2025, 1, 7}, {"Sağlık Uygulama Tebliği"}, {"Gelir Vergisi Kurul İlanı"}));

    // The query is typed with outer blanks and in lower case; both it and the titles must be
    // folded before they are compared.
    auto h = arsivde_ara(d.yol(), "  gelir vergisi ", 60, std::nullopt, std::nullopt, BUGUN);
    ASSERT_EQ(h.size(), 1u);  // announcements are never searched
    EXPECT_EQ(h[0].baslik, "GELİR VERGİSİ GENEL TEBLİĞİ (SERİ NO: 330)");
    EXPECT_EQ(h[0].baglanti, "https://www.resmigazete.gov.tr/eskiler/2025/01/20250106-1.htm");
    EXPECT_EQ(h[0].kaynak, kaynak_etiketi("resmigazete"));
    EXPECT_EQ(h[0].gun, (Tarih{2025, 1, 6}));
    // The expected score comes from parsing a page with this one title under default settings, so
    // the hit must carry the parser's score, whatever else stands on the stored page.
    auto rg = rg_sayfasini_isle(rg_sayfasi({2025, 1, 6}, {"GELİR VERGİSİ GENEL TEBLİĞİ (SERİ NO: 330)"}), Tarih{2025, 1, 6},
                                RgAyar{}, BUGUN);
    ASSERT_TRUE(rg);
    EXPECT_EQ(h[0].puan, rg->maddeler.at(0).puan);

    EXPECT_EQ(arsivde_ara(d.yol(), "cagri", 60, {}, {}, BUGUN).at(0).baslik, "Çağrı Merkezleri Yönetmeliği");
    EXPECT_EQ(arsivde_ara(d.yol(), "ilân", 60, {}, {}, BUGUN).size(), 1u);
    // The fold keeps the circumflex, so "ilan" does not find "İlân", although the second word
    // matches.
    EXPECT_TRUE(arsivde_ara(d.yol(), "ilan yönetmeliği", 60, {}, {}, BUGUN).empty());
    EXPECT_TRUE(arsivde_ara(d.yol(), "ilân", 60, {}, {}, BUGUN).at(0).baslik.starts_with("İlân"));
    EXPECT_TRUE(arsivde_ara(d.yol(), "kurul ilanı", 60, {}, {}, BUGUN).empty());
}

// Several words: the titles that hold each of them, in any order.
TEST(ArsivArama, SozcuklerinHepsiHerSirada) {
    test::GeciciDizin d;
    // The last title has "Tebliği" without "Gıda" and the second has the reverse; neither may
    // answer a query for both words.
    koy(d.yol(), {2025, 1, 6},
        rg_sayfasi({2025, 1, 6}, {"Türk Gıda Kodeksi Bulaşanlar Tebliği", "Gıda Güvenliği Yönetmeliği", "Vergi Tebliği"},
                   {"Gıda Tebliği İlanı"}));
    // Both words on the page, never in one title.
    koy(d.yol(), {2025, 1, 7}, rg_sayfasi({2025, 1, 7}, {"Gıda Denetimi Yönetmeliği", "KDV Genel Uygulama Tebliği"}));
    koy(d.yol(), {2025, 1, 8}, rg_sayfasi({2025, 1, 8}, {"Gıda ve Yem Kanunu Uygulama Tebliği"}));

    // Searches without day bounds and keeps the order of the hits, so each comparison below tests
    // order as well as content.
    const auto basliklar = [&](std::string_view sorgu) {
        std::vector<std::string> r;
        for (const auto& h : arsivde_ara(d.yol(), sorgu, 60, {}, {}, BUGUN)) r.push_back(h.baslik);
        return r;
    };
    using B = std::vector<std::string>;
    // The newest day comes first, and the two titles of 6 January keep their order on the page.
    EXPECT_EQ(basliklar("gıda"), (B{"Gıda ve Yem Kanunu Uygulama Tebliği", "Gıda Denetimi Yönetmeliği",
                                    "Türk Gıda Kodeksi Bulaşanlar Tebliği", "Gıda Güvenliği Yönetmeliği"}));
    const B tebligler{"Gıda ve Yem Kanunu Uygulama Tebliği", "Türk Gıda Kodeksi Bulaşanlar Tebliği"};
    // A word matches inside a longer one: "tebliğ" is found in "Tebliği".
    EXPECT_EQ(basliklar("gıda tebliğ"), tebligler);
    EXPECT_EQ(basliklar("  TEBLİĞ \t gida "), tebligler);
    EXPECT_EQ(basliklar("tebliği kodeksi gıda"), B{"Türk Gıda Kodeksi Bulaşanlar Tebliği"});
    // Each of the three words occurs in some title, but no title holds them all.
    EXPECT_EQ(basliklar("gıda tebliğ yönetmelik"), B{});
    EXPECT_EQ(basliklar("gıda ilanı"), B{});  // the announcements stay out
}

TEST(ArsivArama, BosSorguSifirSinirVeTersAralik) {
    test::GeciciDizin d;
    koy(d.yol(), {2025, 1, 6}, rg_sayfasi({2025, 1, 6}, {"Vergi Tebliği"}));
    // A query with no words gives no hits; it does not match every title.
    EXPECT_TRUE(arsivde_ara(d.yol(), " \t ", 60, {}, {}, BUGUN).empty());
    EXPECT_TRUE(arsivde_ara(d.yol(), "", 60, {}, {}, BUGUN).empty());
    EXPECT_TRUE(arsivde_ara(d.yol(), "vergi", 0, {}, {}, BUGUN).empty());
    // A first day after the last day is an empty range, not an error, while the next check shows
    // that both ends belong to the range.
    EXPECT_TRUE(arsivde_ara(d.yol(), "vergi", 60, Tarih{2025, 1, 7}, Tarih{2025, 1, 6}, BUGUN).empty());
    EXPECT_EQ(arsivde_ara(d.yol(), "vergi", 60, Tarih{2025, 1, 6}, Tarih{2025, 1, 6}, BUGUN).size(), 1u);
    // A folder that does not exist gives an empty result too.
    EXPECT_TRUE(arsivde_ara(d.yol() / "yok", "vergi", 60, {}, {}, BUGUN).empty());
}

TEST(ArsivArama, SinirEnYeniGunlerdenDolar) {
    test::GeciciDizin d;
    Tarih t{2025, 1, 1};
    std::vector<Tarih> gunler;
    // Twenty days of five titles make 100 possible hits, more than the limit of 60 used first.
    for (int i = 0; i < 20; ++i, t = sonraki_gun(t)) {
        std::vector<std::string> b;
        for (int k = 0; k < 5; ++k) b.push_back(fmt::format("Vergi Tebliği {} {}", i, k));
        koy(d.yol(), t, rg_sayfasi(t, b));
        gunler.push_back(t);
    }
    const auto h = arsivde_ara(d.yol(), "vergi", 60, {}, {}, BUGUN);
    ASSERT_EQ(h.size(), 60u);
    std::vector<Tarih> beklenen;
    // 60 hits at five a day fill exactly twelve days, the indexes 19 down to 8.
    for (int i = 19; i >= 8; --i)
        for (int k = 0; k < 5; ++k) beklenen.push_back(gunler[i]);
    EXPECT_EQ(gunleri(h), beklenen);

    // Only a last day: every day up to and including it, newest first. The
    // word 1 stands in every title of the days 1, 10, 11 and 12, and in one
    // title (k = 1) of each other day.
    const auto son = arsivde_ara(d.yol(), "vergi tebliği 1 ", 100, {}, gunler[12], BUGUN);
    std::vector<Tarih> bekle;
    // Four days give five hits and the other nine give one, 29 in all. That is below the limit of
    // 100, so only the last day bounds this result.
    for (int i = 12; i >= 0; --i)
        for (int k = 0; k < (fmt::format("{}", i).contains('1') ? 5 : 1); ++k) bekle.push_back(gunler[i]);
    EXPECT_EQ(gunleri(son), bekle);
    // Within a day, the day order.
    auto gun = rg_sayfasini_isle(*std::optional(test::dosya_oku(d.yol() / "20250113.htm")), gunler[12], RgAyar{}, BUGUN);
    ASSERT_TRUE(gun);
    // The first five hits belong to index 12, 13 January, where every title contains the 1 of
    // "12".
    for (int k = 0; k < 5; ++k) EXPECT_EQ(son[k].baslik, gun->maddeler[k].baslik);
}

// The days are read on several threads; the hits and their order are those
// of reading the days one by one from the newest, whatever the limit.
TEST(ArsivArama, IsParcaciklariSirayiKorur) {
    test::GeciciDizin d;
    Tarih t{2024, 11, 1};
    std::vector<ArsivIsabeti> hepsi;  // newest day first, as one thread would find them
    std::vector<std::vector<ArsivIsabeti>> gun_gun;
    std::string derin;
    // Put in front of a page, these 600 open elements make its nesting too deep to read.
    for (int k = 0; k < 600; ++k) derin += "<div>";
    for (int i = 0; i < 61; ++i, t = sonraki_gun(t)) {
        std::vector<std::string> b;
        // The count runs through 0, 2, 4, 1, 3 and repeats, so neighbouring days differ in length
        // and some have no hit. Hits placed under the wrong day would then show up.
        for (int k = 0; k < (i * 7) % 5; ++k) b.push_back(fmt::format("Vergi Tebliği {} {}", i, k));
        // Every generated page also has a title without the query word, so a day with no hits
        // still has an item to read.
        b.push_back(fmt::format("Sağlık Yönetmeliği {}", i));
        std::string s = rg_sayfasi(t, b);
        // Days that give nothing: no items, or nested too deeply.
        if (i % 13 == 5) s = "<html><body><p>Bakım çalışması</p></body></html>";
        if (i % 17 == 3) s.insert(0, derin);
        koy(d.yol(), t, s);
        // The expected hits of one day: the page is parsed directly and its folded titles are
        // searched for the word. A page that cannot be parsed leaves the list empty.
        std::vector<ArsivIsabeti> h;
        if (auto rg = rg_sayfasini_isle(s, t, RgAyar{.taban_url = std::nullopt, .ilan_goster = false, .en_az_puan = 0}, BUGUN))
            for (const Madde& m : rg->maddeler)
                if (arama_katla(m.baslik).find("vergi") != std::string::npos)
                    h.push_back({m.baslik, m.baglanti, kaynak_etiketi(m.kaynak), t, m.puan});
        gun_gun.push_back(std::move(h));
    }
    // The days were built from the oldest on, so only the order of the days is reversed; the hits
    // within a day stay as the page has them.
    for (auto it = gun_gun.rbegin(); it != gun_gun.rend(); ++it) hepsi.insert(hepsi.end(), it->begin(), it->end());
    // The pages get 120 matching titles, 18 of them on the days that give nothing, which leaves
    // 102. The fixed limits below therefore really cut the list.
    ASSERT_GT(hepsi.size(), 60u);
    for (std::size_t limit : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{60}, hepsi.size(), hepsi.size() + 5}) {
        const auto h = arsivde_ara(d.yol(), "vergi", limit, {}, {}, BUGUN);
        // Any limit must give a prefix of the full list. The last limit exceeds the number of hits
        // and must simply return them all.
        const std::vector<ArsivIsabeti> beklenen(hepsi.begin(), hepsi.begin() + std::min(limit, hepsi.size()));
        EXPECT_EQ(h, beklenen) << limit;
    }
}

// Three unusable days stand between two good ones. The older good day must still be found, so a
// day that gives nothing may not end the search.
TEST(ArsivArama, OkunamayanGunlerAtlanir) {
    test::GeciciDizin d;
    koy(d.yol(), {2025, 1, 6}, rg_sayfasi({2025, 1, 6}, {"Vergi Tebliği"}));
    koy(d.yol(), {2025, 1, 7}, "<html>bakım</html>");
    koy(d.yol(), {2025, 1, 8}, "\n");
    koy(d.yol(), {2025, 1, 9}, rg_sayfasi({2025, 1, 9}, {}, {"Vergi İlanı"}));  // announcements only
    koy(d.yol(), {2025, 1, 10}, rg_sayfasi({2025, 1, 10}, {"Vergi Genelgesi"}));
    // A subfolder among the day files must not disturb the search.
    fs::create_directories(d.yol() / "beslemeler");
    const auto h = arsivde_ara(d.yol(), "vergi", 60, {}, {}, BUGUN);
    EXPECT_EQ(gunleri(h), (std::vector<Tarih>{{2025, 1, 10}, {2025, 1, 6}}));
}

// The quick test must never turn away a page whose titles hold the query.
TEST(ArsivOnSuzgeci, BasligiOlanSayfayiGecirir) {
    struct Durum { std::string_view sayfa, baslik; };
    // Each row pairs markup with the title the parser must read from it. Many split "Vergi"
    // between "Ver" and "gi": a tag or comment there does not separate letters, so the quick test
    // must see one word, just as the parser does.
    const Durum durumlar[] = {
        {"<p>– <a href='a.htm'>Ver<b>gi</b> Tebliği</a></p>", "Vergi Tebliği"},
        {"<p>– <a href='a.htm'>Ver<!-- not -->gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<!-->gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<!--->gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<!-- a --!>gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<span title='a>b' data-x=\"c>d\">gi</span></a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<span title=a>gi</span></a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<?x y>gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver</x y='>'>gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver</>gi</a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Verg&#105; &#x130;&#351;lem&#X131;</a></p>", "Vergi İşlemı"},
        {"<p>– <a href='a.htm'>Gümr&uuml;k &amp; G&Uuml;MR&Uuml;K</a></p>", "Gümrük & GÜMRÜK"},
        {"<p>– <a href='a.htm'>Ver\xEF\xBF\xBDgi &#0;</a></p>", "Ver\xEF\xBF\xBDgi \xEF\xBF\xBD"},
        {std::string_view("<p>– <a href='a.htm'>Ver\0gi</a></p>", 32), "Vergi"},
        {"<p>– <a href='a.htm'>Ver<script>if (a<b) x = '</scriptx>';</script>gi</a></p>",
         "Verif (a<b) x = '</scriptx>';gi"},
        {"<p>– <a href='a.htm'>Ver<textarea>\ngi</textarea></a></p>", "Vergi"},
        {"<p>– <a href='a.htm'>Ver<textarea>g&amp;i<b></textarea>x</a></p>", "Verg&i<b>x"},
        {"<p>– <a href='a.htm'>\xE2\x84\xAA\xC4\xB0TAP</a></p>", "\xE2\x84\xAA\xC4\xB0TAP"},  // Kelvin sign
        {"<p>– <a href='a.htm'>Vergi &foo; Tebliği</a></p>", "Vergi &foo; Tebliği"},
        {"<p>– <a href='a.htm'>Vergi &amp Tebliği</a></p>", "Vergi & Tebliği"},
        {"<p>– <a href='a.htm'>Ver<svg><![CDATA[gi]]></svg></a></p>", "Vergi"},
        // Stray table text moves before the table, into the link.
        {"<p>– <a href='a.htm'>Ver<table>X<tr><td>Y</td></tr>Z</table></a></p>", "VerXZY"},
        {"<p>– <a href='a.htm'>Ver<object></a><table>X<tr><td>Y</td></tr>Z</table></object></a></p>", "VerXZY"},
        {"<p>– <a href='a.htm'>Ver<template></a><table>X<tr><td>Y</td></tr>Z</table></template></a></p>",
         "VerXZY"},
        // Table parts inside a template are reordered as in a table.
        {"<p>– <a href='a.htm'>Ver<template><tr>gi<td>X</td>Z</template>ler</a></p>", "VerXgiZler"},
        {"<p>– <a href='a.htm'>Ver<script><!--<script></script>gi</script>x</a></p>",
         "Ver<!--<script></script>gix"},
        // Inside a list of choices the parser ignores most tags, "</a>" too.
        {"<p>– <a href='a.htm'>Ver<select> gi<a href='b.htm'> x </a><plaintext>R</select><b>u</b></a></p>",
         "Ver gi x Ru"},
    };
    for (const auto& d : durumlar) {
        const std::string s = fmt::format("<p><b><u>YÜRÜTME VE İDARE BÖLÜMÜ</u></b></p>{}", d.sayfa);
        auto rg = rg_metnini_isle(s, Tarih{2025, 1, 5}, RgAyar{}, BUGUN);
        ASSERT_TRUE(rg) << d.sayfa;
        ASSERT_EQ(rg->maddeler.size(), 1u) << d.sayfa;
        // The title is pinned down first; otherwise a row could pass the last check with a title
        // other than the one it is meant to try.
        EXPECT_EQ(rg->maddeler[0].baslik, d.baslik) << d.sayfa;
        // The whole folded title is the most demanding query that this page must still pass.
        const std::string q = arama_katla(rg->maddeler[0].baslik);
        EXPECT_TRUE(basliklarda_gecebilir(s, q)) << d.sayfa;
    }
}

TEST(ArsivOnSuzgeci, FikstururlerdekiHerBaslik) {
    for (const char* ad : {"icindekiler-utf8.htm", "icindekiler-1254.htm", "ilanlar.htm", "tarihsiz.htm"}) {
        // The quick test works on text, so the bytes of the fixture are decoded first.
        const auto metin = sayfa_metni_coz(test::dosya_oku(fs::path(NORVIKA_TEST_VERI) / "resmi_gazete" / ad));
        ASSERT_TRUE(metin);
        auto rg = rg_metnini_isle(*metin, Tarih{2025, 1, 5}, RgAyar{}, BUGUN);
        ASSERT_TRUE(rg);
        for (const Madde& m : rg->maddeler) {
            const std::string q = arama_katla(m.baslik);
            EXPECT_TRUE(basliklarda_gecebilir(*metin, q)) << ad << ": " << m.baslik;
            // Pieces of six bytes, starting at every third byte, stand for queries that begin or
            // end inside a word. A title of 12 bytes gives the pieces at 0, 3 and 6. The cuts
            // count bytes, so a piece may also split a letter such as "â", and must pass even
            // then.
            for (std::size_t i = 0; i + 6 <= q.size(); i += 3)
                EXPECT_TRUE(basliklarda_gecebilir(*metin, q.substr(i, 6))) << ad << ": " << q.substr(i, 6);
        }
    }
}

TEST(ArsivOnSuzgeci, EslesmeyenSayfayiAtar) {
    const std::string s = rg_sayfasi({2025, 1, 6}, {"Vergi Usul Kanunu Genel Tebliği"});
    EXPECT_FALSE(basliklarda_gecebilir(s, "kripto"));
    EXPECT_FALSE(basliklarda_gecebilir(s, "vergi kripto"));  // every run must occur
    // The blank between two words is a break; the words are not run together.
    EXPECT_FALSE(basliklarda_gecebilir(s, "vergiusul"));
    EXPECT_TRUE(basliklarda_gecebilir(s, "vergi usul"));
    EXPECT_TRUE(basliklarda_gecebilir(s, "âîû"));  // no ASCII run: nothing to test
    // Only link texts count: the heading of every page holds these words.
    EXPECT_FALSE(basliklarda_gecebilir(s, "sayili resmî gazete"));
    // The end of a link is a boundary as well: letters of two links never form one word.
    EXPECT_FALSE(basliklarda_gecebilir("<p><a href='a.htm'>Vergi</a> <a href='b.htm'>Usul</a></p>", "vergiusul"));
    // The runs of the query stand in one link, in order, whole between breaks.
    const std::string iki = "<p><a href='a.htm'>Gelir Vergisi Usul</a> <a href='b.htm'>Kanunu</a></p>";
    EXPECT_FALSE(basliklarda_gecebilir(iki, "usul kanunu"));
    EXPECT_FALSE(basliklarda_gecebilir(iki, "usul gelir"));
    // After a break a word must match from its start, and "ergisi" is only the tail of "vergisi".
    EXPECT_FALSE(basliklarda_gecebilir(iki, "gelir ergisi"));
    // Only the outer ends of a query may fall inside a word, as "lir" and "us" do; "vergisi"
    // between them has to match whole.
    EXPECT_TRUE(basliklarda_gecebilir(iki, "lir vergisi us"));
    EXPECT_TRUE(basliklarda_gecebilir(iki, "gelir, vergisi"));  // the breaks are not compared
    // A query of one word has two outer ends, so it may lie anywhere inside a longer word.
    EXPECT_TRUE(basliklarda_gecebilir(iki, "ergi"));
    // The link stays open across the paragraph end, so "gi" still counts as link text.
    EXPECT_TRUE(basliklarda_gecebilir("<p><a href='a.htm'>Ver</p><p>gi</a></p>", "gi"));
    // Markup that could move text into a link makes the page pass untested.
    EXPECT_TRUE(basliklarda_gecebilir("<p><a href='a.htm'>x<table>kripto</table></a></p>", "zzz"));
    // A table after the link has closed does not make the page pass, so the query is really tested
    // here.
    EXPECT_FALSE(basliklarda_gecebilir("<p><a href='a.htm'>x</a><table>y</table></p>", "zzz"));
    EXPECT_TRUE(basliklarda_gecebilir("<p>&Idot;</p>", "zzz"));
    EXPECT_TRUE(basliklarda_gecebilir("<p>&amp</p>", "zzz"));
    EXPECT_TRUE(basliklarda_gecebilir("<svg></svg>", "zzz"));
}

// The quick test folds each character by a table of its own; the table must
// hold exactly the characters whose archive fold is one ASCII letter or digit.
TEST(ArsivOnSuzgeci, KarakterKatlamasiArsivKatlamasiylaAyni) {
    std::string hepsi;
    std::vector<char32_t> karakterler;
    // Surrogates have no UTF-8 form. Blanks are left out because a blank is the separator below,
    // and one among the characters would shift every later pair.
    for (char32_t c = 0x80; c < 0x110000; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || bosluk_mu(c)) continue;
        karakterler.push_back(c);
        utf8::ekle(hepsi, c);
        hepsi.push_back(' ');
    }
    // Folding everything in one call avoids more than a million separate ones; the blanks then
    // mark where the fold of each character ends.
    const std::string katli = arama_katla(hepsi);
    std::size_t i = 0, k = 0;
    std::set<char32_t> asciye_inenler;
    // Walks the pieces and the characters in step: piece k is the fold of character k.
    while (i < katli.size() && k < karakterler.size()) {
        const std::size_t son = katli.find(' ', i);
        const std::string_view f(katli.data() + i, son - i);
        if (f.size() == 1 && ((f[0] >= 'a' && f[0] <= 'z') || (f[0] >= '0' && f[0] <= '9'))) {
            asciye_inenler.insert(karakterler[k]);
            const std::string tek = utf8::kodla(karakterler[k]);
            // The character stands between two letters, so it must fold to the right letter and
            // also keep the word unbroken: "aÇa" has to pass for "aca".
            EXPECT_TRUE(basliklarda_gecebilir("<a>a" + tek + "a</a>", fmt::format("a{}a", f))) << std::hex << static_cast<std::uint32_t>(karakterler[k]);
        }
        i = son + 1;
        ++k;
    }
    // If a separator had been lost or added, the pairs would have shifted and the set below would
    // mean nothing.
    EXPECT_EQ(k, karakterler.size());
    // Twelve Turkish letters, and the Kelvin sign U+212A, whose lower case is a plain k.
    const std::set<char32_t> beklenen{U'Ç', U'Ö', U'Ü', U'ç', U'ö', U'ü', U'Ğ', U'ğ',
                                      U'İ', U'ı', U'Ş', U'ş', U'\u212A'};
    EXPECT_EQ(asciye_inenler, beklenen);
    // The fold leaves "â" as it is, so it breaks the word and "aaa" is not found.
    EXPECT_FALSE(basliklarda_gecebilir("<a>a\xC3\xA2" "a</a>", "aaa"));  // â is no ASCII letter
}

}  // namespace
}  // namespace norvika
