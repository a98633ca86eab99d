#include "pencereler/takvim_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void takvim_penceresi(Uygulama& u, Baglam&) {
    if (!u.takvim_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Takvim", .genislik = 268}, &acik);
        (void)p.icerik();
    }
    u.takvim_acik = acik;
}

}  // namespace norvika
