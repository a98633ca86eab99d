#pragma once
// Pieces the two list editors (alerts and obligations) share: the small row
// buttons, the form's labels, and the sentence on when notices come.

#include <string_view>

#include "bilesen/araclar.hpp"

namespace norvika {

// The two small buttons at the right end of a list row, "Düzenle" left of
// "Sil", centred on the row's check box; what was clicked.
struct SatirDugmeleri {
    bool duzenle = false;
    bool sil = false;
};
SatirDugmeleri satir_dugmeleri(std::string_view duzenle_ipucu, std::string_view sil_ipucu);

// A label of an editor grid's left column, at 11.5 in the theme's text colour.
void form_etiketi(std::string_view metin);

// While background notifications are off, notices come only with the window
// open; with them on, the timer brings them every 30 minutes as well.
std::string_view bildirim_cumlesi(bool arka_plan_bildirimi);

}  // namespace norvika
