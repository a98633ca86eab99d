#include "html_agaci.hpp"

#include <gtest/gtest.h>

#include <string>

namespace norvika {
namespace {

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
    for (std::string_view kotu : {"", ".x", "a.", "a.b.c", "a b", "a>b", "a[href]", "ç"})
        EXPECT_FALSE(html_secici_kur(kotu)) << kotu;
}

TEST(HtmlAgaci, TorunlarBelgeSirasindaVeSinifSecicisi) {
    HtmlBelgesi b(R"(<div class="kart x"><div class="kart">ic</div></div><p>ara</p>)"
                  R"(<div class=" x  kart ">son</div><div class="Kart">yok</div><kart-ogesi>oz</kart-ogesi>)");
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
    HtmlBelgesi b("<p><b>5 Ocak 2025</b> <span>Tarihli ve</span>\n<i>32773</i><!-- not --> Sayılı &amp;amp;</p>");
    EXPECT_EQ(b.belge().ilk(secici("p"))->metin(), "5 Ocak 2025 Tarihli ve\n32773 Sayılı &amp;");
}

TEST(HtmlAgaci, Ozellikler) {
    HtmlBelgesi b(R"(<a HREF=" /x?a=1&amp;b=2 " data-bos="">t</a><a>u</a>)");
    auto a = b.belge().sec(secici("a"));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].ozellik("href"), " /x?a=1&b=2 ");
    EXPECT_EQ(a[0].ozellik("data-bos"), "");
    EXPECT_FALSE(a[1].ozellik("href"));
}

TEST(HtmlAgaci, DerinIcIceSayfa) {
    std::string s;
    for (int i = 0; i < 3000; ++i) s += "<span>";
    s += "derin";
    HtmlBelgesi b(s);
    EXPECT_EQ(b.belge().metin(), "derin");
    EXPECT_EQ(b.belge().sec(secici("span")).size(), 3000u);
}

}  // namespace
}  // namespace norvika
