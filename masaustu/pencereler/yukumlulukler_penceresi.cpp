#include "pencereler/yukumlulukler_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void yukumlulukler_penceresi(Uygulama& u, Baglam&) {
    if (!u.yukumlulukler_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Yükümlülükler", .genislik = 600, .boyutlanir = true}, &acik);
        (void)p.icerik();
    }
    u.yukumlulukler_acik = acik;
}

}  // namespace norvika
