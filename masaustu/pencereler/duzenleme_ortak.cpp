#include "pencereler/duzenleme_ortak.hpp"

#include <imgui.h>

#include <algorithm>

#include "bilesen/bilesen.hpp"

namespace norvika {

namespace {
constexpr float KUCUK_YAZI = 11;
const ImVec2 KUCUK_IC_BOSLUK{6, 1};

Yanit kucuk_dugme(std::string_view metin, std::string_view kimlik) {
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, KUCUK_IC_BOSLUK);
    const Yanit y = dugme(metin, {.yazi = {Aile::Govde, KUCUK_YAZI},
                                  .metin_rengi = bilesen_renkleri::DUGME_METNI.sec(),
                                  .kimlik = kimlik});
    ImGui::PopStyleVar();
    return y;
}

float kucuk_dugme_genisligi(std::string_view metin) {
    return metin_genisligi(metin, KUCUK_YAZI) + KUCUK_IC_BOSLUK.x * 2;
}

}  // namespace

SatirDugmeleri satir_dugmeleri(std::string_view duzenle_ipucu, std::string_view sil_ipucu) {
    const float kayma = std::max((ImGui::GetFrameHeight() - (KUCUK_YAZI + KUCUK_IC_BOSLUK.y * 2)) * 0.5f, 0.0f);
    ImGui::SameLine();
    const float y = ImGui::GetCursorPosY() + kayma;
    ImGui::SetCursorPosY(y);
    saga_yasla(kucuk_dugme_genisligi("Düzenle") + ImGui::GetStyle().ItemSpacing.x + kucuk_dugme_genisligi("Sil"));
    SatirDugmeleri s;
    s.duzenle = kucuk_dugme("Düzenle", "##duzenle").ipucu(duzenle_ipucu).tiklandi;
    ImGui::SameLine();
    ImGui::SetCursorPosY(y);
    s.sil = kucuk_dugme("Sil", "##sil").ipucu(sil_ipucu).tiklandi;
    // The next row starts where it would have without the shift.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() - kayma);
    return s;
}

void form_etiketi(std::string_view metin) {
    ImGui::AlignTextToFramePadding();
    etiket(metin, {.yazi = {Aile::Govde, 11.5f}});
}

std::string_view bildirim_cumlesi(bool arka_plan_bildirimi) {
    return arka_plan_bildirimi ? "Bildirim uygulama kapalıyken de 30 dakikada bir gelir"
                               : "Bildirim yalnız uygulama açıkken gelir";
}

}  // namespace norvika
