#include "pencereler/uyarilar_penceresi.hpp"

#include <imgui.h>

#include <fmt/format.h>

#include <chrono>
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

// What the body hands back; one click yields one of them.
struct Istekler {
    std::optional<std::string> ac_kapa_adi;
    std::optional<std::string> silinecek_ad;
    std::optional<std::string> duzenlenecek_ad;
    bool kaydet_basildi = false;
    bool vazgec_basildi = false;
};

void uyari_satiri_dugmeleri(const Uyari& u, Istekler& istek) {
    const SatirDugmeleri d = satir_dugmeleri("Formu bu uyarıyla doldur", "Uyarıyı sil");
    if (d.duzenle) istek.duzenlenecek_ad = u.ad;
    if (d.sil) istek.silinecek_ad = u.ad;
}

void uyari_liste_satiri(const Uyari& u, Istekler& istek) {
    bool acik = u.acik;
    if (onay_kutusu("##acik", acik).ipucu("Açık/kapalı: kapalı uyarı eşleşmez ve bildirilmez").degisti)
        istek.ac_kapa_adi = u.ad;
    ImGui::SameLine();
    etiket(u.ad, {.yazi = {Aile::Govde, 12, true}});
    ImGui::SameLine();
    etiket(fmt::format("{}", fmt::join(u.anahtar_kelimeler, ", ")), {.yazi = {Aile::Govde, 10.5f}, .renk = NORMAL.sec()});
    if (u.min_puan) {
        ImGui::SameLine();
        etiket(fmt::format("≥ {} puan", *u.min_puan), {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec()});
    }
    uyari_satiri_dugmeleri(u, istek);
}

void uyari_formu_izgarasi(UyariFormu& form) {
    Izgara izgara("##uyari_formu", 2, 8, 6);
    const auto satir = [&](std::string_view baslik) {
        izgara.hucre();
        form_etiketi(baslik);
        izgara.hucre();
    };
    satir("Ad");
    metin_kutusu(form.ad, {.kimlik = "uyari_ad", .ipucu_metni = "KDV", .genislik = 320});
    satir("Anahtar sözcükler");
    metin_kutusu(form.anahtar_kelimeler,
                 {.kimlik = "uyari_anahtar_kelimeler", .ipucu_metni = "kdv, katma değer", .genislik = 320});
    satir("En az puan");
    metin_kutusu(form.min_puan, {.kimlik = "uyari_min_puan", .ipucu_metni = "boş = eşik yok", .genislik = 80});
    satir("Açık");
    onay_kutusu("##uyari_formu_acik", form.acik);
}

void uyari_formu_dugmeleri(const UyariFormu& form, Istekler& istek) {
    if (renkli_dugme("Kaydet", 11.5f).ipucu("Ad ve en az bir anahtar sözcük gerekir").tiklandi)
        istek.kaydet_basildi = true;
    if (form.duzenlenen) {
        ImGui::SameLine();
        if (renkli_dugme("Vazgeç", 11.5f).tiklandi) istek.vazgec_basildi = true;
    }
}

void govde(const std::vector<Uyari>& liste, const std::optional<std::string>& yukleme_hatasi, bool arka_plan,
           UyariFormu& form, Istekler& istek) {
    etiket("Anahtar sözcükler başlıkta aranır (virgülle ayır, aksan farkı önemsiz). Eşleşen yeni maddeler için tek "
           "masaüstü bildirimi gelir; aynı madde ikinci kez bildirilmez.",
           {.yazi = {Aile::Govde, 11}, .renk = NORMAL.sec(), .sar = true});
    if (yukleme_hatasi)
        etiket(*yukleme_hatasi, {.yazi = {Aile::Govde, 10.5f}, .renk = YUKLEME_UYARISI.sec(), .sar = true});
    bosluk(4);
    if (liste.empty()) {
        etiket("Henüz uyarı yok. Aşağıdaki formdan ekle.", {.yazi = {Aile::Govde, 11.5f}, .renk = SOLUK.sec()});
    }
    for (std::size_t i = 0; i < liste.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        uyari_liste_satiri(liste[i], istek);
        ImGui::PopID();
    }
    ayirici();
    bolum_basligi(form.duzenlenen ? "UYARIYI DÜZENLE" : "YENİ UYARI");
    uyari_formu_izgarasi(form);
    uyari_formu_dugmeleri(form, istek);
    bosluk(2);
    etiket(fmt::format("{}; kapalıyken biriktirme yok. Dosya: uyarilar.json (ayar dizini).", bildirim_cumlesi(arka_plan)),
           {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec(), .sar = true});
}

}  // namespace

void uyarilar_penceresi(Uygulama& u, Baglam&) {
    if (!u.uyarilar_acik) return;
    // The body draws from copies; only the form is written back, the list
    // changes through the store alone.
    const std::vector<Uyari> liste = u.uyarilar.uyarilar;
    const std::optional<std::string> yukleme_hatasi = u.uyarilar.yukleme_hatasi;
    UyariFormu form = u.uyari_formu;
    Istekler istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Uyarılar", .genislik = 560, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(liste, yukleme_hatasi, u.ayarlar.arka_plan_bildirimi, form, istek);
    }
    u.uyarilar_acik = acik;

    if (istek.vazgec_basildi) form = UyariFormu{};
    if (istek.ac_kapa_adi) {
        u.uyarilar.ac_kapa(*istek.ac_kapa_adi);
        u.uyarilari_kaydet();
    }
    if (istek.duzenlenecek_ad) {
        if (const Uyari* a = u.uyarilar.bul(*istek.duzenlenecek_ad)) form.uyaridan_doldur(*a);
    }
    if (istek.silinecek_ad && u.uyarilar.sil(*istek.silinecek_ad)) {
        if (u.uyari_suzgeci == istek.silinecek_ad) u.uyari_suzgeci.reset();
        if (form.duzenlenen == istek.silinecek_ad) form = UyariFormu{};
        u.uyarilari_kaydet();
    }
    if (istek.kaydet_basildi) {
        if (std::optional<Uyari> yeni = form.uyariya_donustur()) {
            if (form.duzenlenen && *form.duzenlenen != yeni->ad) {
                (void)u.uyarilar.sil(*form.duzenlenen);
                if (u.uyari_suzgeci == form.duzenlenen) u.uyari_suzgeci = yeni->ad;
            }
            if (u.uyarilar.ekle(std::move(*yeni))) {
                u.uyarilari_kaydet();
                form = UyariFormu{};
            }
        } else {
            u.durum("uyarı için ad ve en az bir anahtar sözcük gerekir", 5s);
        }
    }
    u.uyari_formu = std::move(form);
}

}  // namespace norvika
