// The whole summariser of one item over any description, title and settings:
// a summary, when there is one, keeps its promises, and the cache holds it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "madde.hpp"
#include "metin/utf8.hpp"
#include "ozet/bilgi.hpp"
#include "ozet/ozetleyici.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    if (boyut < 4) return 0;
    norvika::OzetAyar ayar;
    ayar.cumle_sayisi = veri[0] % 6;
    ayar.maks_girdi_karakter = 100 + veri[1] * 20u;
    ayar.min_cumle_uzunluk = veri[2] % 60;
    // The first line after the settings bytes is the title, the rest the description.
    const std::string_view govde(reinterpret_cast<const char*>(veri) + 3, boyut - 3);
    const std::size_t satir = govde.find('\n');
    norvika::Madde m;
    m.baslik = norvika::utf8::onar(govde.substr(0, satir == std::string_view::npos ? 0 : satir));
    m.baglanti = "https://ornek.com.tr/haber";
    m.aciklama = norvika::utf8::onar(satir == std::string_view::npos ? govde : govde.substr(satir + 1));

    auto onbellek = norvika::OzetOnbellegi::yeni();
    std::vector<norvika::Madde> l{m, m};
    const std::size_t sayi = norvika::maddeleri_ozetle(l, ayar, onbellek);
    if (sayi != 0 && sayi != 2) __builtin_trap();
    if (l[0] != l[1]) __builtin_trap();  // the second one is served from the cache
    if (const auto& o = l[0].ozet) {
        if (o->sayi != o->cumleler.size() || o->sayi < 2 || o->sayi > 4) __builtin_trap();
        if (!l[0].aciklama) __builtin_trap();
        std::string birlesik;
        for (const auto& c : o->cumleler) {
            if (c.empty()) __builtin_trap();
            if (!birlesik.empty()) birlesik += ' ';
            birlesik += c;
        }
        if (birlesik != o->metin) __builtin_trap();
        (void)norvika::bilgi_satiri(norvika::bilgi_cikar(o->metin));
        (void)norvika::etki_cumlesi(l[0].baslik + " " + o->metin);
        (void)norvika::ozet_kisalt(o->metin, veri[0]);
    } else if (l[0].aciklama) {
        __builtin_trap();
    }
    if (onbellek.sira.size() != onbellek.harita.size() || onbellek.sira.size() > 1) __builtin_trap();
    return 0;
}
