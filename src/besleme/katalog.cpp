/*
 * Holds the fixed list of feeds and answers lookups by id, group and slug. `satirlar` composes the
 * addresses as owned strings, and `Katalog` keeps them and builds `Kaynak` rows that are only
 * views into them. `katalog` creates that object once, on first use, and the public functions read
 * it through `kaynak_katalogu`. Group texts and counts live apart in `GRUPLAR`, indexed by group
 * number, so a change to the rows may need a matching change there.
 */
#include "besleme/katalog.hpp"

#include <algorithm>
#include <array>

#include "besleme/sunucular.hpp"

namespace norvika {

namespace {

namespace s = sunucular;

// Asks Google News for the Turkish language and the Turkey edition; both kinds of Google address
// end with it.
constexpr std::string_view GOOGLE_DIL = "hl=tr&gl=TR&ceid=TR:tr";

// Joins the parts as they are, so `yol` must bring its own leading slash.
std::string yayinci(std::string_view host, std::string_view yol) {
    std::string r = "https://";
    r += host;
    r += yol;
    return r;
}

// `terimler` is already URL-encoded.
std::string haber_arama(std::string_view terimler) {
    // The terms stand between "q=" and the next '&', so a raw '&' inside them would end the query
    // early.
    std::string r = "https://";
    r += s::GOOGLE_HABERLER;
    r += "/rss/search?q=";
    r += terimler;
    r += '&';
    r += GOOGLE_DIL;
    return r;
}

// The search operator that limits results to one site. A path may follow the host, as the BBC row
// does with "/turkce".
std::string site(std::string_view host) {
    std::string r = "site:";
    r += host;
    return r;
}

// `ek` must start with '+', the encoded blank; without it the first extra term would run into the
// host name. "+when:1d" keeps results to the last day.
std::string site_arama(std::string_view host, std::string_view ek) {
    return haber_arama(site(host) + std::string(ek));
}

std::string konu_basliklari() {
    std::string r = "https://";
    r += s::GOOGLE_HABERLER;
    // The path already ends in '?', so the language parameters follow without an '&'.
    r += "/rss/headlines/section/topic/BUSINESS?";
    r += GOOGLE_DIL;
    return r;
}

// The host without its first label: www.tcmb.gov.tr gives tcmb.gov.tr.
std::string_view ciplak_alan_adi(std::string_view host) {
    // The first label goes whatever it is, so the host passed in needs one to spare: a two-label
    // name would shrink to its ending. A host without a dot comes back whole.
    const std::size_t n = host.find('.');
    return n == std::string_view::npos ? host : host.substr(n + 1);
}

// A row in its owning form. The id and label point at string literals, while the addresses are put
// together at run time and need strings of their own.
struct Satir {
    std::string_view kimlik;
    std::string_view ad;
    BeslemeGrubu grup;
    std::string adres;
    std::vector<std::string> yedekler;
};

// Row order is the catalogue order that callers see. Ids must stay unique, because a lookup stops
// at the first match, and "rss:google-gib" is also compared by name where entries are filtered.
std::vector<Satir> satirlar() {
    constexpr auto E = GRUP_EKONOMI, I = GRUP_IS_DUNYASI, M = GRUP_MUHASEBE, G = GRUP_GENEL;
    // Used twice in the TCMB row: with the full host as main address and with the bare domain as
    // first fallback.
    const std::string tcmb_yolu = "/wps/wcm/connect/TR/TCMB+TR/Bottom+Menu/Diger/RSS/Basin+Duyurulari";
    // Rows whose main address is already a Google query have no fallback. Publisher rows without
    // one share their host with another row that has the site search.
    return {
        {"rss:aa", "AA", E, yayinci(s::AA, "/tr/rss/default?cat=ekonomi"), {site_arama(s::AA, "+ekonomi+when:1d")}},
        {"rss:bloomberght", "BloombergHT", E, yayinci(s::BLOOMBERGHT, "/rss/tum-haberler.xml"),
         {site_arama(s::BLOOMBERGHT, "+when:1d")}},
        {"rss:dunya", "Dünya", E, yayinci(s::DUNYA, "/rss/ekonomi.xml"), {site_arama(s::DUNYA, "+when:1d")}},
        {"rss:dunya-finans", "Dünya Finans", E, yayinci(s::DUNYA, "/rss/finans.xml"), {}},
        {"rss:ekonomim", "Ekonomim", E, yayinci(s::EKONOMIM, "/rss/ekonomi.xml"), {site_arama(s::EKONOMIM, "+when:1d")}},
        {"rss:haberturk", "Habertürk", E, yayinci(s::HABERTURK, "/rss/ekonomi.xml"),
         {site_arama(s::HABERTURK, "+ekonomi+when:1d")}},
        {"rss:cnnturk", "CNN Türk", E, yayinci(s::CNNTURK, "/feed/rss/ekonomi/news"),
         {site_arama(s::CNNTURK, "+ekonomi+when:1d")}},
        {"rss:ekonomist", "Ekonomist", E, yayinci(s::EKONOMIST, "/rss"), {site_arama(s::EKONOMIST, "+when:2d")}},
        {"rss:sozcu", "Sözcü", E, yayinci(s::SOZCU, "/feeds-rss-category-ekonomi"),
         {site_arama(s::SOZCU, "+ekonomi+when:1d")}},
        {"rss:trt", "TRT Haber", E, yayinci(s::TRT_HABER, "/ekonomi_articles.rss"),
         {site_arama(s::TRT_HABER, "+ekonomi+when:1d")}},
        {"rss:google-vergi", "Google · Vergi/KDV", M, haber_arama("vergi+OR+KDV+OR+%C3%96TV+when:2d"), {}},
        {"rss:google-sgk", "Google · SGK", M, haber_arama("SGK+OR+prim+OR+emekli+when:2d"), {}},
        {"rss:google-efatura", "Google · e-Belge", M, haber_arama("e-fatura+OR+G%C4%B0B+OR+muhasebe+when:2d"), {}},
        {"rss:google-asgari-ucret", "Google · Asgari ücret", E, haber_arama("asgari+%C3%BCcret+when:2d"), {}},
        {"rss:google-enflasyon", "Google · Enflasyon/faiz", E,
         haber_arama("enflasyon+OR+faiz+OR+Merkez+Bankas%C4%B1+when:2d"), {}},
        {"rss:google-doviz", "Google · Döviz/borsa", E, haber_arama("dolar+OR+euro+OR+borsa+when:2d"), {}},
        {"rss:google-sirket", "Google · Şirket", I,
         haber_arama("%C5%9Firket+OR+yat%C4%B1r%C4%B1m+OR+istihdam+when:2d"), {}},
        {"rss:google-ihracat", "Google · İhracat/sanayi", I, haber_arama("ihracat+OR+sanayi+OR+%C3%BCretim+when:2d"), {}},
        {"rss:google-is-dunyasi", "Google · İş dünyası", I, konu_basliklari(), {}},
        {"rss:google-gundem", "Google · Gündem", G, haber_arama("g%C3%BCndem+OR+siyaset+when:2d"), {}},
        {"rss:muhasebetr", "MuhasebeTürk", M, yayinci(s::MUHASEBETR, "/rss"), {site_arama(s::MUHASEBETR, "+when:2d")}},
        {"rss:muhasebenews", "MuhasebeNews", M, yayinci(s::MUHASEBENEWS, "/feed/"),
         {site_arama(s::MUHASEBENEWS, "+when:2d")}},
        {"rss:dunya-sektorler", "Dünya Sektörler", I, yayinci(s::DUNYA, "/rss/sektorler.xml"), {}},
        {"rss:ekonomim-is", "Ekonomim İş", I, yayinci(s::EKONOMIM, "/rss/is-dunyasi.xml"), {}},
        {"rss:ekonomim-sirketler", "Ekonomim Şirketler", I, yayinci(s::EKONOMIM, "/rss/sirketler.xml"), {}},
        {"rss:bbcturkce", "BBC Türkçe", G, yayinci(s::BBC, "/turkce/index.xml"),
         {site_arama(std::string(s::BBC) + "/turkce", "+when:1d")}},
        {"rss:euronews", "Euronews", G, yayinci(s::EURONEWS_TR, "/rss"), {site_arama(s::EURONEWS_TR, "+when:1d")}},
        {"rss:cumhuriyet", "Cumhuriyet", G, yayinci(s::CUMHURIYET, "/rss"), {site_arama(s::CUMHURIYET, "+when:1d")}},
        {"rss:mynet", "Mynet", G, yayinci(s::MYNET, "/rss/haber/sondakika.rss"), {site_arama(s::MYNET, "+when:1d")}},
        {"rss:milliyet", "Milliyet", G, yayinci(s::MILLIYET, "/rss/rssNew/sondakikaRss.xml"),
         {site_arama(s::MILLIYET, "+when:1d")}},
        {"rss:tcmb", "TCMB Duyuruları", E, yayinci(s::TCMB, tcmb_yolu),
         {yayinci(ciplak_alan_adi(s::TCMB), tcmb_yolu), site_arama(s::TCMB, "+when:2d")}},
        {"rss:resmi-gib", "Resmî · GİB", M, site_arama(s::GIB, "+when:2d"), {}},
        {"rss:google-gib", "Google · GİB duyuruları", M,
         haber_arama("%22Dijital+Vergi+Dairesi%22+OR+%22Gelir+%C4%B0daresi%22+OR+G%C4%B0B+OR+%22e-Fatura%22+OR+"
                     "%22e-Defter%22+OR+%22e-Ar%C5%9Fiv%22+OR+%22e-Belge%22+OR+%22e-Tebligat%22+OR+"
                     "%22Genel+Tebli%C4%9Fi%22+OR+sirk%C3%BCler+OR+%C3%B6zelge+OR+beyanname+when:2d"),
         {}},
        {"rss:resmi-maliye", "Resmî · Maliye/KGK/TÜRMOB", M,
         haber_arama(site(s::HAZINE_MALIYE) + "+OR+" + site(s::KGK) + "+OR+" + site(s::TURMOB) + "+when:3d"), {}},
        {"rss:resmi-calisma-ticaret", "Resmî · Çalışma/Ticaret", I,
         haber_arama(site(s::CALISMA) + "+OR+" + site(s::TICARET) + "+when:2d"), {}},
    };
}

// The rows' texts, kept for the program's lifetime so that a `Kaynak` can
// point into them.
struct Katalog {
    // Must not change after construction: the views below point into these strings. A copied
    // `Katalog` would still point into the original, so it is handed out by reference only.
    std::vector<Satir> depo;
    // One list of fallback views for each row, at the same index as in `depo`; the spans in
    // `kaynaklar` refer to these lists.
    std::vector<std::vector<std::string_view>> yedek_gorunumleri;
    std::vector<Kaynak> kaynaklar;

    Katalog() : depo(satirlar()) {
        yedek_gorunumleri.reserve(depo.size());
        for (const Satir& s : depo) {
            auto& g = yedek_gorunumleri.emplace_back();
            for (const std::string& y : s.yedekler) g.push_back(y);
        }
        kaynaklar.reserve(depo.size());
        // A second pass, because a span may be taken only once its list is complete; growing the
        // list afterwards could move its elements and leave the span dangling.
        for (std::size_t i = 0; i < depo.size(); ++i)
            kaynaklar.push_back({depo[i].kimlik, depo[i].ad, depo[i].adres,
                                 std::span<const std::string_view>(yedek_gorunumleri[i]), depo[i].grup});
    }
};

const Katalog& katalog() {
    // A function-local static is built on the first call, and the language guarantees this happens
    // once even with several threads.
    static const Katalog k;
    return k;
}

// What is shown for a group, with the number of catalogue rows that belong to it.
struct GrupBilgisi {
    std::string_view slug;
    std::string_view etiket;
    std::string_view aciklama;
    std::size_t sayi;
};

// The position is the group number, so the order must follow the GRUP_ constants. The counts are
// kept by hand: 14 + 7 + 8 + 6 = 35 rows, and moving a row to another group changes two of them.
constexpr std::array<GrupBilgisi, GRUP_SAYISI> GRUPLAR{{
    {"ekonomi", "Ekonomi", "kur, enflasyon, faiz, asgari ücret", 14},
    {"is-dunyasi", "İş dünyası", "şirketler, sektörler, yatırım, istihdam", 7},
    {"muhasebe", "Vergi ve muhasebe", "vergi, beyanname, mali mevzuat yorumları", 8},
    {"genel", "Genel haber", "gündem ve dünya haberleri", 6},
}};

}  // namespace

std::vector<std::string_view> Kaynak::adresler() const {
    std::vector<std::string_view> r;
    // One main address plus the fallbacks; the TCMB row gives three.
    r.reserve(1 + yedekler.size());
    r.push_back(adres);
    r.insert(r.end(), yedekler.begin(), yedekler.end());
    return r;
}

// Written out because std::span has no equality operator. The fallbacks are compared by text and
// order, not by where they are stored.
bool Kaynak::operator==(const Kaynak& o) const {
    return kimlik == o.kimlik && ad == o.ad && adres == o.adres && grup == o.grup &&
           std::equal(yedekler.begin(), yedekler.end(), o.yedekler.begin(), o.yedekler.end());
}

const std::vector<Kaynak>& kaynak_katalogu() { return katalog().kaynaklar; }

// Walks the catalogue rather than the groups, so a group named twice does not repeat its rows, and
// an empty list selects nothing.
std::vector<Kaynak> kaynaklari_sec(std::span<const BeslemeGrubu> gruplar) {
    std::vector<Kaynak> r;
    for (const Kaynak& k : kaynak_katalogu())
        if (std::find(gruplar.begin(), gruplar.end(), k.grup) != gruplar.end()) r.push_back(k);
    return r;
}

std::optional<Kaynak> katalogda_bul(std::string_view kimlik) {
    for (const Kaynak& k : kaynak_katalogu())
        if (k.kimlik == kimlik) return k;
    return std::nullopt;
}

BeslemeGrubu grup_coz(std::string_view slug) {
    // The index found is the group number itself, which holds as long as `GRUPLAR` keeps its
    // order.
    for (std::size_t i = 0; i < GRUPLAR.size(); ++i)
        if (GRUPLAR[i].slug == slug) return static_cast<BeslemeGrubu>(i);
    return GRUP_YOK;
}

// The bound check in this and the next three functions matters because GRUP_YOK is 255 and the
// table has four entries.
std::size_t grup_kaynak_sayisi(BeslemeGrubu g) { return g < GRUPLAR.size() ? GRUPLAR[g].sayi : 0; }
std::string_view grup_slug(BeslemeGrubu g) { return g < GRUPLAR.size() ? GRUPLAR[g].slug : std::string_view(); }
std::string_view grup_etiketi(BeslemeGrubu g) { return g < GRUPLAR.size() ? GRUPLAR[g].etiket : std::string_view(); }
std::string_view grup_aciklamasi(BeslemeGrubu g) {
    return g < GRUPLAR.size() ? GRUPLAR[g].aciklama : std::string_view();
}

// The set's order does not reach the result, since the selection follows the catalogue. "ekonomi"
// and "genel" together give 14 + 6 = 20 rows; an empty set or one of unknown slugs gives none.
std::vector<Kaynak> konulardan_kaynaklar(const std::set<std::string>& konular) {
    std::vector<BeslemeGrubu> gruplar;
    for (const std::string& k : konular) {
        const BeslemeGrubu g = grup_coz(k);
        if (g != GRUP_YOK) gruplar.push_back(g);
    }
    return kaynaklari_sec(gruplar);
}

}  // namespace norvika
