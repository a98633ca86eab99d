// Feed bodies come from outside: any bytes must give entries or an error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "besleme/belge.hpp"
#include "besleme/katalog.hpp"
#include "besleme/maddeler.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    if (const auto belge = norvika::besleme_ayristir(baytlar)) {
        for (const auto& g : belge->girdiler)
            if (g.baslik.empty() || g.baglanti.empty()) __builtin_trap();
    }
    // The whole road of a feed body, with the one feed that has its own filter.
    static const auto gib = norvika::katalogda_bul("rss:google-gib");
    (void)norvika::besleme_maddeleri(baytlar, *gib, norvika::Tarih{2025, 1, 6}, norvika::Tarih{2025, 1, 6});
    return 0;
}
