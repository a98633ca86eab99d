/*
 * Holds one process-wide recorder pointer and appends reported items to it, a no-op while none is
 * installed.
 */
#include "bilesen/kayit.hpp"

#include <imgui_internal.h>

namespace norvika {
namespace {

OgeKaydedici*& kaydedici() {
    static OgeKaydedici* k = nullptr;
    return k;
}

}  // namespace

void oge_kaydedici_kur(OgeKaydedici* k) { kaydedici() = k; }

bool kayit_acik() { return kaydedici() != nullptr; }

void oge_kaydet(KayitliOge oge) {
    OgeKaydedici* k = kaydedici();
    if (!k) return;
    if (oge.pencere.empty() && ImGui::GetCurrentContext()) {
        // A child window is filed under its root's name; a name the caller already set is kept.
        if (const ImGuiWindow* w = ImGui::GetCurrentWindowRead()) oge.pencere = w->RootWindow ? w->RootWindow->Name : w->Name;
    }
    k->ogeler.push_back(std::move(oge));
}

}  // namespace norvika
