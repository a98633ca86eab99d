#pragma once
// The banner that offers a found update, and the restart once it is installed.

#include <string>

#include "gorunus/tema.hpp"
#include "guncelleme/guncelleme.hpp"
#include "platform/baglam.hpp"

namespace norvika {

class Uygulama;

namespace guncelleme_bandi_renkleri {
inline constexpr RenkCifti ZEMIN{rgb(0xFCEBD0), rgb(0x3A2A0E)};
inline constexpr RenkCifti BASLIK{rgb(0x7A4B05), rgb(0xF2B44E)};
inline constexpr RenkCifti DURUM{rgb(0x3F4A58), rgb(0xAAB4C2)};  // also "· notlar"
inline constexpr RenkCifti EYLEM_ZEMINI{rgb(0x13294B), rgb(0x2E4A75)};
inline constexpr ImU32 EYLEM_METNI = rgb(0xFFFFFF);
}  // namespace guncelleme_bandi_renkleri

// One row: what is offered, what is happening, and on the right the spinner
// while downloading, else the action ("Güncelle ve yeniden başlat", or
// "Yeniden dene" after a failure), then "Sonra" (hidden for the run).
void guncelleme_bandi(const GuncellemeBilgisi& bilgi, const std::string* hata, bool indiriliyor, Guncelleme& g,
                      Baglam& b, const BaglamPtr& baglam);

// Drawn inside the banner panel, which the UI step lays out only while the
// driver has something to show and the user has not hidden it.
void guncelleme_bandi(Uygulama& u, Baglam& b);

}  // namespace norvika
