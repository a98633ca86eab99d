#pragma once
// The recording layer: ImGui 1.86 keeps no list of the items it drew, so the
// program's widget helpers report each one here (label, id, rectangle,
// enabled, colours, font). Tests install a recorder and find widgets by their
// labels; without one, nothing is built or kept.

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gorunus/yazi_tipleri.hpp"

namespace norvika {

enum class OgeTuru : std::uint8_t {
    Dugme,
    Etiket,
    MetinKutusu,
    OnayKutusu,
    Kaydirici,
    Surukleme,
    AcilirKutu,
    Secilebilir,
    SecimSatiri,
    Amblem,
    Ayirici,
    Ipucu,
    DonenSimge,
    KatlanirBolum,
    Pencere,
    Panel,
    Kart,  // a framed card of the item list (its fill and outline)
};

struct KayitliOge {
    OgeTuru tur = OgeTuru::Etiket;
    std::string etiket;      // the label, or a text box's id
    std::string deger;       // a text box's content; the text shown when it was cut
    ImGuiID kimlik = 0;
    ImVec2 sol_ust{};        // rectangle in logical points
    ImVec2 sag_alt{};
    bool etkin = true;
    bool secili = false;     // ticked, selected, open
    ImU32 renk = 0;          // text colour
    std::optional<ImU32> dolgu;
    std::optional<ImU32> cerceve;
    std::optional<ImU32> nokta;  // a side row's dot
    std::string sayi;            // a side row's count text
    YaziSecimi yazi{};
    std::string pencere;     // name of the ImGui window drawn into

    ImVec2 orta() const { return {(sol_ust.x + sag_alt.x) / 2, (sol_ust.y + sag_alt.y) / 2}; }
    float genislik() const { return sag_alt.x - sol_ust.x; }
    float yukseklik() const { return sag_alt.y - sol_ust.y; }
};

class OgeKaydedici {
public:
    std::vector<KayitliOge> ogeler;
    void temizle() { ogeler.clear(); }
};

// Installs the recorder (nullptr: none).
void oge_kaydedici_kur(OgeKaydedici* k);
bool kayit_acik();
// Files the item with the current window's name; no-op without a recorder.
void oge_kaydet(KayitliOge oge);

}  // namespace norvika
