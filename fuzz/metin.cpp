// Page bytes, entities and every date parser on arbitrary input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "metin.hpp"
#include "tarih.hpp"

namespace {

// Blank collapse character by character, against the fast one.
std::string duz_sadele(std::string_view s) {
    std::string r;
    // A blank run is only remembered here and becomes one space when the next visible character
    // arrives. Leading blanks are dropped because r is still empty, trailing ones because nothing
    // follows: "  a   b " gives "a b".
    bool bekleyen = false;
    std::size_t i = 0;
    while (i < s.size()) {
        // This runs on undecoded bytes too, so sonraki must move i forward even on malformed
        // input, or the loop would not end.
        const char32_t c = norvika::utf8::sonraki(s, i);
        if (norvika::bosluk_mu(c)) {
            bekleyen = !r.empty();
            continue;
        }
        if (bekleyen) r.push_back(' ');
        bekleyen = false;
        norvika::utf8::ekle(r, c);
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    if (norvika::bosluk_sadele(baytlar) != duz_sadele(baytlar)) __builtin_trap();
    // The expected value comes from the untrimmed bytes: trimming first must not change the
    // collapsed result.
    if (norvika::bosluk_sadele(norvika::kirp(baytlar)) != duz_sadele(baytlar)) __builtin_trap();
    auto metin = norvika::sayfa_metni_coz(baytlar);
    if (!metin) return 0;
    if (!norvika::utf8::gecerli(*metin)) __builtin_trap();
    const std::string cozulmus = norvika::html_varlik_coz(*metin);
    if (!norvika::utf8::gecerli(cozulmus)) __builtin_trap();
    // Folding must keep the length that utf8::uzunluk counts, whatever happens to the byte size.
    if (norvika::utf8::uzunluk(norvika::katla(*metin)) != norvika::utf8::uzunluk(*metin)) __builtin_trap();
    (void)norvika::bas_temizle(*metin);
    (void)norvika::eslesme_araliklari(*metin, "vergi");
    (void)norvika::tarih_coz(*metin);
    (void)norvika::kullanici_tarihi_coz(*metin);
    return 0;
}
