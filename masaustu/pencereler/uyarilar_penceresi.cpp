/*
 * Lists the keyword alerts and offers a form to add or edit one. Drawing leaves the store alone:
 * the controls note what was asked in one request object, and the form is edited as a copy. After
 * the window has ended, the shared apply step receives the requests, the form and an editor object
 * that gives it the store, the conversions, saving and the messages. The form goes back to the
 * application last, so typed text is still there in the next frame.
 */
#include "pencereler/uyarilar_penceresi.hpp"

#include <imgui.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bilesen/bilesen.hpp"
#include "pencereler/duzenleme_ortak.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

constexpr RenkCifti NORMAL{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti YUKLEME_UYARISI{rgb(0x7A4B05), rgb(0xF2B44E)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};

// The row's controls report into `istek` instead of changing the alert. The keywords are joined
// with commas, and an alert without a minimum score gets an empty note; with a minimum of 40 the
// note reads "≥ 40 puan".
void uyari_liste_satiri(const Uyari& u, DuzenlemeIstekleri& istek) {
    liste_satiri({.ad = u.ad,
                  .acik = u.acik,
                  .kutu_kimligi = "##acik",
                  .kutu_ipucu = "Açık/kapalı: kapalı uyarı eşleşmez ve bildirilmez",
                  .aciklama = fmt::format("{}", fmt::join(u.anahtar_kelimeler, ", ")),
                  .not_metni = u.min_puan ? fmt::format("≥ {} puan", *u.min_puan) : std::string(),
                  .not_ayari = {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec()},
                  .duzenle_ipucu = "Formu bu uyarıyla doldur",
                  .sil_ipucu = "Uyarıyı sil"},
                 istek);
}

void uyari_formu_izgarasi(UyariFormu& form) {
    FormIzgarasi izgara("##uyari_formu");
    izgara.satir("Ad");
    metin_kutusu(form.ad, {.kimlik = "uyari_ad", .ipucu_metni = "KDV", .genislik = 320});
    izgara.satir("Anahtar sözcükler");
    metin_kutusu(form.anahtar_kelimeler,
                 {.kimlik = "uyari_anahtar_kelimeler", .ipucu_metni = "kdv, katma değer", .genislik = 320});
    izgara.satir("En az puan");
    // 80 points unless the hint needs more: a cut hint reads "boş = eşik y".
    constexpr std::string_view MIN_PUAN_IPUCU = "boş = eşik yok";
    // Text width plus the padding of both sides and 2 points to spare. The result is rounded up: a
    // sum of 93.4 gives a box of 94, while a sum of 61 gives 80.
    const float ipucu_genisligi = metin_genisligi(MIN_PUAN_IPUCU, metin_stili(MetinStili::Govde).boyut) +
                                  ImGui::GetStyle().FramePadding.x * 2 + 2;
    metin_kutusu(form.min_puan, {.kimlik = "uyari_min_puan",
                                 .ipucu_metni = MIN_PUAN_IPUCU,
                                 .genislik = std::max(80.0f, std::ceil(ipucu_genisligi))});
    izgara.satir("Açık");
    onay_kutusu("##uyari_formu_acik", form.acik);
}

constexpr DuzenlemeMetinleri METINLER{.bos_liste = "Henüz uyarı yok. Aşağıdaki formdan ekle.",
                                      .yeni_basligi = "YENİ UYARI",
                                      .duzenle_basligi = "UYARIYI DÜZENLE",
                                      .kaydet_ipucu = "Ad ve en az bir anahtar sözcük gerekir"};

void govde(const std::vector<Uyari>& liste, const std::optional<std::string>& yukleme_hatasi, bool arka_plan,
           UyariFormu& form, DuzenlemeIstekleri& istek) {
    etiket("Anahtar sözcükler başlıkta aranır (virgülle ayır, aksan farkı önemsiz). Eşleşen yeni maddeler için tek "
           "masaüstü bildirimi gelir; aynı madde ikinci kez bildirilmez.",
           {.yazi = {Aile::Govde, 11}, .renk = NORMAL.sec(), .sar = true});
    if (yukleme_hatasi)
        etiket(*yukleme_hatasi, {.yazi = {Aile::Govde, 10.5f}, .renk = YUKLEME_UYARISI.sec(), .sar = true});
    bosluk(4);
    // A value in `duzenlenen` means the form is editing an existing alert; without one it
    // describes a new alert.
    liste_ve_form(
        METINLER, liste, form.duzenlenen.has_value(), istek, [&](const Uyari& a) { uyari_liste_satiri(a, istek); },
        [&] { uyari_formu_izgarasi(form); });
    bosluk(2);
    etiket(fmt::format("{}; kapalıyken biriktirme yok. Dosya: uyarilar.json (ayar dizini).", bildirim_cumlesi(arka_plan)),
           {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec(), .sar = true});
}

// The alerts' side of the apply step; a filter on an alert follows it.
struct UyariDuzenleyici {
    // A reference, so the editor must not outlive the application object; it is made anew on the
    // stack for each frame's apply step.
    Uygulama& u;
    UyariDeposu& depo() { return u.uyarilar; }
    static UyariFormu bos_form() { return {}; }
    static void doldur(UyariFormu& f, const Uyari& a) { f.uyaridan_doldur(a); }
    // An empty result means the form does not make a usable alert; gecersiz has the message that
    // says what is needed.
    static std::optional<Uyari> donustur(const UyariFormu& f) { return f.uyariya_donustur(); }
    void kaydet() { u.uyarilari_kaydet(); }
    void gecersiz() { u.durum("uyarı için ad ve en az bir anahtar sözcük gerekir", 5s); }
    // The filter holds an alert's name. Left in place after the deletion, it would point to an
    // alert that is no longer there; a filter on another alert is kept.
    void silindi(const std::string& ad) {
        if (u.uyari_suzgeci == ad) u.uyari_suzgeci.reset();
    }
    // If the filter is on "KDV" and that alert is renamed "Vergi", the filter becomes "Vergi" too.
    void ad_degisti(const std::string& eski, const std::string& yeni) {
        if (u.uyari_suzgeci == eski) u.uyari_suzgeci = yeni;
    }
};

}  // namespace

void uyarilar_penceresi(Uygulama& u, Baglam&) {
    if (!u.uyarilar_acik) return;
    // The body draws from copies; only the form is written back, the list
    // changes through the store alone.
    const std::vector<Uyari> liste = u.uyarilar.uyarilar;
    const std::optional<std::string> yukleme_hatasi = u.uyarilar.yukleme_hatasi;
    UyariFormu form = u.uyari_formu;
    DuzenlemeIstekleri istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Uyarılar", .genislik = 560, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(liste, yukleme_hatasi, u.ayarlar.arka_plan_bildirimi, form, istek);
    }
    // Closing does not return early: requests made in the same frame are still applied and the
    // form is still kept.
    u.uyarilar_acik = acik;

    UyariDuzenleyici d{u};
    istekleri_uygula(istek, d, form);
    // Must follow the apply step, which works on this local form; written back earlier, the
    // application would miss what that step changes in it.
    u.uyari_formu = std::move(form);
}

}  // namespace norvika
