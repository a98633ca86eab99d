/*
 * Builds the look for whichever theme KOYU_MOD selects and copies it into the current ImGui
 * context's style. The table's colour pairs are resolved while the style is being built, so the
 * result is a snapshot: a change of the flag reaches ImGui's own widgets only after the style is
 * built and installed again, as the theme switch does. Spacing is set by separate functions and
 * survives a switch.
 */
#include "gorunus/tema.hpp"

#include "platform/baglam.hpp"

namespace norvika {
namespace {

ImVec4 v4(const RenkCifti& c) { return ImGui::ColorConvertU32ToFloat4(c.sec()); }

}  // namespace

ImGuiStyle tema_renkleri() {
    ImGuiStyle s;
    // The base is filled first because the table covers only part of the slots; those it leaves
    // out, such as the tab colours, keep ImGui's standard values for the same theme.
    if (KOYU_MOD) ImGui::StyleColorsDark(&s);
    else ImGui::StyleColorsLight(&s);

    ImVec4* c = s.Colors;
    c[ImGuiCol_Text] = v4(tema::METIN);
    c[ImGuiCol_WindowBg] = v4(tema::PENCERE_ZEMIN);
    c[ImGuiCol_PopupBg] = v4(tema::PENCERE_ZEMIN);
    // The title bar is part of the window in this look.
    c[ImGuiCol_TitleBg] = v4(tema::PENCERE_ZEMIN);
    c[ImGuiCol_TitleBgActive] = v4(tema::PENCERE_ZEMIN);
    c[ImGuiCol_TitleBgCollapsed] = v4(tema::PENCERE_ZEMIN);
    c[ImGuiCol_Border] = v4(tema::PENCERE_CERCEVE);
    c[ImGuiCol_FrameBg] = v4(tema::DERIN_ZEMIN);
    c[ImGuiCol_FrameBgHovered] = v4(tema::UZERINDE_ZEMIN);
    c[ImGuiCol_FrameBgActive] = v4(tema::BASILI_ZEMIN);
    c[ImGuiCol_TableRowBgAlt] = v4(tema::SOLUK_ZEMIN);
    c[ImGuiCol_Header] = v4(tema::SECIM_ZEMIN);
    c[ImGuiCol_HeaderHovered] = v4(tema::UZERINDE_ZEMIN);
    c[ImGuiCol_HeaderActive] = v4(tema::BASILI_ZEMIN);
    c[ImGuiCol_TextSelectedBg] = v4(tema::SECIM_ZEMIN);
    c[ImGuiCol_NavHighlight] = v4(tema::SECIM_CERCEVE);
    c[ImGuiCol_ScrollbarBg] = v4(tema::DURGUN_ZEMIN);
    c[ImGuiCol_TableHeaderBg] = v4(tema::DURGUN_ZEMIN);
    c[ImGuiCol_Separator] = v4(tema::DURGUN_CERCEVE);
    c[ImGuiCol_Button] = v4(tema::DURAN_ZEMIN);
    c[ImGuiCol_ButtonHovered] = v4(tema::UZERINDE_ZEMIN);
    c[ImGuiCol_ButtonActive] = v4(tema::BASILI_ZEMIN);
    c[ImGuiCol_CheckMark] = v4(tema::DURAN_ON);
    c[ImGuiCol_SliderGrab] = v4(tema::DURAN_ON);

    s.FrameRounding = tema::WIDGET_YARICAPI;
    s.GrabRounding = tema::WIDGET_YARICAPI;
    s.TabRounding = tema::WIDGET_YARICAPI;
    s.WindowRounding = tema::PENCERE_YARICAPI;
    s.PopupRounding = tema::MENU_YARICAPI;
    s.WindowBorderSize = tema::CIZGI;
    s.ChildBorderSize = tema::CIZGI;
    s.PopupBorderSize = tema::CIZGI;
    s.FrameBorderSize = tema::CIZGI;
    s.TabBorderSize = tema::CIZGI;
    return s;
}

void gorunumu_kur(const ImGuiStyle& g) {
    ImGuiStyle& s = ImGui::GetStyle();
    // Copied field by field, since assigning the whole struct would also overwrite the spacing set
    // by metin_stilleri_kur. A further style field set in tema_renkleri has to be added here too,
    // or it is not installed.
    for (int i = 0; i < ImGuiCol_COUNT; ++i) s.Colors[i] = g.Colors[i];
    s.FrameRounding = g.FrameRounding;
    s.GrabRounding = g.GrabRounding;
    s.TabRounding = g.TabRounding;
    s.WindowRounding = g.WindowRounding;
    s.ChildRounding = g.ChildRounding;
    s.PopupRounding = g.PopupRounding;
    s.ScrollbarRounding = g.ScrollbarRounding;
    s.WindowBorderSize = g.WindowBorderSize;
    s.ChildBorderSize = g.ChildBorderSize;
    s.PopupBorderSize = g.PopupBorderSize;
    s.FrameBorderSize = g.FrameBorderSize;
    s.TabBorderSize = g.TabBorderSize;
}

void metin_stilleri_kur(ImGuiStyle& s) {
    s.ItemSpacing = ImVec2(7, 6);
    s.FramePadding = ImVec2(9, 4);
    s.WindowPadding = ImVec2(14, 14);
}

void stil_kur() { metin_stilleri_kur(ImGui::GetStyle()); }

void temayi_cevir(Baglam& baglam) {
    // The flag flips before the build because tema_renkleri reads it through sec(): going from
    // light to dark, the button background changes from 0xFFFFFF to 0x1E2836.
    KOYU_MOD = !KOYU_MOD;
    gorunumu_kur(tema_renkleri());
    baglam.yeniden_ciz();
}

}  // namespace norvika
