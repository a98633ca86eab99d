#include "ozet/html.hpp"

#include <gtest/gtest.h>

#include <string>

namespace norvika {
namespace {

struct Durum {
    const char* girdi;
    const char* beklenen;
};

TEST(HtmlMetne, Durumlar) {
    const Durum durumlar[] = {
        // Plain text keeps its lines and its spacing around punctuation.
        {"Birinci satır\n\n   ikinci   satır  ", "Birinci satır\nikinci satır"},
        {"Oran ( yüzde 20 ) .", "Oran ( yüzde 20 ) ."},
        {"nbsp;Metin", "Metin"},
        // Lines from block elements; inline ones leave no trace.
        {"<p>Vergi</p><p>SGK</p>", "Vergi\nSGK"},
        {"Vergi<br/>SGK", "Vergi\nSGK"},
        {"Ver<b>gi</b> oranı", "Vergi oranı"},
        {"<P>Çağrı</P>\n<DIV>İkinci\nblok</DIV>", "Çağrı\nİkinci blok"},
        {"<img src=x>Resim altı", "Resim altı"},
        // Script and style blocks.
        {"<SCRIPT type=x>var a;</SCRIPT>Metin", "Metin"},
        {"Önce<script>kapanmayan", "Önce"},
        {"a<scripts>b", "a"},
        {"a<style>p{}</STYLE>b", "a b"},
        // Unfinished tags and lone '<'.
        {"Son tarih <b", "Son tarih <"},
        {"a < b &amp; c", "a < b & c"},
        {"<3 <b>kalp</b>", "<3 kalp"},
        {"son <", "son <"},
        // Entities: the small table only, case-sensitive.
        {"KDV &amp; ÖTV", "KDV & ÖTV"},
        {"&AMP;", "&AMP;"},
        {"&#8217;", "&#8217;"},
        {"a&b;c", "a&b;c"},
        {"&quot;Söz&quot; &mdash; son", "\"Söz\" – son"},
        {"uzun &abcdefghijkl; ad", "uzun &abcdefghijkl; ad"},
        {"&lt;p&gt;", "<p>"},
        // Remnants of double encoding.
        {"a&amp;nbsp;b", "a b"},
        {"a&amp;nbsp; b", "a b"},
        {"ş&amp;nbsp;ğ", "ş ğ"},
        // Spacing around brackets and closing punctuation.
        {"<p>Oran ( yüzde 20 ) .</p>", "Oran (yüzde 20)."},
        {"Bekleniyor &hellip;", "Bekleniyor…"},
        {"<p>[ not ] , son ; ve : bu !</p>", "[not], son; ve: bu!"},
        // Comments, declarations, processing instructions end a line.
        {"<!-- not -->Metin", "Metin"},
        {"<!-- a > b -->", "b -->"},
        {"<?xml x?>A<!DOCTYPE html>B", "A\nB"},
        // Empty results.
        {"", ""},
        {"<p></p><br><div> </div>", ""},
        {"   \n\t ", ""},
    };
    for (const auto& d : durumlar) EXPECT_EQ(html_metne(d.girdi), d.beklenen) << "girdi: " << d.girdi;
}

TEST(HtmlMetne, CozulenEtiketIkinciCagrida) {
    const std::string bir = html_metne("&lt;p&gt;");
    EXPECT_EQ(bir, "<p>");
    EXPECT_EQ(html_metne(bir), "");
}

TEST(ArtikVarliklar, Durumlar) {
    const Durum durumlar[] = {
        {"nbspnbsp;;", ""},
        {"a&nbsp;b", "a b"},
        {"a&nbsp; b", "a b"},
        {"a &nbsp;b", "a b"},
        {"&nbsp;b", "b"},
        {"a&nbsp;", "a"},
        {"x amp;amp;amp; y", "x  y"},
        {"1&#x27;2", "1 2"},
        {"ändash;ö", "ä ö"},
        {"Hiçbiri yok", "Hiçbiri yok"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(artik_varliklari_temizle(d.girdi), d.beklenen) << "girdi: " << d.girdi;
}

TEST(ArtikVarliklar, UzunDiziDogrusal) {
    // Restarting from the start after every removal would take minutes here.
    std::string s = "a";
    for (int i = 0; i < 200000; ++i) s += "nbsp";
    for (int i = 0; i < 200000; ++i) s += ';';
    s += " son";
    EXPECT_EQ(artik_varliklari_temizle(s), "a son");
}

TEST(SatirlariSadele, BosSatirlarVeBosluklar) {
    EXPECT_EQ(satirlari_sadele("\n  a \u00A0 b \n\n\t\nc\n"), "a b\nc");
    EXPECT_EQ(satirlari_sadele(""), "");
}

}  // namespace
}  // namespace norvika
