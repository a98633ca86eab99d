// Feed date texts come from outside: any bytes must give a date or none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "besleme/besleme_tarihi.hpp"
#include "metin/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view ham(reinterpret_cast<const char*>(veri), boyut);
    // The reader receives text that the page decoder has made valid UTF-8.
    const std::string metin = norvika::utf8::onar(ham);
    if (const auto t = norvika::besleme_tarihi_coz(metin)) {
        if (t->ay < 1 || t->ay > 12 || t->gun < 1 || t->gun > norvika::ay_uzunlugu(t->yil, t->ay)) __builtin_trap();
    }
    norvika::saat_coz(metin);
    norvika::saat_dilimi_coz(metin);
    norvika::ay_adi_coz(metin);
    return 0;
}
