#pragma once
// The filter and settings window, and the topic table it shares with the
// topic choice window.

#include <array>
#include <string_view>

#include "besleme/katalog.hpp"

namespace norvika {

class Baglam;
class Uygulama;

// One feed topic as the windows offer it; `slug` is what the settings store.
struct KonuSecenegi {
    BeslemeGrubu grup;
    std::string_view slug;
    std::string_view etiket;
    std::string_view ipucu;
};

inline constexpr std::array<KonuSecenegi, 4> KONU_SECENEKLERI = {{
    {GRUP_EKONOMI, "ekonomi", "Ekonomi", "kur, enflasyon, faiz, asgari ücret"},
    {GRUP_IS_DUNYASI, "is-dunyasi", "İş dünyası", "şirketler, sektörler, yatırım, istihdam"},
    {GRUP_MUHASEBE, "muhasebe", "Vergi ve muhasebe", "vergi, beyanname, mali mevzuat yorumları"},
    {GRUP_GENEL, "genel", "Genel haber", "gündem ve dünya haberleri"},
}};

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void suzgec_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
