#include "pencereler/uyarilar_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void uyarilar_penceresi(Uygulama& u, Baglam&) {
    if (!u.uyarilar_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Uyarılar", .genislik = 560, .boyutlanir = true}, &acik);
        (void)p.icerik();
    }
    u.uyarilar_acik = acik;
}

}  // namespace norvika
