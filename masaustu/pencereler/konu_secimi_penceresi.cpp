#include "pencereler/konu_secimi_penceresi.hpp"

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

void konu_secimi_penceresi(Uygulama& u, Baglam&) {
    if (u.ayarlar.konu_secimi_yapildi || u.tanitim_acik) return;
    bool konular_degisti = false;
    {
        YuzenPencere p({.baslik = "Hangi haberleri takip edelim?", .genislik = 470, .ortada_sabit = true}, nullptr);
        if (p.icerik() && dugme("Kaydet ve başla").tiklandi) konular_degisti = true;
    }
    if (konular_degisti) {
        u.ayarlar.konu_secimi_yapildi = true;
        u.bekleyen_konular.ayarla(u.besleme_listesi_kur(), u.simdi());
        u.ayarlar_degisti = true;
    }
}

}  // namespace norvika
