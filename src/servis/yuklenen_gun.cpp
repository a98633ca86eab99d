/*
 * Reduces a day's result to a small summary that owns its strings, in one pass over the rows plus
 * a search for the Gazette row, so the result itself can be released afterwards.
 */
#include "servis/yuklenen_gun.hpp"

#include <algorithm>

namespace norvika {

YuklenenGun yuklenen_gun_ozeti(const GunSonucu& sonuc, Tarih istenen) {
    YuklenenGun o;
    for (const auto& d : sonuc.durumlar)
        if (d.hata) o.hatali_kaynaklar.push_back(d.ad);
    o.gun = sonuc.gun.value_or(istenen);
    o.madde_sayisi = sonuc.maddeler.size();
    const auto rg = std::find_if(sonuc.durumlar.begin(), sonuc.durumlar.end(),
                                 [](const KaynakDurumu& d) { return d.kimlik == KAYNAK_RESMI_GAZETE; });
    o.rg_koken = rg != sonuc.durumlar.end() && rg->koken ? *rg->koken : Koken::Ag;
    return o;
}

}  // namespace norvika
