// The central panel: the visible list.

#include <imgui.h>

#include "bilesen/bilesen.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void Uygulama::orta_panel(Baglam&) {
    if (!gun_maddeleri) {
        if (const auto* h = yukleme.al<YuklemeDurumu::Hata>()) etiket(h->mesaj, {.sar = true});
        else etiket(yukleme.metin());
        return;
    }
    const GorunenListe liste = gorunen_maddeler();
    ImGui::BeginChild("##liste", ImVec2(0, 0), false);
    ImGuiListClipper kirpici;
    kirpici.Begin(static_cast<int>(liste.maddeler.size()));
    while (kirpici.Step()) {
        for (int i = kirpici.DisplayStart; i < kirpici.DisplayEnd; ++i) {
            // Drawn as it stands: feed text is never a format or an id.
            etiket(liste.maddeler[static_cast<std::size_t>(i)].baslik);
        }
    }
    ImGui::EndChild();
}

}  // namespace norvika
