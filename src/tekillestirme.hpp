#pragma once
// Duplicate items removed by link key and by title key, and the day order.
// Plain functions over a list the caller owns.

#include <string>
#include <string_view>
#include <vector>

#include "madde.hpp"

namespace norvika {

// One item per link key (the empty key included): the first of highest
// score, at the place of the first item of that key.
void baglantiyla_tekillestir(std::vector<Madde>& maddeler);

// The same by title key; items whose title key is empty all stay.
void baslikla_tekillestir(std::vector<Madde>& maddeler);

// Turkish lower case, letters and digits only, other runs as one blank.
std::string baslik_anahtari(std::string_view baslik);

// Higher score first; equal scores by the Turkish-lower-cased title in byte
// order; stable.
void maddeleri_sirala(std::vector<Madde>& maddeler);

}  // namespace norvika
