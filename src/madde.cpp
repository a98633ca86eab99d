/*
 * Turns the small numeric codes and source ids that items carry into labels, and derives the text
 * forms of an item's link. The constant tables are indexed by those codes, so a row's position is
 * its meaning, and the label lookups clamp or test a code before they index. Both category counts
 * tally into a map and share one sort, so a full list and a selection come out in the same order.
 * Link handling builds on the trimming and Turkish lower-casing of metin.hpp.
 */
#include "madde.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "metin.hpp"

namespace norvika {

namespace {

// Indexed by Madde::belge_turu, whose default 6 is the last row. belge_turu_etiketi clamps to that
// row, so the catch-all label has to stay last.
constexpr std::array<std::string_view, 7> BELGE_TURLERI{
    "Kanun", "Cumhurbaşkanı Kararı", "Karar", "Yönetmelik", "Tebliğ", "Genelge", "Diğer"};

struct KategoriSatiri {
    std::string_view slug;
    std::string_view etiket;
};

// The row number is the Kategori value: row 0 is "vergi" and row 10 is DIGER. Moving a row changes
// what existing values mean.
constexpr std::array<KategoriSatiri, KATEGORI_SAYISI> KATEGORILER{{
    {"vergi", "Vergi"},
    {"sgk-prim", "SGK / Prim"},
    {"beyanname", "Beyanname"},
    {"e-belge", "E-Belge"},
    {"muhasebe", "Muhasebe"},
    {"tesvik-istisna", "Teşvik / İstisna"},
    {"ceza-yaptirim", "Ceza / Yaptırım"},
    {"amme-alacagi", "Amme Alacağı"},
    {"gumruk-dis-ticaret", "Gümrük / Dış Ticaret"},
    {"calisma-asgari-ucret", "Çalışma / Asgari Ücret"},
    {"diger", "Diğer"},
}};

// Row numbers are the values kaynak_turu returns, 0 to 5.
constexpr std::array<std::string_view, 6> KAYNAK_TURLERI{
    "Resmî kaynak", "Meslek yayını", "Haber ajansı", "Ekonomi medyası", "Genel haber", "Toplayıcı"};

}  // namespace

const std::vector<KaynakEtiketi> KAYNAK_ETIKETLERI{
    {"resmigazete", "Resmî Gazete"},
    {"sgk", "SGK Duyuruları"},
    {"rss:tcmb", "TCMB Duyuruları"},
    {"rss:resmi-gib", "Resmî · GİB"},
    {"rss:resmi-maliye", "Resmî · Maliye/KGK/TÜRMOB"},
    {"rss:resmi-calisma-ticaret", "Resmî · Çalışma/Ticaret"},
    {"rss:muhasebetr", "MuhasebeTürk"},
    {"rss:muhasebenews", "MuhasebeNews"},
    {"rss:aa", "AA"},
    {"rss:dunya", "Dünya"},
    {"rss:dunya-finans", "Dünya Finans"},
    {"rss:dunya-sektorler", "Dünya Sektörler"},
    {"rss:ekonomim", "Ekonomim"},
    {"rss:ekonomim-is", "Ekonomim İş"},
    {"rss:ekonomim-sirketler", "Ekonomim Şirketler"},
    {"rss:ekonomist", "Ekonomist"},
    {"rss:bloomberght", "BloombergHT"},
    {"rss:haberturk", "Habertürk"},
    {"rss:cnnturk", "CNN Türk"},
    {"rss:sozcu", "Sözcü"},
    {"rss:trt", "TRT Haber"},
    {"rss:bbcturkce", "BBC Türkçe"},
    {"rss:euronews", "Euronews"},
    {"rss:cumhuriyet", "Cumhuriyet"},
    {"rss:mynet", "Mynet"},
    {"rss:milliyet", "Milliyet"},
    {"rss:google-vergi", "Google · Vergi/KDV"},
    {"rss:google-sgk", "Google · SGK"},
    {"rss:google-efatura", "Google · e-Belge"},
    {"rss:google-gib", "Google · GİB duyuruları"},
    {"rss:google-asgari-ucret", "Google · Asgari ücret"},
    {"rss:google-enflasyon", "Google · Enflasyon/faiz"},
    {"rss:google-doviz", "Google · Döviz/borsa"},
    {"rss:google-sirket", "Google · Şirket"},
    {"rss:google-ihracat", "Google · İhracat/sanayi"},
    {"rss:google-is-dunyasi", "Google · İş dünyası"},
    {"rss:google-gundem", "Google · Gündem"},
};

// Codes past the table read the last row: 9 becomes min(9, 6) = 6.
std::string_view belge_turu_etiketi(std::uint8_t t) { return BELGE_TURLERI[std::min<std::size_t>(t, 6)]; }

std::string_view kategori_slug(Kategori k) { return k < KATEGORI_SAYISI ? KATEGORILER[k].slug : std::string_view{}; }
std::string_view kategori_etiketi(Kategori k) { return k < KATEGORI_SAYISI ? KATEGORILER[k].etiket : std::string_view{}; }

// The match is exact and case-sensitive: "vergi" gives 0, "Vergi" gives KATEGORI_YOK.
Kategori kategori_coz(std::string_view s) {
    for (Kategori k = 0; k < KATEGORI_SAYISI; ++k)
        if (KATEGORILER[k].slug == s) return k;
    return KATEGORI_YOK;
}

namespace {
std::vector<std::pair<Kategori, std::size_t>> sayimlari_sirala(const std::map<Kategori, std::size_t>& sayim) {
    std::vector<std::pair<Kategori, std::size_t>> r(sayim.begin(), sayim.end());
    // Highest count first. Equal counts are ordered by slug, not by code, so {0: 2, 1: 5, 2: 2}
    // becomes 1, then 2 ("beyanname"), then 0 ("vergi").
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return kategori_slug(a.first) < kategori_slug(b.first);
    });
    return r;
}
}  // namespace

std::vector<std::pair<Kategori, std::size_t>> kategori_sayimlari(const std::vector<Madde>& maddeler) {
    // Only categories that occur get an entry, so the result holds no zero counts. A category
    // listed twice in one item counts twice.
    std::map<Kategori, std::size_t> sayim;
    for (const auto& m : maddeler)
        for (Kategori k : m.kategoriler) ++sayim[k];
    return sayimlari_sirala(sayim);
}

std::vector<std::pair<Kategori, std::size_t>> kategori_sayimlari(const std::vector<Madde>& maddeler,
                                                                 std::span<const std::size_t> konumlar) {
    std::map<Kategori, std::size_t> sayim;
    // Positions index maddeler unchecked, so each must be below its size; a repeated position
    // counts its item again.
    for (std::size_t i : konumlar)
        for (Kategori k : maddeler[i].kategoriler) ++sayim[k];
    return sayimlari_sirala(sayim);
}

KaynakTuru kaynak_turu(std::string_view id) {
    // The "rss:resmi-" prefix covers a whole family of feeds, while the other ids here must match
    // in full.
    if (id == "resmigazete" || id == "sgk" || id == "rss:tcmb" || id.starts_with("rss:resmi-")) return 0;
    if (id == "rss:muhasebetr") return 1;
    if (id == "rss:aa") return 2;
    for (std::string_view e : {"rss:dunya", "rss:dunya-finans", "rss:dunya-sektorler", "rss:ekonomim", "rss:ekonomim-is",
                               "rss:ekonomim-sirketler", "rss:ekonomist", "rss:bloomberght"})
        if (id == e) return 3;
    // Any id not matched by now, unknown ones included, falls through to 4.
    if (id.starts_with("rss:google")) return 5;
    return 4;
}

std::string_view kaynak_turu_etiketi(KaynakTuru t) { return KAYNAK_TURLERI[std::min<std::size_t>(t, 5)]; }

std::string kaynak_etiketi(std::string_view id) {
    for (const auto& e : KAYNAK_ETIKETLERI)
        if (e.kimlik == id) return std::string(e.etiket);
    // An unlisted feed is shown by its id without the "rss:" prefix; any other unlisted id is
    // shown whole.
    if (id.starts_with("rss:")) return std::string(id.substr(4));
    return std::string(id);
}

std::string baglanti_anahtari(std::string_view b) {
    std::string_view s = kirp(b);
    if (s.starts_with("https://"))
        s.remove_prefix(8);
    else if (s.starts_with("http://"))
        s.remove_prefix(7);
    // Cuts at whichever of '?' and '#' comes first; with neither, both finds give npos and the
    // whole text stays. The cut precedes the slash trimming so that a slash before the query goes
    // too: "./Haber/?p=1" becomes "./Haber/", "Haber/", "Haber" and finally "haber".
    s = s.substr(0, std::min(s.find('?'), s.find('#')));
    while (s.starts_with("./")) s.remove_prefix(2);
    while (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return turkce_kucuk(s);
}

std::string madde_baglanti_anahtari(const Madde& m) { return baglanti_anahtari(m.baglanti); }

bool http_adresi_mi(std::string_view s) {
    const std::string_view k = kirp(s);
    if (!k.starts_with("http://") && !k.starts_with("https://")) return false;
    std::size_t i = 0;
    while (i < k.size()) {
        const char32_t c = utf8::sonraki(k, i);
        // Control characters anywhere inside the trimmed text reject it: C0, DEL and C1. Those
        // that count as white space are tolerated at the ends, because the trim has removed them.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

std::string madde_baglantisi(std::string_view b) {
    static constexpr char ONALTI[] = "0123456789abcdef";
    std::string r = "norvika:madde/";
    r.reserve(r.size() + b.size() * 2);
    for (char c : b) {
        // Unsigned first: a negative char would shift to a negative index. High digit comes first,
        // so "a/" (0x61 0x2F) is written as "612f".
        const auto u = static_cast<unsigned char>(c);
        r.push_back(ONALTI[u >> 4]);
        r.push_back(ONALTI[u & 15]);
    }
    return r;
}

}  // namespace norvika
