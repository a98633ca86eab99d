#include "pencereler/suzgec_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void suzgec_penceresi(Uygulama& u, Baglam&) {
    if (!u.suzgec_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Süzgeç", .genislik = 430}, &acik);
        (void)p.icerik();
    }
    u.suzgec_acik = acik;
}

}  // namespace norvika
