/*
 * Draws both bars from the application's current state and keeps none of its own.
 */
#include "alt_panel/alt_panel.hpp"

#include "bilesen/bilesen.hpp"
#include "uygulama/piyasa_seridi.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void ozet_satiri(Uygulama& u, Baglam& b) { piyasa_seridi(u, b); }

void alt_cubuk(Uygulama& u, Baglam& b) {
    etiket(u.yukleme.metin(), {.yazi = {Aile::Govde, 11}});
    if (const std::optional<std::string> m = u.durum_mesaji.gecerli_metin(u.simdi())) {
        etiket(*m, {.yazi = {Aile::Govde, 11}});
        // Asks for another draw once the message's remaining time has passed, so that an idle
        // window does not keep showing it.
        if (const auto kalan = u.durum_mesaji.kalan_sure(u.simdi())) b.sonra_ciz(*kalan);
    }
}

}  // namespace norvika
