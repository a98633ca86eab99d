// "takvim.json" on arbitrary bytes: loading must give a usable calendar, and
// everything the windows and notices compute from it must run without fault.
// Whatever loads must write back and load again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kayit.hpp"
#include "metin/utf8.hpp"
#include "takvim/bicim.hpp"
#include "takvim/gomulu.hpp"
#include "takvim/son_tarihler.hpp"

using namespace norvika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string metin(reinterpret_cast<const char*>(veri), boyut);
    if (!utf8::gecerli(metin)) return 0;
    const auto d = takvim_deposu_coz("takvim.json", metin);
    const Tarih bugun{2026, 12, 30};
    (void)yaklasan_son_tarihler(d, bugun, 20);
    (void)ay_son_tarihleri(d, 2027, 1);
    for (const auto& y : d.yukumlulukler) (void)kural_aciklamasi(y.kural);

    if (d.uyari && d.uyari->starts_with("takvim.json okunamadı")) return 0;
    const auto yazilan = kayit::yaz(takvim_depo_bicimi(d));
    if (!yazilan) std::abort();
    const auto geri = takvim_deposu_coz("takvim.json", *yazilan);
    if (geri.yukumlulukler != d.yukumlulukler || geri.tatil_gunleri != d.tatil_gunleri ||
        geri.uzatmalar != d.uzatmalar || geri.tatiller != d.tatiller || geri.gomulu_tatiller != d.gomulu_tatiller)
        std::abort();
    return 0;
}
