#pragma once
// What the window keeps of a day reply for its status bar and load state:
// the failed sources, the day, the item count and where the Gazette page
// came from, without holding on to the items themselves.

#include <cstddef>
#include <string>
#include <vector>

#include "servis.hpp"
#include "tarih.hpp"

namespace norvika {

struct YuklenenGun {
    std::vector<std::string> hatali_kaynaklar;  // labels of the failed rows, in row order
    Tarih gun;
    std::size_t madde_sayisi = 0;
    Koken rg_koken = Koken::Ag;
    bool operator==(const YuklenenGun&) const = default;
};

// `istenen` is the day that was asked for, used when the result names none.
// A failed or missing Gazette row counts as fetched from the network.
YuklenenGun yuklenen_gun_ozeti(const GunSonucu& sonuc, Tarih istenen);

}  // namespace norvika
