/*
 * Turns the key events recorded for a frame into the polled key state ImGui reads, and answers
 * shortcut queries from the same list. Held keys carry over between frames in TusDurumu, so each
 * list has to be applied once, in order, before ImGui::NewFrame. KeysDown is indexed by GLFW
 * codes, and the key map set at start-up tells ImGui where its named keys lie in it.
 */
#include "platform/girdi.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>

namespace norvika {

bool KareGirdisi::basildi(int tus) const {
    return std::any_of(tuslar.begin(), tuslar.end(),
                       [&](const TusOlayi& o) { return o.tus == tus && o.eylem != TusEylemi::Birakildi; });
}

bool KareGirdisi::yazildi(char32_t c) const { return karakterler.find(c) != std::u32string::npos; }

bool TusDurumu::basili(int tus) const { return tus >= 0 && tus < static_cast<int>(basili_.size()) && basili_[tus]; }

void TusDurumu::uygula(ImGuiIO& io, const KareGirdisi& girdi) {
    // One GLFW code indexes both arrays, so their lengths must agree.
    static_assert(sizeof(io.KeysDown) / sizeof(io.KeysDown[0]) == std::tuple_size_v<decltype(basili_)>);
    // Down: held when the list ends, or pressed somewhere in it.
    std::array<bool, 512> basilan{};
    for (const TusOlayi& o : girdi.tuslar) {
        // GLFW reports a key it cannot name as -1, which would index before the array.
        if (o.tus < 0 || o.tus >= static_cast<int>(basili_.size())) continue;
        const bool bas = o.eylem != TusEylemi::Birakildi;
        if (bas) basilan[o.tus] = true;
        // The last event decides what carries over. For a press and release in one list, basilan
        // ends true and basili_ false: down now, up next frame.
        basili_[o.tus] = bas;
    }
    std::array<bool, 512> asagi;
    for (std::size_t i = 0; i < asagi.size(); ++i) asagi[i] = basili_[i] || basilan[i];
    for (std::size_t i = 0; i < asagi.size(); ++i) io.KeysDown[i] = asagi[i];
    // Modifiers use the merged state too, so a Ctrl already released again still counts for this
    // frame's chord.
    io.KeyCtrl = asagi[GLFW_KEY_LEFT_CONTROL] || asagi[GLFW_KEY_RIGHT_CONTROL];
    io.KeyShift = asagi[GLFW_KEY_LEFT_SHIFT] || asagi[GLFW_KEY_RIGHT_SHIFT];
    io.KeyAlt = asagi[GLFW_KEY_LEFT_ALT] || asagi[GLFW_KEY_RIGHT_ALT];
    io.KeySuper = asagi[GLFW_KEY_LEFT_SUPER] || asagi[GLFW_KEY_RIGHT_SUPER];
    for (char32_t c : girdi.karakterler) io.AddInputCharacter(static_cast<unsigned>(c));
}

void imgui_girdi_ayarla(ImGuiIO& io) {
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    io.KeyMap[ImGuiKey_Tab] = GLFW_KEY_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = GLFW_KEY_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = GLFW_KEY_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = GLFW_KEY_UP;
    io.KeyMap[ImGuiKey_DownArrow] = GLFW_KEY_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = GLFW_KEY_PAGE_UP;
    io.KeyMap[ImGuiKey_PageDown] = GLFW_KEY_PAGE_DOWN;
    io.KeyMap[ImGuiKey_Home] = GLFW_KEY_HOME;
    io.KeyMap[ImGuiKey_End] = GLFW_KEY_END;
    io.KeyMap[ImGuiKey_Insert] = GLFW_KEY_INSERT;
    io.KeyMap[ImGuiKey_Delete] = GLFW_KEY_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = GLFW_KEY_SPACE;
    io.KeyMap[ImGuiKey_Enter] = GLFW_KEY_ENTER;
    io.KeyMap[ImGuiKey_Escape] = GLFW_KEY_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = GLFW_KEY_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = GLFW_KEY_A;
    io.KeyMap[ImGuiKey_C] = GLFW_KEY_C;
    io.KeyMap[ImGuiKey_V] = GLFW_KEY_V;
    io.KeyMap[ImGuiKey_X] = GLFW_KEY_X;
    io.KeyMap[ImGuiKey_Y] = GLFW_KEY_Y;
    io.KeyMap[ImGuiKey_Z] = GLFW_KEY_Z;
}

}  // namespace norvika
