/*
 * Checks the colour helpers, the style built for the light and dark themes, and the switch between
 * them. KOYU_MOD is a global that decides which colour of a pair is used, so the tests that write
 * to it directly save it first and put it back. The style table is checked on a returned copy; the
 * tests after it read the live ImGui style and therefore create an ArayuzKosumu first.
 */
#include "gorunus/tema.hpp"

#include <gtest/gtest.h>

#include "masaustu/ortak/arayuz_kosumu.hpp"

namespace norvika {
namespace {

// ImGui keeps style colours as floats. Packing them to 8 bits a channel allows an exact comparison
// with rgb().
ImU32 u32(const ImVec4& v) { return ImGui::ColorConvertFloat4ToU32(v); }

TEST(Tema, RenkKodlari) {
    EXPECT_EQ(rgb(0x15202B), IM_COL32(0x15, 0x20, 0x2B, 0xFF));
    // rgb() fills in full opacity, while rgba() takes it from the lowest byte: 0x0000000E is black
    // with alpha 0x0E.
    EXPECT_EQ(rgba(0x0000000E), IM_COL32(0, 0, 0, 0x0E));
    const RenkCifti c{rgb(0x111111), rgb(0x222222)};
    const bool onceki = KOYU_MOD;
    KOYU_MOD = false;
    EXPECT_EQ(c.sec(), rgb(0x111111));
    KOYU_MOD = true;
    EXPECT_EQ(c.sec(), rgb(0x222222));
    KOYU_MOD = onceki;
}

TEST(Tema, IkiTemaninTablosu) {
    struct Satir {
        ImGuiCol renk;
        ImU32 acik;
        ImU32 koyu;
    };
    const Satir satirlar[] = {
        {ImGuiCol_Text, rgb(0x15202B), rgb(0xE8ECF2)},
        {ImGuiCol_WindowBg, rgb(0xFFFFFF), rgb(0x161E2A)},
        {ImGuiCol_PopupBg, rgb(0xFFFFFF), rgb(0x161E2A)},
        {ImGuiCol_Border, rgb(0xE2E0D8), rgb(0x2A3646)},
        {ImGuiCol_FrameBg, rgb(0xFFFFFF), rgb(0x0C1118)},
        {ImGuiCol_FrameBgHovered, rgb(0xFAF9F6), rgb(0x1A2330)},
        {ImGuiCol_FrameBgActive, rgb(0xEAE8E1), rgb(0x263242)},
        {ImGuiCol_TableRowBgAlt, rgb(0xFAF9F6), rgb(0x1A2330)},
        {ImGuiCol_Header, rgb(0xD6DFEC), rgb(0x2E4A75)},
        {ImGuiCol_TextSelectedBg, rgb(0xD6DFEC), rgb(0x2E4A75)},
        {ImGuiCol_NavHighlight, rgb(0x13294B), rgb(0x96B6E4)},
        {ImGuiCol_Separator, rgb(0xE2E0D8), rgb(0x2A3646)},
        {ImGuiCol_Button, rgb(0xFFFFFF), rgb(0x1E2836)},
        {ImGuiCol_ButtonHovered, rgb(0xFAF9F6), rgb(0x1A2330)},
        {ImGuiCol_ButtonActive, rgb(0xEAE8E1), rgb(0x263242)},
        {ImGuiCol_CheckMark, rgb(0x3F4A58), rgb(0xAAB4C2)},
    };
    const bool onceki = KOYU_MOD;
    for (bool koyu : {false, true}) {
        KOYU_MOD = koyu;
        const ImGuiStyle s = tema_renkleri();
        for (const Satir& r : satirlar) {
            EXPECT_EQ(u32(s.Colors[r.renk]), koyu ? r.koyu : r.acik)
                << ImGui::GetStyleColorName(r.renk) << (koyu ? " koyu" : " açık");
        }
        EXPECT_EQ(s.FrameRounding, 6);
        EXPECT_EQ(s.GrabRounding, 6);
        EXPECT_EQ(s.WindowRounding, 10);
        EXPECT_EQ(s.PopupRounding, 8);
        EXPECT_EQ(s.FrameBorderSize, 1);
        EXPECT_EQ(s.WindowBorderSize, 1);
        EXPECT_EQ(s.PopupBorderSize, 1);
        // What the table leaves alone is ImGui's own for that theme.
        ImGuiStyle standart;
        if (koyu) ImGui::StyleColorsDark(&standart);
        else ImGui::StyleColorsLight(&standart);
        EXPECT_EQ(u32(s.Colors[ImGuiCol_PlotHistogram]), u32(standart.Colors[ImGuiCol_PlotHistogram]));
        EXPECT_EQ(u32(s.Colors[ImGuiCol_TextDisabled]), u32(standart.Colors[ImGuiCol_TextDisabled]));
    }
    KOYU_MOD = onceki;
}

TEST(Tema, DegisimBoslukVeYaziBoylariniKorur) {
    test::ArayuzKosumu k;
    // A reference to the live style, so the checks after each switch see the new values without
    // fetching it again.
    ImGuiStyle& s = ImGui::GetStyle();
    EXPECT_EQ(s.ItemSpacing.x, 7);
    EXPECT_EQ(s.ItemSpacing.y, 6);
    EXPECT_EQ(s.FramePadding.x, 9);
    EXPECT_EQ(s.FramePadding.y, 4);
    EXPECT_EQ(s.WindowPadding.x, 14);
    EXPECT_EQ(s.WindowPadding.y, 14);
    EXPECT_EQ(ImGui::GetIO().FontDefault->FontSize, 13);

    ASSERT_FALSE(KOYU_MOD);
    temayi_cevir(k.baglam());
    EXPECT_TRUE(KOYU_MOD);
    // The switch asks for one immediate redraw.
    EXPECT_EQ(k.baglam().hemen_sayisi(), 1);
    EXPECT_EQ(u32(s.Colors[ImGuiCol_WindowBg]), rgb(0x161E2A));
    // The spacings and the font size must come through unchanged, although the switch replaces the
    // colours.
    EXPECT_EQ(s.ItemSpacing.x, 7);
    EXPECT_EQ(s.FramePadding.y, 4);
    EXPECT_EQ(s.WindowPadding.x, 14);
    EXPECT_EQ(ImGui::GetIO().FontDefault->FontSize, 13);

    // Switching back checks the other direction and also leaves KOYU_MOD off, as it was found.
    temayi_cevir(k.baglam());
    EXPECT_FALSE(KOYU_MOD);
    EXPECT_EQ(u32(s.Colors[ImGuiCol_WindowBg]), rgb(0xFFFFFF));
}

TEST(Tema, KoyuAyarIlkKareyiKoyuCizer) {
    test::ArayuzKosumu k({.koyu = true});
    // One frame is enough: the dark colours must be in place without any call to temayi_cevir.
    k.kare([] {
        ImGui::Begin("Pencere");
        ImGui::End();
    });
    EXPECT_EQ(u32(ImGui::GetStyle().Colors[ImGuiCol_WindowBg]), rgb(0x161E2A));
}

}  // namespace
}  // namespace norvika
