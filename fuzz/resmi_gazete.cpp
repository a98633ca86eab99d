// Gazette pages come from the network and the cache: any bytes must give
// items or an error, and every item a title and a link.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arsiv.hpp"
#include "metin.hpp"
#include "resmi_gazete.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    const norvika::Tarih gun{2025, 1, 5};
    norvika::RgAyar ayar;
    ayar.ilan_goster = (boyut & 1) != 0;
    if (const auto s = norvika::rg_sayfasini_isle(baytlar, gun, ayar, gun)) {
        if (s->maddeler.empty() || !s->tarih) __builtin_trap();
        for (const auto& m : s->maddeler) {
            if (m.baslik.empty() || m.baglanti.empty() || m.kaynak != "resmigazete") __builtin_trap();
            if (m.belge_turu > 6 || (m.bolum > 4)) __builtin_trap();
            if (!ayar.ilan_goster && m.bolum == 3) __builtin_trap();
        }
    }
    // The archive's quick test must let through every page whose titles it searches.
    if (const auto metin = norvika::sayfa_metni_coz(baytlar)) {
        if (const auto s = norvika::rg_metnini_isle(*metin, gun, ayar, gun))
            for (const auto& m : s->maddeler)
                if (!norvika::basliklarda_gecebilir(*metin, norvika::arama_katla(m.baslik))) __builtin_trap();
    }
    (void)norvika::rg_tarih_sayi_bul(baytlar);
    (void)norvika::rg_baglanti_coz("https://www.resmigazete.gov.tr/eskiler/2025/01/", baytlar);
    return 0;
}
