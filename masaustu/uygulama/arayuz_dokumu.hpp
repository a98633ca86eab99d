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

// One frame: its number, whether the window is hidden in the tray and the
// dark theme is on, and every recorded widget in drawing order.
std::string arayuz_dokumu_metni(unsigned long long kare, bool gizli, bool koyu, const std::vector<KayitliOge>& ogeler);

// The application with its frames recorded and written to `yol` (a reader
// sees the previous frame or the new one, never a mixture). While hidden the
// window draws nothing; the dump then says so once.
std::unique_ptr<PencereUygulamasi> dokumlu_uygulama(std::unique_ptr<Uygulama> u, std::filesystem::path yol);

}  // namespace norvika
