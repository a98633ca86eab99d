/*
 * Turns the arguments into a start choice, and that choice's tray flag together with the stored
 * settings into the window's opening parameters; neither function keeps state.
 */
#include "uygulama/baslangic.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "bildirim/baglanti.hpp"
#include "guncelleme/bildiri.hpp"
#include "uygulama/program_simgesi.hpp"

namespace norvika {

BaslangicSecimi baslangic_secimi(const std::vector<std::string>& argumanlar) {
    BaslangicSecimi s;
    bool tepside_istendi = false;
    for (const std::string& a : argumanlar) {
        if (a == "--tepside") tepside_istendi = true;
        // Once an address is held, the short circuit leaves later arguments unparsed.
        if (!s.etkinlestirme && !std::holds_alternative<BaglantiSonucu::Yabanci>(baglanti_coz(a).deger))
            s.etkinlestirme = a;
    }
    // An address always shows the window.
    s.tepside = tepside_istendi && !s.etkinlestirme;
    // With "--tepside" alone the door answers "yokla" without forwarding it, so a hidden second
    // start does not raise the open window.
    s.kapi_mesaji = s.etkinlestirme ? *s.etkinlestirme : tepside_istendi ? "yokla" : "goster";
    return s;
}

PencereAyarlari pencere_ayarlari(const Ayarlar& ayarlar, bool tepside) {
    PencereAyarlari p;
    p.baslik = fmt::format("Norvika {}", CALISAN_SURUM);
    if (ayarlar.pencere) {
        // Each side is clamped separately: a saved 500 × 900 opens as 720 × 900.
        p.boyut = {std::max(static_cast<float>(ayarlar.pencere->first), 720.0f),
                   std::max(static_cast<float>(ayarlar.pencere->second), 600.0f)};
    } else {
        p.boyut = {1180, 860};
    }
    // Same floor as the clamp above; change both together.
    p.en_kucuk = {720, 600};
    p.gorunur = !tepside;
    p.simge = png_simgesi(program_simgesi_png());
    return p;
}

}  // namespace norvika
