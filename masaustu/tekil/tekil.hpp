#pragma once
// One desktop window per user. The first instance opens a door on
// 127.0.0.1 and announces its port and a per-run token in "masaustu.kapi" in
// the settings folder; a later start hands its command ("goster", "yokla" or
// an activation address) through the door and exits when answered "tamam".
// The token keeps other local programs that find the port from steering the
// window, so the door file is readable by the user alone.

#include <string>
#include <string_view>

#include "bildirim/bildirim_servisi.hpp"
#include "kanal.hpp"
#include "platform/baglam.hpp"

namespace norvika {

// Opens the door for the running instance; commands reach `gonderici`, each
// followed by a repaint request. Failures are logged and leave the program
// without a door. The listener lives as long as the process.
void tekil_kapiyi_ac(BaglamPtr baglam, KanalGonderici<std::string> gonderici);

// The client, run by a start before anything else: true when a running
// instance answered "tamam".
bool tekil_kapiya_gonder(std::string_view mesaj);

// Deletes the door file (before the program restarts itself); errors ignored.
void tekil_kapi_dosyasini_sil();

// A clicked notice's activation address reaches the window the way a second
// start's command does.
void bildirim_tiklamalarini_bagla(BildirimServisi& servis, KanalGonderici<std::string> gonderici, BaglamPtr baglam);

}  // namespace norvika
