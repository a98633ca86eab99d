// Feed descriptions come from outside: any bytes must give plain text with
// the promised shape, and converting that text again must not fail either.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "metin/utf8.hpp"
#include "ozet/html.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view ham(reinterpret_cast<const char*>(veri), boyut);
    for (const std::string& girdi : {std::string(ham), norvika::utf8::onar(ham)}) {
        const std::string t = norvika::html_metne(girdi);
        if (!norvika::utf8::gecerli(t)) __builtin_trap();
        if (!t.empty() && (t.front() == '\n' || t.back() == '\n' || t.front() == ' ' || t.back() == ' '))
            __builtin_trap();
        if (t.find("\n\n") != std::string::npos || t.find(" \n") != std::string::npos ||
            t.find("\n ") != std::string::npos)
            __builtin_trap();
        // Every line already collapsed: no other white space, no blank runs.
        if (norvika::satirlari_sadele(t) != t) __builtin_trap();
        (void)norvika::html_metne(t);
        (void)norvika::artik_varliklari_temizle(girdi);
    }
    return 0;
}
