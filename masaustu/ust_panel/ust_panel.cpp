// The top bar: the program's name, the day shown and its navigation, the
// refresh, the new-items badge, the window buttons and the theme switch.

#include <imgui.h>

#include "bilesen/bilesen.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void Uygulama::ust_panel(Baglam&) {
    etiket("Norvika", {.yazi = {Aile::Baslik, 20}, .renk = tema::BAGLANTI.sec()});
}

}  // namespace norvika
