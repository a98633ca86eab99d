#pragma once
// One desktop window per user. The first instance opens a door: a Unix
// socket in a folder only the user can enter ($XDG_RUNTIME_DIR/norvika/, else
// "kapi/" in the settings folder), named with a per-run token in
// "masaustu.kapi" in the settings folder. A later start hands its command
// ("goster", "yokla" or an activation address) through the door and exits
// when answered "tamam". Both ends check that the other runs as the same
// user; the token keeps the user's other programs from steering the window.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "bildirim/bildirim_servisi.hpp"
#include "kanal.hpp"
#include "platform/baglam.hpp"

namespace norvika {

// Connections the door holds at once; one more is closed on arrival, so idle
// peers cannot queue up ahead of a real start.
inline constexpr std::size_t KAPI_BAGLANTI_SINIRI = 64;
// The longest request line the door takes (token, space, command).
inline constexpr std::size_t KAPI_SATIR_SINIRI = 64 * 1024;
// How long a start keeps trying an instance that took its connection but did
// not answer: longer than the door holds an idle connection.
inline constexpr std::chrono::milliseconds KAPI_DENEME_SURESI{5000};

// Opens the door for the running instance; commands reach `gonderici`, each
// followed by a repaint request. Failures are logged and leave the program
// without a door. The listener lives as long as the process.
void tekil_kapiyi_ac(BaglamPtr baglam, KanalGonderici<std::string> gonderici);

enum class KapiSonucu {
    Devredildi,   // a running instance answered "tamam"
    DinleyenYok,  // no door of ours listens: this start is the first instance
    Yanitsiz,     // ours took the connection but never answered within the time
};

// The client, run by a start before anything else. A command the door would
// refuse (too long, not UTF-8) is logged and "goster" is sent in its place.
KapiSonucu tekil_kapiya_gonder(std::string_view mesaj, std::chrono::milliseconds deneme_suresi = KAPI_DENEME_SURESI);

// Removes this instance's door file and socket (when the run ends, and before
// the program restarts itself); a door another instance has since opened is
// left alone. Errors are ignored.
void tekil_kapi_dosyasini_sil();

// A clicked notice's activation address reaches the window the way a second
// start's command does.
void bildirim_tiklamalarini_bagla(BildirimServisi& servis, KanalGonderici<std::string> gonderici, BaglamPtr baglam);

}  // namespace norvika
