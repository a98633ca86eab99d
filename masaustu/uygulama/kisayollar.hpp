#pragma once
// The fifteen single-key shortcuts of the main view, as pressed in one frame.

namespace norvika {

class Baglam;

struct KisayolTuslari {
    bool asagi = false;        // j, Down
    bool yukari = false;       // k, Up
    bool ac = false;           // o
    bool yenile = false;       // r
    bool ara = false;          // /
    bool kacis = false;        // Esc
    bool sonraki_gun = false;  // ]
    bool onceki_gun = false;   // [
    bool kopyala = false;      // c
    bool yardim = false;       // ?
    bool takvim = false;       // t
    bool yildiz = false;       // y
    bool okundu = false;       // m
    bool arsiv = false;        // a
    bool ozet = false;         // g

    bool operator==(const KisayolTuslari&) const = default;
};

// The presses of the frame from its key and character lists: a key counts
// once it went down in the frame (auto-repeat included), even when it was
// released before the frame began. Printable keys are read from the typed
// characters, either case, so they follow the user's keyboard layout; Esc
// and the arrows from the key events. Modifiers are not looked at.
KisayolTuslari kisayol_tuslarini_oku(const Baglam& baglam);

}  // namespace norvika
