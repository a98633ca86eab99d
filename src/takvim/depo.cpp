#include <algorithm>

#include "takvim/kayitlar.hpp"

namespace norvika {

Yukumluluk* TakvimDeposu::bul(std::string_view ad) {
    for (auto& y : yukumlulukler) {
        if (y.ad == ad) return &y;
    }
    return nullptr;
}

const Yukumluluk* TakvimDeposu::bul(std::string_view ad) const {
    return const_cast<TakvimDeposu*>(this)->bul(ad);
}

void TakvimDeposu::ac_kapa(std::string_view ad) {
    if (auto* y = bul(ad)) y->aktif = !y->aktif;
}

bool TakvimDeposu::ekle(Yukumluluk y) {
    if (!y.gecerli_mi()) return false;
    if (auto* eski = bul(y.ad)) {
        *eski = std::move(y);
    } else {
        yukumlulukler.push_back(std::move(y));
    }
    return true;
}

bool TakvimDeposu::sil(std::string_view ad) {
    return std::erase_if(yukumlulukler, [&](const Yukumluluk& y) { return y.ad == ad; }) > 0;
}

}  // namespace norvika
