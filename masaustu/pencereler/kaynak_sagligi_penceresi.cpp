#include "pencereler/kaynak_sagligi_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void kaynak_sagligi_penceresi(Uygulama& u, Baglam&) {
    if (!u.saglik_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Kaynak sağlığı", .genislik = 520, .boyutlanir = true}, &acik);
        (void)p.icerik();
    }
    u.saglik_acik = acik;
}

}  // namespace norvika
