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

struct Istekler {
    std::optional<std::string> ac_kapa_adi;
    std::optional<std::string> silinecek_ad;
    std::optional<std::string> duzenlenecek_ad;
    bool kaydet_basildi = false;
    bool vazgec_basildi = false;
};

void yukumluluk_satiri_dugmeleri(const Yukumluluk& y, Istekler& istek) {
    const SatirDugmeleri d = satir_dugmeleri("Formu bu kayıtla doldur", "Yükümlülüğü sil");
    if (d.duzenle) istek.duzenlenecek_ad = y.ad;
    if (d.sil) istek.silinecek_ad = y.ad;
}

void yukumluluk_liste_satiri(const Yukumluluk& y, Istekler& istek) {
    bool aktif = y.aktif;
    if (onay_kutusu("##aktif", aktif).ipucu("Açık/kapalı: kapalı yükümlülük listelenmez ve bildirilmez").degisti)
        istek.ac_kapa_adi = y.ad;
    ImGui::SameLine();
    etiket(y.ad, {.yazi = {Aile::Govde, 12, true}});
    ImGui::SameLine();
    etiket(kural_aciklamasi(y.kural), {.yazi = {Aile::Govde, 10.5f}, .renk = NORMAL.sec()});
    if (y.ornek) {
        ImGui::SameLine();
        etiket("örnek", {.yazi = {Aile::Govde, 9.5f}, .renk = NOT_RENGI.sec()});
    }
    yukumluluk_satiri_dugmeleri(y, istek);
}

// The chooser's entries; choosing one changes the kind at once, so the rows
// below follow it in the same frame.
void kural_turu_secenekleri(YukumlulukFormu& form) {
    const std::size_t gosterilen = form.kural_turu < KURAL_TURLERI.size() ? form.kural_turu : 0;
    std::size_t secilen = gosterilen;
    acilir_kutu("kural_turu", secilen, KURAL_TURLERI, 160);
    if (secilen != gosterilen) form.kural_turu = secilen;
}

void yukumluluk_formu_izgarasi(YukumlulukFormu& form) {
    Izgara izgara("##yukumluluk_formu", 2, 8, 6);
    const auto satir = [&](std::string_view baslik) {
        izgara.hucre();
        form_etiketi(baslik);
        izgara.hucre();
    };
    satir("Ad");
    metin_kutusu(form.ad, {.kimlik = "yukumluluk_ad", .ipucu_metni = "KDV beyannamesi", .genislik = 340});
    satir("Kategori");
    metin_kutusu(form.kategori, {.kimlik = "yukumluluk_kategori", .ipucu_metni = "vergi", .genislik = 140});
    satir("Kural");
    kural_turu_secenekleri(form);
    satir("Gün");
    metin_kutusu(form.gun, {.kimlik = "yukumluluk_gun", .ipucu_metni = "26", .genislik = 60});
    if (form.kural_turu == 1 || form.kural_turu == 3) {
        satir("Ay");
        metin_kutusu(form.ay, {.kimlik = "yukumluluk_ay", .ipucu_metni = "4", .genislik = 60});
    }
    if (form.kural_turu == 2) {
        satir("Dönem ayları");
        metin_kutusu(form.donem_aylari, {.kimlik = "yukumluluk_donem_aylari", .ipucu_metni = "4, 8, 11", .genislik = 140});
    }
    satir("Kaynak notu");
    metin_kutusu(form.kaynak_notu,
                 {.kimlik = "yukumluluk_kaynak_notu", .ipucu_metni = "dayanak / duyuru numarası", .genislik = 340});
    satir("Açık");
    onay_kutusu("##yukumluluk_formu_aktif", form.aktif);
}

void yukumluluk_formu_dugmeleri(const YukumlulukFormu& form, Istekler& istek) {
    if (renkli_dugme("Kaydet", 11.5f).ipucu("Ad ve geçerli bir kural gerekir").tiklandi) istek.kaydet_basildi = true;
    if (form.duzenlenen) {
        ImGui::SameLine();
        if (renkli_dugme("Vazgeç", 11.5f).tiklandi) istek.vazgec_basildi = true;
    }
}

void govde(Uygulama& u, const std::vector<Yukumluluk>& liste, const std::optional<std::string>& yukleme_uyarisi,
           YukumlulukFormu& form, Istekler& istek) {
    // The count follows the built-in list, so the text never says otherwise.
    etiket(fmt::format("Beyanname/vergi takvimi: her yükümlülük bir tekrar kuralı taşır. Varsayılan set GİB/SGK "
                       "takviminden gelir ({} kalem); kullanıcı ekleyip düzenleyebilir, kapatabilir.",
                       gomulu_yukumlulukler().size()),
           {.yazi = {Aile::Govde, 11}, .renk = NORMAL.sec(), .sar = true});
    etiket(KURAL_NOTU, {.yazi = {Aile::Govde, 10.5f}, .renk = NOT_RENGI.sec(), .sar = true});
    if (yukleme_uyarisi) etiket(*yukleme_uyarisi, {.yazi = {Aile::Govde, 10.5f}, .renk = NOT_RENGI.sec(), .sar = true});
    bosluk(4);
    if (liste.empty()) {
        etiket("Henüz yükümlülük yok. Aşağıdaki formdan ekle.", {.yazi = {Aile::Govde, 11.5f}, .renk = SOLUK.sec()});
    }
    for (std::size_t i = 0; i < liste.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        yukumluluk_liste_satiri(liste[i], istek);
        ImGui::PopID();
    }
    ayirici();
    bolum_basligi(form.duzenlenen ? "YÜKÜMLÜLÜĞÜ DÜZENLE" : "YENİ YÜKÜMLÜLÜK");
    yukumluluk_formu_izgarasi(form);
    yukumluluk_formu_dugmeleri(form, istek);
    bosluk(2);
    ImGui::Separator();
    bool bildirim = u.ayarlar.takvim_bildirimi;
    if (onay_kutusu("Takvim bildirimi (son güne 3 gün kala ve son gün)", bildirim).degisti) {
        u.ayarlar.takvim_bildirimi = bildirim;
        u.ayarlar_degisti = true;
    }
    etiket(fmt::format("{}; aynı gün ikinci kez bildirilmez. Dosya: takvim.json (ayar dizini).",
                       bildirim_cumlesi(u.ayarlar.arka_plan_bildirimi)),
           {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec(), .sar = true});
}

}  // namespace

void yukumlulukler_penceresi(Uygulama& u, Baglam&) {
    if (!u.yukumlulukler_acik) return;
    const std::vector<Yukumluluk> liste = u.takvim.yukumlulukler;
    const std::optional<std::string> yukleme_uyarisi = u.takvim.uyari;
    YukumlulukFormu form = u.yukumluluk_formu;
    Istekler istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Yükümlülükler", .genislik = 600, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(u, liste, yukleme_uyarisi, form, istek);
    }
    u.yukumlulukler_acik = acik;

    if (istek.vazgec_basildi) form = YukumlulukFormu::varsayilan();
    if (istek.ac_kapa_adi) {
        u.takvim.ac_kapa(*istek.ac_kapa_adi);
        u.takvimi_kaydet();
    }
    if (istek.duzenlenecek_ad) {
        if (const Yukumluluk* y = u.takvim.bul(*istek.duzenlenecek_ad)) form.yukumlulukten_doldur(Yukumluluk(*y));
    }
    if (istek.silinecek_ad && u.takvim.sil(*istek.silinecek_ad)) {
        if (form.duzenlenen == istek.silinecek_ad) form = YukumlulukFormu::varsayilan();
        u.takvimi_kaydet();
    }
    if (istek.kaydet_basildi) {
        if (std::optional<Yukumluluk> yeni = form.yukumluluge_donustur()) {
            if (form.duzenlenen && *form.duzenlenen != yeni->ad) (void)u.takvim.sil(*form.duzenlenen);
            if (u.takvim.ekle(std::move(*yeni))) {
                u.takvimi_kaydet();
                form = YukumlulukFormu::varsayilan();
            }
        } else {
            u.durum("yükümlülük için ad ve geçerli bir kural gerekir", 5s);
        }
    }
    u.yukumluluk_formu = std::move(form);
}

}  // namespace norvika
