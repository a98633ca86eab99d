// Page bytes, entities and every date parser on arbitrary input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "metin.hpp"
#include "tarih.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    auto metin = norvika::sayfa_metni_coz(baytlar);
    if (!metin) return 0;
    if (!norvika::utf8::gecerli(*metin)) __builtin_trap();
    const std::string cozulmus = norvika::html_varlik_coz(*metin);
    if (!norvika::utf8::gecerli(cozulmus)) __builtin_trap();
    if (norvika::utf8::uzunluk(norvika::katla(*metin)) != norvika::utf8::uzunluk(*metin)) __builtin_trap();
    (void)norvika::bas_temizle(*metin);
    (void)norvika::eslesme_araliklari(*metin, "vergi");
    (void)norvika::tarih_coz(*metin);
    (void)norvika::kullanici_tarihi_coz(*metin);
    return 0;
}
