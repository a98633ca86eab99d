#pragma once
// The two themes: the process-wide dark flag, the look built over ImGui's own
// light and dark styles, the spacing and the colour pairs every widget picks
// from at the moment it draws.

#include <imgui.h>

#include <cstdint>

namespace norvika {

class Baglam;

// True for the dark theme. GUI thread only: written by the application at
// start and by the theme button, read by every colour pair as it draws.
inline bool KOYU_MOD = false;

// ImGui packs colours as ABGR; the program writes them #RRGGBB / #RRGGBBAA.
constexpr ImU32 rgb(std::uint32_t rrggbb) {
    return IM_COL32((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF, 0xFF);
}
constexpr ImU32 rgba(std::uint32_t rrggbbaa) {
    return IM_COL32((rrggbbaa >> 24) & 0xFF, (rrggbbaa >> 16) & 0xFF, (rrggbbaa >> 8) & 0xFF, rrggbbaa & 0xFF);
}

// A colour for each theme: light first, dark second.
struct RenkCifti {
    ImU32 acik;
    ImU32 koyu;
    ImU32 sec() const { return KOYU_MOD ? koyu : acik; }
    bool operator==(const RenkCifti&) const = default;
};
// The same colour in both themes.
constexpr RenkCifti tek_renk(ImU32 r) { return {r, r}; }

// The theme table. Beside each row: where ImGui takes it from.
namespace tema {
inline constexpr RenkCifti METIN{rgb(0x15202B), rgb(0xE8ECF2)};           // ImGuiCol_Text
inline constexpr RenkCifti PANEL_ZEMIN{rgb(0xF6F5F1), rgb(0x0E141C)};     // the program's panels (no ImGui colour)
inline constexpr RenkCifti PENCERE_ZEMIN{rgb(0xFFFFFF), rgb(0x161E2A)};   // WindowBg, PopupBg, TitleBg*
inline constexpr RenkCifti PENCERE_CERCEVE{rgb(0xE2E0D8), rgb(0x2A3646)}; // Border (1 point)
inline constexpr RenkCifti DERIN_ZEMIN{rgb(0xFFFFFF), rgb(0x0C1118)};     // FrameBg: text boxes, check boxes, sliders
inline constexpr RenkCifti SOLUK_ZEMIN{rgb(0xFAF9F6), rgb(0x1A2330)};     // TableRowBgAlt
inline constexpr RenkCifti BAGLANTI{rgb(0x13294B), rgb(0x96B6E4)};        // hyperlinks: the program's own (no ImGui colour)
inline constexpr RenkCifti SECIM_ZEMIN{rgb(0xD6DFEC), rgb(0x2E4A75)};     // Header (selected), TextSelectedBg
inline constexpr RenkCifti SECIM_CERCEVE{rgb(0x13294B), rgb(0x96B6E4)};   // NavHighlight
inline constexpr RenkCifti DURGUN_ZEMIN{rgb(0xFFFFFF), rgb(0x161E2A)};    // ScrollbarBg, TableHeaderBg
inline constexpr RenkCifti DURGUN_CERCEVE{rgb(0xE2E0D8), rgb(0x2A3646)};  // Separator (equal to Border)
inline constexpr RenkCifti DURGUN_ON{rgb(0x15202B), rgb(0xE8ECF2)};       // Text (equal to the text colour)
inline constexpr RenkCifti DURAN_ZEMIN{rgb(0xFFFFFF), rgb(0x1E2836)};     // Button
inline constexpr RenkCifti DURAN_CERCEVE{rgb(0xE2E0D8), rgb(0x2A3646)};   // Border (equal to the window outline)
inline constexpr RenkCifti DURAN_ON{rgb(0x3F4A58), rgb(0xAAB4C2)};        // CheckMark, SliderGrab; the button helper's text
inline constexpr RenkCifti UZERINDE_ZEMIN{rgb(0xFAF9F6), rgb(0x1A2330)};  // ButtonHovered, FrameBgHovered, HeaderHovered
inline constexpr RenkCifti UZERINDE_CERCEVE{rgb(0xC8C4B8), rgb(0x4A586C)};// the button helper only
inline constexpr RenkCifti UZERINDE_ON{rgb(0x15202B), rgb(0xE8ECF2)};     // the button helper only
inline constexpr RenkCifti BASILI_ZEMIN{rgb(0xEAE8E1), rgb(0x263242)};    // ButtonActive, FrameBgActive, HeaderActive
inline constexpr RenkCifti BASILI_CERCEVE{rgb(0x13294B), rgb(0x96B6E4)};  // the button helper only
inline constexpr RenkCifti BASILI_ON{rgb(0x15202B), rgb(0xE8ECF2)};       // the button helper only

inline constexpr float WIDGET_YARICAPI = 6;
inline constexpr float PENCERE_YARICAPI = 10;
inline constexpr float MENU_YARICAPI = 8;
inline constexpr float CIZGI = 1;
// ImGui gives pop-ups the windows' padding; the program's pop-up helpers push this.
inline constexpr float MENU_IC_BOSLUK = 8;
}  // namespace tema

// The look of the current theme: ImGui's standard light or dark style with
// the theme table, strokes and corner radii over it.
ImGuiStyle tema_renkleri();

// Installs a look: its colours, strokes and radii replace the current ones;
// spacing is left as it is.
void gorunumu_kur(const ImGuiStyle& gorunum);

// Spacing of both themes: between items 7 × 6, button padding 9 × 4, window
// margin 14.
void metin_stilleri_kur(ImGuiStyle& stil);
// `metin_stilleri_kur` on the current context's style.
void stil_kur();

// The theme button: flips the flag, installs the new look, asks for a frame.
// The caller marks the settings changed.
void temayi_cevir(Baglam& baglam);

}  // namespace norvika
