#include "besleme/belge.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "besleme/besleme_tarihi.hpp"
#include "metin.hpp"

namespace norvika {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// A-Z to a-z, every other byte as it is; eight bytes at a time, since the
// copy is made of the whole document.
std::string ascii_kucuk(std::string_view s) {
    std::string r(s);
    constexpr std::uint64_t BIRLER = 0x0101010101010101ull;
    constexpr std::uint64_t USTLER = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= r.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, r.data() + i, 8);
        const std::uint64_t yedi = x & ~USTLER;
        // The top bit of each byte: at least 'A', and above 'Z', on its low seven bits.
        const std::uint64_t en_az_a = yedi + (0x80 - 'A') * BIRLER;
        const std::uint64_t z_ustu = yedi + (0x80 - 'Z' - 1) * BIRLER;
        const std::uint64_t buyuk = en_az_a & ~z_ustu & ~x & USTLER;
        x |= buyuk >> 2;
        std::memcpy(r.data() + i, &x, 8);
    }
    for (; i < r.size(); ++i)
        if (r[i] >= 'A' && r[i] <= 'Z') r[i] = static_cast<char>(r[i] + 32);
    return r;
}

// `ascii_kucuk` of `s` into `kucuk`, made in the same pass that checks that
// `s` is UTF-8: false, with `kucuk` unfinished, when it is not.
bool gecerliyse_kucuk(std::string_view s, std::string& kucuk) {
    bool gecerli = true;
    // The size is taken from `s`: libstdc++ 12 hands the capacity to the writer.
    kucuk.resize_and_overwrite(s.size(), [&](char* k, std::size_t) {
        const std::size_t n = s.size();
        constexpr std::uint64_t BIRLER = 0x0101010101010101ull;
        constexpr std::uint64_t USTLER = 0x8080808080808080ull;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + i, 8);
            const std::size_t m = utf8::gecerli_onek8(x);
            const std::uint64_t yedi = x & ~USTLER;
            const std::uint64_t en_az_a = yedi + (0x80 - 'A') * BIRLER;
            const std::uint64_t z_ustu = yedi + (0x80 - 'Z' - 1) * BIRLER;
            const std::uint64_t k8 = x | ((en_az_a & ~z_ustu & ~x & USTLER) >> 2);
            std::memcpy(k + i, &k8, 8);
            if (m == 8) continue;
            // The character at the first byte not known valid, by the decoder;
            // it holds no ASCII letter, so its bytes are copied as they are.
            std::size_t j = i + m;
            const std::size_t bas = j;
            if (utf8::sonraki(s, j) == utf8::YEDEK && j == bas + 1) {
                gecerli = false;
                return std::size_t{0};
            }
            std::memcpy(k + bas, s.data() + bas, j - bas);
            i = j - 8;
        }
        while (i < n) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b < 0x80) {
                k[i++] = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : static_cast<char>(b);
                continue;
            }
            const std::size_t bas = i;
            if (utf8::sonraki(s, i) == utf8::YEDEK && i == bas + 1) {
                gecerli = false;
                return std::size_t{0};
            }
            std::memcpy(k + bas, s.data() + bas, i - bas);
        }
        return n;
    });
    return gecerli;
}

constexpr bool ad_siniri(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '>';
}

// "<", then `on` and `ad`, then the end or a delimiter. `on` is "/" for a closing tag.
std::optional<std::size_t> etiket_ara(std::string_view k, std::string_view on, std::string_view ad, std::size_t bas) {
    const std::size_t n = k.size();
    const std::size_t uzunluk = on.size() + ad.size();
    std::size_t i = bas;
    while (i < n) {
        const void* p = std::memchr(k.data() + i, '<', n - i);
        if (p == nullptr) return std::nullopt;
        i = static_cast<std::size_t>(static_cast<const char*>(p) - k.data());
        const char ilk = on.empty() ? ad.front() : on.front();
        if (n - i - 1 >= uzunluk && k[i + 1] == ilk && k.compare(i + 1, on.size(), on) == 0 &&
            k.compare(i + 1 + on.size(), ad.size(), ad) == 0) {
            const std::size_t son = i + 1 + uzunluk;
            if (son == n || ad_siniri(k[son])) return i;
        }
        ++i;
    }
    return std::nullopt;
}

std::optional<std::size_t> kapanis_bul(std::string_view k, std::string_view ad, std::size_t bas) {
    return etiket_ara(k, "/", ad, bas);
}

// Most fields are a single clean line already: left as they are.
std::string sade(std::string s) {
    bosluk_sadele_yerinde(s);
    return s;
}

constexpr bool tire_mi(char32_t c) { return c == U'-' || c == U'·' || c == U'–' || c == U'—'; }

std::string_view sagdan_kirp(std::string_view s, bool tireler_de) {
    while (!s.empty()) {
        std::size_t bas;
        const char32_t c = utf8::onceki(s, s.size(), &bas);
        if (!bosluk_mu(c) && !(tireler_de && tire_mi(c))) break;
        s = s.substr(0, bas);
    }
    return s;
}

// From the first link tag at `konum` on.
std::optional<std::string> baglanti_sec(std::string_view govde, std::string_view k, std::size_t konum) {
    std::optional<std::string> yedek;
    // Once no closing tag is left, none is sought again: a body of many
    // unclosed links stays a linear scan.
    bool kapanis_kaldi = true;
    while (true) {
        const auto p = etiket_ara(k, "", "link", konum);
        if (!p) return yedek;
        const std::size_t kapa = k.find('>', *p);
        if (kapa == std::string_view::npos) return std::nullopt;
        const std::string_view etiket = govde.substr(*p, kapa - *p + 1);
        const std::string_view k_etiket = k.substr(*p, kapa - *p + 1);
        const bool kendinden_kapali = k[kapa - 1] == '/';
        if (auto href = oznitelik_degeri(etiket, k_etiket, "href")) {
            const auto rel = oznitelik_degeri(etiket, k_etiket, "rel");
            if (!rel || *rel == "alternate") return href;
            if (!yedek) yedek = std::move(href);
        }
        konum = kapa + 1;
        if (kendinden_kapali || !kapanis_kaldi) continue;
        const auto son = kapanis_bul(k, "link", kapa + 1);
        kapanis_kaldi = son.has_value();
        if (son) {
            std::string icerik = alan_temizle(govde.substr(kapa + 1, *son - kapa - 1));
            const std::string_view i = icerik;
            if ((i.size() >= 4 && i.starts_with("http")) || i.starts_with("/")) return icerik;
        }
    }
}

// An RSS item that gives its link only as an Atom link element: the href
// of the first one without rel or with rel "alternate".
std::optional<std::string> atom_baglantisi(std::string_view govde, std::string_view k) {
    std::size_t konum = 0;
    while (const auto p = etiket_ara(k, "", "atom:link", konum)) {
        const std::size_t kapa = k.find('>', *p);
        if (kapa == std::string_view::npos) return std::nullopt;
        const std::string_view etiket = govde.substr(*p, kapa - *p + 1);
        const std::string_view k_etiket = k.substr(*p, kapa - *p + 1);
        if (const auto href = oznitelik_degeri(etiket, k_etiket, "href")) {
            const auto rel = oznitelik_degeri(etiket, k_etiket, "rel");
            if (!rel || *rel == "alternate") {
                const std::string_view h = kirp(*href);
                if (!h.empty()) return std::string(h);
            }
        }
        konum = kapa + 1;
    }
    return std::nullopt;
}

// A description that ends with the publisher's name after a blank or a dash
// loses the name; news searches append it to every entry.
void yayinci_adini_aciklamadan_sil(std::string& aciklama, std::string_view ad) {
    if (aciklama.size() <= ad.size() || !std::string_view(aciklama).ends_with(ad)) return;
    const std::size_t kesim = aciklama.size() - ad.size();
    if (kesim == 0) return;
    const char32_t once = utf8::onceki(aciklama, kesim);
    if (!(bosluk_mu(once) || tire_mi(once))) return;
    const std::string_view kalan = sagdan_kirp(std::string_view(aciklama).substr(0, kesim), true);
    if (kirp(kalan).empty()) return;
    aciklama = std::string(kalan);
}

void yayinci_ekini_basliktan_sil(std::string& baslik, std::string_view ad) {
    std::string ek = " - ";
    ek += ad;
    std::string_view b = baslik;
    while (b.ends_with(ek)) b = sagdan_kirp(b.substr(0, b.size() - ek.size()), false);
    baslik = std::string(kirp(b));
}

// The elements an entry is read from.
enum Alan : std::uint8_t { BASLIK, BAGLANTI, PUBDATE, UPDATED, PUBLISHED, DC_DATE, ICERIK, ACIKLAMA, KAYNAK, ALAN_SAYISI };
constexpr std::array<std::string_view, ALAN_SAYISI> ALAN_ADLARI{
    "title", "link", "pubdate", "updated", "published", "dc:date", "content:encoded", "description", "source",
};
using IlkEtiketler = std::array<std::size_t, ALAN_SAYISI>;

// The first start tag of each element, found in one walk over the body's
// tags rather than one search per element.
IlkEtiketler ilk_etiketleri_bul(std::string_view k) {
    IlkEtiketler r;
    r.fill(std::string_view::npos);
    std::size_t kalan = ALAN_SAYISI;
    std::size_t i = 0;
    while (kalan > 0 && i < k.size()) {
        const void* p = std::memchr(k.data() + i, '<', k.size() - i);
        if (p == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const char*>(p) - k.data());
        const std::string_view sonrasi = k.substr(i + 1);
        for (std::size_t a = 0; a < ALAN_SAYISI; ++a) {
            const std::string_view ad = ALAN_ADLARI[a];
            if (r[a] != std::string_view::npos || sonrasi.empty() || sonrasi[0] != ad[0] || !sonrasi.starts_with(ad))
                continue;
            if (sonrasi.size() == ad.size() || ad_siniri(sonrasi[ad.size()])) {
                r[a] = i;
                --kalan;
                break;
            }
        }
        ++i;
    }
    return r;
}

// Start and length of the content of the element whose start tag is at `bas`.
std::optional<std::pair<std::size_t, std::size_t>> oge_icerigi(std::string_view kucuk, std::string_view ad,
                                                               std::size_t bas) {
    if (bas == std::string_view::npos) return std::nullopt;
    const std::size_t kapa = kucuk.find('>', bas);
    if (kapa == std::string_view::npos || kucuk[kapa - 1] == '/') return std::nullopt;
    const auto son = kapanis_bul(kucuk, ad, kapa + 1);
    if (!son) return std::nullopt;
    return std::pair{kapa + 1, *son - kapa - 1};
}

// `alt_oge_metni` with its start tag already found.
std::optional<std::string> oge_metni(std::string_view metin, std::string_view kucuk, std::string_view ad,
                                     std::size_t bas) {
    const auto icerik = oge_icerigi(kucuk, ad, bas);
    if (!icerik) return std::nullopt;
    return alan_temizle(metin.substr(icerik->first, icerik->second));
}

std::optional<BeslemeGirdisi> girdi_oku(std::string_view govde, std::string_view k, BeslemeTuru tur) {
    const IlkEtiketler ilk = ilk_etiketleri_bul(k);
    const auto alan = [&](Alan a) { return oge_metni(govde, k, ALAN_ADLARI[a], ilk[a]); };
    BeslemeGirdisi g;
    g.baslik = alan(BASLIK).value_or(std::string());
    auto baglanti = ilk[BAGLANTI] == std::string_view::npos ? std::nullopt : baglanti_sec(govde, k, ilk[BAGLANTI]);
    if (tur == BeslemeTuru::Rss && (!baglanti || baglanti->empty())) baglanti = atom_baglantisi(govde, k);
    // RDF entries usually carry their date only as dc:date.
    for (Alan a : {PUBDATE, UPDATED, PUBLISHED, DC_DATE}) {
        if (const auto t = alan(a)) {
            g.tarih = besleme_tarihi_coz(*t);
            break;
        }
    }
    // The two description elements are cleaned as descriptions: CDATA
    // wherever it stands, blanks for block tags.
    const auto aciklama_alani = [&](Alan a) -> std::optional<std::string> {
        const auto icerik = oge_icerigi(k, ALAN_ADLARI[a], ilk[a]);
        if (!icerik) return std::nullopt;
        return aciklama_temizle(govde.substr(icerik->first, icerik->second));
    };
    auto aciklama = aciklama_alani(ICERIK);
    if (!aciklama || aciklama->empty()) aciklama = aciklama_alani(ACIKLAMA);
    if (aciklama && !aciklama->empty()) {
        // A cleaned field without '&' is already what the second pass would give.
        if (aciklama->find('&') != std::string::npos) *aciklama = bosluk_sadele(html_varlik_coz(*aciklama));
        g.aciklama = std::move(aciklama);
    }
    auto yayinci = alan(KAYNAK);
    if (yayinci && !yayinci->empty() && utf8::uzunluk(*yayinci) <= 60) {
        if (g.aciklama) yayinci_adini_aciklamadan_sil(*g.aciklama, *yayinci);
        yayinci_ekini_basliktan_sil(g.baslik, *yayinci);
        g.yayinci = std::move(yayinci);
    }
    if (g.baslik.empty() || !baglanti || baglanti->empty()) return std::nullopt;
    g.baglanti = std::move(*baglanti);
    return g;
}

}  // namespace

std::string_view besleme_turu_adi(BeslemeTuru t) { return t == BeslemeTuru::Atom ? "Atom" : "RSS"; }

std::optional<std::size_t> etiket_bul(std::string_view kucuk, std::string_view ad, std::size_t bas) {
    return etiket_ara(kucuk, "", ad, bas);
}

std::optional<std::string> alt_oge_metni(std::string_view metin, std::string_view kucuk, std::string_view ad) {
    return oge_metni(metin, kucuk, ad, etiket_ara(kucuk, "", ad, 0).value_or(std::string_view::npos));
}

std::optional<std::string> oznitelik_degeri(std::string_view etiket, std::string_view k, std::string_view ad) {
    const std::size_t n = k.size();
    std::size_t aday = 0;
    while ((aday = k.find(ad, aday)) != std::string_view::npos) {
        // So that href is not found inside data-href or xlink:href.
        const char once = aday == 0 ? ' ' : k[aday - 1];
        const bool ayri = !((once >= 'a' && once <= 'z') || (once >= 'A' && once <= 'Z') ||
                            (once >= '0' && once <= '9') || once == '-' || once == ':');
        if (ayri) {
            std::size_t j = aday + ad.size();
            while (j < n && k[j] == ' ') ++j;
            if (j < n && k[j] == '=') {
                ++j;
                while (j < n && k[j] == ' ') ++j;
                if (j < n && (k[j] == '"' || k[j] == '\'')) {
                    const std::size_t son = k.find(k[j], j + 1);
                    if (son == std::string_view::npos) return std::nullopt;
                    return html_varlik_coz(etiket.substr(j + 1, son - j - 1));
                }
            }
        }
        ++aday;
    }
    return std::nullopt;
}

namespace {

constexpr bool ascii_bosluk_mu(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// A start or end tag of an element that breaks the line when shown: a br,
// p, div, li, tr, td, h1-h6 or hr, in any case, after the '<' at `i`.
bool satir_kiran_etiket(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    char ad[4];
    std::size_t n = 0;
    for (; j < s.size() && !(ascii_bosluk_mu(s[j]) || s[j] == '/' || s[j] == '>'); ++j) {
        if (n == 4) return false;
        const char c = s[j];
        ad[n++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    const std::string_view a(ad, n);
    if (n == 1) return a == "p";
    if (n == 3) return a == "div";
    return n == 2 && (a == "br" || a == "li" || a == "tr" || a == "td" || a == "hr" ||
                      (a[0] == 'h' && a[1] >= '1' && a[1] <= '6'));
}

// `etiketleri_sil`; with `bosluklu`, a removed line-breaking tag leaves a blank.
std::string etiket_sil(std::string_view s, bool bosluklu) {
    std::string r;
    r.reserve(s.size());
    // The next '<' and '>' are each sought once and kept until passed.
    const auto bul = [&](char c, std::size_t i) {
        const void* p = i < s.size() ? std::memchr(s.data() + i, c, s.size() - i) : nullptr;
        return p == nullptr ? s.size() : static_cast<std::size_t>(static_cast<const char*>(p) - s.data());
    };
    std::size_t ac = bul('<', 0);
    std::size_t kapa = bul('>', 0);
    std::size_t derinlik = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (ac < i) ac = bul('<', i);
        if (kapa < i) kapa = bul('>', i);
        const std::size_t son = std::min(ac, kapa);
        if (derinlik == 0) r.append(s.substr(i, son - i));  // text between tags in one piece
        if (son == s.size()) break;
        if (son == ac) {
            if (bosluklu && derinlik == 0 && satir_kiran_etiket(s, ac)) r.push_back(' ');
            ++derinlik;
        } else if (derinlik > 0) {
            --derinlik;
        }
        i = son + 1;
    }
    return r;
}

constexpr std::string_view CDATA_ACILIS = "<![CDATA[";
constexpr std::string_view CDATA_KAPANIS = "]]>";

// Every CDATA section replaced by its content, wherever it stands: up to
// the first "]]>" (repeats of it right after dropped, as at the end of a
// field) or to the end. Again while a section remains, so a section
// wrapped twice opens too.
std::string cdata_ac(std::string_view s) {
    std::string r(s);
    while (r.find(CDATA_ACILIS) != std::string::npos) {
        std::string yeni;
        yeni.reserve(r.size());
        const std::string_view v = r;
        std::size_t i = 0;
        while (i < v.size()) {
            const std::size_t bas = v.find(CDATA_ACILIS, i);
            if (bas == std::string_view::npos) {
                yeni.append(v.substr(i));
                break;
            }
            yeni.append(v.substr(i, bas - i));
            const std::size_t ic = bas + CDATA_ACILIS.size();
            std::size_t son = v.find(CDATA_KAPANIS, ic);
            if (son == std::string_view::npos) son = v.size();
            yeni.append(v.substr(ic, son - ic));
            i = son;
            while (v.substr(i).starts_with(CDATA_KAPANIS)) i += CDATA_KAPANIS.size();
        }
        r = std::move(yeni);
    }
    return r;
}

}  // namespace

std::string etiketleri_sil(std::string_view s) { return etiket_sil(s, false); }

std::string alan_temizle(std::string_view s) {
    s = kirp(s);
    if (s.size() >= 9 && s.starts_with("<![CDATA[")) {
        s.remove_prefix(9);
        while (s.ends_with("]]>")) s.remove_suffix(3);
    }
    std::string r = etiketleri_sil(s);
    // Without '&' decoding changes nothing and no markup can appear.
    if (r.find('&') != std::string::npos) r = etiketleri_sil(html_varlik_coz(r));
    return sade(std::move(r));
}

std::string aciklama_temizle(std::string_view s) {
    s = kirp(s);
    std::string acik;
    if (s.find(CDATA_ACILIS) != std::string_view::npos) {
        acik = cdata_ac(s);
        s = acik;
    }
    std::string r = etiket_sil(s, true);
    if (r.find('&') != std::string::npos) r = etiket_sil(html_varlik_coz(r), true);
    return sade(std::move(r));
}

namespace {

// The document with its lower-cased copy, byte for byte, leading byte-order marks gone.
Sonuc<BeslemeBelgesi> belgeyi_oku(std::string_view metin, std::string_view k) {

    // A document with an rss or rdf:rdf tag is RSS whatever else it holds,
    // so the feed tag is sought only when both are missing.
    BeslemeBelgesi belge;
    if (etiket_bul(k, "rss", 0) || etiket_bul(k, "rdf:rdf", 0)) {
        belge.tur = BeslemeTuru::Rss;
    } else if (etiket_bul(k, "feed", 0)) {
        belge.tur = BeslemeTuru::Atom;
    } else {
        return hata(Hata::Ayristirma{"besleme kökü tanınmadı (rss/rdf/feed yok); içerik besleme olmayabilir"});
    }
    const std::string_view girdi_adi = belge.tur == BeslemeTuru::Atom ? "entry" : "item";

    std::size_t konum = 0;
    while (true) {
        const auto bas = etiket_bul(k, girdi_adi, konum);
        if (!bas) break;
        const std::size_t kapa = k.find('>', *bas);
        if (kapa == std::string_view::npos) break;
        const auto son = kapanis_bul(k, girdi_adi, kapa + 1);
        if (!son) break;
        const std::size_t uzunluk = *son - kapa - 1;
        if (auto g = girdi_oku(metin.substr(kapa + 1, uzunluk), k.substr(kapa + 1, uzunluk), belge.tur))
            belge.girdiler.push_back(std::move(*g));
        konum = *son + 1;
    }
    return belge;
}

}  // namespace

Sonuc<BeslemeBelgesi> besleme_belgesi_ayristir(std::string_view metin) {
    while (metin.starts_with(BOM)) metin.remove_prefix(BOM.size());
    const std::string kucuk = ascii_kucuk(metin);
    return belgeyi_oku(metin, kucuk);
}

Sonuc<BeslemeBelgesi> besleme_ayristir(std::string_view baytlar) {
    // Bytes that are UTF-8 already are their own text: the check and the
    // lower-cased copy take one pass, and the text is not copied.
    std::string kucuk;
    if (gecerliyse_kucuk(baytlar, kucuk)) {
        std::size_t bas = 0;
        while (baytlar.substr(bas).starts_with(BOM)) bas += BOM.size();
        const std::string_view metin = baytlar.substr(bas);
        if (!kirp(metin).empty()) return belgeyi_oku(metin, std::string_view(kucuk).substr(bas));
    }
    auto metin = sayfa_metni_coz(baytlar);
    if (!metin) return hata(std::move(metin.error()));
    return besleme_belgesi_ayristir(*metin);
}

}  // namespace norvika
