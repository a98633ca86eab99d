/*
 * Checks how feed bytes become entries. besleme_ayristir takes bytes and besleme_belgesi_ayristir
 * takes decoded text; behind them stand the root search, the choice of link and date for an entry,
 * and the cleaning of its texts. Small feeds built from strings pin single rules in tables, the
 * fixtures show the rules working together, and two tests compare the quick cleaning functions
 * with slow step-by-step ones. The reading helpers at the top report a failure and go on with an
 * empty value.
 */
#include "besleme/belge.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>

#include "metin.hpp"
#include "ortak/temizlik_adimlari.hpp"

namespace norvika {
namespace {

using test::aciklama_adim_adim;
using test::etiketsiz_adim_adim;
using test::temizle_adim_adim;

// EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a function
// that returns a string. An unreadable fixture gives a failure and an empty text.
std::string veri(std::string_view ad) {
    std::ifstream f(std::string(NORVIKA_TEST_VERI "/besleme/") + std::string(ad), std::ios::binary);
    EXPECT_TRUE(f) << ad;
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Hands back an empty document after a failed parse, so that a caller goes on comparing fields and
// does not dereference an error. Callers that index the entries must check their number first.
BeslemeBelgesi oku(std::string_view metin) {
    auto b = besleme_belgesi_ayristir(metin);
    EXPECT_TRUE(b) << (b ? "" : hata_goster(b.error()));
    return b ? *b : BeslemeBelgesi{};
}

std::string rss(std::string_view ogeler) { return "<rss version=\"2.0\"><channel>" + std::string(ogeler) + "</channel></rss>"; }

// One item with the given title and a plain link.
std::string baslikli(std::string_view baslik) {
    // The link is needed: an entry without one is dropped and its title could not be looked at.
    return rss("<item><title>" + std::string(baslik) + "</title><link>https://ornek.com/a</link></item>");
}

// Returns an optional so that the value compares directly with `tarih` and can share a table
// column with nullopt.
std::optional<Tarih> T(std::int32_t y, std::uint8_t a, std::uint8_t g) { return Tarih{y, a, g}; }

TEST(BeslemeBelgesi, Kok) {
    EXPECT_EQ(oku("\xEF\xBB\xBF\xEF\xBB\xBF" + baslikli("A")).girdiler.size(), 1u);
    // An error page served in place of a feed must be reported as a parse error, not as a feed
    // without entries.
    const auto html = besleme_ayristir(veri("hata_sayfasi.html"));
    ASSERT_FALSE(html);
    EXPECT_TRUE(html.error().tur_mu<Hata::Ayristirma>());
    EXPECT_EQ(html.error().mesaj(), "besleme kökü tanınmadı (rss/rdf/feed yok); içerik besleme olmayabilir");
    // The root name must end where "rss" ends; a mere prefix does not count.
    EXPECT_FALSE(besleme_belgesi_ayristir("<rssfeed><item><title>A</title><link>https://o/a</link></item></rssfeed>"));

    const auto buyuk = oku("<RSS Version=\"2.0\"><ITEM><TITLE>A</TITLE><LINK>https://o/a</LINK></ITEM></RSS>");
    EXPECT_EQ(buyuk.tur, BeslemeTuru::Rss);
    EXPECT_EQ(besleme_turu_adi(buyuk.tur), "RSS");
    EXPECT_EQ(besleme_turu_adi(BeslemeTuru::Atom), "Atom");
    EXPECT_EQ(buyuk.girdiler.size(), 1u);

    // Both roots: RSS, whose entries are items; the Atom entry is not read.
    const auto ikisi = oku("<feed><entry><title>E</title><link href=\"https://o/e\"/></entry></feed>"
                           "<rss><item><title>I</title><link>https://o/i</link></item></rss>");
    EXPECT_EQ(ikisi.tur, BeslemeTuru::Rss);
    ASSERT_EQ(ikisi.girdiler.size(), 1u);
    EXPECT_EQ(ikisi.girdiler[0].baslik, "I");

    // A known root without items is a success with an empty list, unlike an unknown root.
    const auto bos = oku("<rss><channel><title>Boş</title></channel></rss>");
    EXPECT_TRUE(bos.girdiler.empty());
    // Blank bytes fail while being turned into text, before a root is looked for, so the message
    // speaks of the bytes.
    const auto bosluk = besleme_ayristir("  \n");
    ASSERT_FALSE(bosluk);
    EXPECT_EQ(hata_goster(bosluk.error()), "sayfa metne çevrilemedi: sayfa baytları boş");
}

// UTF-8 bytes are read in place, without the decoder's copy; they must read
// as their decoded text does.
TEST(BeslemeBelgesi, BaytlarMetinleriGibiOkunur) {
    std::vector<std::string> govdeler;
    for (const char* ad : {"rss2.xml", "rdf.xml", "atom.xml", "haber_arama.xml", "katalog_bicimleri.xml", "cp1254.xml",
                           "utf16le.xml"}) {
        govdeler.push_back(veri(ad));
        govdeler.push_back("\xEF\xBB\xBF\xEF\xBB\xBF" + veri(ad));
    }
    for (const char* g : {"", " \n", "\xEF\xBB\xBF", "\xEF\xBB\xBF \xEF\xBB\xBF", "<RSS><ITEM><TITLE>Ç\xFF</TITLE><LINK>https://o</LINK></ITEM>"})
        govdeler.emplace_back(g);
    for (const std::string& g : govdeler) {
        const auto b = besleme_ayristir(g);
        const auto m = sayfa_metni_coz(g);
        // The long way: decode first, then parse the text. A decoding error is wrapped in the
        // result type of the parser so that both ways can be compared, errors included.
        const auto bm = m ? besleme_belgesi_ayristir(*m) : Sonuc<BeslemeBelgesi>(hata(m.error()));
        ASSERT_EQ(b.has_value(), bm.has_value()) << g.substr(0, 40);
        if (!bm) {
            EXPECT_EQ(b.error(), bm.error());
            continue;
        }
        EXPECT_EQ(b->tur, bm->tur);
        EXPECT_EQ(b->girdiler, bm->girdiler) << g.substr(0, 40);
    }
}

TEST(BeslemeBelgesi, AlanTemizligi) {
    struct Durum { std::string_view icerik; std::string_view baslik; };
    const Durum durumlar[] = {
        {"<![CDATA[Vergi &amp; SGK]]>", "Vergi & SGK"},
        {"&lt;b&gt;Kalın&lt;/b&gt; başlık", "Kalın başlık"},
        {"5 < 6 olmaz", "5"},
        {"  Çok \t satırlı\n  başlık  ", "Çok satırlı başlık"},
        {"<![CDATA[ <b>Kalın</b> ]]>]]>", "Kalın"},
        {"A &amp;amp; B", "A &amp; B"},  // one pass of decoding for a title
        {"&#351;irket &Ouml;&Uuml; &foo;", "şirket ÖÜ &foo;"},
        {"x&nbsp;&nbsp;y", "x y"},
    };
    // In "5 < 6 olmaz" the "<" opens a tag that finds no ">", so the rest of the text goes with
    // it. The row with two non-breaking spaces shows that blanks which come from entities are
    // collapsed too.
    for (const Durum& d : durumlar) {
        const auto b = oku(baslikli(d.icerik));
        ASSERT_EQ(b.girdiler.size(), 1u) << d.icerik;
        EXPECT_EQ(b.girdiler[0].baslik, d.baslik) << d.icerik;
    }
    // Angle brackets are counted by depth. The two "<" before f need two ">" to close, so g is
    // removed with them; the ">" after d closes nothing and is dropped alone.
    EXPECT_EQ(etiketleri_sil("a<b>c</b>d>e<<f>g>h"), "acdeh");
    EXPECT_EQ(alan_temizle("<![CDATA[x"), "x");
    EXPECT_EQ(alan_temizle("<![CDATA["), "");
}

// The cleaning takes shortcuts; it must still equal its steps done one by one.
TEST(BeslemeBelgesi, TemizlikAdimlariylaAyni) {
    const std::string_view durumlar[] = {
        "", " ", "a", " a ", "a  b", "a\tb", "a \u00A0b", "\u3000a\u2028", "x\xC2", "\xFF a", "a \xE2\x80 ",
        "<b>a</b> b", "a<b", "a>b", "<<a>b>c", "&lt;b&gt;x&lt;/b&gt;", "&amp;lt;", "&amp;nbsp;y",
        "<![CDATA[ <i>q</i> &amp; r ]]>", "<![CDATA[]]>]]>", "&#60;&#62;z", "Çağrı  Şık ", " ı\n\nİ ",
        "a&nbsp;", "&nbsp;a", "&nbsp;", "<p>\n  Uzun   metin\n</p>", "a > b < c > d",
    };
    // The reference functions do one step after the other. The inputs aim at where a shortcut
    // could differ: text that needs no change, cut UTF-8 sequences, wide blanks, and entities that
    // turn into tags.
    for (std::string_view d : durumlar) {
        EXPECT_EQ(alan_temizle(d), temizle_adim_adim(d)) << d;
        EXPECT_EQ(etiketleri_sil(d), etiketsiz_adim_adim(d)) << d;
    }
}

TEST(BeslemeBelgesi, AciklamaTemizligiAdimlariylaAyni) {
    const std::string_view parcalar[] = {
        "a", "Çağrı", " ", "  ", "\n", "\u00A0", "<br>", "<BR/>", "</p>", "<p class=x>", "<pre>", "<h4>", "<h7>",
        "<div", "<", ">", "&lt;p&gt;", "&lt;/td&gt;", "&amp;", "&amp;lt;br&amp;gt;", "&nbsp;", "<![CDATA[", "]]>",
        "<![CDATA[<p>x</p>]]>", "\xFF", "&#60;li&#62;", "<img src='a'/>", "<!-- c -->",
    };
    // A fixed, non-zero seed for the xorshift below: runs repeat the same 4000 texts, and a zero
    // state would stay zero.
    std::uint64_t d = 88172645463325252ull;
    for (int n = 0; n < 4000; ++n) {
        std::string s;
        // From 1 piece (n = 0) to 30 pieces (n = 29), then from 1 again. Pieces are joined without
        // a separator, so a half tag meets whatever comes next.
        for (int k = 0; k < 1 + n % 30; ++k) {
            d ^= d << 13;
            d ^= d >> 7;
            d ^= d << 17;
            s += parcalar[d % std::size(parcalar)];
        }
        ASSERT_EQ(aciklama_temizle(s), aciklama_adim_adim(s)) << s;
    }
}

TEST(BeslemeBelgesi, DusenGirdiler) {
    // A self-closing or empty title drops the entry, so does a missing link.
    EXPECT_TRUE(oku(rss("<item><title/><link>https://o/a</link></item>")).girdiler.empty());
    EXPECT_TRUE(oku(rss("<item><title> <b></b> </title><link>https://o/a</link></item>")).girdiler.empty());
    EXPECT_TRUE(oku(rss("<item><title>A</title></item>")).girdiler.empty());
    // A link must look like an address or a path. "haber" looks like neither, and "htt" stops one
    // letter short of the "http" that passes below.
    EXPECT_TRUE(oku(rss("<item><title>A</title><link>haber</link></item>")).girdiler.empty());
    EXPECT_TRUE(oku(rss("<item><title>A</title><link>htt</link></item>")).girdiler.empty());
    // Content that only looks like an address passes here; the item builder's http test drops it.
    EXPECT_EQ(oku(rss("<item><title>A</title><link>http</link></item>")).girdiler.size(), 1u);

    // A missing closing tag ends the scan; what was read stays.
    const auto yarim = oku(rss("<item><title>A</title><link>https://o/a</link></item>"
                               "<item><title>B</title><link>https://o/b</link>"));
    ASSERT_EQ(yarim.girdiler.size(), 1u);
    EXPECT_EQ(yarim.girdiler[0].baslik, "A");

    // <items> is not <item>; an unclosed title reads as absent.
    EXPECT_TRUE(oku(rss("<items><title>A</title><link>https://o/a</link></items>")).girdiler.empty());
    EXPECT_TRUE(oku(rss("<item><title>A<link>https://o/a</link></item>")).girdiler.empty());
}

// The link elements of an RSS item and the link read from them (none: the
// item is dropped).
struct BaglantiDurumu { std::string_view baglantilar; std::optional<std::string_view> baglanti; };

// Runs link rows through a whole item. A row without an expected link asserts that the item is
// gone, not that its link is empty, since such an entry is not kept.
void rss_ogesinin_baglantisi(std::span<const BaglantiDurumu> durumlar) {
    for (const BaglantiDurumu& d : durumlar) {
        const auto b = oku(rss("<item><title>A</title>" + std::string(d.baglantilar) + "</item>"));
        if (!d.baglanti) {
            EXPECT_TRUE(b.girdiler.empty()) << d.baglantilar;
            continue;
        }
        ASSERT_EQ(b.girdiler.size(), 1u) << d.baglantilar;
        EXPECT_EQ(b.girdiler[0].baglanti, *d.baglanti) << d.baglantilar;
    }
}

TEST(BeslemeBelgesi, BaglantiSecimi) {
    // An address or path in the element's text, or the href of rel "alternate", is preferred; of
    // the other href values the first serves as the fallback. "haber/1" is passed over for the
    // next link, while "/haber/1" is accepted as a path. Element and attribute names match in
    // either case, the value of rel does not.
    const BaglantiDurumu durumlar[] = {
        {R"(<link rel="self" href="https://o/1"/><link rel="alternate" href="https://o/2"/>)", "https://o/2"},
        {R"(<link rel="self" href="https://o/1"/>)", "https://o/1"},
        {R"(<link rel="enclosure" href="https://o/1"/><link rel="related" href="https://o/2"/>)", "https://o/1"},
        {R"(<link rel="Alternate" href="https://o/1"/>)", "https://o/1"},  // kept only as the fallback
        {R"(<link rel="self" href="https://o/1"/><link>https://o/2</link>)", "https://o/2"},
        {R"(<link href='https://o/1?a=1&amp;b=2'/>)", "https://o/1?a=1&b=2"},
        {R"(<link data-href="https://yanlis/x" xlink:href="https://yanlis/y" href = "https://o/1"/>)", "https://o/1"},
        {R"(<link href="https://o/1/>)", std::nullopt},  // unclosed quote
        {"<link>\n   https://o/1  \n</link>", "https://o/1"},
        {"<link><![CDATA[/haber/1]]></link>", "/haber/1"},
        {"<link>haber/1</link><link>https://o/2</link>", "https://o/2"},
        {"<link>sözcük</link>", std::nullopt},
        {R"(<link rel="self" href="https://o/1")", std::nullopt},  // no '>': the fallback goes too
        {R"(<LINK REL="alternate" HREF="https://o/1"/>)", "https://o/1"},
    };
    rss_ogesinin_baglantisi(durumlar);
}

// An RSS item whose only link is an Atom link element was dropped for want
// of a link; now the first one without rel, or with rel "alternate", gives it.
TEST(BeslemeBelgesi, RssOgesindeAtomBaglantisi) {
    // Stricter than the plain element above: rel "self" and "enclosure" serve as a fallback there
    // and give nothing here. The Atom link also yields to a usable plain link, even when it comes
    // first in the item.
    const BaglantiDurumu durumlar[] = {
        {R"(<atom:link href="https://o/1"/>)", "https://o/1"},
        {R"(<atom:link href="  https://o/1 "/>)", "https://o/1"},
        {R"(<ATOM:LINK REL="alternate" HREF="https://o/1?a=1&amp;b=2"/>)", "https://o/1?a=1&b=2"},
        {R"(<atom:link rel="self" href="https://o/1"/><atom:link href="https://o/2"/>)", "https://o/2"},
        {R"(<atom:link href="https://o/1"/><atom:link href="https://o/2"/>)", "https://o/1"},
        {"<link>haber/1</link><atom:link href=\"https://o/2\"/>", "https://o/2"},
        // A usable link element still comes first, and other rel values give nothing.
        {"<atom:link href=\"https://o/2\"/><link>https://o/1</link>", "https://o/1"},
        {R"(<atom:link rel="self" href="https://o/1"/>)", std::nullopt},
        {R"(<atom:link rel="enclosure" href="https://o/1"/>)", std::nullopt},
        {R"(<atom:link href=" "/>)", std::nullopt},
        {R"(<atom:link href="https://o/1")", std::nullopt},
    };
    rss_ogesinin_baglantisi(durumlar);
    // RDF items too; an Atom entry keeps its own link rules.
    const auto rdf = oku("<rdf:RDF><item><title>A</title><atom:link href=\"https://o/1\"/></item></rdf:RDF>");
    ASSERT_EQ(rdf.girdiler.size(), 1u);
    EXPECT_EQ(rdf.girdiler[0].baglanti, "https://o/1");
    // In an Atom feed the prefixed element is not read as the entry's link, so the entry has none
    // and is dropped.
    EXPECT_TRUE(oku("<feed><entry><title>A</title><atom:link href=\"https://o/1\"/></entry></feed>").girdiler.empty());
}

TEST(BeslemeBelgesi, TarihAlanlari) {
    struct Durum { std::string_view ogeler; std::optional<Tarih> tarih; };
    // The fields are tried in the order pubDate, updated, published, dc:date, whatever their order
    // in the item. The first one present decides: an empty or unreadable pubDate gives no date and
    // the later fields are not asked, whereas a self-closing one counts as absent. A time of 23:10
    // UTC on 5 January gives the 6th, since the day is taken on a clock ahead of UTC.
    const Durum durumlar[] = {
        {"<pubDate>Mon, 06 Jan 2025 08:30:00 GMT</pubDate>", T(2025, 1, 6)},
        {"<pubDate></pubDate><updated>2025-01-06</updated>", std::nullopt},  // the empty one is read
        {"<pubDate/><updated>2025-01-06</updated>", T(2025, 1, 6)},
        {"<published>2025-01-05</published><updated>2025-01-06</updated>", T(2025, 1, 6)},
        {"<dc:date>2025-01-05T23:10:00Z</dc:date>", T(2025, 1, 6)},
        {"<dc:date>2025-01-05</dc:date><published>2025-01-06</published>", T(2025, 1, 6)},
        {"<pubDate>yakında</pubDate><dc:date>2025-01-06</dc:date>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Durum& d : durumlar) {
        const auto b = oku(rss("<item><title>A</title><link>https://o/a</link>" + std::string(d.ogeler) + "</item>"));
        ASSERT_EQ(b.girdiler.size(), 1u) << d.ogeler;
        EXPECT_EQ(b.girdiler[0].tarih, d.tarih) << d.ogeler;
    }
}

TEST(BeslemeBelgesi, AciklamaVeYayinci) {
    // Builds an item from a link and the given elements; the caller must supply the title, or the
    // item is dropped. After a failed count it returns an empty entry and does not index an empty
    // list.
    const auto girdi = [](std::string_view ogeler) {
        const auto b = oku(rss("<item><link>https://o/a</link>" + std::string(ogeler) + "</item>"));
        EXPECT_EQ(b.girdiler.size(), 1u) << ogeler;
        return b.girdiler.empty() ? BeslemeGirdisi{} : b.girdiler[0];
    };
    // The empty content element is passed over for the description, whose escaped brackets need
    // two rounds of decoding: the first uncovers the entity, the second the bracket.
    auto g = girdi("<title>A</title><content:encoded></content:encoded><description>&amp;lt;b&amp;gt;İki&amp;lt;/b&amp;gt; kez &amp;amp;</description>");
    // The description alone is decoded twice; markup that this reveals stays for the summariser.
    EXPECT_EQ(g.aciklama, "<b>İki</b> kez &");
    g = girdi("<title>A</title><content:encoded><![CDATA[<p>Uzun</p>]]></content:encoded><description>Kısa</description>");
    EXPECT_EQ(g.aciklama, "Uzun");
    g = girdi("<title>A</title><description>  </description>");
    EXPECT_EQ(g.aciklama, std::nullopt);

    struct Durum {
        std::string_view baslik, aciklama, kaynak;
        std::string_view beklenen_baslik, beklenen_aciklama;
    };
    const std::string uzun(61, 'y');
    const Durum durumlar[] = {
        {"Asgari ücret açıklandı - Dünya",
         "&lt;a href=\"https://o/a\"&gt;Asgari ücret açıklandı&lt;/a&gt;&amp;nbsp;&amp;nbsp;&lt;font color=\"#6f6f6f\"&gt;Dünya&lt;/font&gt;",
         "Dünya", "Asgari ücret açıklandı", "Asgari ücret açıklandı"},
        {"Başlık - Dünya - Dünya", "Metin —Dünya", "Dünya", "Başlık", "Metin"},
        {"Başlık -Dünya", "Metin·Dünya", "Dünya", "Başlık -Dünya", "Metin"},
        {"Başlık", "MetinDünya", "Dünya", "Başlık", "MetinDünya"},
        {"Başlık", "Dünya", "Dünya", "Başlık", "Dünya"},
        {"Başlık", "- – Dünya", "Dünya", "Başlık", "- – Dünya"},
    };
    // The publisher's name is cut from the end of both texts, by different rules. The title needs
    // " - " with both blanks and loses repeated suffixes; the description also accepts other
    // dashes, a middle dot or a plain blank before the name. A name joined to the word before it
    // stays, and so does a text that would be left empty.
    for (const Durum& d : durumlar) {
        g = girdi("<title>" + std::string(d.baslik) + "</title><description>" + std::string(d.aciklama) +
                  "</description><source url=\"https://o\">" + std::string(d.kaynak) + "</source>");
        EXPECT_EQ(g.baslik, d.beklenen_baslik) << d.baslik;
        EXPECT_EQ(g.aciklama, d.beklenen_aciklama) << d.aciklama;
        EXPECT_EQ(g.yayinci, d.kaynak);
    }
    // A publisher over 60 characters is dropped and the title keeps its suffix.
    g = girdi("<title>Başlık - " + uzun + "</title><source>" + uzun + "</source>");
    EXPECT_EQ(g.yayinci, std::nullopt);
    EXPECT_EQ(g.baslik, "Başlık - " + uzun);
    const std::string altmis = "Ş" + std::string(59, 'y');  // 60 characters, 61 bytes
    g = girdi("<title>Başlık - " + altmis + "</title><source>" + altmis + "</source>");
    // A limit counted in bytes would refuse this name at 61; it is kept, so the limit counts
    // characters.
    EXPECT_EQ(g.yayinci, altmis);
    EXPECT_EQ(g.baslik, "Başlık");
}

// The description elements: CDATA after other markup was hidden with it
// (the text was lost), and a removed block tag joined the words on both
// sides; titles keep the plain field rules.
TEST(BeslemeBelgesi, AciklamaTemizligi) {
    struct Durum { std::string_view icerik, aciklama, onceden; };
    const Durum durumlar[] = {
        {R"(<img src="https://o/r.jpg"/><![CDATA[Ukrayna ile görüşme sürüyor.]]>)", "Ukrayna ile görüşme sürüyor.", ""},
        {"Giriş <![CDATA[<b>orta</b>]]> son", "Giriş orta son", "Giriş son"},
        {"<![CDATA[bir]]> ve <![CDATA[iki]]>", "bir ve iki", "bir]] ve"},
        {"<![CDATA[<![CDATA[iki kez sarılmış]]>]]>", "iki kez sarılmış", ""},
        {"<![CDATA[ <b>Kalın</b> ]]>]]>", "Kalın", "Kalın"},
        {"x <![CDATA[yarım", "x yarım", "x"},
        {"öğrenildi.<br>22/09/2026 22:27", "öğrenildi. 22/09/2026 22:27", "öğrenildi.22/09/2026 22:27"},
        {"22.09.2026<p>Diken</p>Eski MİT görevlisi", "22.09.2026 Diken Eski MİT görevlisi",
         "22.09.2026DikenEski MİT görevlisi"},
        {"&lt;p&gt;bir&lt;/p&gt;&lt;p&gt;iki&lt;/p&gt;", "bir iki", "biriki"},
        {"<![CDATA[<p>Dolar yatay.</p><p>Euro geriledi.</p>]]>", "Dolar yatay. Euro geriledi.",
         "Dolar yatay.Euro geriledi."},
        {"a<BR/>b<Div class=x>c</DIV>d<h2>e</h2>f<hr>g<li>h<tr>i<td>j<H6 >k", "a b c d e f g h i j k",
         "abcdefghijk"},
        // Other tags are removed as they were.
        {"a<b>b</b>c<span>d</span>e<pre>f<th>g<dir>h<h7>i<brr>j", "abcdefghij", "abcdefghij"},
    };
    // Each row is checked three ways: the description cleaner alone, the plain field cleaner
    // alone, and both description elements inside a parsed item, so a parser that called the wrong
    // cleaner would show.
    for (const Durum& d : durumlar) {
        EXPECT_EQ(aciklama_temizle(d.icerik), d.aciklama) << d.icerik;
        // In the row with two CDATA sections the plain cleaner takes off just the first opening
        // and the last closing marker. The inner ">" is then dropped as a stray bracket and the
        // inner "<" finds no end, which leaves "bir]] ve".
        EXPECT_EQ(alan_temizle(d.icerik), d.onceden) << d.icerik;
        for (std::string_view oge : {"description", "content:encoded"}) {
            const auto b = oku(rss("<item><title>A</title><link>https://o/a</link><" + std::string(oge) + ">" +
                                   std::string(d.icerik) + "</" + std::string(oge) + "></item>"));
            ASSERT_EQ(b.girdiler.size(), 1u) << d.icerik;
            EXPECT_EQ(b.girdiler[0].aciklama, d.aciklama) << oge << ": " << d.icerik;
        }
    }
    // In a title a removed line-break tag leaves no blank, and CDATA after other markup is taken
    // for a tag and goes with its text.
    const auto b = oku(baslikli("Başlık<br>devamı <img/><![CDATA[gizli]]>"));
    ASSERT_EQ(b.girdiler.size(), 1u);
    EXPECT_EQ(b.girdiler[0].baslik, "Başlıkdevamı");
}

// A catalogue feed written in all four ways at once: before, none of its
// items was read for a day (no link, or the year 26), and their texts were
// damaged.
TEST(BeslemeBelgesi, KatalogBicimleriOrnegi) {
    const auto b = besleme_ayristir(veri("katalog_bicimleri.xml"));
    ASSERT_TRUE(b);
    struct Beklenen { std::string_view baslik, baglanti; std::optional<std::string_view> aciklama; };
    const Beklenen beklenen[] = {
        {"Vergi affı düzenlemesi Meclis'e geldi", "https://www.dunya.com/haber/vergi-affi-7001",
         "Teklif komisyonda görüşülecek."},
        {"Emekli ikramiyesi için tarih belli oldu", "https://www.dunya.com/haber/ikramiye-7002",
         "Ödemeler ayın sonunda yapılacak. 22/09/2026 09:15"},
        {"Kur değerlendirmesi", "https://www.dunya.com/haber/kur-7003",
         "22.09.2026 Dolar güne yatay başladı. Euro geriledi."},
    };
    ASSERT_EQ(b->girdiler.size(), std::size(beklenen));
    for (std::size_t i = 0; i < std::size(beklenen); ++i) {
        EXPECT_EQ(b->girdiler[i].baslik, beklenen[i].baslik);
        EXPECT_EQ(b->girdiler[i].baglanti, beklenen[i].baglanti);
        EXPECT_EQ(b->girdiler[i].aciklama, beklenen[i].aciklama) << i;
        EXPECT_EQ(b->girdiler[i].tarih, T(2026, 9, 22)) << i;
    }
}

TEST(BeslemeBelgesi, Parcalar) {
    // The first tag is seven bytes long and its name goes on after "item", so the match is at 7.
    // The name may be ended by ">", "/", white space or the end of the text.
    EXPECT_EQ(etiket_bul("<items><item>", "item", 0), 7u);
    EXPECT_EQ(etiket_bul("<item/>", "item", 0), 0u);
    EXPECT_EQ(etiket_bul("x<item", "item", 0), 1u);
    EXPECT_EQ(etiket_bul("<item\t a>", "item", 1), std::nullopt);
    // A closing tag is found by giving the slash as part of the name.
    EXPECT_EQ(etiket_bul("</item>", "/item", 0), 0u);
    EXPECT_EQ(etiket_bul("<itemx>", "item", 0), std::nullopt);

    // The function takes the tag twice, as typed and in lower case. Names are looked up in the
    // second and the value is cut from the first at the same offset, which is why "A&B" keeps its
    // capitals; the two texts must line up byte for byte.
    const std::string_view e = R"(<link REL = 'A&amp;B' data-rel="x" href="1">)";
    const std::string k = R"(<link rel = 'a&amp;b' data-rel="x" href="1">)";
    EXPECT_EQ(oznitelik_degeri(e, k, "rel"), "A&B");
    EXPECT_EQ(oznitelik_degeri(e, k, "href"), "1");
    EXPECT_EQ(oznitelik_degeri(e, k, "type"), std::nullopt);
    // An unquoted value is not read, and the search goes on to the quoted one after it.
    EXPECT_EQ(oznitelik_degeri("<a rel=x rel='y'>", "<a rel=x rel='y'>", "rel"), "y");

    EXPECT_EQ(alt_oge_metni("<t>A</t><t>B</t>", "<t>a</t><t>b</t>", "t"), "A");
    // The first element decides even if it is self-closing; the later B is not taken.
    EXPECT_EQ(alt_oge_metni("<t/><t>B</t>", "<t/><t>b</t>", "t"), std::nullopt);
    EXPECT_EQ(alt_oge_metni("<t>A", "<t>a", "t"), std::nullopt);
}

// The fixtures: each dialect and encoding read into its entries.
TEST(BeslemeBelgesi, Rss2Ornegi) {
    const auto b = besleme_ayristir(veri("rss2.xml"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tur, BeslemeTuru::Rss);
    std::vector<std::pair<std::string, std::string>> bb;
    // Title and link are compared as one list of pairs, so an item too many, too few or out of
    // order shows in full.
    for (const auto& g : b->girdiler) bb.emplace_back(g.baslik, g.baglanti);
    // Links stay unresolved here: a path, an address without a scheme and a tracking parameter
    // come through. The last item has the path of the first plus a parameter and is kept, so
    // repeats are not removed at this stage.
    const std::vector<std::pair<std::string, std::string>> beklenen{
        {"Asgari ücret 2025 için belirlendi", "/ekonomi/asgari-ucret-2025-icin-belirlendi-1001"},
        {"Vergi & SGK düzenlemesi Meclis'te", "//www.dunya.com/ekonomi/vergi-sgk-duzenlemesi-1002"},
        {"Kalın başlık: e-Fatura sınırı düştü", "https://www.dunya.com/ekonomi/e-fatura-siniri-1004"},
        {"Dünkü piyasa özeti", "https://www.dunya.com/finans/dunku-piyasa-1005"},
        {"Tarihi olmayan haber", "https://www.dunya.com/ekonomi/tarihsiz-1006"},
        {"KDV ve gelir vergisi beyannamesi için yeni dönem",
         "https://www.dunya.com/ekonomi/asgari-ucret-2025-icin-belirlendi-1001?utm_source=rss"},
    };
    // The link "ekonomi/haber-1003" is neither an address nor a path, so its item is not read.
    EXPECT_EQ(bb, beklenen);
    ASSERT_EQ(b->girdiler.size(), beklenen.size());
    EXPECT_EQ(b->girdiler[0].aciklama, "Komisyon yeni asgari ücreti açıkladı.");
    EXPECT_EQ(b->girdiler[1].aciklama, "Torba yasa teklifi Genel Kurul'da.");
    EXPECT_EQ(b->girdiler[1].tarih, T(2025, 1, 6));
    EXPECT_EQ(b->girdiler[2].tarih, T(2025, 1, 6));
    EXPECT_EQ(b->girdiler[3].tarih, T(2025, 1, 5));
    EXPECT_EQ(b->girdiler[4].tarih, std::nullopt);
    EXPECT_EQ(b->girdiler[0].yayinci, std::nullopt);
}

TEST(BeslemeBelgesi, RdfOrnegi) {
    const auto b = besleme_ayristir(veri("rdf.xml"));
    ASSERT_TRUE(b);
    // An RDF root is reported as RSS, since its entries are items too.
    EXPECT_EQ(b->tur, BeslemeTuru::Rss);
    ASSERT_EQ(b->girdiler.size(), 3u);
    EXPECT_EQ(b->girdiler[0].baslik, "Para Politikası Kurulu Toplantı Özeti");
    EXPECT_EQ(b->girdiler[0].tarih, T(2025, 1, 6));
    EXPECT_EQ(b->girdiler[0].aciklama, "Kurul politika faizini sabit tuttu.");
    EXPECT_EQ(b->girdiler[1].tarih, T(2025, 1, 6));
    EXPECT_EQ(b->girdiler[1].baglanti, "/wps/wcm/connect/TR/duyuru-2025-02");
    EXPECT_EQ(b->girdiler[2].tarih, T(2025, 1, 3));
}

TEST(BeslemeBelgesi, AtomOrnegi) {
    const auto b = besleme_ayristir(veri("atom.xml"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tur, BeslemeTuru::Atom);
    struct Beklenen { std::string_view baslik, baglanti; std::optional<Tarih> tarih; };
    const Beklenen beklenen[] = {
        {"Merkez Bankası faiz kararını açıkladı", "https://www.bbc.com/turkce/haberler-1", T(2025, 1, 6)},
        {"Yalnız ek bağlantısı olan haber", "https://www.bbc.com/turkce/ek-2.mp3", T(2025, 1, 6)},
        {"Rel özniteliği olmayan bağlantı", "https://www.bbc.com/turkce/haberler-3?a=1&b=2", T(2025, 1, 6)},
        {"Pasifik saatinden ileri bir haber", "https://www.bbc.com/turkce/haberler-4", T(2025, 1, 6)},
        {"Ertesi güne düşen haber", "https://www.bbc.com/turkce/haberler-5", T(2025, 1, 7)},
    };
    ASSERT_EQ(b->girdiler.size(), std::size(beklenen));
    for (std::size_t i = 0; i < std::size(beklenen); ++i) {
        EXPECT_EQ(b->girdiler[i].baslik, beklenen[i].baslik);
        EXPECT_EQ(b->girdiler[i].baglanti, beklenen[i].baglanti);
        EXPECT_EQ(b->girdiler[i].tarih, beklenen[i].tarih) << i;
        EXPECT_EQ(b->girdiler[i].aciklama, std::nullopt);
    }
}

TEST(BeslemeBelgesi, HaberAramasiOrnegi) {
    const auto b = besleme_ayristir(veri("haber_arama.xml"));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->girdiler.size(), 10u);
    const auto& ilk = b->girdiler[0];
    EXPECT_EQ(ilk.baslik, "GİB'den yeni e-Fatura duyurusu");
    EXPECT_EQ(ilk.yayinci, "Dünya");
    EXPECT_EQ(ilk.aciklama, "GİB'den yeni e-Fatura duyurusu");
    EXPECT_EQ(ilk.baglanti, "https://news.google.com/rss/articles/AAA001?oc=5");
    EXPECT_EQ(ilk.tarih, T(2025, 1, 6));
    EXPECT_EQ(b->girdiler[2].baslik, "2025 beyannamesi için son gün");
    EXPECT_EQ(b->girdiler[2].aciklama, "2025 beyannamesi için son gün");
    // This publisher's name is over the limit of 60 characters, so the field stays empty and the
    // title keeps the name as its suffix.
    EXPECT_EQ(b->girdiler[8].yayinci, std::nullopt);
    EXPECT_TRUE(b->girdiler[8].baslik.ends_with(" - Bu yayıncının adı altmış bir karakter uzunluğunda olan gazete"));
}

TEST(BeslemeBelgesi, Kodlamalar) {
    const auto cp = besleme_ayristir(veri("cp1254.xml"));
    ASSERT_TRUE(cp);
    ASSERT_EQ(cp->girdiler.size(), 3u);
    // The letters Ş, ğ, ı and İ lie at codes where Windows-1254 differs from Latin-1, so reading
    // the bytes with the wrong table would show in this title.
    EXPECT_EQ(cp->girdiler[0].baslik, "Şirketlere ağır vergi cezası: İzmir'de çağrı");
    EXPECT_EQ(cp->girdiler[0].aciklama, "Öğleden sonra açıklanan karar ışığında üç şirket incelendi.");
    EXPECT_EQ(cp->girdiler[0].tarih, T(2025, 1, 6));
    EXPECT_EQ(cp->girdiler[1].tarih, T(2025, 1, 6));
    EXPECT_EQ(cp->girdiler[2].tarih, T(2025, 2, 6));

    // In UTF-16 the bytes must be decoded before tags are looked for: an ASCII letter is followed
    // by a zero byte there, so a search for the root in the raw bytes would find nothing.
    const auto u16 = besleme_ayristir(veri("utf16le.xml"));
    ASSERT_TRUE(u16);
    EXPECT_EQ(u16->tur, BeslemeTuru::Atom);
    ASSERT_EQ(u16->girdiler.size(), 2u);
    EXPECT_EQ(u16->girdiler[0].baslik, "Çalışma hayatında kıdem tazminatı düzenlemesi");
    EXPECT_EQ(u16->girdiler[1].baslik, "Ğ ve ş harfli başlık: Üretimde artış");
    EXPECT_EQ(u16->girdiler[1].baglanti, "/is-dunyasi/uretim-3002");
    EXPECT_EQ(u16->girdiler[1].tarih, T(2025, 1, 6));
}

}  // namespace
}  // namespace norvika
