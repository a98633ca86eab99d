/*
 * Walks UTF-8 text by character and returns its words as views, so the text must outlive the
 * result.
 */
#pragma once
// Splitting at runs of white space, shared by the feed readers.

#include <string_view>
#include <vector>

#include "metin/unicode.hpp"
#include "metin/utf8.hpp"

namespace norvika::besleme_ici {

inline std::vector<std::string_view> bosluktan_bol(std::string_view s) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    std::size_t bas = std::string_view::npos;
    while (i < s.size()) {
        // `sonraki` moves `i` past the character, so `k` keeps its first byte, where a word starts
        // or ends.
        const std::size_t k = i;
        const char32_t c = utf8::sonraki(s, i);
        if (bosluk_mu(c)) {
            if (bas != std::string_view::npos) r.push_back(s.substr(bas, k - bas));
            bas = std::string_view::npos;
        } else if (bas == std::string_view::npos) {
            bas = k;
        }
    }
    if (bas != std::string_view::npos) r.push_back(s.substr(bas));
    return r;
}

}  // namespace norvika::besleme_ici
