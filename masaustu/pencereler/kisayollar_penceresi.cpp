#include "pencereler/kisayollar_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void kisayollar_penceresi(Uygulama& u, Baglam&) {
    if (!u.yardim_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Kısayollar ve kaynaklar", .genislik = 400}, &acik);
        (void)p.icerik();
    }
    u.yardim_acik = acik;
}

}  // namespace norvika
