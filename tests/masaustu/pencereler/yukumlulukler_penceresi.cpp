// The obligations window: the built-in list with its mended texts, the
// rule-kind chooser showing the fields of each kind in the same frame, the
// editor's refusals, renaming, replacing, deleting and switching, each saved
// at once, and the calendar-notice switch saved in its frame.

#include <gtest/gtest.h>

#include <fstream>

#include "masaustu/pencereler/pencere_deneyi.hpp"
#include "takvim/gomulu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::PencereDeneyi;

// Keeps the order of the list, so comparing two results checks the position of each entry as well
// as its name.
std::vector<std::string> adlar(const std::vector<Yukumluluk>& v) {
    std::vector<std::string> r;
    for (const Yukumluluk& y : v) r.push_back(y.ad);
    return r;
}
// Loads the store afresh instead of reading the window's copy in `u->takvim`, so a change that
// stayed in memory and was not saved shows up as a difference.
std::vector<std::string> kayitli_adlar() { return adlar(TakvimDeposu::yukle().yukumlulukler); }

// Every test starts with the window already open: the flag is set first and two frames are drawn
// after it, so the lookups that follow have recorded elements to search.
struct YukumlulukDeneyi : PencereDeneyi {
    explicit YukumlulukDeneyi(test::DeneyAyari a = {}) : PencereDeneyi(std::move(a)) {
        u->yukumlulukler_acik = true;
        kareler(2);
    }
    // A failed ASSERT in a helper returns only from the helper. The calling test goes on, and its
    // later expectations then fail as well.
    void kaydet() { ASSERT_TRUE(tikla(OgeTuru::Dugme, "Kaydet")); }
    // Choosing a kind takes two clicks in this order, since the entries can be found only once the
    // box has been opened.
    void kural_sec(std::string_view tur) {
        ASSERT_TRUE(tikla(OgeTuru::AcilirKutu, "kural_turu"));
        ASSERT_TRUE(tikla(OgeTuru::Secilebilir, tur)) << tur;
    }
    // An absent box gives nullopt and an empty one gives an empty string, so a test can tell a
    // hidden field from a blank one.
    std::optional<std::string> kutu(std::string_view kimlik) const {
        const KayitliOge* e = bul(OgeTuru::MetinKutusu, kimlik);
        return e ? std::optional(e->deger) : std::nullopt;
    }
};

TEST(YukumluluklerPenceresi, GomuluListeVeDuzeltilmisMetinler) {
    YukumlulukDeneyi d;
    ASSERT_TRUE(d.var(OgeTuru::Pencere, "Yükümlülükler"));
    // The count is the built-in list's, and the feast days run to 2029.
    ASSERT_EQ(gomulu_yukumlulukler().size(), 11u);
    EXPECT_TRUE(d.yazili("Varsayılan set GİB/SGK takviminden gelir (11 kalem); kullanıcı ekleyip düzenleyebilir, "
                         "kapatabilir."));
    const std::string not_metni =
        "VUK md. 18: son gün Cumartesi/Pazar'a ya da resmî tatile düşerse ilk iş gününe kayar (uygulama bunu yapar). "
        "Millî bayramlar ve 2026-2029 Ramazan/Kurban bayramları uygulamada hazır; yarım gün arifeler kaydırmaz. "
        "Sonraki yılların bayramları `takvim.json` içindeki tatil_gunleri listesine eklenir. GİB sirküleri/SGK "
        "kararıyla gelen idari uzatmalar elle girilir.";
    // Pins the expected text itself. The size is in UTF-8 bytes, not letters: "ş" counts as two.
    EXPECT_EQ(not_metni.size(), 378u);
    const KayitliOge* n = d.bul(OgeTuru::Etiket, not_metni);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->renk, rgb(0x7A4B05));
    EXPECT_EQ(d.say(OgeTuru::OnayKutusu, "##aktif"), 11u);
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Aylık KDV beyannamesi"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "her ayın 28'i"));
    // The tag belongs to entries whose `ornek` is set, and no built-in entry has it. Setting it on
    // one entry further down makes the count exactly 1.
    EXPECT_FALSE(d.var(OgeTuru::Etiket, "örnek"));
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "YENİ YÜKÜMLÜLÜK"));
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Vazgeç"));
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Kaydet"), "Ad ve geçerli bir kural gerekir");
    // The number picks among equal labels from zero, so 2 means the button in the third row.
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Düzenle", 2), "Formu bu kayıtla doldur");
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Sil", 2), "Yükümlülüğü sil");
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, "##aktif", 3), "Açık/kapalı: kapalı yükümlülük listelenmez ve bildirilmez");
    EXPECT_TRUE(d.var(OgeTuru::Etiket,
                      "Bildirim yalnız uygulama açıkken gelir; aynı gün ikinci kez bildirilmez. Dosya: takvim.json "
                      "(ayar dizini)."));

    // These fields are changed behind the window's back, so nothing is clicked or saved; the next
    // frame has to pick up all three from the state alone.
    d.u->ayarlar.arka_plan_bildirimi = true;
    d.u->takvim.yukumlulukler[0].ornek = true;
    d.u->takvim.uyari = "takvim.json okunamadı; varsayılan takvim kullanılıyor";
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket,
                      "Bildirim uygulama kapalıyken de 30 dakikada bir gelir; aynı gün ikinci kez bildirilmez. Dosya: "
                      "takvim.json (ayar dizini)."));
    EXPECT_EQ(d.say(OgeTuru::Etiket, "örnek"), 1u);
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "takvim.json okunamadı; varsayılan takvim kullanılıyor"));
}

TEST(YukumluluklerPenceresi, BosDepo) {
    // The file has to exist before the application reads its calendar. An empty list in a readable
    // file stays empty and is not filled up with the eleven built-in entries.
    YukumlulukDeneyi d({.once = [](const test::UygulamaOrtami& o) {
        std::filesystem::create_directories(o.ayar_dizini());
        std::ofstream(o.ayar_dizini() / "takvim.json") << R"({"surum": 1, "yukumlulukler": []})";
    }});
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "Henüz yükümlülük yok. Aşağıdaki formdan ekle."));
    EXPECT_EQ(d.say(OgeTuru::OnayKutusu, "##aktif"), 0u);
}

TEST(YukumluluklerPenceresi, KuralTuruAlanlariAyniKaredeDegistirir) {
    YukumlulukDeneyi d;
    // The form opens on the monthly kind, which needs only a day, so neither the month box nor the
    // period box is drawn.
    EXPECT_FALSE(d.kutu("yukumluluk_ay"));
    EXPECT_FALSE(d.kutu("yukumluluk_donem_aylari"));
    EXPECT_EQ(d.kutu("yukumluluk_kategori"), "vergi");
    EXPECT_EQ(d.kutu("yukumluluk_gun"), "26");

    struct Durum {
        // Here nullopt means that the box must not be drawn for this kind, which is stricter than
        // expecting it to be empty.
        std::string_view tur;
        std::size_t kural_turu;
        std::optional<std::string> ay, donem;
    };
    // The order 2, 3, 1, 0 makes each step a real change of kind. Yearly and end-of-cycle share
    // the month box with its "4", only quarterly shows the period list, and the last step removes
    // both again.
    for (const Durum& c : {Durum{"Üç aylık", 2, std::nullopt, "4, 8, 11"}, Durum{"Yıllık", 3, "4", std::nullopt},
                           Durum{"Aylık döngü sonu", 1, "4", std::nullopt},
                           Durum{"Aylık gün", 0, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.tur);
        d.kural_sec(c.tur);
        // The frame of the choice already shows the rows of the new kind.
        EXPECT_EQ(d.u->yukumluluk_formu.kural_turu, c.kural_turu);
        EXPECT_EQ(d.kutu("yukumluluk_ay"), c.ay);
        EXPECT_EQ(d.kutu("yukumluluk_donem_aylari"), c.donem);
        d.kare();
        const KayitliOge* k = d.bul(OgeTuru::AcilirKutu, "kural_turu");
        ASSERT_TRUE(k);
    }
    // A kind outside the table reads as the first.
    d.u->yukumluluk_formu.kural_turu = 7;
    d.kare();
    ASSERT_TRUE(d.tikla(OgeTuru::AcilirKutu, "kural_turu"));
    const KayitliOge* secili = nullptr;
    for (const KayitliOge* e : d.k.hepsi(OgeTuru::Secilebilir))
        if (e->secili) secili = e;
    // The pointer stays null if no entry is marked as chosen, so this has to stop the test before
    // the label is read.
    ASSERT_TRUE(secili);
    EXPECT_EQ(secili->etiket, "Aylık gün");
}

TEST(YukumluluklerPenceresi, YeniYukumlulukYazilipKaydedilir) {
    YukumlulukDeneyi d;
    ASSERT_TRUE(d.kutuya_yaz("yukumluluk_ad", "Konaklama vergisi"));
    d.kural_sec("Üç aylık");
    ASSERT_TRUE(d.kutuya_yaz("yukumluluk_kaynak_notu", "7194 sayılı Kanun"));
    // Written straight into the form, out of order and with 4 twice, to see what saving makes of
    // it. The frame after it lets the window take in the changed form before Save is clicked.
    d.u->yukumluluk_formu.donem_aylari = "11, 4, 8, 4";
    d.kare();
    d.kaydet();
    ASSERT_EQ(d.u->takvim.yukumlulukler.size(), 12u);
    const Yukumluluk& y = d.u->takvim.yukumlulukler.back();
    EXPECT_EQ(y.ad, "Konaklama vergisi");
    EXPECT_EQ(y.kategori, "vergi");
    // "11, 4, 8, 4" is stored as {4, 8, 11}: sorted, with the second 4 dropped. The day 26 comes
    // from the default form, which the test never touched.
    EXPECT_EQ(y.kural, Kural(Kural::UcAylik{{4, 8, 11}, 26}));
    EXPECT_EQ(y.kaynak_notu, "7194 sayılı Kanun");
    EXPECT_FALSE(y.ornek);
    // The saved list must equal the one in memory entry by entry, and a successful save puts the
    // form back to its defaults.
    EXPECT_EQ(TakvimDeposu::yukle().yukumlulukler, d.u->takvim.yukumlulukler);
    EXPECT_EQ(d.u->yukumluluk_formu, YukumlulukFormu::varsayilan());
}

TEST(YukumluluklerPenceresi, GecersizFormReddedilir) {
    // Each function spoils one thing in a form that is otherwise valid: no day, a name made only
    // of spaces, or a quarterly rule without months. Each case gets a window of its own, so no
    // status or form carries over.
    for (auto bozuk : std::vector<std::function<void(YukumlulukFormu&)>>{
             [](YukumlulukFormu& f) { f.gun.clear(); },
             [](YukumlulukFormu& f) { f.ad = "   "; },
             [](YukumlulukFormu& f) {
                 f.kural_turu = 2;
                 f.donem_aylari = "";
             }}) {
        YukumlulukDeneyi d;
        d.u->yukumluluk_formu.ad = "Deneme";
        bozuk(d.u->yukumluluk_formu);
        // Copied after the damage and before the click, because a refusal must leave what the user
        // typed exactly as it was, with the list still at eleven.
        const YukumlulukFormu once = d.u->yukumluluk_formu;
        d.kare();
        d.kaydet();
        EXPECT_EQ(d.durum(), "yükümlülük için ad ve geçerli bir kural gerekir");
        EXPECT_EQ(d.durum_suresi(), 5s);
        EXPECT_EQ(d.u->yukumluluk_formu, once);
        EXPECT_EQ(d.u->takvim.yukumlulukler.size(), 11u);
    }
}

TEST(YukumluluklerPenceresi, DuzenleYeniAdlaKaydetEskisiniSilerSonaEkler) {
    YukumlulukDeneyi d;
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Düzenle", 0));
    EXPECT_EQ(d.u->yukumluluk_formu.duzenlenen, "Aylık KDV beyannamesi");
    EXPECT_EQ(d.u->yukumluluk_formu.gun, "28");
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "YÜKÜMLÜLÜĞÜ DÜZENLE"));
    EXPECT_TRUE(d.var(OgeTuru::Dugme, "Vazgeç"));
    // Only the name changes; `duzenlenen` still holds the old one, and that is how saving knows
    // which entry the new one takes the place of.
    d.u->yukumluluk_formu.ad = "KDV";
    d.kare();
    d.kaydet();
    // No entry is called "KDV" yet, so there is none to overwrite: the first of the eleven names
    // goes, the new one is appended, and the count stays at eleven.
    std::vector<std::string> beklenen = adlar(gomulu_yukumlulukler());
    beklenen.erase(beklenen.begin());
    beklenen.push_back("KDV");
    EXPECT_EQ(kayitli_adlar(), beklenen);
    EXPECT_EQ(d.u->takvim.yukumlulukler.back().kural, Kural(Kural::AylikGun{28}));
    EXPECT_EQ(d.u->yukumluluk_formu, YukumlulukFormu::varsayilan());
}

TEST(YukumluluklerPenceresi, BaskaKaydinAdiylaKaydetmeOnuYerindeDegistirir) {
    YukumlulukDeneyi d;
    // Marks the entry that is about to be overwritten, so that the last check can see the mark
    // cleared by the save.
    d.u->takvim.yukumlulukler[2].ornek = true;
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Düzenle", 0));
    // This name belongs to the entry at index 2 while the form is editing index 0. A single save
    // therefore removes one entry and overwrites another, and eleven become ten.
    d.u->yukumluluk_formu.ad = "Aylık Muhtasar ve Prim Hizmet";
    d.u->yukumluluk_formu.gun = "24";
    d.kare();
    d.kaydet();
    const std::vector<Yukumluluk> kayitli = TakvimDeposu::yukle().yukumlulukler;
    ASSERT_EQ(kayitli.size(), 10u);
    // The edited one is gone; the one of that name changed where it stood (one place up).
    EXPECT_EQ(kayitli[1].ad, "Aylık Muhtasar ve Prim Hizmet");
    EXPECT_EQ(kayitli[1].kural, Kural(Kural::AylikGun{24}));
    EXPECT_FALSE(kayitli[1].ornek);
}

TEST(YukumluluklerPenceresi, VazgecVarsayilanFormuGetirir) {
    YukumlulukDeneyi d;
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Düzenle", 6));  // Geçici vergi: quarterly, day 17
    // Editing turns the rule's list of months back into the comma-separated text that the box
    // takes.
    EXPECT_EQ(d.u->yukumluluk_formu.donem_aylari, "2, 5, 8, 11");
    d.kare();
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Vazgeç"));
    EXPECT_EQ(d.u->yukumluluk_formu, YukumlulukFormu::varsayilan());
    // Cancelling resets the form, and the boxes and buttons are then checked in a newly drawn
    // frame, where the button itself must be gone.
    d.kare();
    EXPECT_EQ(d.kutu("yukumluluk_kategori"), "vergi");
    EXPECT_EQ(d.kutu("yukumluluk_gun"), "26");
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Vazgeç"));
}

TEST(YukumluluklerPenceresi, SilmeVeAcKapaHemenKaydedilir) {
    YukumlulukDeneyi d;
    // The second entry is being edited while the first is deleted, so the form must survive a
    // deletion that does not concern it.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Düzenle", 1));
    d.kare();
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Sil", 0));
    EXPECT_EQ(d.u->yukumluluk_formu.duzenlenen, "3 aylık KDV beyannamesi");
    EXPECT_EQ(kayitli_adlar().size(), 10u);
    d.kare();
    // With the first entry gone, index 0 is now the one being edited. Deleting it must reset the
    // form, which would otherwise refer to an entry that no longer exists. Nine are left.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Sil", 0));
    EXPECT_EQ(d.u->yukumluluk_formu, YukumlulukFormu::varsayilan());
    EXPECT_EQ(kayitli_adlar().front(), "Aylık Muhtasar ve Prim Hizmet");
    d.kare();

    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "##aktif", 0));
    // Read back with no further frame after the click, so the switch must have been saved while
    // the click was handled.
    EXPECT_FALSE(TakvimDeposu::yukle().yukumlulukler.front().aktif);
    d.kare();
    EXPECT_FALSE(d.bul(OgeTuru::OnayKutusu, "##aktif", 0)->secili);
    // An inactive one is still listed.
    EXPECT_EQ(d.say(OgeTuru::OnayKutusu, "##aktif"), 9u);
}

TEST(YukumluluklerPenceresi, TakvimBildirimiAyniKaredeKaydedilir) {
    YukumlulukDeneyi d;
    // The saved setting has to start as on; otherwise finding it off at the end would prove
    // nothing about the click.
    ASSERT_TRUE(Ayarlar::yukle().first.takvim_bildirimi);
    ASSERT_TRUE(d.tikla(OgeTuru::OnayKutusu, "Takvim bildirimi (son güne 3 gün kala ve son gün)"));
    EXPECT_FALSE(d.u->ayarlar.takvim_bildirimi);
    EXPECT_FALSE(Ayarlar::yukle().first.takvim_bildirimi);
}

}  // namespace
}  // namespace norvika
