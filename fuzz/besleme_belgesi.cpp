// Feed bodies come from outside: any bytes must give entries or an error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "besleme/belge.hpp"
#include "besleme/katalog.hpp"
#include "besleme/maddeler.hpp"
#include "metin.hpp"

namespace {

std::string etiketsiz(std::string_view s) {
    std::string r;
    int derinlik = 0;
    for (char c : s) {
        if (c == '<') ++derinlik;
        else if (c == '>') derinlik = derinlik > 0 ? derinlik - 1 : 0;
        else if (derinlik == 0) r.push_back(c);
    }
    return r;
}

// The field cleaning takes shortcuts; it must equal its steps one by one.
void temizlik_adimlariyla_ayni(std::string_view s) {
    std::string_view t = norvika::kirp(s);
    if (t.size() >= 9 && t.starts_with("<![CDATA[")) {
        t.remove_prefix(9);
        while (t.ends_with("]]>")) t.remove_suffix(3);
    }
    const std::string adim = norvika::bosluk_sadele(etiketsiz(norvika::html_varlik_coz(etiketsiz(t))));
    if (norvika::alan_temizle(s) != adim) __builtin_trap();
}

// The description cleaning, by its definition: CDATA sections unwrapped
// anywhere, a blank for each removed line-breaking tag.
std::string etiketsiz_bosluklu(std::string_view s) {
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

void aciklama_adimlariyla_ayni(std::string_view s) {
    std::string t(norvika::kirp(s));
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
    const std::string adim = norvika::bosluk_sadele(etiketsiz_bosluklu(norvika::html_varlik_coz(etiketsiz_bosluklu(t))));
    if (norvika::aciklama_temizle(s) != adim) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    if (const auto metin = norvika::sayfa_metni_coz(baytlar)) {
        temizlik_adimlariyla_ayni(metin->substr(0, 4096));
        aciklama_adimlariyla_ayni(metin->substr(0, 4096));
    }
    const auto belge = norvika::besleme_ayristir(baytlar);
    if (belge) {
        for (const auto& g : belge->girdiler)
            if (g.baslik.empty() || g.baglanti.empty()) __builtin_trap();
    }
    // Bytes read without a copy give what their decoded text gives.
    if (const auto metin = norvika::sayfa_metni_coz(baytlar)) {
        const auto b = norvika::besleme_belgesi_ayristir(*metin);
        if (b.has_value() != belge.has_value()) __builtin_trap();
        if (b && (b->tur != belge->tur || b->girdiler != belge->girdiler)) __builtin_trap();
        if (!b && b.error() != belge.error()) __builtin_trap();
    } else if (belge || belge.error() != metin.error()) {
        __builtin_trap();
    }
    // The whole road of a feed body, with the one feed that has its own filter.
    static const auto gib = norvika::katalogda_bul("rss:google-gib");
    (void)norvika::besleme_maddeleri(baytlar, *gib, norvika::Tarih{2025, 1, 6}, norvika::Tarih{2025, 1, 6});
    return 0;
}
