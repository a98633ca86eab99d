/*
 * Draws the parts the list editors share: a row with its check box and two buttons, and the form's
 * grid, heading and buttons. Nothing here changes a stored entry; a click only leaves a request in
 * the DuzenlemeIstekleri passed in, which istekleri_uygula carries out on the store. Names are
 * copied into the request because a row holds them only as views.
 */
#include "pencereler/duzenleme_ortak.hpp"

#include <imgui.h>

#include <algorithm>

#include "bilesen/bilesen.hpp"

namespace norvika {

namespace {

constexpr RenkCifti ACIKLAMA{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};

constexpr float KUCUK_YAZI = 11;
const ImVec2 KUCUK_IC_BOSLUK{6, 1};

Yanit kucuk_dugme(std::string_view metin, std::string_view kimlik) {
    // The smaller padding is pushed for this one button; each push needs its pop before the
    // return, or the padding would spread to later widgets.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, KUCUK_IC_BOSLUK);
    const Yanit y = dugme(metin, {.yazi = {Aile::Govde, KUCUK_YAZI},
                                  .metin_rengi = bilesen_renkleri::DUGME_METNI.sec(),
                                  .kimlik = kimlik});
    ImGui::PopStyleVar();
    return y;
}

// Has to match what kucuk_dugme draws, with the same text size and the padding on both sides: a
// text 40 wide gives 40 + 6 * 2 = 52. Otherwise the right alignment would be off.
float kucuk_dugme_genisligi(std::string_view metin) {
    return metin_genisligi(metin, KUCUK_YAZI) + KUCUK_IC_BOSLUK.x * 2;
}

// The two small buttons at the right end of a list row, "Düzenle" left of
// "Sil", centred on the row's check box.
void satir_dugmeleri(const ListeSatiri& s, DuzenlemeIstekleri& istek) {
    // The small button is 11 + 1 * 2 = 13 high, so beside a frame of 19 it moves down (19 - 13) *
    // 0.5 = 3. The lower bound of 0 keeps it from moving up when the frame is smaller.
    const float kayma = std::max((ImGui::GetFrameHeight() - (KUCUK_YAZI + KUCUK_IC_BOSLUK.y * 2)) * 0.5f, 0.0f);
    ImGui::SameLine();
    const float y = ImGui::GetCursorPosY() + kayma;
    ImGui::SetCursorPosY(y);
    saga_yasla(kucuk_dugme_genisligi("Düzenle") + ImGui::GetStyle().ItemSpacing.x + kucuk_dugme_genisligi("Sil"));
    if (kucuk_dugme("Düzenle", "##duzenle").ipucu(s.duzenle_ipucu).tiklandi) istek.duzenlenecek_ad = std::string(s.ad);
    ImGui::SameLine();
    // SameLine sets the vertical position anew, so the shift is applied again to keep both buttons
    // level.
    ImGui::SetCursorPosY(y);
    if (kucuk_dugme("Sil", "##sil").ipucu(s.sil_ipucu).tiklandi) istek.silinecek_ad = std::string(s.ad);
    // The next row starts where it would have without the shift.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() - kayma);
}

}  // namespace

void liste_satiri(const ListeSatiri& s, DuzenlemeIstekleri& istek) {
    // The check box flips this copy; the entry itself changes only when the request is carried
    // out.
    bool acik = s.acik;
    if (onay_kutusu(s.kutu_kimligi, acik).ipucu(s.kutu_ipucu).degisti) istek.ac_kapa_adi = std::string(s.ad);
    ImGui::SameLine();
    etiket(s.ad, {.yazi = {Aile::Govde, 12, true}});
    ImGui::SameLine();
    etiket(s.aciklama, {.yazi = {Aile::Govde, 10.5f}, .renk = ACIKLAMA.sec()});
    if (!s.not_metni.empty()) {
        ImGui::SameLine();
        etiket(s.not_metni, s.not_ayari);
    }
    satir_dugmeleri(s, istek);
}

FormIzgarasi::FormIzgarasi(std::string_view kimlik) : izgara_(kimlik, 2, 8, 6) {}

void FormIzgarasi::satir(std::string_view baslik) {
    izgara_.hucre();
    // Lowers the label to the text line of a framed input, so it lines up with the control to its
    // right.
    ImGui::AlignTextToFramePadding();
    etiket(baslik, {.yazi = {Aile::Govde, 11.5f}});
    // Leaves the right-hand cell open, so the row's control must be drawn before satir is called
    // again.
    izgara_.hucre();
}

namespace detay {

void bos_liste(std::string_view metin) { etiket(metin, {.yazi = {Aile::Govde, 11.5f}, .renk = SOLUK.sec()}); }

void form_basligi(std::string_view baslik) {
    ayirici();
    bolum_basligi(baslik);
}

// The flags are set but never cleared here, so each frame needs a fresh request object; a reused
// one would repeat the save or the cancel.
void form_dugmeleri(std::string_view kaydet_ipucu, bool duzenleniyor, DuzenlemeIstekleri& istek) {
    if (renkli_dugme("Kaydet", 11.5f).ipucu(kaydet_ipucu).tiklandi) istek.kaydet_basildi = true;
    if (duzenleniyor) {
        ImGui::SameLine();
        if (renkli_dugme("Vazgeç", 11.5f).tiklandi) istek.vazgec_basildi = true;
    }
}

}  // namespace detay

// Both sentences are string literals, so the returned view never dangles.
std::string_view bildirim_cumlesi(bool arka_plan_bildirimi) {
    return arka_plan_bildirimi ? "Bildirim uygulama kapalıyken de 30 dakikada bir gelir"
                               : "Bildirim yalnız uygulama açıkken gelir";
}

}  // namespace norvika
