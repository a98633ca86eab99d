#include "pencereler/duzenleme_ortak.hpp"

#include <imgui.h>

#include "bilesen/bilesen.hpp"

namespace norvika {

namespace {
constexpr float KUCUK_YAZI = 11;
const ImVec2 KUCUK_IC_BOSLUK{6, 1};
}  // namespace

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

void form_etiketi(std::string_view metin) {
    ImGui::AlignTextToFramePadding();
    etiket(metin, {.yazi = {Aile::Govde, 11.5f}});
}

std::string_view bildirim_cumlesi(bool arka_plan_bildirimi) {
    return arka_plan_bildirimi ? "Bildirim uygulama kapalıyken de 30 dakikada bir gelir"
                               : "Bildirim yalnız uygulama açıkken gelir";
}

}  // namespace norvika
