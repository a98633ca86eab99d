// Feed bodies come from outside: any bytes must give entries or an error.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view baytlar(reinterpret_cast<const char*>(veri), boyut);
    if (const auto metin = norvika::sayfa_metni_coz(baytlar)) temizlik_adimlariyla_ayni(metin->substr(0, 4096));
    if (const auto belge = norvika::besleme_ayristir(baytlar)) {
        for (const auto& g : belge->girdiler)
            if (g.baslik.empty() || g.baglanti.empty()) __builtin_trap();
    }
    // The whole road of a feed body, with the one feed that has its own filter.
    static const auto gib = norvika::katalogda_bul("rss:google-gib");
    (void)norvika::besleme_maddeleri(baytlar, *gib, norvika::Tarih{2025, 1, 6}, norvika::Tarih{2025, 1, 6});
    return 0;
}
