/*
 * Draws the welcome window: a fixed introduction, four short sections and one start button. The
 * press travels up through a bool reference and is handled only after the window has ended. It
 * then closes the window and, the first time, notes in the settings that the introduction has been
 * shown.
 */
#include "pencereler/tanitim_penceresi.hpp"

#include <imgui.h>

#include <array>
#include <string_view>

#include "bilesen/bilesen.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti ILK_SATIR{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti BOLUM_BASLIGI{rgb(0x13294B), rgb(0x96B6E4)};
constexpr RenkCifti BOLUM_METNI{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti BASLA_DOLGU{rgb(0x13294B), rgb(0x2E4A75)};
constexpr RenkCifti BASLA_METNI = tek_renk(rgb(0xFFFFFF));

struct Bolum {
    std::string_view baslik;
    std::string_view metin;
};
constexpr std::array<Bolum, 4> BOLUMLER = {{
    {"Üç kaynak, tek liste",
     "Maddeler puana göre sıralanır; kartta kaynak rozeti ve kategori etiketleri var. Bir kaynak alınamazsa "
     "diğerleri gösterilir, uydurma içerik gelmez."},
    {"Klavyeyle hızlı", "j/k gez · o aç · y yıldızla · m okundu · r yenile · / ara · t takvim · ? yardım."},
    {"Takvim ve haftalık özet", "İndirilmiş günler takvimde yeşil; 'Son 7 gün' bu hafta ne çıktığını gösterir."},
    {"Çevrimdışı çalışır",
     "Daha önce açılan günler diskteki önbellekten gelir; bugünün sayfası düzenli aralıklarla sessizce tazelenir."},
}};

// Used for the button and for placing the 10-point text beside it, which moves down by (26 - 10) /
// 2 = 8 points.
constexpr float BASLA_YUKSEKLIGI = 26;

void tanitim_basla_dugmesi(bool& basla_basildi) {
    if (dugme("Başla", {.yazi = {Aile::Govde, 12},
                        .metin_rengi = BASLA_METNI.sec(),
                        .dolgu = BASLA_DOLGU.sec(),
                        .en_kucuk = ImVec2(80, BASLA_YUKSEKLIGI)})
            .tiklandi)
        basla_basildi = true;
    ImGui::SameLine();
    // Centred on the button's height.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (BASLA_YUKSEKLIGI - 10) / 2);
    etiket("Kısayolları ? ile yeniden görebilirsin.", {.yazi = {Aile::Govde, 10}, .renk = BOLUM_METNI.sec()});
}

void govde(bool& basla_basildi) {
    etiket("Her sabah tek ekranda: Resmî Gazete, SGK duyuruları ve haber akışı.",
           {.yazi = {Aile::Govde, 12.5f}, .renk = ILK_SATIR.sec(), .sar = true});
    bosluk(8);
    for (const Bolum& b : BOLUMLER) {
        bosluk(4);
        etiket(b.baslik, {.yazi = {Aile::Govde, 12, true}, .renk = BOLUM_BASLIGI.sec()});
        etiket(b.metin, {.yazi = {Aile::Govde, 11}, .renk = BOLUM_METNI.sec(), .sar = true});
    }
    bosluk(10);
    tanitim_basla_dugmesi(basla_basildi);
}

}  // namespace

void tanitim_penceresi(Uygulama& u, Baglam&) {
    if (!u.tanitim_acik) return;
    bool basla_basildi = false;
    {
        // The null pointer stands where the other windows pass their open flag, so there is no
        // close state to read back; here only the start button clears tanitim_acik.
        YuzenPencere p({.baslik = "Norvika'ya hoş geldin", .genislik = 470, .ortada_sabit = true}, nullptr);
        if (p.icerik()) govde(basla_basildi);
    }
    if (basla_basildi) {
        u.tanitim_acik = false;
        // The settings are marked as changed only when the flag really turns; pressing the button
        // in a window opened again later marks nothing.
        if (!u.ayarlar.tanitim_gosterildi) {
            u.ayarlar.tanitim_gosterildi = true;
            u.ayarlar_degisti = true;
        }
    }
}

}  // namespace norvika
