#pragma once
// The item detail, opened inside the item's card: how the score came about,
// the story's range and sources, the link, and the two copy buttons.

#include "gorunus/tema.hpp"
#include "gruplama.hpp"
#include "madde.hpp"

namespace norvika {

class Baglam;
class Uygulama;

namespace ayrinti_renkleri {
inline constexpr RenkCifti GOVDE{rgb(0x3F4A58), rgb(0xAAB4C2)};   // line texts, the range, the sources
inline constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};   // the empty note, the link, "±"
inline constexpr RenkCifti GUCLU{rgb(0x15202B), rgb(0xE8ECF2)};   // "Toplam {}"
inline constexpr RenkCifti ARTI{rgb(0x256A4D), rgb(0x6FBF95)};
inline constexpr RenkCifti EKSI{rgb(0x9E2B25), rgb(0xE87A6C)};
}  // namespace ayrinti_renkleri

// The longest link shown whole on the link line.
inline constexpr std::size_t BAGLANTI_SINIRI = 72;

// Top-down into the current column; the clipboard goes through `b`.
void puan_dokumu_ciz(Uygulama& u, Baglam& b, const Madde& madde, const HaberGruplari& gruplar);
// One line of the breakdown: the points right-aligned in a 34-point column, then the text.
void puan_satiri(const PuanSatiri& satir);
void kopyalama_dugmeleri(Baglam& b, const Madde& madde);

}  // namespace norvika
