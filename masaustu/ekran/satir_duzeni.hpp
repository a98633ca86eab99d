#pragma once
// Rows of the main view's bars. ImGui 1.86 lines items up by their tops; the
// bars want them centred on the row, and some rows wrap. Every item here is
// measured before it is drawn (a label's text, a button's text and padding,
// a group made of such items), so the row is laid out first and each item is
// then drawn at its place.

#include <imgui.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bilesen/araclar.hpp"
#include "gorunus/yazi_tipleri.hpp"

namespace norvika {

// What a label of the text takes in that font.
ImVec2 etiket_olcusu(std::string_view metin, const YaziSecimi& yazi);
// What `dugme` takes for that label and settings.
ImVec2 dugme_olcusu(std::string_view etiket, const DugmeAyari& ayar);

struct SatirOgesi {
    ImVec2 boyut{};
    std::function<void()> ciz;  // draws the item at the cursor
    float ek_bosluk = 0;        // space after it, on top of the row's gap
};

struct SatirAyari {
    float bosluk = 7;            // between items
    float en_az_yukseklik = 0;   // each line at least this high
    bool sar = false;            // an item that would pass the width starts a new line
    float genislik = -1;         // the width to wrap at; <0: what is available
    float satir_araligi = 4;     // between wrapped lines
};

// Where each item goes: its top-left corner relative to the row's start, and
// the size of the whole block.
struct SatirYerlesimi {
    std::vector<ImVec2> konumlar;
    ImVec2 boyut{};
};
SatirYerlesimi satir_yerlestir(std::span<const SatirOgesi> ogeler, const SatirAyari& ayar, float genislik);

// Lays the items out from the cursor and draws them; the block then counts as
// one item (the cursor goes below it, or beside it after SameLine).
ImVec2 satir_ciz(std::span<const SatirOgesi> ogeler, const SatirAyari& ayar = {});

// The width of the items on one line with the gaps between them.
float satir_genisligi(std::span<const SatirOgesi> ogeler, float bosluk = 7);

// The items as one item of the enclosing row.
SatirOgesi satir_ogesi(std::vector<SatirOgesi> ogeler, SatirAyari ayar = {});

// A label and a button as row items; `sonra` gets the widget's answer once it
// is drawn (for its hover text and its click). A button's id is its label
// unless the settings name one (which must outlive the frame).
SatirOgesi etiket_ogesi(std::string metin, EtiketAyari ayar, std::function<void(const Yanit&)> sonra = {});
SatirOgesi dugme_ogesi(std::string etiket, DugmeAyari ayar, std::function<void(const Yanit&)> sonra = {});
// Empty space.
SatirOgesi bosluk_ogesi(float genislik);

}  // namespace norvika
