/*
 * Runs the rule-based summary engine on a title, a link and a text, and checks how many sentences
 * it picks, in what order, and when it declines by returning no value. The helpers build texts
 * from one shared list of sentences, so a result can be traced back to positions in that list. At
 * least two clean candidates are needed; below that there is no summary at all, not a shorter one.
 */
#include "ozet/motor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metin/utf8.hpp"

namespace norvika {
namespace {

// The tests lean on two properties of this list. No sentence occurs inside another, so a search
// finds the right one, and the leading ones pass the candidate filters: a text of the first three
// must yield three.
const std::vector<std::string> CUMLELER{
    "Gelir İdaresi yeni katma değer vergisi uygulamasının ayrıntılarını duyurdu.",
    "İşverenlerin sigorta prim yükü bu yılın ikinci yarısında azaltılacak.",
    "Bakanlık, küçük işletmeler için yeni bir destek paketi hazırladığını açıkladı.",
    "Mükellefler beyannamelerini elektronik ortamda ay sonuna kadar verebilecek.",
    "Düzenleme kapsamında gecikme zammı oranlarında da indirime gidilmesi bekleniyor.",
    "Meslek odaları yapılan değişikliğin muhasebe bürolarına kolaylık sağlayacağını belirtti.",
    "Uzmanlar ödeme takviminin sıkı izlenmesi gerektiği konusunda uyarıyor.",
    "Yeni sistemde belgeler kâğıt yerine dijital arşivde saklanacak.",
    "Kayıt dışı istihdamla mücadele için denetimlerin artırılacağı bildirildi.",
    "Vatandaşlar başvurularını hafta içi her gün şubelerden yapabilecek.",
};

// Joins the first adet sentences with single blanks. adet must not exceed the size of the list,
// because the index is not checked.
std::string birlestir(std::size_t adet) {
    std::string s;
    for (std::size_t i = 0; i < adet; ++i) {
        if (i) s += ' ';
        s += CUMLELER[i];
    }
    return s;
}

// Sets just the wanted count; the other settings keep their defaults.
OzetAyar ayar_ile(std::uint64_t cumle_sayisi) {
    OzetAyar a;
    a.cumle_sayisi = cumle_sayisi;
    return a;
}

// The blanks around the link are deliberate: SonucAlanlari expects them trimmed from the result.
OzetGirdisi girdi(std::string metin) {
    return OzetGirdisi{"Vergi haberleri", "  https://ornek.com.tr/haber/1  ", std::move(metin)};
}

// The wanted count is first brought into 2 to 4, then limited by the candidates: 0 becomes 2, 9
// becomes 4, and 4 wanted from 3 sentences gives 3.
TEST(KuralMotoru, CumleSayisiK) {
    struct Durum {
        std::uint64_t cumle_sayisi;
        std::size_t aday;
        std::size_t beklenen;
    };
    const Durum durumlar[] = {
        {2, 10, 2}, {4, 3, 3}, {3, 2, 2}, {4, 10, 4}, {0, 10, 2}, {9, 10, 4},
    };
    for (const auto& d : durumlar) {
        const auto o = kural_motoru(girdi(birlestir(d.aday)), ayar_ile(d.cumle_sayisi));
        ASSERT_TRUE(o) << d.cumle_sayisi << " " << d.aday;
        EXPECT_EQ(o->sayi, d.beklenen) << d.cumle_sayisi << " " << d.aday;
        EXPECT_EQ(o->cumleler.size(), d.beklenen);
    }
}

TEST(KuralMotoru, SonucAlanlari) {
    const auto o = kural_motoru(girdi("<p>" + CUMLELER[0] + "</p><p>" + CUMLELER[1] + "</p>"), ayar_ile(3));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cumleler, (std::vector<std::string>{CUMLELER[0], CUMLELER[1]}));
    // The summary text joins the sentences with a blank, although they came from separate
    // paragraphs.
    EXPECT_EQ(o->metin, CUMLELER[0] + " " + CUMLELER[1]);
    EXPECT_EQ(o->baglanti, "https://ornek.com.tr/haber/1");
    EXPECT_EQ(o->sayi, 2u);
}

TEST(KuralMotoru, SecilenlerMetinSirasinda) {
    const auto o = kural_motoru(girdi(birlestir(10)), ayar_ile(4));
    ASSERT_TRUE(o);
    std::size_t onceki = 0;
    for (const auto& c : o->cumleler) {
        const std::size_t p = birlestir(10).find(c);
        ASSERT_NE(p, std::string::npos);
        EXPECT_GE(p, onceki);
        // Moving one past the match makes the next sentence start strictly later, so a repeated
        // sentence fails as well as a wrong order.
        onceki = p + 1;
    }
}

TEST(KuralMotoru, OkumaButcesi) {
    // Budget 500: the first six sentences (each cost is its length plus one)
    // fit, the seventh does not; with four wanted only those six compete.
    OzetAyar a = ayar_ile(4);
    a.maks_girdi_karakter = 500;
    std::size_t toplam = 0, sigan = 0;
    for (const auto& c : CUMLELER) {
        const std::size_t m = utf8::uzunluk(c) + 1;
        // Stops at the first sentence that does not fit, so sigan counts an unbroken run from the
        // start, even if a later, shorter sentence would fit.
        if (toplam + m > 500) break;
        toplam += m;
        ++sigan;
    }
    // Guards on the test data: with fewer than two sentences read the engine would decline, and
    // with all of them read the budget would exclude nothing.
    ASSERT_GE(sigan, 2u);
    ASSERT_LT(sigan, CUMLELER.size());
    const std::string metin = birlestir(CUMLELER.size());
    const auto o = kural_motoru(girdi(metin), a);
    ASSERT_TRUE(o);
    for (const auto& c : o->cumleler) {
        bool ilklerden = false;
        for (std::size_t i = 0; i < sigan; ++i) ilklerden |= (c == CUMLELER[i]);
        EXPECT_TRUE(ilklerden) << c;
    }
    // The first sentence is read even alone over the budget: one candidate, so a decline.
    a.maks_girdi_karakter = 10;
    EXPECT_FALSE(kural_motoru(girdi(metin), a));
}

TEST(KuralMotoru, Reddedilenler) {
    const OzetAyar a = ayar_ile(3);
    // No link.
    EXPECT_FALSE(kural_motoru(OzetGirdisi{"Başlık", " \t", birlestir(4)}, a));
    // Nothing left after the conversion.
    EXPECT_FALSE(kural_motoru(girdi("<p><br/></p>"), a));
    // The text is the collapsed title.
    EXPECT_FALSE(kural_motoru(OzetGirdisi{"  Vergi   haberleri ", "https://x.tr/a", "<b>Vergi</b> haberleri"}, a));
    // A list of questions.
    EXPECT_FALSE(kural_motoru(girdi("vergi mi, prim mi, harç mı, ceza mı? " + birlestir(4) + " Faiz mi?"), a));
    // Fewer than two clean candidates: one sentence, or one plus glued ones.
    EXPECT_FALSE(kural_motoru(girdi(CUMLELER[0]), a));
    EXPECT_FALSE(kural_motoru(girdi(CUMLELER[0] + " Bu yıl vergiDairesi yeni bir uygulama başlatıyor."), a));
    // Short pieces only.
    EXPECT_FALSE(kural_motoru(girdi("Kısa. Çok kısa. Yine kısa."), a));
}

TEST(KuralMotoru, YapisikAdayTemizlerinYerineGecmez) {
    // Two clean sentences and one with a glued word: the glued one is never chosen.
    const std::string yapisik = "Bu yıl vergiDairesi yeni bir uygulama başlatıyor ve bekliyor.";
    // Four are wanted and three sentences are there, yet two come back: the glued one is not used
    // to fill up the count.
    const auto o = kural_motoru(girdi(CUMLELER[0] + " " + yapisik + " " + CUMLELER[1]), ayar_ile(4));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->cumleler, (std::vector<std::string>{CUMLELER[0], CUMLELER[1]}));
}

}  // namespace
}  // namespace norvika
