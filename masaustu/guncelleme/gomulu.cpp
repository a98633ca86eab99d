// The one place that reads the build's update settings (CMake cache variables
// NORVIKA_GUNCELLEME_ANAHTARI and NORVIKA_GUNCELLEME_ADRESI).

#include "guncelleme/bildiri.hpp"

#ifndef NORVIKA_GUNCELLEME_ANAHTARI
#define NORVIKA_GUNCELLEME_ANAHTARI ""
#endif
#ifndef NORVIKA_GUNCELLEME_ADRESI
#error "NORVIKA_GUNCELLEME_ADRESI derleme ayarı verilmeli"
#endif

namespace norvika {

std::string_view gomulu_anahtar_metni() { return NORVIKA_GUNCELLEME_ANAHTARI; }

std::string_view gomulu_bildiri_adresi() { return NORVIKA_GUNCELLEME_ADRESI; }

}  // namespace norvika
