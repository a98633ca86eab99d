#include "arsiv.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "madde.hpp"
#include "metin.hpp"
#include "onbellek/dosyalar.hpp"
#include "resmi_gazete.hpp"

namespace norvika {

namespace {

// The archive fold of one character when it is one ASCII letter or digit;
// 0 for every other character (a break in a run).
char ascii_katla(char32_t c) {
    if (c < 0x80) {
        if (c >= 'a' && c <= 'z') return static_cast<char>(c);
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
        if (c >= '0' && c <= '9') return static_cast<char>(c);
        return 0;
    }
    switch (c) {
        case U'Ç': case U'ç': return 'c';
        case U'Ö': case U'ö': return 'o';
        case U'Ü': case U'ü': return 'u';
        case U'Ğ': case U'ğ': return 'g';
        case U'İ': case U'ı': return 'i';
        case U'Ş': case U'ş': return 's';
        case U'\u212A': return 'k';  // Kelvin sign
        default: return 0;
    }
}

bool ascii_harf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
char kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool basliyor_harfsiz(std::string_view s, std::size_t i, std::string_view onek) {
    if (s.size() - i < onek.size()) return false;
    for (std::size_t k = 0; k < onek.size(); ++k)
        if (kucuk(s[i + k]) != onek[k]) return false;
    return true;
}

// The text inside the page's links as the tokenizer of an HTML parser sees
// it, reduced to what matters for a run of ASCII letters and digits: each
// character becomes its fold or a break (' '), tags and comments vanish
// without a break. A link counts as open from its start tag to its end tag.
class Iskelet {
public:
    explicit Iskelet(std::string_view s) : s_(s) {}

    // False when the page holds markup whose text the tree could reorder
    // or that this reading does not follow.
    bool kur() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '<') {
                if (!isaret()) return false;
            } else if (c == '&') {
                if (!varlik()) return false;
            } else if (c == '\0') {
                ++i_;  // the parser drops it in the body
            } else {
                karakter();
            }
        }
        return true;
    }

    const std::string& metin() const { return k_; }

private:
    // Titles are link texts: only what stands inside a link is kept.
    void yaz(char c) {
        if (acik_baglanti_ > 0) k_.push_back(c);
    }

    void karakter() {
        const char32_t c = utf8::sonraki(s_, i_);
        const char a = ascii_katla(c);
        yaz(a != 0 ? a : ' ');
    }

    // `&` at i_: a character reference, or a plain ampersand.
    bool varlik() {
        std::size_t j = i_ + 1;
        if (j < s_.size() && s_[j] == '#') {
            ++j;
            const bool onaltilik = j < s_.size() && (s_[j] == 'x' || s_[j] == 'X');
            if (onaltilik) ++j;
            const std::size_t bas = j;
            std::uint64_t d = 0;
            while (j < s_.size()) {
                const char h = s_[j];
                int r;
                if (h >= '0' && h <= '9') r = h - '0';
                else if (onaltilik && h >= 'a' && h <= 'f') r = h - 'a' + 10;
                else if (onaltilik && h >= 'A' && h <= 'F') r = h - 'A' + 10;
                else break;
                d = std::min<std::uint64_t>(d * (onaltilik ? 16 : 10) + static_cast<std::uint64_t>(r), 0x110000);
                ++j;
            }
            if (j == bas) {  // "&#" without digits is text
                yaz(' ');
                ++i_;
                return true;
            }
            if (j < s_.size() && s_[j] == ';') ++j;
            const char a = ascii_katla(static_cast<char32_t>(d));
            yaz(a != 0 ? a : ' ');
            i_ = j;
            return true;
        }
        if (j < s_.size() && (ascii_harf(s_[j]) || (s_[j] >= '0' && s_[j] <= '9'))) {
            while (j < s_.size() && (ascii_harf(s_[j]) || (s_[j] >= '0' && s_[j] <= '9'))) ++j;
            if (j >= s_.size() || s_[j] != ';') return false;  // the parser may read a prefix of it
            const std::string_view ham = s_.substr(i_, j + 1 - i_);
            const std::string c = html_varlik_coz(ham);
            if (c == ham) return false;  // a name this reading does not know
            std::size_t k = 0;
            while (k < c.size()) {
                const char a = ascii_katla(utf8::sonraki(c, k));
                yaz(a != 0 ? a : ' ');
            }
            i_ = j + 1;
            return true;
        }
        yaz(' ');
        ++i_;
        return true;
    }

    // Up to and including the next '>' (or the end).
    void sona_kadar(std::size_t j) {
        const auto son = s_.find('>', j);
        i_ = son == std::string_view::npos ? s_.size() : son + 1;
    }

    // `<` at i_.
    bool isaret() {
        const std::size_t j = i_ + 1;
        if (j >= s_.size()) {
            yaz(' ');
            ++i_;
            return true;
        }
        const char c = s_[j];
        if (ascii_harf(c)) return baslangic_etiketi();
        if (c == '/') {
            if (j + 1 < s_.size() && ascii_harf(s_[j + 1])) {
                if (etiket(j + 1) == "a" && acik_baglanti_ > 0 && !baglanti_kapanmayabilir_) {
                    --acik_baglanti_;
                    // One title never reaches past the end of its link.
                    k_.push_back(acik_baglanti_ == 0 ? '\n' : ' ');
                }
                return true;
            }
            if (j + 1 < s_.size() && s_[j + 1] == '>') {
                i_ = j + 2;
                return true;
            }
            if (j + 1 >= s_.size()) {
                yaz(' ');
                i_ = s_.size();
                return true;
            }
            sona_kadar(j + 1);
            return true;
        }
        if (c == '!') {
            if (s_.substr(j + 1).starts_with("--")) {
                yorum();
                return true;
            }
            if (s_.substr(j + 1).starts_with("[CDATA[")) return false;  // text inside SVG or MathML
            sona_kadar(j + 1);  // a doctype or a bogus comment
            return true;
        }
        if (c == '?') {
            sona_kadar(j + 1);
            return true;
        }
        yaz(' ');
        ++i_;
        return true;
    }

    void yorum() {
        // "<!-->" and "<!--->" end at once; otherwise the first "-->" after
        // the opening, or "--!>".
        const std::size_t bas = i_ + 2;
        std::size_t son = s_.find("-->", bas);
        const std::size_t unlem = s_.find("--!>", i_ + 4);
        std::size_t uzunluk = 3;
        if (unlem != std::string_view::npos && (son == std::string_view::npos || unlem < son)) {
            son = unlem;
            uzunluk = 4;
        }
        i_ = son == std::string_view::npos ? s_.size() : son + uzunluk;
    }

    // A tag whose name starts at `j`; its name, ASCII lower case. The tag
    // ends at its '>' outside quoted attribute values.
    std::string etiket(std::size_t j) {
        std::string ad;
        while (j < s_.size() && !ascii_bosluk(s_[j]) && s_[j] != '/' && s_[j] != '>') ad.push_back(kucuk(s_[j++]));
        enum { AdOncesi, Ad, AdSonrasi, DegerOncesi, Tirnakli, Tekli, Tirnaksiz, DegerSonrasi } d = AdOncesi;
        while (j < s_.size()) {
            const char c = s_[j];
            switch (d) {
                case AdOncesi:
                    if (c == '>') { i_ = j + 1; return ad; }
                    if (!ascii_bosluk(c) && c != '/') d = Ad;
                    break;
                case Ad:
                    if (c == '>') { i_ = j + 1; return ad; }
                    if (ascii_bosluk(c)) d = AdSonrasi;
                    else if (c == '/') d = AdOncesi;
                    else if (c == '=') d = DegerOncesi;
                    break;
                case AdSonrasi:
                    if (c == '>') { i_ = j + 1; return ad; }
                    if (c == '=') d = DegerOncesi;
                    else if (c == '/') d = AdOncesi;
                    else if (!ascii_bosluk(c)) d = Ad;
                    break;
                case DegerOncesi:
                    if (c == '>') { i_ = j + 1; return ad; }
                    if (c == '"') d = Tirnakli;
                    else if (c == '\'') d = Tekli;
                    else if (!ascii_bosluk(c)) d = Tirnaksiz;
                    break;
                case Tirnakli:
                    if (c == '"') d = DegerSonrasi;
                    break;
                case Tekli:
                    if (c == '\'') d = DegerSonrasi;
                    break;
                case Tirnaksiz:
                    if (c == '>') { i_ = j + 1; return ad; }
                    if (ascii_bosluk(c)) d = AdOncesi;
                    break;
                case DegerSonrasi:
                    if (c == '>') { i_ = j + 1; return ad; }
                    d = AdOncesi;
                    if (!ascii_bosluk(c) && c != '/') d = Ad;
                    break;
            }
            ++j;
        }
        i_ = s_.size();  // a tag cut by the end of the page is dropped
        return ad;
    }

    // The content of a raw-text or escapable-text element, up to "</name";
    // without a name, the rest of the page.
    bool ham_icerik(std::string_view ad, bool varliklar) {
        std::size_t son = ad.empty() ? s_.size() : i_;
        while (!ad.empty()) {
            son = s_.find("</", son);
            if (son == std::string_view::npos) {
                son = s_.size();
                break;
            }
            const std::size_t k = son + 2 + ad.size();
            if (basliyor_harfsiz(s_, son + 2, ad) && (k >= s_.size() || ascii_bosluk(s_[k]) || s_[k] == '/' || s_[k] == '>'))
                break;
            son += 2;
        }
        // A comment opener in a script may hide its first "</script".
        if (ad == "script" && s_.substr(i_, son - i_).find("<!--") != std::string_view::npos) return false;
        const std::string_view icerik = s_.substr(0, son);
        while (i_ < son) {
            if (varliklar && s_[i_] == '&') {
                // A reference never reaches past the end tag.
                Iskelet parca(icerik);
                parca.i_ = i_;
                parca.acik_baglanti_ = acik_baglanti_;
                if (!parca.varlik()) return false;
                k_ += parca.k_;
                i_ = parca.i_;
            } else {
                karakter();
            }
        }
        return true;
    }

    bool baslangic_etiketi() {
        const std::string ad = etiket(i_ + 1);
        if (ad == "a") ++acik_baglanti_;
        // Stray text of a table inside a link is moved before the table, so
        // into the link, out of its place in the page.
        if (ad == "table" && acik_baglanti_ > 0) return false;
        // Inside these the parser ignores a "</a>" of an outer link, so the
        // link may stay open: from here on no "</a>" counts.
        if (acik_baglanti_ > 0 && (ad == "applet" || ad == "caption" || ad == "html" || ad == "td" || ad == "th" ||
                                   ad == "marquee" || ad == "object"))
            baglanti_kapanmayabilir_ = true;
        // Foreign content, frames and lists of choices change which tags the
        // parser takes and which it ignores; an index prompt adds text of its
        // own; table parts inside a template reorder its text as a table does.
        if (ad == "svg" || ad == "math" || ad == "frameset" || ad == "select" || ad == "isindex" || ad == "template")
            return false;
        if (ad == "pre" || ad == "listing" || ad == "textarea") {
            // The parser drops one line break right after these.
            if (s_.substr(i_).starts_with("\r\n")) i_ += 2;
            else if (i_ < s_.size() && (s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
        }
        if (ad == "script" || ad == "style" || ad == "xmp" || ad == "iframe" || ad == "noembed" || ad == "noframes")
            return ham_icerik(ad, false);
        if (ad == "title" || ad == "textarea") return ham_icerik(ad, true);
        if (ad == "plaintext") return ham_icerik({}, false);
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::string k_;
    std::size_t acik_baglanti_ = 0;
    bool baglanti_kapanmayabilir_ = false;
};

}  // namespace

bool basliklarda_gecebilir(std::string_view sayfa_metni, std::string_view katli_sorgu) {
    // The query's runs of ASCII lower-case letters and digits. In a title
    // that holds the query they stand in one link's text, in this order,
    // with breaks between them: the inner runs whole, the first one at the
    // end of a word, the last at the start of one.
    const auto parca_karakteri = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    std::vector<std::string_view> parcalar;
    std::size_t i = 0;
    while (i < katli_sorgu.size()) {
        if (!parca_karakteri(katli_sorgu[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < katli_sorgu.size() && parca_karakteri(katli_sorgu[j])) ++j;
        parcalar.push_back(katli_sorgu.substr(i, j - i));
        i = j;
    }
    if (parcalar.empty()) return true;
    Iskelet iskelet(sayfa_metni);
    if (!iskelet.kur()) return true;

    const std::string_view k = iskelet.metin();
    std::vector<std::string_view> sozcukler;
    std::size_t bas = 0;
    while (bas < k.size()) {
        const std::size_t son = std::min(k.find('\n', bas), k.size());
        sozcukler.clear();
        std::size_t s = bas;
        while (s < son) {
            while (s < son && k[s] == ' ') ++s;
            std::size_t e = s;
            while (e < son && k[e] != ' ') ++e;
            if (e > s) sozcukler.push_back(k.substr(s, e - s));
            s = e;
        }
        const std::size_t n = parcalar.size();
        for (std::size_t w = 0; w + n <= sozcukler.size(); ++w) {
            bool uyar = true;
            if (n == 1) {
                uyar = sozcukler[w].find(parcalar[0]) != std::string_view::npos;
            } else {
                uyar = sozcukler[w].ends_with(parcalar[0]) && sozcukler[w + n - 1].starts_with(parcalar[n - 1]);
                for (std::size_t m = 1; uyar && m + 1 < n; ++m) uyar = sozcukler[w + m] == parcalar[m];
            }
            if (uyar) return true;
        }
        bas = son + 1;
    }
    return false;
}

std::string arama_katla(std::string_view s) {
    std::string ara;
    ara.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t bas = i;
        const char32_t c = utf8::sonraki(s, i);
        if (c == U'İ')
            ara.push_back('i');
        else
            ara.append(s.substr(bas, i - bas));
    }
    const std::string kucuk = standart_kucuk(ara);
    std::string r;
    r.reserve(kucuk.size());
    i = 0;
    while (i < kucuk.size()) {
        const char32_t c = utf8::sonraki(kucuk, i);
        switch (c) {
            case U'ı': r.push_back('i'); break;
            case U'ş': r.push_back('s'); break;
            case U'ğ': r.push_back('g'); break;
            case U'ü': r.push_back('u'); break;
            case U'ö': r.push_back('o'); break;
            case U'ç': r.push_back('c'); break;
            default: utf8::ekle(r, c);
        }
    }
    return r;
}

namespace {

// Hits of one day, all of them, in the day order: the titles that hold
// every word (folded), in any order.
std::vector<ArsivIsabeti> gunde_ara(const std::filesystem::path& klasor, Tarih gun,
                                    const std::vector<std::string_view>& sozcukler, const RgAyar& ayar, Tarih bugun) {
    std::vector<ArsivIsabeti> isabetler;
    const auto sayfa = onbellekten_sayfa_oku(klasor, gun);
    if (!sayfa) return isabetler;
    const auto metin = sayfa_metni_coz(*sayfa);
    if (!metin) return isabetler;
    // Each word stands in some title of a page that has a hit.
    for (const std::string_view s : sozcukler)
        if (!basliklarda_gecebilir(*metin, s)) return isabetler;
    const auto sonuc = rg_metnini_isle(*metin, gun, ayar, bugun);
    if (!sonuc) return isabetler;
    for (const Madde& m : sonuc->maddeler) {
        const std::string baslik = arama_katla(m.baslik);
        if (std::ranges::all_of(sozcukler, [&](std::string_view s) { return baslik.find(s) != std::string::npos; }))
            isabetler.push_back(ArsivIsabeti{m.baslik, m.baglanti, kaynak_etiketi(m.kaynak), gun, m.puan});
    }
    return isabetler;
}

// The search runs on the window's thread: the days are read on a few
// threads, joined before the search returns.
constexpr unsigned ARAMA_IS_PARCACIGI = 4;

}  // namespace

std::vector<ArsivIsabeti> arsivde_ara(const std::filesystem::path& klasor, std::string_view sorgu, std::size_t limit,
                                      std::optional<Tarih> ilk, std::optional<Tarih> son, Tarih bugun) {
    std::vector<ArsivIsabeti> isabetler;
    const std::string q = arama_katla(kirp(sorgu));
    const std::vector<std::string_view> sozcukler = bosluklarla_bol(q);
    if (sozcukler.empty() || limit == 0) return isabetler;
    if (ilk && son && *ilk > *son) return isabetler;

    std::vector<Tarih> gunler;  // newest first
    const std::vector<Tarih> onbellekte = onbellek_gunleri(klasor);
    for (auto it = onbellekte.rbegin(); it != onbellekte.rend(); ++it)
        if (!(ilk && *it < *ilk) && !(son && *it > *son)) gunler.push_back(*it);
    if (gunler.empty()) return isabetler;

    // Each thread takes the next day, newest first; once the days finished
    // from the newest on hold the limit, no further day is begun.
    const RgAyar ayar{.taban_url = std::nullopt, .ilan_goster = false, .en_az_puan = 0};
    std::vector<std::vector<ArsivIsabeti>> gun_isabetleri(gunler.size());
    std::vector<char> bitti(gunler.size(), 0);
    std::atomic<std::size_t> siradaki = 0;
    std::atomic<bool> yeter = false;
    std::mutex kilit;
    std::size_t biten_onek = 0, onekteki_isabet = 0;
    std::exception_ptr ilk_hata;
    const auto calis = [&] {
        try {
            while (!yeter.load(std::memory_order_relaxed)) {
                const std::size_t i = siradaki.fetch_add(1);
                if (i >= gunler.size()) return;
                auto h = gunde_ara(klasor, gunler[i], sozcukler, ayar, bugun);
                std::lock_guard k(kilit);
                gun_isabetleri[i] = std::move(h);
                bitti[i] = 1;
                while (biten_onek < gunler.size() && bitti[biten_onek])
                    onekteki_isabet += gun_isabetleri[biten_onek++].size();
                if (onekteki_isabet >= limit) yeter = true;
            }
        } catch (...) {
            std::lock_guard k(kilit);
            if (!ilk_hata) ilk_hata = std::current_exception();
            yeter = true;
        }
    };
    {
        const std::size_t is_sayisi = std::min<std::size_t>(
            gunler.size(), std::clamp(std::thread::hardware_concurrency(), 1u, ARAMA_IS_PARCACIGI));
        std::vector<std::jthread> isciler;
        try {
            for (std::size_t k = 1; k < is_sayisi; ++k) isciler.emplace_back(calis);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones there are, and this one, read the days.
        }
        calis();
    }
    if (ilk_hata) std::rethrow_exception(ilk_hata);

    for (std::size_t i = 0; i < gunler.size() && bitti[i]; ++i) {
        for (auto& h : gun_isabetleri[i]) {
            isabetler.push_back(std::move(h));
            if (isabetler.size() >= limit) return isabetler;
        }
    }
    return isabetler;
}

}  // namespace norvika
