// Feed bodies come from outside: any bytes must give entries or an error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "besleme/belge.hpp"
#include "besleme/katalog.hpp"
#include "besleme/maddeler.hpp"
#include "metin.hpp"
#include "ortak/temizlik_adimlari.hpp"

namespace {

// The field cleanings take shortcuts; they must equal their steps one by one.
void temizlik_adimlariyla_ayni(std::string_view s) {
    if (norvika::alan_temizle(s) != norvika::test::temizle_adim_adim(s)) __builtin_trap();
}

void aciklama_adimlariyla_ayni(std::string_view s) {
    if (norvika::aciklama_temizle(s) != norvika::test::aciklama_adim_adim(s)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    if (const auto metin = norvika::sayfa_metni_coz(baytlar)) {
        temizlik_adimlariyla_ayni(metin->substr(0, 4096));
        aciklama_adimlariyla_ayni(metin->substr(0, 4096));
    }
    const auto belge = norvika::besleme_ayristir(baytlar);
    if (belge) {
        for (const auto& g : belge->girdiler)
            if (g.baslik.empty() || g.baglanti.empty()) __builtin_trap();
    }
    // Bytes read without a copy give what their decoded text gives.
    if (const auto metin = norvika::sayfa_metni_coz(baytlar)) {
        const auto b = norvika::besleme_belgesi_ayristir(*metin);
        if (b.has_value() != belge.has_value()) __builtin_trap();
        if (b && (b->tur != belge->tur || b->girdiler != belge->girdiler)) __builtin_trap();
        if (!b && b.error() != belge.error()) __builtin_trap();
    } else if (belge || belge.error() != metin.error()) {
        __builtin_trap();
    }
    // The whole road of a feed body, with the one feed that has its own filter.
    static const auto gib = norvika::katalogda_bul("rss:google-gib");
    (void)norvika::besleme_maddeleri(baytlar, *gib, norvika::Tarih{2025, 1, 6}, norvika::Tarih{2025, 1, 6});
    return 0;
}
