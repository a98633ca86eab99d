#include "uygulama/guncelleme_bandi.hpp"

#include <cstdio>
#include <cstdlib>

#include "guncelleme/kurulum.hpp"
#include "tekil/tekil.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void guncelleme_bandi(Uygulama&, Baglam&) {}

std::string Uygulama::guncellemeyi_kur(Baglam& b, const Kurulum& kurulum) {
    ayarlari_kaydet(b, false);
    // The program started next must not find this one's door.
    tekil_kapi_dosyasini_sil();
    tepsi.reset();
    if (GuncellemeSonucu<void> s = yeni_surumu_baslat(kurulum); !s) return s.error();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace norvika
