/*
 * Extracts dates and lira amounts from a text, renders them as one line, and picks a fixed
 * sentence on the text's practical effect. bilgi_cikar walks the white-space separated words,
 * trying numeric dates first, then dates with a month name that span several words, and separately
 * a number followed by a currency word. The MetinBilgisi it fills is what bilgi_satiri prints.
 * etki_cumlesi is independent of both: it lower-cases the text and looks for keywords from a
 * table.
 */
#include "ozet/bilgi.hpp"

#include <array>

#include <fmt/format.h>

#include "metin.hpp"
#include "ozet/kelime.hpp"
#include "sayi.hpp"

namespace norvika {
namespace {

// Position gives the month number, so the order is fixed. Entries must be lower case because
// ay_numarasi compares them with a lower-cased word.
constexpr std::array<std::string_view, 12> AYLAR{
    "ocak", "şubat", "mart", "nisan", "mayıs", "haziran", "temmuz", "ağustos", "eylül", "ekim", "kasım", "aralık",
};

// Keywords that share one effect sentence. They are matched against lower-cased text, so a keyword
// with a capital would never be found.
struct EtkiGrubu {
    std::vector<std::string_view> anahtarlar;
    std::string_view cumle;
};

// Group order is priority: etki_cumlesi returns the first group with a hit. "vergi indirimi" hits
// both "indirim" in the first group and "vergi" in a later one, and gets the sentence of the
// first.
const std::vector<EtkiGrubu>& etki_tablosu() {
    static const std::vector<EtkiGrubu> t{
        {{"kdv", "beyanname", "beyan", "katma değer", "matrah", "indirim", "sirküler", "özelge", "tebliğ"},
         "Beyanname ve ödeme takvimini etkiler."},
        {{"e-fatura", "e-defter", "e-arşiv", "e-tebligat", "e-belge", "e fatura", "e defter", "e arşiv", "e tebligat",
          "efatura", "edefter"},
         "Belge ve kayıt düzenini etkiler."},
        {{"sgk", "prim", "emekli", "personel", "istihdam", "ihbar"}, "Prim ve personel maliyetini etkiler."},
        {{"asgari ücret", "bordro", "ücret", "maaş", "kıdem"}, "Bordro ve prim hesabını etkiler."},
        {{"vergi", "ötv", "oran", "istisna", "muafiyet", "tahsil", "iade", "haciz", "zam"},
         "Vergi hesabını ve fiyatlamayı etkiler."},
        {{"yapılandırma", "taksit", "af", "yeniden yapılandırma"}, "Borç yapılandırmasını etkiler."},
        {{"faiz", "enflasyon", "kur", "döviz", "borsa", "fiyat"}, "Fiyatlama, kur farkı ve faiz hesabını etkiler."},
        {{"ceza", "usulsüzlük", "özel usulsüzlük", "tazminat", "dava"}, "Ceza riski doğurur; süre kaçırılmamalı."},
    };
    return t;
}

// Trims from both ends every character `tut` does not keep.
template <class F>
std::string_view uclari_kirp(std::string_view s, F&& tut) {
    // Both loops step by whole UTF-8 characters, so the cut never splits one. If nothing is kept,
    // bas reaches the end, the second loop does not run and the result is empty.
    std::size_t bas = 0;
    while (bas < s.size()) {
        std::size_t k = bas;
        if (tut(utf8::sonraki(s, k))) break;
        bas = k;
    }
    std::size_t son = s.size();
    while (son > bas) {
        std::size_t b;
        if (tut(utf8::onceki(s, son, &b))) break;
        son = b;
    }
    return s.substr(bas, son - bas);
}

// Empty pieces are kept, so the callers can count separators and reject gaps: "1..2" gives three
// pieces, and an empty text gives one.
std::vector<std::string_view> bol(std::string_view s, char ayrac) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    for (;;) {
        const std::size_t k = s.find(ayrac, i);
        if (k == std::string_view::npos) {
            r.push_back(s.substr(i));
            return r;
        }
        r.push_back(s.substr(i, k - i));
        i = k + 1;
    }
}

// True for an empty text as well; the callers rule that out through their own length or emptiness
// checks.
bool hep_ascii_rakam(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Keeps the first five distinct values in text order and silently drops the rest.
void listeye_ekle(std::vector<std::string>& liste, std::string deger) {
    if (liste.size() >= 5) return;
    for (const auto& d : liste)
        if (d == deger) return;
    liste.push_back(std::move(deger));
}

bool yil_gecerli(std::uint32_t y) { return y >= 1990 && y <= 2100; }

// A date whose day may be unknown. With tam false, gun is ignored and metin gives month and year
// only, as in "03.2025".
struct Tarih3 {
    std::uint32_t gun = 0, ay = 0, yil = 0;
    bool tam = true;
    std::string metin() const {
        if (tam) return fmt::format("{:02}.{:02}.{}", gun, ay, yil);
        return fmt::format("{:02}.{}", ay, yil);
    }
};

std::optional<Tarih3> noktali_tarih(std::string_view w) {
    // Trimming drops brackets and suffixes around the digits: "(5.3.2024)" becomes "5.3.2024",
    // splits into 5, 3 and 2024, and is later printed as "05.03.2024".
    const auto r = uclari_kirp(w, [](char32_t c) { return ascii_rakam_mi(c) || c == U'.'; });
    const auto p = bol(r, '.');
    if (p.size() != 3) return std::nullopt;
    const auto g = sayi_oku<std::uint32_t>(p[0]);
    const auto a = sayi_oku<std::uint32_t>(p[1]);
    const auto y = sayi_oku<std::uint32_t>(p[2]);
    if (!g || !a || !y || p[2].size() != 4) return std::nullopt;
    if (*g < 1 || *g > 31 || *a < 1 || *a > 12 || !yil_gecerli(*y)) return std::nullopt;
    return Tarih3{*g, *a, *y};
}

std::optional<Tarih3> tireli_tarih(std::string_view w) {
    const auto r = uclari_kirp(w, [](char32_t c) { return ascii_rakam_mi(c) || c == U'-'; });
    const auto p = bol(r, '-');
    // The year comes first here and needs exactly four ASCII digits: "2024-03-15" yields day 15,
    // month 3, year 2024, the same result as the dotted form.
    if (p.size() != 3 || p[0].size() != 4 || !hep_ascii_rakam(p[0])) return std::nullopt;
    const auto y = sayi_oku<std::uint32_t>(p[0]);
    const auto a = sayi_oku<std::uint32_t>(p[1]);
    const auto g = sayi_oku<std::uint32_t>(p[2]);
    if (!g || !a || !y) return std::nullopt;
    if (*g < 1 || *g > 31 || *a < 1 || *a > 12 || !yil_gecerli(*y)) return std::nullopt;
    return Tarih3{*g, *a, *y};
}

std::optional<std::uint32_t> yil_kelimesi(std::string_view w) { return sayi_oku<std::uint32_t>(rakamlari_kirp(w)); }

// The number of an amount, or none.
std::optional<std::string_view> tutar_sayisi(std::string_view w) {
    const auto r = uclari_kirp(w, [](char32_t c) { return ascii_rakam_mi(c) || c == U',' || c == U'.'; });
    // Trimming keeps commas and dots, so the text may still begin with one; a number has to begin
    // with a digit.
    if (r.empty() || !ascii_rakam_mi(static_cast<unsigned char>(r.front()))) return std::nullopt;
    std::string_view tam = r;
    const std::size_t virgul = r.find(',');
    // The comma is the decimal mark and allows one or two digits after it; dots separate
    // thousands. "1.250.000,50" splits into the fraction "50" and the groups "1", "250" and "000",
    // and is accepted.
    if (virgul != std::string_view::npos) {
        const std::string_view kesir = r.substr(virgul + 1);
        if (kesir.empty() || kesir.size() > 2 || !hep_ascii_rakam(kesir)) return std::nullopt;
        tam = r.substr(0, virgul);
    }
    const auto p = bol(tam, '.');
    for (auto k : p)
        if (k.empty() || !hep_ascii_rakam(k)) return std::nullopt;
    // Without dots up to 12 digits pass. With dots the first group has at most three digits and
    // each later one exactly three, so "1.5" is not an amount.
    if (p.size() == 1) {
        if (p[0].size() > 12) return std::nullopt;
    } else {
        if (p[0].size() > 3) return std::nullopt;
        for (std::size_t i = 1; i < p.size(); ++i)
            if (p[i].size() != 3) return std::nullopt;
    }
    return r;
}

bool para_birimi_mi(std::string_view w) {
    const auto r = uclari_kirp(w, [](char32_t c) { return alfasayisal_mi(c) || c == U'\u20BA'; });
    const std::string k = standart_kucuk(r);
    // Prefixes let suffixed forms such as "TL'ye" and "liralık" through, and "türk" accepts the
    // first word of "Türk lirası".
    return k == "\u20BA" || k.starts_with("tl") || k.starts_with("lira") || k.starts_with("türk") ||
           k.starts_with("try");
}

bool kelime_eslesir(std::string_view kelime, std::string_view anahtar) {
    if (kelime == anahtar) return true;
    // Keywords of up to three characters must equal the whole word, otherwise "zam" would match
    // "zaman" and "kur" would match "kurum". Longer ones also match as a prefix, so "vergi" finds
    // "vergisi".
    if (utf8::uzunluk(anahtar) <= 3 || !kelime.starts_with(anahtar)) return false;
    const std::string_view kalan = kelime.substr(anahtar.size());
    // The length is in bytes; fewer than three cannot hold any of the endings tested below.
    if (kalan.size() < 3) return true;
    // "primsiz" is not about "prim".
    return !(kalan.starts_with("siz") || kalan.starts_with("sız") || kalan.starts_with("suz") ||
             kalan.starts_with("süz"));
}

}  // namespace

std::optional<int> ay_numarasi(std::string_view kelime) {
    const std::string k = standart_kucuk(kirp(kelime));
    for (std::size_t i = 0; i < AYLAR.size(); ++i)
        if (AYLAR[i] == k) return static_cast<int>(i + 1);
    return std::nullopt;
}

MetinBilgisi bilgi_cikar(std::string_view metin) {
    MetinBilgisi b;
    const std::vector<std::string_view> w = bosluklarla_bol(metin);
    // Set after a full date written with a month name, so that the month word in the next round is
    // not read as the start of a second date.
    bool atla = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        std::optional<Tarih3> t = noktali_tarih(w[i]);
        if (!t) t = tireli_tarih(w[i]);
        if (t) {
            atla = false;
            listeye_ekle(b.tarihler, t->metin());
        } else if (atla) {
            atla = false;
        } else {
            const auto r = uclari_kirp(w[i], [](char32_t c) { return alfasayisal_mi(c); });
            // A number that does not open a valid full date yields nothing here, but the month
            // after it still gets its own turn: "45 Mart 2025" fails at "45" and gives "03.2025"
            // at "Mart".
            if (const auto d = sayi_oku<std::uint32_t>(r)) {
                if (i + 2 < w.size()) {
                    const auto m = ay_numarasi(w[i + 1]);
                    const auto y = yil_kelimesi(w[i + 2]);
                    if (m && y && *d >= 1 && *d <= 31 && yil_gecerli(*y))
                        t = Tarih3{*d, static_cast<std::uint32_t>(*m), *y};
                }
            } else if (const auto m = ay_numarasi(r); m && i + 1 < w.size()) {
                const auto y = yil_kelimesi(w[i + 1]);
                if (y && yil_gecerli(*y)) t = Tarih3{0, static_cast<std::uint32_t>(*m), *y, false};
            }
            if (t) {
                // "15 Mart 2025" must not also give "03.2025".
                atla = t->tam && i + 1 < w.size() && ay_numarasi(w[i + 1]).has_value();
                listeye_ekle(b.tarihler, t->metin());
            }
        }
        // Checked for each word, whatever the date branches did. The unit is always written as TL,
        // so "100 lira" and "100 TL" count as one entry.
        if (const auto n = tutar_sayisi(w[i]); n && i + 1 < w.size() && para_birimi_mi(w[i + 1]))
            listeye_ekle(b.tutarlar, fmt::format("{} TL", *n));
    }
    return b;
}

std::optional<std::string> bilgi_satiri(const MetinBilgisi& b) {
    auto birlestir = [](const std::vector<std::string>& l) {
        std::string r;
        for (const auto& s : l) {
            if (!r.empty()) r += ", ";
            r += s;
        }
        return r;
    };
    std::string r;
    if (!b.tarihler.empty()) r = "tarih: " + birlestir(b.tarihler);
    if (!b.tutarlar.empty()) {
        // The dot separates the two parts and is left out when there are no dates.
        if (!r.empty()) r += " \u00B7 ";
        r += "tutar: " + birlestir(b.tutarlar);
    }
    if (r.empty()) return std::nullopt;
    return r;
}

std::optional<std::string> etki_cumlesi(std::string_view metin) {
    const std::string k = standart_kucuk(metin);
    const auto w = kelimeler(k);
    for (const auto& g : etki_tablosu()) {
        for (auto a : g.anahtarlar) {
            bool eslesti = false;
            // Keywords with a space or hyphen are searched in the whole text rather than word by
            // word, so they also match inside longer words.
            if (a.find(' ') != std::string_view::npos || a.find('-') != std::string_view::npos) {
                eslesti = k.find(a) != std::string::npos;
            } else {
                for (const auto& s : w)
                    if (kelime_eslesir(s, a)) {
                        eslesti = true;
                        break;
                    }
            }
            if (eslesti) return std::string(g.cumle);
        }
    }
    return std::nullopt;
}

}  // namespace norvika
