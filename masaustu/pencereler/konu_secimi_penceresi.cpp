/*
 * Asks which news topics to follow and stays up until the choice is confirmed. The ticks go
 * straight into the settings' topic set, while the save button sets a flag that the entry function
 * acts on: it records the choice as made, passes on a new feed list and marks the settings as
 * changed. The window waits while the introduction is open.
 */
#include "pencereler/konu_secimi_penceresi.hpp"

#include <imgui.h>

#include <fmt/format.h>

#include <string>

#include "bilesen/bilesen.hpp"
#include "pencereler/suzgec_penceresi.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti GIRIS{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti NOT_RENGI{rgb(0x68707C), rgb(0x808C9C)};
constexpr RenkCifti UYARI{rgb(0x9E2B25), rgb(0xE87A6C)};
constexpr RenkCifti KAYDET_DOLGU{rgb(0x13294B), rgb(0x2E4A75)};
constexpr RenkCifti KAYDET_METNI = tek_renk(rgb(0xFFFFFF));

// With no topic chosen the warning takes the button's place, so konular_degisti cannot be set for
// an empty set.
void konu_secimi_kaydet(const std::set<std::string>& konular, bool& konular_degisti) {
    if (konular.empty()) {
        etiket("En az bir konu seç.", {.yazi = {Aile::Govde, 11}, .renk = UYARI.sec()});
        return;
    }
    if (dugme("Kaydet ve başla", {.yazi = {Aile::Govde, 12},
                                  .metin_rengi = KAYDET_METNI.sec(),
                                  .dolgu = KAYDET_DOLGU.sec(),
                                  .en_kucuk = ImVec2(130, 26)})
            .tiklandi)
        konular_degisti = true;
}

// Unlike the filter window, every topic may be unticked here: the button
// waits until one is chosen.
void govde(std::set<std::string>& konular, bool& konular_degisti) {
    etiket("Seçtiğin konuların kaynakları indirilir, seçmediklerin hiç istenmez. Katalog geniş kalır, açılış hızlı "
           "olur. Sonradan Süzgeç penceresinden değiştirebilirsin.",
           {.yazi = {Aile::Govde, 11.5f}, .renk = GIRIS.sec(), .sar = true});
    bosluk(10);
    for (std::size_t i = 0; i < KONU_SECENEKLERI.size(); ++i) {
        const KonuSecenegi& k = KONU_SECENEKLERI[i];
        const std::string slug(k.slug);
        // The checkbox edits this copy, read anew from the set each frame; the set follows only
        // when the box reports a change.
        bool secili = konular.contains(slug);
        ImGui::PushID(static_cast<int>(i));
        if (onay_kutusu(fmt::format("{} · {} kaynak", k.etiket, grup_kaynak_sayisi(k.grup)), secili)
                .ipucu(k.ipucu)
                .degisti) {
            if (secili) konular.insert(slug);
            else konular.erase(slug);
        }
        ImGui::PopID();
    }
    bosluk(8);
    etiket("Resmî Gazete ve SGK duyuruları her zaman açık.", {.yazi = {Aile::Govde, 10.5f}, .renk = NOT_RENGI.sec()});
    bosluk(12);
    konu_secimi_kaydet(konular, konular_degisti);
}

}  // namespace

void konu_secimi_penceresi(Uygulama& u, Baglam&) {
    if (u.ayarlar.konu_secimi_yapildi || u.tanitim_acik) return;
    bool konular_degisti = false;
    {
        // The null close flag gives the window no way to report a close, so here the save button
        // is what ends it.
        YuzenPencere p({.baslik = "Hangi haberleri takip edelim?", .genislik = 470, .ortada_sabit = true}, nullptr);
        if (p.icerik()) govde(u.ayarlar.konular, konular_degisti);
    }
    if (konular_degisti) {
        u.ayarlar.konu_secimi_yapildi = true;
        // The list is built after the drawing, when the ticks of this frame are already in the
        // set.
        u.bekleyen_konular.ayarla(u.besleme_listesi_kur(), u.simdi());
        u.ayarlar_degisti = true;
    }
}

}  // namespace norvika
