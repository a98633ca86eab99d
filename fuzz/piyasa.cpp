// Market documents come from outside services: any bytes must give rows or
// an error, never a crash, and every text handed on must be UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "metin/utf8.hpp"
#include "piyasa.hpp"

using namespace norvika;

namespace {
void denetle(const PiyasaFiyati& f) {
    if (!utf8::gecerli(f.fiyat) || (f.degisim && !utf8::gecerli(*f.degisim)) || f.yon > 2) std::abort();
    if (f.fiyat.empty() || (f.yon == YON_YOK) != !f.degisim) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    const std::string_view b(reinterpret_cast<const char*>(veri), boy);
    if (auto r = kurlari_ayristir(b)) {
        for (const auto& f : *r) denetle(f);
        if (auto t = kur_tarihi(nlohmann::ordered_json::parse(b)); t && !utf8::gecerli(*t)) std::abort();
    } else if (!utf8::gecerli(r.error().mesaj())) {
        std::abort();
    }
    if (auto r = grafik_ayristir(b)) denetle(*r);
    else if (!utf8::gecerli(r.error().mesaj())) std::abort();
    return 0;
}
