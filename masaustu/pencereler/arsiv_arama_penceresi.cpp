#include "pencereler/arsiv_arama_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void arsiv_arama_penceresi(Uygulama& u, Baglam&) {
    if (!u.arsiv_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Arşiv arama", .genislik = 560, .yukseklik = 400, .boyutlanir = true}, &acik);
        (void)p.icerik();
    }
    u.arsiv_acik = acik;
}

}  // namespace norvika
