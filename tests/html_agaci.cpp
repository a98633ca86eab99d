/*
 * Checks the HTML tree, its small selector language and the nesting estimate that guards the
 * parser. The tree tests parse a literal page, pick elements from the document root with a
 * selector, then compare text, attributes and counts. The depth tests need no tree: they run the
 * estimate on the raw page text, once for its exact value and once against the limit.
 */
#include "html_agaci.hpp"

#include <gtest/gtest.h>

#include <string>

namespace norvika {
namespace {

// A selector that cannot be built fails the test here, but an empty one is still returned, so the
// caller goes on without reading a missing value.
HtmlSecici secici(std::string_view s) {
    auto k = html_secici_kur(s);
    EXPECT_TRUE(k.has_value()) << s;
    return k.value_or(HtmlSecici{});
}

TEST(HtmlSecici, KurulabilenVeKurulamayanlar) {
    auto s = html_secici_kur("DIV.date-day");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->etiket, "div");
    EXPECT_EQ(s->sinif, "date-day");
    ASSERT_TRUE(html_secici_kur("p"));
    EXPECT_FALSE(html_secici_kur("p")->sinif);
    // An element name is required and at most one class may follow it; combinators, attribute
    // tests and non-ASCII names are refused.
    for (std::string_view kotu : {"", ".x", "a.", "a.b.c", "a b", "a>b", "a[href]", "ç"})
        EXPECT_FALSE(html_secici_kur(kotu)) << kotu;
}

TEST(HtmlAgaci, TorunlarBelgeSirasindaVeSinifSecicisi) {
    HtmlBelgesi b(R"(<div class="kart x"><div class="kart">ic</div></div><p>ara</p>)"
                  R"(<div class=" x  kart ">son</div><div class="Kart">yok</div><kart-ogesi>oz</kart-ogesi>)");
    // Matches are the outer card, the inner card and the one with " x  kart ", whose class list is
    // split at spaces. "Kart" stays out because class names compare with case.
    auto kartlar = b.belge().sec(secici("div.kart"));
    ASSERT_EQ(kartlar.size(), 3u);
    EXPECT_EQ(kartlar[0].metin(), "ic");  // the outer card holds the inner one's text
    EXPECT_EQ(kartlar[1].metin(), "ic");
    EXPECT_EQ(kartlar[2].metin(), "son");
    EXPECT_EQ(kartlar[0].sec(secici("div.kart")).size(), 1u);  // descendants only, not itself
    EXPECT_EQ(b.belge().sec(secici("kart-ogesi")).size(), 1u);
    EXPECT_FALSE(kartlar[1].ilk(secici("p")));
    ASSERT_TRUE(b.belge().ilk(secici("p")));
    EXPECT_EQ(b.belge().ilk(secici("p"))->metin(), "ara");
}

TEST(HtmlAgaci, MetinBoslukDugumleriniKorur) {
    // The space after </b> and the newline after </span> are text nodes of their own and must
    // survive. The comment adds nothing, and "&amp;amp;" is decoded just once, to "&amp;".
    HtmlBelgesi b("<p><b>5 Ocak 2025</b> <span>Tarihli ve</span>\n<i>32773</i><!-- not --> Sayılı &amp;amp;</p>");
    EXPECT_EQ(b.belge().ilk(secici("p"))->metin(), "5 Ocak 2025 Tarihli ve\n32773 Sayılı &amp;");
}

TEST(HtmlAgaci, Ozellikler) {
    HtmlBelgesi b(R"(<a HREF=" /x?a=1&amp;b=2 " data-bos="">t</a><a>u</a>)");
    auto a = b.belge().sec(secici("a"));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].ozellik("href"), " /x?a=1&b=2 ");
    // An attribute that is present but empty gives an empty string; a missing one gives no value.
    EXPECT_EQ(a[0].ozellik("data-bos"), "");
    EXPECT_FALSE(a[1].ozellik("href"));
}

// The parser names "<a\v" an unknown element; it is no link.
TEST(HtmlAgaci, DikeySekmeliAdBaskaOgedir) {
    // A carriage return ends a tag name as white space does, so the second element is a real link;
    // the vertical tab stays part of the name.
    HtmlBelgesi b("<p><a\v href='x'>T</a><a\r href='y'>U</a><kart\vx>K</kart\vx></p>");
    const auto a = b.belge().sec(secici("a"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].ozellik("href"), "y");
    EXPECT_TRUE(b.belge().sec(secici("kart")).empty());
}

TEST(HtmlAgaci, DerinIcIceSayfa) {
    std::string s;
    // The spans are never closed, so each one sits inside the one before, 3000 levels deep.
    for (int i = 0; i < 3000; ++i) s += "<span>";
    s += "derin";
    HtmlBelgesi b(s);
    EXPECT_EQ(b.belge().metin(), "derin");
    EXPECT_EQ(b.belge().sec(secici("span")).size(), 3000u);
}

// The estimate follows the parser where it does not nest (void elements,
// optional end tags, implied closings, raw text, SVG "/>"), so ordinary
// markup never looks deep.
TEST(HtmlDerinligi, AyristiricininYiginiGibi) {
    struct Durum { std::string_view sayfa; std::size_t derinlik; };
    // Html, head and body do not count, so two nested divs give 2. In the list row the first ul is
    // 1 and its items 2, as each li closes the one before; the inner ul is 3 and its li 4.
    const Durum durumlar[] = {
        {"", 0},
        {"<html><head><title>a</title></head><body><div><div>x</div></div></body></html>", 2},
        {"<p>a<p>b<p>c<P>d", 1},
        {"<ul><li>a<li>b<li><ul><li>c</ul></ul>", 4},
        {"<dl><dt>a<dd>b<dt>c</dl>", 2},
        {"<table><tr><td>a<td>b<tr><td>c<th>d</table>", 3},
        {"<td>a<td>b<tr>c", 0},  // table parts outside a table are dropped
        {"<br><img src=x><hr><input><meta><link><wbr></br>", 0},
        {"<div/><span/>x", 2},  // "/>" means nothing to an HTML element
        {"<svg><g><path/><path/></g><rect/></svg>", 2},
        {"<svg/><math/>", 0},
        {"<p><svg><g><b><b><b>", 4},  // an HTML tag ends the SVG
        {"<script>'<div><div><div>'</script><style>p>a{}</style>", 1},
        {"<textarea><b><b><b></textarea><title><i></title>", 1},
        {"<!-- <div><div> --><!DOCTYPE html><?x <div> ?>", 0},
        {"<a title='x>y' href=\"<b>\"><b>", 2},
        {"<a>1<a>2<a>3", 1},
        {"<select><div><div><option>a<option>b</select>", 2},
        {"<h1>a<h2>b<h3>c</h3>", 1},
        {"<form><form><div>", 2},
        {"<b><i><u>x</b></i></u>", 3},
        {"<div><span></div></span>", 2},
        {"<plaintext><div><div><div>", 1},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(html_derinligi(d.sayfa), d.derinlik) << d.sayfa;
}

TEST(HtmlDerinligi, SinirdanDerinSayfaReddedilir) {
    // Repeats the opening tags n times without closing them. A unit such as "<table><tr><td>" adds
    // three levels per turn, so it passes the limit well before the last one.
    const auto ic_ice = [](std::string_view ac, std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += ac;
        return s + "derin";
    };
    // Exactly the limit is still accepted; one more level is refused.
    EXPECT_TRUE(html_derinligi_denetle(ic_ice("<div>", HTML_DERINLIK_SINIRI)));
    for (std::string_view ac : {"<div>", "<span>", "<b>", "<div/>", "<ul><li>", "<table><tr><td>", "<svg><g>", "<x>"}) {
        const auto d = html_derinligi_denetle(ic_ice(ac, HTML_DERINLIK_SINIRI + 1));
        ASSERT_FALSE(d) << ac;
        EXPECT_EQ(hata_goster(d.error()), "ayrıştırma hatası: sayfa 512 düzeyden derin iç içe öğeler içeriyor; ayrıştırılmadı");
    }
    // Siblings do not add up, however many.
    std::string kardesler;
    for (int i = 0; i < 20000; ++i) kardesler += "<div><p>a<br>b</div><li>c";
    EXPECT_TRUE(html_derinligi_denetle(kardesler));
    // A result of 101 for a bound of 100 only says "deeper than 100"; the real depth is 5000.
    EXPECT_EQ(html_derinligi(ic_ice("<div>", 5000), 100), 101u);  // the count stops past its bound
}

}  // namespace
}  // namespace norvika
