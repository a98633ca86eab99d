#pragma once
// The feed field cleaning by its definition, one step after another. The
// library takes shortcuts; the tests and the feed fuzz target hold it to these.

#include <algorithm>
#include <string>
#include <string_view>

#include "metin.hpp"

namespace norvika::test {

// Every tag removed; a stray ">" outside a tag is dropped.
inline std::string etiketsiz_adim_adim(std::string_view s) {
    std::string r;
    int derinlik = 0;
    for (char c : s) {
        if (c == '<') ++derinlik;
        else if (c == '>') derinlik = derinlik > 0 ? derinlik - 1 : 0;
        else if (derinlik == 0) r.push_back(c);
    }
    return r;
}

// As `etiketsiz_adim_adim`, with a blank for each removed line-breaking tag.
inline std::string etiketsiz_bosluklu(std::string_view s) {
    std::string r;
    int derinlik = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') {
            if (derinlik == 0) {
                std::size_t j = i + 1;
                if (j < s.size() && s[j] == '/') ++j;
                std::string ad;
                for (; j < s.size() && !std::string_view(" \t\n\f\r/>").contains(s[j]); ++j)
                    ad += (s[j] >= 'A' && s[j] <= 'Z') ? static_cast<char>(s[j] + 32) : s[j];
                for (std::string_view b : {"br", "p", "div", "li", "tr", "td", "hr", "h1", "h2", "h3", "h4", "h5", "h6"})
                    if (ad == b) r.push_back(' ');
            }
            ++derinlik;
        } else if (c == '>') {
            derinlik = derinlik > 0 ? derinlik - 1 : 0;
        } else if (derinlik == 0) {
            r.push_back(c);
        }
    }
    return r;
}

// A title or other field: a CDATA section only at the start.
inline std::string temizle_adim_adim(std::string_view s) {
    s = kirp(s);
    if (s.size() >= 9 && s.starts_with("<![CDATA[")) {
        s.remove_prefix(9);
        while (s.ends_with("]]>")) s.remove_suffix(3);
    }
    return bosluk_sadele(etiketsiz_adim_adim(html_varlik_coz(etiketsiz_adim_adim(s))));
}

// A description: CDATA sections unwrapped anywhere, blanks for line breaks.
inline std::string aciklama_adim_adim(std::string_view s) {
    std::string t(kirp(s));
    while (t.find("<![CDATA[") != std::string::npos) {
        std::string y;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t.compare(i, 9, "<![CDATA[") != 0) {
                y += t[i++];
                continue;
            }
            i += 9;
            const std::size_t son = std::min(t.find("]]>", i), t.size());
            y += t.substr(i, son - i);
            i = son;
            while (t.compare(i, 3, "]]>") == 0) i += 3;
        }
        t = std::move(y);
    }
    return bosluk_sadele(etiketsiz_bosluklu(html_varlik_coz(etiketsiz_bosluklu(t))));
}

}  // namespace norvika::test
