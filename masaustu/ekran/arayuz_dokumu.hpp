#pragma once
// The frame as the widget helpers recorded it, written to a file after every
// frame when NORVIKA_ARAYUZ_DOKUMU names one: the whole-program test reads
// it to find widgets by label and to wait for what the window shows.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bilesen/kayit.hpp"
#include "platform/pencere.hpp"

namespace norvika {

class Uygulama;

// The name of a kind of widget, as the dump writes it ("Dugme", "Etiket", …).
std::string_view oge_turu_adi(OgeTuru t);

// What a frame was drawn with besides its widgets.
struct KareDurumu {
    unsigned long long kare = 0;
    bool gizli = false;  // hidden in the tray: nothing is drawn
    bool koyu = false;   // the dark theme
    bool odakli = false;  // the window has the keyboard focus
    float fare_x = -1, fare_y = -1;  // the pointer as ImGui saw it; negative: outside
    bool fare_basili = false;
};

// One frame as JSON: its state and every recorded widget in drawing order.
std::string arayuz_dokumu_metni(const KareDurumu& durum, const std::vector<KayitliOge>& ogeler);

// The application with its frames recorded and written to `yol` (a reader
// sees the previous frame or the new one, never a mixture). While hidden the
// window draws nothing; the dump then says so once.
std::unique_ptr<PencereUygulamasi> dokumlu_uygulama(std::unique_ptr<Uygulama> u, std::filesystem::path yol);

}  // namespace norvika
