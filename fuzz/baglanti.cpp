// Activation addresses as a second start or the door hands them over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "bildirim/baglanti.hpp"
#include "madde.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view metin(reinterpret_cast<const char*>(veri), boyut);
    const auto s = norvika::baglanti_coz(metin);
    // An item's link comes back through the program's own address unchanged.
    if (const auto* m = std::get_if<norvika::BaglantiSonucu::Madde>(&s.deger)) {
        const auto geri = norvika::baglanti_coz(norvika::madde_baglantisi(m->baglanti));
        if (geri != s) std::abort();
    }
    return 0;
}
