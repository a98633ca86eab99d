#pragma once
// The keyboard input of one frame, as the window delivered it.
//
// Dear ImGui 1.86 keeps no queue of input: it sees only which keys are down
// when a frame starts, so a key pressed and released between two frames would
// be lost. The window loop records every key and character event into a list
// per frame instead; the list drives ImGui's key state (a key pressed in the
// frame's list is down for that frame even when it was already released) and
// the program's shortcuts read it directly.
//
// Key codes are GLFW's. They name positions of the US layout, so printable
// shortcuts are read from the typed characters instead: on a Turkish Q or F
// keyboard the position of "/" types another character.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ImGuiIO;

namespace norvika {

enum class TusEylemi : std::uint8_t { Basildi, Tekrar, Birakildi };

struct TusOlayi {
    int tus = 0;  // GLFW_KEY_*
    TusEylemi eylem = TusEylemi::Basildi;
    int degistiriciler = 0;  // GLFW_MOD_* bits
    bool operator==(const TusOlayi&) const = default;
};

struct KareGirdisi {
    std::vector<TusOlayi> tuslar;
    std::u32string karakterler;  // typed characters, in order

    // A key-down event (auto-repeat included) for the key in this frame.
    bool basildi(int tus) const;
    // The character was typed in this frame.
    bool yazildi(char32_t c) const;
    bool bos() const { return tuslar.empty() && karakterler.empty(); }
};

// Which keys are held from one frame to the next.
class TusDurumu {
public:
    // Sets ImGui's key state and characters for a frame: a key is down when
    // the frame's list leaves it held or presses it anywhere (a tap that was
    // over before the frame is down for that frame).
    void uygula(ImGuiIO& io, const KareGirdisi& girdi);
    bool basili(int tus) const;

private:
    std::array<bool, 512> basili_{};
};

// What every ImGui context of the program is set up with: no ini file, no
// cursor blink, the GLFW key map.
void imgui_girdi_ayarla(ImGuiIO& io);

}  // namespace norvika
