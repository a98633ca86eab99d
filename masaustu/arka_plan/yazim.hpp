#pragma once
// What the desktop registrations share when they write a file of the
// user's configuration.

#include <string>

#include "depo.hpp"
#include "hata.hpp"

namespace norvika {

// The temporary file is named after the whole target
// ("norvika.desktop.<…>.gecici"), so it tells which file it was for.
inline YazmaKurali kayit_yazma_kurali() {
    YazmaKurali k;
    k.gecici = YazmaKurali::Gecici::SonunaEklenir;
    return k;
}

// "{path}: {cause}" for a file failure, the display text for anything else;
// the callers put their own "… yazılamadı: " in front.
inline std::string dosya_hatasi_metni(const Hata& h) {
    if (const auto* d = h.al<Hata::DosyaOkunamadi>()) return d->yol + ": " + d->neden;
    return hata_goster(h);
}

}  // namespace norvika
