// The update manifest reader on arbitrary bytes. The first byte chooses:
// odd, the rest is a manifest signed here with a fixed key, so the reader
// behind the signature check sees every input, and whatever it accepts must
// choose only an https build for this platform and write back and read again
// the same; even, the rest is a signature text, a NUL and a manifest, checked
// as received. The whole input is also tried as a key text.
#include <cstdint>
#include <string>
#include <string_view>

#include "guncelleme/bildiri.hpp"
#include "guncelleme/imza.hpp"
#include "kayit.hpp"

namespace {

using namespace norvika;

const AnahtarCifti& anahtar() {
    static const AnahtarCifti cift = *gizli_anahtardan(std::string(64, '7'));
    return cift;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view girdi(reinterpret_cast<const char*>(veri), boyut);
    (void)dogrulama_anahtari_coz(girdi);
    if (girdi.empty()) return 0;
    const std::string_view govde = girdi.substr(1);

    if ((girdi[0] & 1) == 0) {
        const auto nul = govde.find('\0');
        const std::string_view imza = govde.substr(0, nul);
        const std::string_view bildiri = nul == std::string_view::npos ? std::string_view() : govde.substr(nul + 1);
        (void)bildiriyi_dogrula(anahtar().acik, bildiri, imza);
        return 0;
    }

    const auto okunan = bildiriyi_dogrula(anahtar().acik, govde, bildiriyi_imzala(anahtar(), govde));
    if (!okunan) {
        if (!okunan.error().starts_with("sürüm bilgisi okunamadı: ")) __builtin_trap();
        return 0;
    }
    if (const auto secilen = guncelleme_sec(*okunan, CALISAN_SURUM, PLATFORM)) {
        if (!secilen->url.starts_with("https://") || secilen->platform != PLATFORM ||
            surum_karsilastir(secilen->surum, CALISAN_SURUM) != std::strong_ordering::greater)
            __builtin_trap();
    }
    const auto yazi = kayit::yaz(*okunan);
    if (!yazi) __builtin_trap();
    const auto geri = kayit::coz<Bildiri>(*yazi);
    if (!geri || !(*geri == *okunan)) __builtin_trap();
    return 0;
}
