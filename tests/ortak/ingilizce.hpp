#pragma once
// Whether a message shown to the user still carries a library's English:
// the phrases libcurl, the C library and GDBus put in their error texts.
// Addresses are left out of the search (a host may well read "server").

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace norvika::test {

// The first English phrase found, if any.
inline std::optional<std::string> ingilizce_ifade(std::string_view metin) {
    static constexpr std::array<std::string_view, 22> IFADELER = {
        "could", "couldn", "resolve", "connect", "failed", "refused", "server", "host", "timeout",
        "timed out", "ssl", "certificate", "directory", "no such", "permission", "denied",
        "not provided", "service files", "after", "port ", "error", "unable"};
    std::string duz;
    std::size_t i = 0;
    while (i < metin.size()) {
        const std::size_t son = metin.find(' ', i);
        const std::string_view sozcuk = metin.substr(i, son == std::string_view::npos ? son : son - i + 1);
        if (!sozcuk.contains("://"))
            for (char c : sozcuk) duz += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (son == std::string_view::npos) break;
        i = son + 1;
    }
    for (std::string_view ifade : IFADELER)
        if (duz.contains(ifade)) return std::string(ifade);
    return std::nullopt;
}

}  // namespace norvika::test
