// SGK list pages come from the network: any bytes must give cards or an
// error, and every card a title and an http(s) link.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "madde.hpp"
#include "sgk.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    if (const auto d = norvika::sgk_duyurulari_ayristir(baytlar)) {
        if (d->empty()) __builtin_trap();
        for (const auto& k : *d)
            if (k.baslik.empty() || !norvika::http_adresi_mi(k.baglanti)) __builtin_trap();
    }
    const norvika::Tarih gun{2025, 1, 5};
    (void)norvika::sgk_maddeleri(baytlar, gun, gun);
    (void)norvika::sgk_mutlak_baglanti(baytlar);
    const auto ucte = boyut / 3;
    (void)norvika::sgk_tarihi_coz(baytlar.substr(0, ucte), baytlar.substr(ucte, ucte), baytlar.substr(2 * ucte));
    return 0;
}
