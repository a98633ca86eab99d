#include "pencereler/gunun_ozeti_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void gunun_ozeti_penceresi(Uygulama& u, Baglam&) {
    if (!u.ozet_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Günün özeti", .genislik = 440}, &acik);
        (void)p.icerik();
    }
    u.ozet_acik = acik;
}

}  // namespace norvika
