// The alerts window: its list and editor, every request carried out after
// the window was shown and saved at once, renaming and deleting with the
// list's alert filter following, the rows' own ids.

#include <gtest/gtest.h>

#include <algorithm>

#include "bilesen/bilesen.hpp"
#include "masaustu/pencereler/pencere_deneyi.hpp"
#include "uyari/uyari.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::PencereDeneyi;

// Without a third argument `min_puan` stays empty, which means no threshold at all rather than a
// threshold of 0.
Uyari uyari(std::string ad, std::string anahtar, std::optional<std::uint8_t> min_puan = std::nullopt) {
    Uyari u = Uyari::yeni(ad, anahtar);
    u.min_puan = min_puan;
    return u;
}

// Keeps the list's order, so one comparison checks both which alerts exist and where they stand.
std::vector<std::string> adlar(const std::vector<Uyari>& v) {
    std::vector<std::string> r;
    for (const Uyari& u : v) r.push_back(u.ad);
    return r;
}

// Loads the store again on each call, so it shows what was saved and not what `u->uyarilar` holds
// in memory. It is empty as long as nothing has been saved.
std::vector<std::string> kayitli_adlar() { return adlar(UyariDeposu::yukle().uyarilar); }

// Three alerts stored and the window open.
struct UyariDeneyi : PencereDeneyi {
    UyariDeneyi() {
        // Sets the list in memory only. The first request that saves writes all three with it, so
        // after a refused request `kayitli_adlar()` is still empty.
        u->uyarilar.uyarilar = {uyari("KDV", "kdv, katma değer", 40), uyari("SGK", "sgk prim"), uyari("Gümrük", "gümrük")};
        u->uyarilar_acik = true;
        kareler(2);
    }
    // A failed ASSERT here returns from this helper only; the calling test records the failure and
    // runs on.
    void kaydet() { ASSERT_TRUE(tikla(OgeTuru::Dugme, "Kaydet")); }
    // The row's button of the alert at `satir`.
    void satirda(std::string_view dugme, std::size_t satir) { ASSERT_TRUE(tikla(OgeTuru::Dugme, dugme, satir)); }
};

TEST(UyarilarPenceresi, BosListeVeNotlar) {
    // The plain fixture, not `UyariDeneyi`, so that the list starts empty.
    PencereDeneyi d;
    d.u->uyarilar_acik = true;
    d.kareler(2);
    ASSERT_TRUE(d.var(OgeTuru::Pencere, "Uyarılar"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Henüz uyarı yok. Aşağıdaki formdan ekle."));
    EXPECT_EQ(d.say(OgeTuru::OnayKutusu, "##acik"), 0u);
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "YENİ UYARI"));
    EXPECT_TRUE(d.var(OgeTuru::Dugme, "Kaydet"));
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Vazgeç"));
    for (std::string_view kutu : {"uyari_ad", "uyari_anahtar_kelimeler", "uyari_min_puan"})
        EXPECT_TRUE(d.var(OgeTuru::MetinKutusu, kutu)) << kutu;
    EXPECT_TRUE(d.var(OgeTuru::OnayKutusu, "##uyari_formu_acik"));
    // The score box shows its whole hint.
    const KayitliOge* puan = d.bul(OgeTuru::MetinKutusu, "uyari_min_puan");
    ASSERT_TRUE(puan);
    // The width must be at least 80 and also hold the hint at the box's own font size, with the
    // frame padding on both sides.
    EXPECT_GE(puan->genislik(), std::max(80.0f, metin_genisligi("boş = eşik yok", puan->yazi.boyut) +
                                                    2 * ImGui::GetStyle().FramePadding.x));
    EXPECT_TRUE(d.var(OgeTuru::Etiket,
                      "Bildirim yalnız uygulama açıkken gelir; kapalıyken biriktirme yok. Dosya: uyarilar.json (ayar "
                      "dizini)."));

    // With the timer on, the pass notifies while the program is closed too.
    d.u->ayarlar.arka_plan_bildirimi = true;
    // Set by hand in place of a failed load; the next frame must show it together with the changed
    // note.
    d.u->uyarilar.yukleme_hatasi = "uyarilar.json okunamadı: bozuk";
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket,
                      "Bildirim uygulama kapalıyken de 30 dakikada bir gelir; kapalıyken biriktirme yok. Dosya: "
                      "uyarilar.json (ayar dizini)."));
    // From here to the end of the test this name hides the helper `uyari()`.
    const KayitliOge* uyari = d.bul(OgeTuru::Etiket, "uyarilar.json okunamadı: bozuk");
    ASSERT_TRUE(uyari);
    EXPECT_EQ(uyari->renk, rgb(0x7A4B05));
}

TEST(UyarilarPenceresi, SatirlarAdSozcuklerEsikVeDugmeler) {
    UyariDeneyi d;
    EXPECT_FALSE(d.var(OgeTuru::Etiket, "Henüz uyarı yok. Aşağıdaki formdan ekle."));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "KDV"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "kdv, katma değer"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "≥ 40 puan"));
    // SGK and Gümrük have no threshold, and their rows must not show one as zero.
    EXPECT_FALSE(d.yazili("≥ 0 puan"));
    EXPECT_EQ(d.say(OgeTuru::Dugme, "Sil"), 3u);
    EXPECT_EQ(d.say(OgeTuru::Dugme, "Düzenle"), 3u);
    // The last argument picks among equal labels counted from 0, so 1 is the button in the SGK
    // row.
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Sil", 1), "Uyarıyı sil");
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Düzenle", 1), "Formu bu uyarıyla doldur");
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, "##acik", 1), "Açık/kapalı: kapalı uyarı eşleşmez ve bildirilmez");
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Kaydet"), "Ad ve en az bir anahtar sözcük gerekir");
    // "Düzenle" sits left of "Sil" at the row's right end.
    EXPECT_LT(d.bul(OgeTuru::Dugme, "Düzenle")->sag_alt.x, d.bul(OgeTuru::Dugme, "Sil")->sol_ust.x);
    // Both lookups give the first match. KDV is the first row and the only one with a threshold,
    // so the two items share a row.
    EXPECT_GT(d.bul(OgeTuru::Dugme, "Sil")->sol_ust.x, d.bul(OgeTuru::Etiket, "≥ 40 puan")->sag_alt.x);
}

TEST(UyarilarPenceresi, AyniAdliIkiUyariAyriKimliklerle) {
    UyariDeneyi d;
    // Equal names and equal button labels: ImGui builds an id from the label and the id stack, so
    // each row has to add something of its own, or two widgets would share one id.
    d.u->uyarilar.uyarilar = {uyari("KDV", "kdv"), uyari("KDV", "katma değer")};
    d.kare();
    const KayitliOge* a = d.bul(OgeTuru::OnayKutusu, "##acik", 0);
    const KayitliOge* b = d.bul(OgeTuru::OnayKutusu, "##acik", 1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->kimlik, b->kimlik);
    EXPECT_NE(d.bul(OgeTuru::Dugme, "Sil", 0)->kimlik, d.bul(OgeTuru::Dugme, "Sil", 1)->kimlik);
}

TEST(UyarilarPenceresi, AcKapaHemenKaydedilirSatirSonrakiKaredeDegisir) {
    UyariDeneyi d;
    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "##acik", 1));
    EXPECT_FALSE(d.u->uyarilar.uyarilar[1].acik);
    const UyariDeposu kayitli = UyariDeposu::yukle();
    // The whole list is written, not just the switched alert. The check also guards the indexing
    // below.
    ASSERT_EQ(kayitli.uyarilar.size(), 3u);
    EXPECT_FALSE(kayitli.uyarilar[1].acik);
    EXPECT_TRUE(kayitli.uyarilar[0].acik);
    // The click's frame had drawn the row before the request was carried out, so the box shows the
    // new state one frame later.
    d.kare();
    EXPECT_FALSE(d.bul(OgeTuru::OnayKutusu, "##acik", 1)->secili);
    EXPECT_TRUE(d.bul(OgeTuru::OnayKutusu, "##acik", 0)->secili);
}

TEST(UyarilarPenceresi, YeniUyariYazilipKaydedilir) {
    UyariDeneyi d;
    ASSERT_TRUE(d.kutuya_yaz("uyari_ad", "  Asgari ücret "));
    // Commas and semicolons both separate. The four pieces are "asgari ücret", a blank, "Asgari
    // Ücret" and "ücret"; the blank one and the repeat that differs only in case drop out, which
    // leaves two.
    ASSERT_TRUE(d.kutuya_yaz("uyari_anahtar_kelimeler", "asgari ücret; ;Asgari Ücret, ücret"));
    // Outer blanks, a plus sign and leading zeros are accepted: " +030 " is saved as 30.
    ASSERT_TRUE(d.kutuya_yaz("uyari_min_puan", " +030 "));
    // The form's box starts ticked, so one click makes the new alert a disabled one.
    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "##uyari_formu_acik"));
    // The form keeps the text exactly as typed; the blanks go only when the alert is saved.
    EXPECT_EQ(d.u->uyari_formu.ad, "  Asgari ücret ");
    EXPECT_FALSE(d.u->uyari_formu.acik);
    d.kaydet();
    ASSERT_EQ(d.u->uyarilar.uyarilar.size(), 4u);
    const Uyari& yeni = d.u->uyarilar.uyarilar.back();
    EXPECT_EQ(yeni.ad, "Asgari ücret");
    EXPECT_EQ(yeni.anahtar_kelimeler.size(), 2u);
    EXPECT_EQ(yeni.min_puan, 30);
    EXPECT_FALSE(yeni.acik);
    EXPECT_EQ(UyariDeposu::yukle().uyarilar, d.u->uyarilar.uyarilar);
    // The form is empty again; the list shows the alert from the next frame.
    EXPECT_EQ(d.u->uyari_formu, UyariFormu{});
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Asgari ücret"));
    EXPECT_EQ(d.bul(OgeTuru::MetinKutusu, "uyari_ad")->deger, "");
}

TEST(UyarilarPenceresi, GecersizFormReddedilirYazilanKalir) {
    struct Durum {
        std::string ad, anahtar;
    };
    // A name of blanks, keywords made of separators only, and both empty: each is refused with the
    // same message.
    for (const Durum& c : {Durum{"  ", "kdv"}, Durum{"KDV", " , ; "}, Durum{"", ""}}) {
        SCOPED_TRACE(c.ad + "|" + c.anahtar);
        UyariDeneyi d;
        d.u->uyari_formu.ad = c.ad;
        d.u->uyari_formu.anahtar_kelimeler = c.anahtar;
        d.kare();
        d.kaydet();
        EXPECT_EQ(d.durum(), "uyarı için ad ve en az bir anahtar sözcük gerekir");
        EXPECT_EQ(d.durum_suresi(), 5s);
        EXPECT_EQ(d.u->uyarilar.uyarilar.size(), 3u);
        EXPECT_EQ(d.u->uyari_formu.ad, c.ad);
        EXPECT_EQ(d.u->uyari_formu.anahtar_kelimeler, c.anahtar);
        // A refusal saves nothing, not even the three alerts already in memory.
        EXPECT_TRUE(kayitli_adlar().empty());
    }
}

TEST(UyarilarPenceresi, DuzenleYeniAdlaKaydetEskisiniSilerSuzgecYeniAdaGecer) {
    UyariDeneyi d;
    // The filter holds an alert's name, so a rename has to carry it along or it would point at an
    // alert that no longer exists.
    d.u->uyari_suzgeci = "KDV";
    d.satirda("Düzenle", 0);
    EXPECT_EQ(d.u->uyari_formu.duzenlenen, "KDV");
    EXPECT_EQ(d.u->uyari_formu.anahtar_kelimeler, "kdv, katma değer");
    EXPECT_EQ(d.u->uyari_formu.min_puan, "40");
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "UYARIYI DÜZENLE"));
    EXPECT_TRUE(d.var(OgeTuru::Dugme, "Vazgeç"));
    EXPECT_EQ(d.bul(OgeTuru::MetinKutusu, "uyari_ad")->deger, "KDV");

    // The typed text goes after what the box already holds: "KDV" becomes "KDV iadesi".
    ASSERT_TRUE(d.kutuya_yaz("uyari_ad", " iadesi"));
    d.kaydet();
    // A rename removes the old entry and appends the new one, so the alert moves from first place
    // to last.
    EXPECT_EQ(adlar(d.u->uyarilar.uyarilar), (std::vector<std::string>{"SGK", "Gümrük", "KDV iadesi"}));
    EXPECT_EQ(kayitli_adlar(), (std::vector<std::string>{"SGK", "Gümrük", "KDV iadesi"}));
    EXPECT_EQ(d.u->uyari_suzgeci, "KDV iadesi");
    EXPECT_EQ(d.u->uyari_formu, UyariFormu{});
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "YENİ UYARI"));
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Vazgeç"));
}

TEST(UyarilarPenceresi, AyniAdlaKaydetmeYerindeDegistirir) {
    // Editing with the name unchanged, and a new alert under an existing name.
    for (bool duzenleyerek : {true, false}) {
        SCOPED_TRACE(duzenleyerek ? "düzenleyerek" : "yeni");
        UyariDeneyi d;
        d.u->uyari_suzgeci = "SGK";
        // In the second round `duzenlenen` stays empty, so the existing alert can be found by its
        // name alone.
        if (duzenleyerek) d.satirda("Düzenle", 1);
        d.u->uyari_formu.ad = "SGK";
        d.u->uyari_formu.anahtar_kelimeler = "prim affı";
        d.kare();
        d.kaydet();
        // Unlike a rename, saving under the same name keeps the alert at its index, and no second
        // SGK appears.
        EXPECT_EQ(kayitli_adlar(), (std::vector<std::string>{"KDV", "SGK", "Gümrük"}));
        EXPECT_EQ(d.u->uyarilar.uyarilar[1].anahtar_kelimeler, (std::vector<std::string>{"prim affı"}));
        EXPECT_EQ(d.u->uyari_suzgeci, "SGK");
    }
}

TEST(UyarilarPenceresi, SilmeFormuVeSuzgeciIzler) {
    UyariDeneyi d;
    d.u->uyari_suzgeci = "SGK";
    // The form edits Gümrük while the filter is on SGK, so each deletion below touches one of them
    // at most.
    d.satirda("Düzenle", 2);
    d.kare();
    // Another alert: the form and the filter stay.
    d.satirda("Sil", 0);
    EXPECT_EQ(kayitli_adlar(), (std::vector<std::string>{"SGK", "Gümrük"}));
    EXPECT_EQ(d.u->uyari_formu.duzenlenen, "Gümrük");
    EXPECT_EQ(d.u->uyari_suzgeci, "SGK");
    // The rows move up only when drawn again. After this frame row 0 is SGK, and after the next
    // deletion and frame it is Gümrük.
    d.kare();
    // The filtered one: the filter goes.
    d.satirda("Sil", 0);
    EXPECT_EQ(kayitli_adlar(), (std::vector<std::string>{"Gümrük"}));
    EXPECT_FALSE(d.u->uyari_suzgeci);
    d.kare();
    // The edited one: the form empties and "Vazgeç" goes.
    d.satirda("Sil", 0);
    EXPECT_TRUE(kayitli_adlar().empty());
    EXPECT_EQ(d.u->uyari_formu, UyariFormu{});
    d.kare();
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Vazgeç"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Henüz uyarı yok. Aşağıdaki formdan ekle."));
}

TEST(UyarilarPenceresi, VazgecVeKapaliykenFormKorunur) {
    UyariDeneyi d;
    d.satirda("Düzenle", 0);
    d.kare();
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Vazgeç"));
    // Cancelling empties the form and leaves the list as it was.
    EXPECT_EQ(d.u->uyari_formu, UyariFormu{});
    EXPECT_EQ(d.u->uyarilar.uyarilar.size(), 3u);

    // A half-typed alert survives the close box and comes back with the window.
    ASSERT_TRUE(d.kutuya_yaz("uyari_ad", "Teşvik"));
    const KayitliOge* p = d.bul(OgeTuru::Pencere, "Uyarılar");
    ASSERT_TRUE(p);
    const float kutu = ImGui::GetFontSize();
    // Aims at the middle of the close box in the title bar: in from the right edge by the frame
    // padding and half the font size, which is taken as the box's side.
    d.k.konuma_tikla({p->sag_alt.x - ImGui::GetStyle().FramePadding.x - kutu / 2, p->sol_ust.y + kutu / 2 + 4}, d.ciz);
    EXPECT_FALSE(d.u->uyarilar_acik);
    d.kare();
    EXPECT_FALSE(d.var(OgeTuru::Pencere, "Uyarılar"));
    d.u->uyarilar_acik = true;
    d.kareler(2);
    // The text lives in the program's state and not in the window, so the box shows it again after
    // frames in which the window was not drawn.
    EXPECT_EQ(d.bul(OgeTuru::MetinKutusu, "uyari_ad")->deger, "Teşvik");
}

}  // namespace
}  // namespace norvika
