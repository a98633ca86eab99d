/*
 * Checks the reading of the SGK announcement list, from page addresses, card dates and links up to
 * whole pages. sgk_duyurulari_ayristir turns a page into cards, and sgk_maddeleri keeps those of
 * one day and scores them as items. The tests separate a page without usable cards, which is an
 * error, from a day without cards, which is an empty success.
 */
#include "sgk.hpp"

#include <gtest/gtest.h>

#include "ortak/gecici_dizin.hpp"
#include "puan.hpp"

namespace norvika {
namespace {

const Tarih BUGUN{2025, 1, 6};
const std::string DETAY = "https://www.sgk.gov.tr/Duyuru/Detay/";

std::string fikstur(std::string_view ad) {
    return test::dosya_oku(std::filesystem::path(NORVIKA_TEST_VERI) / "sgk" / ad);
}

// Shared by both entry points, which must report the same error for a page without cards.
constexpr std::string_view KART_YOK_GOSTERIMI =
    "sayfada madde bulunamadı (yapı değişmiş olabilir): SGK duyuru listesinde kart bulunamadı (sayfa yapısı "
    "değişmiş olabilir)";

// Pages 0 and 1 both give the bare address; the page parameter starts at 2. The last case is the
// largest 64-bit unsigned value, which must be printed in full without wrapping.
TEST(Sgk, SayfaAdresleri) {
    EXPECT_EQ(sgk_sayfa_adresi(0), "https://www.sgk.gov.tr/Duyuru/Index");
    EXPECT_EQ(sgk_sayfa_adresi(1), "https://www.sgk.gov.tr/Duyuru/Index");
    EXPECT_EQ(sgk_sayfa_adresi(2), "https://www.sgk.gov.tr/Duyuru/Index?page=2");
    EXPECT_EQ(sgk_sayfa_adresi(18446744073709551615u), "https://www.sgk.gov.tr/Duyuru/Index?page=18446744073709551615");
}

TEST(Sgk, KartTarihi) {
    struct Durum { std::string_view gun, ay, yil; std::optional<Tarih> tarih; };
    // The month may be a number or a Turkish name in any case. Surrounding space, a leading zero
    // and a plus sign are accepted, but any other extra character makes the whole date empty. Days
    // are checked against the real month: 29 February exists in 2024 but not in 2023. A year too
    // large for a 32-bit integer is refused, not cut down.
    const Durum durumlar[] = {
        {"5", "Ocak", "2025", Tarih{2025, 1, 5}},
        {"5", "ŞUBAT", "2025", Tarih{2025, 2, 5}},
        {"5", "şubat", "2025", Tarih{2025, 2, 5}},
        {" 5 ", "\n Ocak ", "2025", Tarih{2025, 1, 5}},
        {"5", "01", "2025", Tarih{2025, 1, 5}},
        {"+5", "+1", "+2025", Tarih{2025, 1, 5}},
        {"29", "2", "2024", Tarih{2024, 2, 29}},
        {"29", "2", "2023", std::nullopt},
        {"31", "4", "2025", std::nullopt},   // April has 30 days
        {"31", "Nisan", "2025", std::nullopt},
        {"5", "", "2025", std::nullopt},
        {"5", "  ", "2025", std::nullopt},
        {"0", "1", "2025", std::nullopt},
        {"32", "1", "2025", std::nullopt},
        {"5", "13", "2025", std::nullopt},
        {"5", "-1", "2025", std::nullopt},
        {"5", "1", "20x5", std::nullopt},
        {"5", "1", "99999999999", std::nullopt},
        {"5.", "1", "2025", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(sgk_tarihi_coz(d.gun, d.ay, d.yil), d.tarih) << d.gun << "|" << d.ay << "|" << d.yil;
}

TEST(Sgk, MutlakBaglanti) {
    struct Durum { std::string_view baglanti, beklenen; };
    // Relative links resolve against /Duyuru/Index. In "Detay/./b/../a/" the single dot vanishes
    // and ".." cancels "b", which gives /Duyuru/Detay/a/. Extra ".." steps stop at the root, and a
    // bare query keeps the page name Index.
    const Durum durumlar[] = {
        {"https://www.sgk.gov.tr/Duyuru/Detay/a", "https://www.sgk.gov.tr/Duyuru/Detay/a"},
        {"http://eski.sgk.gov.tr/a", "http://eski.sgk.gov.tr/a"},
        {"/Duyuru/Detay/a", "https://www.sgk.gov.tr/Duyuru/Detay/a"},
        {"  /Duyuru/Detay/a\n", "https://www.sgk.gov.tr/Duyuru/Detay/a"},
        {"//www.sgk.gov.tr/Duyuru/Detay/a", "https://www.sgk.gov.tr/Duyuru/Detay/a"},
        // Relative links go under the list page's folder, as a browser reads them.
        {"Detay/a", "https://www.sgk.gov.tr/Duyuru/Detay/a"},
        {"./Detay/a?x=1#y", "https://www.sgk.gov.tr/Duyuru/Detay/a?x=1#y"},
        {"../Haber/a", "https://www.sgk.gov.tr/Haber/a"},
        {"../../../a", "https://www.sgk.gov.tr/a"},
        {"Detay/./b/../a/", "https://www.sgk.gov.tr/Duyuru/Detay/a/"},
        {"?page=3", "https://www.sgk.gov.tr/Duyuru/Index?page=3"},
        // Nothing to resolve: stays as it is, and a card with it is dropped.
        {"javascript:void(0)", "javascript:void(0)"},
        {"mailto:bilgi@sgk.gov.tr", "mailto:bilgi@sgk.gov.tr"},
        {"#", "#"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(sgk_mutlak_baglanti(d.baglanti), d.beklenen) << d.baglanti;
}

TEST(Sgk, DuyuruListesi) {
    auto duyurular = sgk_duyurulari_ayristir(fikstur("duyurular.htm"));
    ASSERT_TRUE(duyurular) << hata_goster(duyurular.error());
    // Cards stay in page order, which is not date order. A card whose date cannot be read is still
    // listed, only without a date; a missing detail text is likewise empty.
    const std::vector<SgkDuyurusu> beklenen{
        {"2025 Yılı Asgari Ücret Desteği Hakkında Duyuru", DETAY + "2025-Asgari-Ucret-Destegi", "Devamını Oku",
         Tarih{2025, 1, 5}},
        {"E-Bildirge Verme Süreleri Prim & Borç Yapılandırma", DETAY + "E-Bildirge-Sureleri", std::nullopt,
         Tarih{2025, 1, 5}},
        {"Prim Borçlarının Taksitlendirilmesi", DETAY + "Prim-Borcu-Taksitlendirme", std::nullopt, Tarih{2025, 1, 5}},
        {"Emeklilik Başvurularında Yeni Dönem", DETAY + "Emeklilik-Basvurulari", "Ayrıntılar", Tarih{2025, 2, 5}},
        {"Tarihi Okunamayan Duyuru", DETAY + "Nisan-Otuz-Bir", std::nullopt, std::nullopt},
        {"Ayı Olmayan Duyuru", DETAY + "Ay-Yok", std::nullopt, std::nullopt},
        {"Genel Sağlık Sigortası Prim Tutarları", "https://www.sgk.gov.tr/Haber/Detay/Genel-Saglik-Sigortasi",
         "Devamını Oku", Tarih{2025, 1, 4}},
    };
    EXPECT_EQ(*duyurular, beklenen);
}

TEST(Sgk, GununMaddeleri) {
    const std::string sayfa = fikstur("duyurular.htm");
    auto maddeler = sgk_maddeleri(sayfa, Tarih{2025, 1, 5}, BUGUN);
    ASSERT_TRUE(maddeler) << hata_goster(maddeler.error());
    // Three of the seven cards carry this date. The day is matched exactly, so the card of 5
    // February is left out.
    ASSERT_EQ(maddeler->size(), 3u);
    const Madde& m = maddeler->at(0);
    EXPECT_EQ(m.baslik, "2025 Yılı Asgari Ücret Desteği Hakkında Duyuru");
    EXPECT_EQ(m.baglanti, DETAY + "2025-Asgari-Ucret-Destegi");
    EXPECT_EQ(m.kaynak, "sgk");
    EXPECT_EQ(m.alt_baslik, "Devamını Oku");
    EXPECT_EQ(m.bolum, 4);
    EXPECT_EQ(m.belge_turu, 6);
    // One check for three optionals: it fails if any of them is set.
    EXPECT_FALSE(m.yayinci || m.aciklama || m.ozet);
    // The expected score comes from the scorer itself, called with the same title, source and
    // dates. Changed scoring rules therefore do not break this test, but passing other inputs to
    // the scorer does.
    const PuanSonucu p = madde_puanla(m.baslik, "sgk", Tarih{2025, 1, 5}, BUGUN);
    EXPECT_EQ(m.puan, p.puan);
    EXPECT_EQ(m.kategoriler, p.kategoriler);
    EXPECT_EQ(m.anahtar_sozcukler, p.anahtar_sozcukler);
    EXPECT_EQ(m.puan_dokumu, p.satirlar);
    EXPECT_FALSE(maddeler->at(1).alt_baslik);
    EXPECT_EQ(maddeler->at(2).baslik, "Prim Borçlarının Taksitlendirilmesi");

    maddeler = sgk_maddeleri(sayfa, Tarih{2025, 1, 4}, BUGUN);
    ASSERT_TRUE(maddeler);
    ASSERT_EQ(maddeler->size(), 1u);
    EXPECT_EQ(maddeler->at(0).baslik, "Genel Sağlık Sigortası Prim Tutarları");

    // A day without cards is an empty success; undated cards never give items.
    maddeler = sgk_maddeleri(sayfa, Tarih{2025, 4, 30}, BUGUN);
    ASSERT_TRUE(maddeler);
    EXPECT_TRUE(maddeler->empty());
}

TEST(Sgk, KartsizSayfalar) {
    // Each element lacks one thing a card needs: a title, a link, a link that resolves to a web
    // address, and the "a" tag itself. With all four dropped the page counts as having no cards.
    const std::string bicimsiz_kartlar =
        "<a class='announcement-card' href='/a'><div class='date-day'>5</div></a>"
        "<a class='announcement-card'><div class='announcement-title'>Başlık</div></a>"
        "<a class='announcement-card' href='mailto:x@sgk.gov.tr'><div class='announcement-title'>E</div></a>"
        "<div class='announcement-card' href='/b'><div class='announcement-title'>Kart değil</div></div>";
    for (const std::string& sayfa : {fikstur("kartsiz.htm"), bicimsiz_kartlar}) {
        auto d = sgk_duyurulari_ayristir(sayfa);
        ASSERT_FALSE(d);
        EXPECT_EQ(hata_goster(d.error()), KART_YOK_GOSTERIMI);
        auto m = sgk_maddeleri(sayfa, Tarih{2025, 1, 5}, BUGUN);
        ASSERT_FALSE(m);
        EXPECT_EQ(hata_goster(m.error()), KART_YOK_GOSTERIMI);
    }
    // A page of white space only is refused before any card is looked for, so it gets a different
    // error.
    auto bos = sgk_maddeleri(" \r\n", Tarih{2025, 1, 5}, BUGUN);
    ASSERT_FALSE(bos);
    EXPECT_EQ(hata_goster(bos.error()), "sayfa metne çevrilemedi: sayfa baytları boş");
}

TEST(Sgk, DerinIcIceSayfaReddedilir) {
    // The spans are never closed, so each one nests in the one before, far past the limit of 512.
    // The valid card at the bottom shows that the refusal comes from the depth and not from a lack
    // of cards.
    std::string sayfa;
    for (int i = 0; i < 200000; ++i) sayfa += "<span>";
    sayfa += "<a class='announcement-card' href='/a'><div class='announcement-title'>Başlık</div></a>";
    const auto d = sgk_duyurulari_ayristir(sayfa);
    ASSERT_FALSE(d);
    EXPECT_EQ(hata_goster(d.error()), "ayrıştırma hatası: sayfa 512 düzeyden derin iç içe öğeler içeriyor; ayrıştırılmadı");
}

TEST(Sgk, KartBasinaIlkSeciciMetni) {
    HtmlBelgesi b("<div class='k'><div class='t'>  ilk  <b>kalın</b>&amp;amp;</div><div class='t'>ikinci</div>"
                  "<div class='bos'> </div></div>");
    const auto k = b.belge().ilk(*html_secici_kur("div.k"));
    ASSERT_TRUE(k);
    // Only the first match is read and runs of space shrink to one. The entity is decoded twice:
    // the HTML parser turns "&amp;amp;" into "&amp;", and the text step turns that into "&".
    EXPECT_EQ(secici_metni(*k, *html_secici_kur("div.t")), "ilk kalın&");
    // An element with only white space gives no text, just like a selector that matches nothing.
    EXPECT_FALSE(secici_metni(*k, *html_secici_kur("div.bos")));
    EXPECT_FALSE(secici_metni(*k, *html_secici_kur("div.yok")));
}

}  // namespace
}  // namespace norvika
