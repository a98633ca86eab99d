#include "pencereler/tanitim_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void tanitim_penceresi(Uygulama& u, Baglam&) {
    if (!u.tanitim_acik) return;
    bool basla_basildi = false;
    {
        YuzenPencere p({.baslik = "Norvika'ya hoş geldin", .genislik = 470, .ortada_sabit = true}, nullptr);
        if (p.icerik() && dugme("Başla").tiklandi) basla_basildi = true;
    }
    if (basla_basildi) {
        u.tanitim_acik = false;
        if (!u.ayarlar.tanitim_gosterildi) {
            u.ayarlar.tanitim_gosterildi = true;
            u.ayarlar_degisti = true;
        }
    }
}

}  // namespace norvika
