#include "pencereler/son_yedi_gun_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void son_yedi_gun_penceresi(Uygulama& u, Baglam&) {
    if (!u.hafta_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Son 7 gün", .genislik = 560, .yukseklik = 460, .boyutlanir = true}, &acik);
        (void)p.icerik();
    }
    u.hafta_acik = acik;
}

}  // namespace norvika
