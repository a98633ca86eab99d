/*
 * Lists the recurring obligations with a form to add or edit one, and holds the switch for
 * calendar notifications. List and form controls only fill a request object and a copy of the
 * form; after the window has ended, the shared apply step carries them out on the calendar store
 * through the editor object. The notification switch does not take that path: it writes to the
 * settings while the window is being drawn. The rule kind chosen in the form decides which further
 * rows appear.
 */
#include "pencereler/yukumlulukler_penceresi.hpp"

#include <imgui.h>

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bilesen/bilesen.hpp"
#include "pencereler/duzenleme_ortak.hpp"
#include "takvim/gomulu.hpp"
#include "takvim/son_tarihler.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

constexpr RenkCifti NORMAL{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti NOT_RENGI{rgb(0x7A4B05), rgb(0xF2B44E)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};

// The rule kinds in the order of the rule's variants.
const std::array<std::string, 4> KURAL_TURLERI = {"Aylık gün", "Aylık döngü sonu", "Üç aylık", "Yıllık"};

constexpr std::string_view KURAL_NOTU =
    "VUK md. 18: son gün Cumartesi/Pazar'a ya da resmî tatile düşerse ilk iş gününe kayar (uygulama bunu yapar). "
    "Millî bayramlar ve 2026-2029 Ramazan/Kurban bayramları uygulamada hazır; yarım gün arifeler kaydırmaz. Sonraki "
    "yılların bayramları `takvim.json` içindeki tatil_gunleri listesine eklenir. GİB sirküleri/SGK kararıyla gelen "
    "idari uzatmalar elle girilir.";

// The description is worded from the rule itself, so it follows an edit of the rule. Entries with
// `ornek` set carry the note "örnek"; the others have an empty note.
void yukumluluk_liste_satiri(const Yukumluluk& y, DuzenlemeIstekleri& istek) {
    liste_satiri({.ad = y.ad,
                  .acik = y.aktif,
                  .kutu_kimligi = "##aktif",
                  .kutu_ipucu = "Açık/kapalı: kapalı yükümlülük listelenmez ve bildirilmez",
                  .aciklama = kural_aciklamasi(y.kural),
                  .not_metni = y.ornek ? "örnek" : "",
                  .not_ayari = {.yazi = {Aile::Govde, 9.5f}, .renk = NOT_RENGI.sec()},
                  .duzenle_ipucu = "Formu bu kayıtla doldur",
                  .sil_ipucu = "Yükümlülüğü sil"},
                 istek);
}

// The chooser's entries; choosing one changes the kind at once, so the rows
// below follow it in the same frame.
void kural_turu_secenekleri(YukumlulukFormu& form) {
    // A kind outside 0 to 3 is shown as the first entry, so the list is not indexed past its end:
    // a stored 7 shows entry 0.
    const std::size_t gosterilen = form.kural_turu < KURAL_TURLERI.size() ? form.kural_turu : 0;
    std::size_t secilen = gosterilen;
    acilir_kutu("kural_turu", secilen, KURAL_TURLERI, 160);
    // Written only when the user picks a different entry, so showing the chooser does not alter
    // the form by itself.
    if (secilen != gosterilen) form.kural_turu = secilen;
}

void yukumluluk_formu_izgarasi(YukumlulukFormu& form) {
    FormIzgarasi izgara("##yukumluluk_formu");
    izgara.satir("Ad");
    metin_kutusu(form.ad, {.kimlik = "yukumluluk_ad", .ipucu_metni = "KDV beyannamesi", .genislik = 340});
    izgara.satir("Kategori");
    metin_kutusu(form.kategori, {.kimlik = "yukumluluk_kategori", .ipucu_metni = "vergi", .genislik = 140});
    izgara.satir("Kural");
    kural_turu_secenekleri(form);
    izgara.satir("Gün");
    metin_kutusu(form.gun, {.kimlik = "yukumluluk_gun", .ipucu_metni = "26", .genislik = 60});
    // The numbers are positions in KURAL_TURLERI, so a change of order there must be made here
    // too. Every kind has a day; 1 (monthly cycle end) and 3 (yearly) also ask for one month.
    if (form.kural_turu == 1 || form.kural_turu == 3) {
        izgara.satir("Ay");
        metin_kutusu(form.ay, {.kimlik = "yukumluluk_ay", .ipucu_metni = "4", .genislik = 60});
    }
    // The quarterly kind takes a list of months instead of a single one. Rows that are not shown
    // keep their text in the form, so it is back when the user returns to the earlier kind.
    if (form.kural_turu == 2) {
        izgara.satir("Dönem ayları");
        metin_kutusu(form.donem_aylari, {.kimlik = "yukumluluk_donem_aylari", .ipucu_metni = "4, 8, 11", .genislik = 140});
    }
    izgara.satir("Kaynak notu");
    metin_kutusu(form.kaynak_notu,
                 {.kimlik = "yukumluluk_kaynak_notu", .ipucu_metni = "dayanak / duyuru numarası", .genislik = 340});
    izgara.satir("Açık");
    onay_kutusu("##yukumluluk_formu_aktif", form.aktif);
}

constexpr DuzenlemeMetinleri METINLER{.bos_liste = "Henüz yükümlülük yok. Aşağıdaki formdan ekle.",
                                      .yeni_basligi = "YENİ YÜKÜMLÜLÜK",
                                      .duzenle_basligi = "YÜKÜMLÜLÜĞÜ DÜZENLE",
                                      .kaydet_ipucu = "Ad ve geçerli bir kural gerekir"};

// Takes the application object besides the copies because the notification switch at the bottom
// changes the settings directly.
void govde(Uygulama& u, const std::vector<Yukumluluk>& liste, const std::optional<std::string>& yukleme_uyarisi,
           YukumlulukFormu& form, DuzenlemeIstekleri& istek) {
    // The count follows the built-in list, so the text never says otherwise.
    etiket(fmt::format("Beyanname/vergi takvimi: her yükümlülük bir tekrar kuralı taşır. Varsayılan set GİB/SGK "
                       "takviminden gelir ({} kalem); kullanıcı ekleyip düzenleyebilir, kapatabilir.",
                       gomulu_yukumlulukler().size()),
           {.yazi = {Aile::Govde, 11}, .renk = NORMAL.sec(), .sar = true});
    etiket(KURAL_NOTU, {.yazi = {Aile::Govde, 10.5f}, .renk = NOT_RENGI.sec(), .sar = true});
    // Present only when the store has a warning to show; it is drawn in the same colour as the
    // note on the rules above it.
    if (yukleme_uyarisi) etiket(*yukleme_uyarisi, {.yazi = {Aile::Govde, 10.5f}, .renk = NOT_RENGI.sec(), .sar = true});
    bosluk(4);
    liste_ve_form(
        METINLER, liste, form.duzenlenen.has_value(), istek,
        [&](const Yukumluluk& y) { yukumluluk_liste_satiri(y, istek); }, [&] { yukumluluk_formu_izgarasi(form); });
    bosluk(2);
    ImGui::Separator();
    // The box works on a local copy, and the setting is written only when it reports a change.
    // Setting ayarlar_degisti along with it marks the settings as changed; without that mark the
    // new value would sit in memory unannounced.
    bool bildirim = u.ayarlar.takvim_bildirimi;
    if (onay_kutusu("Takvim bildirimi (son güne 3 gün kala ve son gün)", bildirim).degisti) {
        u.ayarlar.takvim_bildirimi = bildirim;
        u.ayarlar_degisti = true;
    }
    etiket(fmt::format("{}; aynı gün ikinci kez bildirilmez. Dosya: takvim.json (ayar dizini).",
                       bildirim_cumlesi(u.ayarlar.arka_plan_bildirimi)),
           {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec(), .sar = true});
}

// The obligations' side of the apply step.
struct YukumlulukDuzenleyici {
    // The editor borrows the application for the length of one apply step and owns nothing.
    Uygulama& u;
    TakvimDeposu& depo() { return u.takvim; }
    // A fresh form starts from the type's own defaults, where the alerts' editor uses a
    // value-initialised one.
    static YukumlulukFormu bos_form() { return YukumlulukFormu::varsayilan(); }
    static void doldur(YukumlulukFormu& f, const Yukumluluk& y) { f.yukumlulukten_doldur(y); }
    // Empty when the name or the rule cannot be used; gecersiz has the message for that case.
    static std::optional<Yukumluluk> donustur(const YukumlulukFormu& f) { return f.yukumluluge_donustur(); }
    void kaydet() { u.takvimi_kaydet(); }
    void gecersiz() { u.durum("yükümlülük için ad ve geçerli bir kural gerekir", 5s); }
    // Nothing in this editor follows an obligation by its name, unlike the filter on an alert, so
    // a deletion or a new name needs no further step. The empty functions stay because the apply
    // step is shared with the alerts' editor.
    static void silindi(const std::string&) {}
    static void ad_degisti(const std::string&, const std::string&) {}
};

}  // namespace

void yukumlulukler_penceresi(Uygulama& u, Baglam&) {
    if (!u.yukumlulukler_acik) return;
    // The list is copied so that the rows are drawn from a fixed state; changes to the store wait
    // for the apply step.
    const std::vector<Yukumluluk> liste = u.takvim.yukumlulukler;
    const std::optional<std::string> yukleme_uyarisi = u.takvim.uyari;
    YukumlulukFormu form = u.yukumluluk_formu;
    DuzenlemeIstekleri istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Yükümlülükler", .genislik = 600, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(u, liste, yukleme_uyarisi, form, istek);
    }
    // The open flag is stored first, but requests from the frame in which the window is closed are
    // still applied below.
    u.yukumlulukler_acik = acik;

    YukumlulukDuzenleyici d{u};
    istekleri_uygula(istek, d, form);
    // Comes last, so that both the typed text and whatever the apply step did to the form reach
    // the next frame.
    u.yukumluluk_formu = std::move(form);
}

}  // namespace norvika
