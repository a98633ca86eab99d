/*
 * Scores a title by collecting signed, labelled rows whose sum is the final points, so the
 * explanation and the number cannot disagree. The title is normalised once and a set of its byte
 * pairs is built from that same text; the matcher uses both to find keywords and discard
 * overlapped ones. The surviving topic keywords form a total that also drives the source points,
 * after which freshness, bonuses and penalties add their rows and a last row absorbs the clamp to
 * 0..100. Keyword lengths and pair codes are cached on first use and share their row index with
 * the keyword table.
 */
#include "puan.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "metin.hpp"

namespace norvika {

namespace {

constexpr Kategori VERGI = 0, SGK_PRIM = 1, BEYANNAME = 2, E_BELGE = 3, MUHASEBE = 4, TESVIK = 5, CEZA = 6,
                   AMME = 7, GUMRUK = 8, CALISMA = 9;

struct SansasyonSozcugu {
    std::string_view sozcuk;
    // Stored as a positive number; `madde_puanla` negates it for the row and adds it to the
    // running penalty.
    std::int16_t ceza;
};

constexpr std::array<SansasyonSozcugu, 8> SANSASYON{{
    {"son dakika", 6}, {"flaş", 5}, {"şok", 5}, {"işte", 3},
    {"bakın", 3}, {"dikkat", 2}, {"merak edilen", 3}, {"ne kadar olacak", 3},
}};

// These are searched for in the normalised title, so they have to be written in the form
// `normal_bicim` produces.
constexpr std::array<std::string_view, 5> BIRINCIL_MEVZUAT{
    "tebliğ", "yönetmelik", "genelge", "usul ve esaslar", "cumhurbaşkanı kararı"};

constexpr std::int16_t KONU_UST_SINIRI = 55;

std::string normal_bicim(std::string_view baslik) { return turkce_kucuk_sadele(baslik); }

// The linear search keeps the categories in the order they were first met, which a set would lose.
void bir_kez_ekle(std::vector<Kategori>& v, Kategori k) {
    if (std::find(v.begin(), v.end(), k) == v.end()) v.push_back(k);
}

// Source points grow with the topic total `t`, which is capped here because the caller passes it
// uncapped. For type 0, t = 25 gives 10 + 500 / 110 = 14 with the fraction cut off, and any t from
// 55 up gives 20. Without a topic only type 0 earns something, a flat 6.
std::int16_t kaynak_puani(KaynakTuru tur, std::int16_t t) {
    const std::int32_t c = std::min<std::int32_t>(t, KONU_UST_SINIRI);
    if (t <= 0) return tur == 0 ? 6 : 0;
    switch (tur) {
        case 0: return static_cast<std::int16_t>(10 + 20 * c / 110);
        case 1: return static_cast<std::int16_t>(8 + 16 * c / 110);
        case 2: return static_cast<std::int16_t>(6 + 12 * c / 110);
        case 3: return static_cast<std::int16_t>(std::min<std::int32_t>(5 + c / 11, 10));
        case 4: return static_cast<std::int16_t>(std::min<std::int32_t>(3 + 7 * c / 110, 7));
        case 5: return static_cast<std::int16_t>(std::min<std::int32_t>(2 + 4 * c / 110, 4));
        default: return 0;
    }
}

}  // namespace

// Order matters: matches are reported in table order, and of two overlapping keywords equal in
// length and points the earlier row wins. Rows with `belge` set add their own points but stay out
// of the topic total. The words must be in normalised lower case, since they are compared byte for
// byte with the normalised title.
const std::vector<KonuSozcugu> KONU_SOZCUKLERI{
    {"katma değer vergisi", 30, VERGI, false},
    {"kdv", 30, VERGI, false},
    {"özel tüketim vergisi", 28, VERGI, false},
    {"ötv", 25, VERGI, false},
    {"gelir vergisi", 28, VERGI, false},
    {"kurumlar vergisi", 28, VERGI, false},
    {"stopaj", 25, VERGI, false},
    {"tevkifat", 20, VERGI, false},
    {"damga vergisi", 22, VERGI, false},
    {"harç", 15, VERGI, false},
    {"vergi usul", 25, VERGI, false},
    {"maktu", 10, VERGI, false},
    {"asgari kurumlar", 25, VERGI, false},
    {"gecikme zammı", 30, AMME, false},
    {"gecikme faizi", 28, AMME, false},
    {"amme alacağı", 28, AMME, false},
    {"tahsil", 12, AMME, false},
    {"yapılandırma", 30, AMME, false},
    {"vergi affı", 30, AMME, false},
    {"kaynak kullanımını destekleme", 25, AMME, false},
    {"beyanname", 22, BEYANNAME, false},
    {"muhtasar", 22, BEYANNAME, false},
    {"bildirim", 15, BEYANNAME, false},
    {"e-fatura", 25, E_BELGE, false},
    {"e-arşiv", 22, E_BELGE, false},
    {"e-defter", 22, E_BELGE, false},
    {"e-belge", 20, E_BELGE, false},
    {"elektronik belge", 20, E_BELGE, false},
    {"sosyal güvenlik", 25, SGK_PRIM, false},
    {"sgk", 25, SGK_PRIM, false},
    {"sigorta primi", 22, SGK_PRIM, false},
    {"prim ödeme", 20, SGK_PRIM, false},
    {"emekli", 12, SGK_PRIM, false},
    {"muhasebe", 18, MUHASEBE, false},
    {"finansal raporlama", 20, MUHASEBE, false},
    {"tfrs", 20, MUHASEBE, false},
    {"tek düzen hesap", 20, MUHASEBE, false},
    {"bağımsız denetim", 18, MUHASEBE, false},
    {"istisna", 16, TESVIK, false},
    {"teşvik", 16, TESVIK, false},
    {"indirim", 12, TESVIK, false},
    {"muafiyet", 14, TESVIK, false},
    {"idari para cezası", 20, CEZA, false},
    {"vergi cezası", 20, CEZA, false},
    {"usulsüzlük", 18, CEZA, false},
    {"kaçakçılık", 20, CEZA, false},
    {"gümrük", 16, GUMRUK, false},
    {"ithalat", 12, GUMRUK, false},
    {"ihracat", 12, GUMRUK, false},
    {"asgari ücret", 25, CALISMA, false},
    {"kıdem tazminatı", 18, CALISMA, false},
    {"ücret", 10, CALISMA, false},
    {"tebliğ", 5, DIGER, true},
    {"yönetmelik", 5, DIGER, true},
    {"genelge", 5, DIGER, true},
    {"usul ve esaslar", 6, DIGER, true},
    {"sirküler", 4, DIGER, true},
    {"sıra no", 4, DIGER, true},
    {"cumhurbaşkanı kararı", 8, DIGER, true},
    {"kanun", 6, DIGER, true},
    {"vergi", 8, VERGI, false},
    {"beyan", 14, BEYANNAME, false},
    {"prim", 10, SGK_PRIM, false},
    {"sigorta", 12, SGK_PRIM, false},
};

namespace {

// The keyword lengths in characters, computed once for the dominance test.
const std::vector<std::size_t>& sozcuk_uzunluklari() {
    // Entry i belongs to row i of the keyword table. Characters are counted because letters such
    // as "ş" take two bytes in UTF-8 and would otherwise lengthen a word in the comparison.
    static const std::vector<std::size_t> u = [] {
        std::vector<std::size_t> v;
        v.reserve(KONU_SOZCUKLERI.size());
        for (const auto& s : KONU_SOZCUKLERI) v.push_back(utf8::uzunluk(s.sozcuk));
        return v;
    }();
    return u;
}

// Which byte pairs a text holds, hashed into a small set: a keyword none of
// whose pairs is missing is then searched for in earnest. Most of the 64
// keywords leave a title at the first missing pair.
class CiftKumesi {
public:
    explicit CiftKumesi(std::string_view s) {
        for (std::size_t i = 0; i + 1 < s.size(); ++i) ekle(kod(s[i], s[i + 1]));
    }
    // False proves that `s` is absent from the text. True proves nothing, because different pairs
    // can share a code and the pairs may lie apart, so a real search must follow. A string under
    // two bytes has no pairs and gives true.
    bool icerebilir(std::string_view s) const {
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (!var(kod(s[i], s[i + 1]))) return false;
        return true;
    }
    // Same test with codes prepared by `kodlar`, which spares hashing each table keyword again for
    // every title.
    bool icerebilir(const std::vector<std::uint16_t>& kodlar) const {
        for (auto k : kodlar)
            if (!var(k)) return false;
        return true;
    }
    static std::vector<std::uint16_t> kodlar(std::string_view s) {
        std::vector<std::uint16_t> r;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) r.push_back(static_cast<std::uint16_t>(kod(s[i], s[i + 1])));
        return r;
    }

private:
    // The mask keeps codes in 0..4095, which matches the 64 words of 64 bits in `bitler_` and fits
    // the 16-bit code lists. The casts to unsigned char matter because bytes of Turkish letters
    // can be negative as plain char.
    static std::size_t kod(char a, char b) {
        return (static_cast<std::size_t>(static_cast<unsigned char>(a)) * 131 + static_cast<unsigned char>(b)) & 4095;
    }
    // The upper six bits of the code choose the word and the lower six the bit: code 130 is bit 2
    // of word 2.
    void ekle(std::size_t k) { bitler_[k >> 6] |= std::uint64_t{1} << (k & 63); }
    bool var(std::size_t k) const { return bitler_[k >> 6] & (std::uint64_t{1} << (k & 63)); }
    std::array<std::uint64_t, 64> bitler_{};
};

// `ciftler` must have been built from `n`; with the pairs of another text a word that is present
// could be ruled out.
bool iceriyor(std::string_view n, const CiftKumesi& ciftler, std::string_view s) {
    return ciftler.icerebilir(s) && n.find(s) != std::string_view::npos;
}

const std::vector<std::vector<std::uint16_t>>& sozcuk_ciftleri() {
    static const std::vector<std::vector<std::uint16_t>> c = [] {
        std::vector<std::vector<std::uint16_t>> v;
        for (const auto& s : KONU_SOZCUKLERI) v.push_back(CiftKumesi::kodlar(s.sozcuk));
        return v;
    }();
    return c;
}

// Works in two passes: first the place of each keyword found, then a comparison of each match with
// the others, since a longer keyword may come later in the table. `ciftler` must describe `n`.
// When given, `tutulan_satirlar` receives the table rows of the kept keywords, parallel to
// `anahtar_sozcukler`.
KonuEslesmesi normalden_eslestir(std::string_view n, const CiftKumesi& ciftler,
                                 std::vector<std::size_t>* tutulan_satirlar = nullptr) {
    const auto& ciftleri = sozcuk_ciftleri();
    struct Eslesme {
        std::size_t satir;
        std::size_t bas;
        std::size_t son;
    };
    const auto& uzunluk = sozcuk_uzunluklari();
    std::vector<Eslesme> es;
    for (std::size_t i = 0; i < KONU_SOZCUKLERI.size(); ++i) {
        const std::string_view s = KONU_SOZCUKLERI[i].sozcuk;
        if (!ciftler.icerebilir(ciftleri[i])) continue;
        // Only the first occurrence is recorded, so a keyword repeated in the title scores once.
        const std::size_t p = n.find(s);
        if (p != std::string_view::npos) es.push_back({i, p, p + s.size()});
    }
    KonuEslesmesi r;
    std::uint32_t toplam = 0;
    for (std::size_t mi = 0; mi < es.size(); ++mi) {
        const auto& m = es[mi];
        const auto& ms = KONU_SOZCUKLERI[m.satir];
        bool baskin_var = false;
        for (std::size_t pi = 0; pi < es.size() && !baskin_var; ++pi) {
            if (pi == mi) continue;
            const auto& p = es[pi];
            // The ranges are half-open byte ranges, so keywords that merely touch do not overlap
            // and both keep their points.
            if (!(m.bas < p.son && p.bas < m.son)) continue;
            const auto& ps = KONU_SOZCUKLERI[p.satir];
            const std::size_t lm = uzunluk[m.satir], lp = uzunluk[p.satir];
            // The longer keyword wins, then the one with more points, then the earlier row. In
            // "gelir vergisi" the row "vergi" also matches, but its 5 characters lie inside the 13
            // of the longer keyword, so the total is 28 and not 36. A match loses even to one that
            // is itself beaten by a third.
            if (lp > lm || (lp == lm && ms.puan < ps.puan) || (lp == lm && ms.puan == ps.puan && pi < mi))
                baskin_var = true;
        }
        if (!baskin_var) {
            toplam += ms.puan;
            if (std::find(r.anahtar_sozcukler.begin(), r.anahtar_sozcukler.end(), ms.sozcuk) == r.anahtar_sozcukler.end()) {
                r.anahtar_sozcukler.emplace_back(ms.sozcuk);
                if (tutulan_satirlar) tutulan_satirlar->push_back(m.satir);
            }
        }
        // Outside the test on purpose of the result: a beaten keyword gives no points but still
        // its category. "vergi cezası" scores 20 alone, yet the title lands in both CEZA and
        // VERGI.
        bir_kez_ekle(r.kategoriler, ms.kategori);
    }
    if (r.kategoriler.empty()) r.kategoriler.push_back(DIGER);
    // The raw total includes the document words, unlike the topic total in `madde_puanla`, which
    // sums the kept rows itself.
    r.ham_puan = std::min<std::uint32_t>(toplam, 100);
    return r;
}

}  // namespace

KonuEslesmesi konu_eslestir(std::string_view baslik) {
    const std::string n = normal_bicim(baslik);
    return normalden_eslestir(n, CiftKumesi(n));
}

PuanSonucu madde_puanla(std::string_view baslik, std::string_view kaynak, std::optional<Tarih> tarih, Tarih bugun) {
    const std::string n = normal_bicim(baslik);
    const CiftKumesi ciftler(n);
    std::vector<std::size_t> satirlar;
    KonuEslesmesi m = normalden_eslestir(n, ciftler, &satirlar);
    PuanSonucu r;
    auto satir = [&r](std::string metin, std::int16_t puan, bool duzeltme = false) {
        r.satirlar.push_back(PuanSatiri{std::move(metin), puan, duzeltme});
    };

    // 1. Topics, and the topic total T that the source points build on.
    std::int16_t t = 0;
    // Each keyword's row is the row it matched: the 64 words are distinct.
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const KonuSozcugu& k = KONU_SOZCUKLERI[satirlar[i]];
        if (k.belge) {
            satir(fmt::format("Belge · {}", k.sozcuk), k.puan);
        } else {
            satir(fmt::format("Konu · {}", k.sozcuk), k.puan);
            // Only topic keywords feed `t`, so a title with nothing but document words is treated
            // as having no topic by the source points and the primary legislation bonus.
            t = static_cast<std::int16_t>(t + k.puan);
        }
    }
    // 2. Topic cap.
    if (t > KONU_UST_SINIRI) satir("Konu üst sınırı", static_cast<std::int16_t>(KONU_UST_SINIRI - t), true);
    // 3. Source.
    const KaynakTuru tur = kaynak_turu(kaynak);
    // `t` is still uncapped here. Topics worth 80 get a correction row of -25, and `kaynak_puani`
    // applies the same limit on its own, so both work from 55.
    satir(fmt::format("Kaynak · {}", kaynak_turu_etiketi(tur)), kaynak_puani(tur, t));
    // 4. Freshness.
    if (!tarih) {
        satir("Tazelik · tarih belirsiz", 5);
    } else {
        // Negative means the past: -2 and -3 earn 3 points, -4 and older none. A future date also
        // earns none, less than the 5 of an unknown date.
        const std::int64_t d = gun_numarasi(*tarih) - gun_numarasi(bugun);
        if (d > 0) satir("Tazelik · gelecek tarihli", 0);
        else if (d == 0) satir("Tazelik · aynı gün", 10);
        else if (d == -1) satir("Tazelik · dün", 6);
        else if (d >= -3) satir("Tazelik · birkaç gün önce", 3);
        else satir("Tazelik · eski", 0);
    }
    // 5. Several topics.
    const auto konu_sayisi = std::count_if(m.kategoriler.begin(), m.kategoriler.end(), [](Kategori k) { return k != DIGER; });
    // DIGER is left out of the count, while categories brought in by beaten keywords are included.
    if (konu_sayisi >= 3) satir("Birden çok konu başlığı", 4);
    // 6. Primary legislation.
    if (t > 0 && tur == 0 &&
        std::any_of(BIRINCIL_MEVZUAT.begin(), BIRINCIL_MEVZUAT.end(), [&](std::string_view s) { return iceriyor(n, ciftler, s); }))
        satir("Birincil mevzuat metni", 6);
    // 7. Sensational words.
    std::int16_t s = 0;
    for (const auto& w : SANSASYON) {
        if (!iceriyor(n, ciftler, w.sozcuk)) continue;
        satir(fmt::format("Sansasyon · {}", w.sozcuk), static_cast<std::int16_t>(-w.ceza));
        s = static_cast<std::int16_t>(s + w.ceza);
    }
    // 8. Exclamation marks.
    const auto j = std::count(baslik.begin(), baslik.end(), '!');
    if (j >= 1) {
        // One mark costs 2 points, two or more cost 4.
        const auto c = static_cast<std::int16_t>(2 * std::min<std::ptrdiff_t>(j, 2));
        satir("Sansasyon · ünlem", static_cast<std::int16_t>(-c));
        s = static_cast<std::int16_t>(s + c);
    }
    // 9. Capitals.
    std::uint32_t buyuk = 0, kucuk = 0, uzunluk = 0;
    // Runs on the raw title, because normalising lowers the case. ASCII is handled inline; for
    // other characters `utf8::sonraki` moves `i` past the whole sequence. `uzunluk` therefore
    // counts characters and serves the length test below.
    for (std::size_t i = 0; i < baslik.size();) {
        const auto b = static_cast<unsigned char>(baslik[i]);
        if (b < 0x80) {
            ++i;
            ++uzunluk;
            if (b >= 'A' && b <= 'Z') ++buyuk;
            else if (b >= 'a' && b <= 'z') ++kucuk;
            continue;
        }
        const char32_t c = utf8::sonraki(baslik, i);
        ++uzunluk;
        if (buyuk_harf_mi(c)) ++buyuk;
        else if (kucuk_harf_mi(c)) ++kucuk;
    }
    // At least 8 letters are required, which keeps short abbreviations out and rules out a
    // division by zero. The percentage is cut to a whole number: 6 capitals among 10 letters reach
    // 60, 59.9 does not.
    if (buyuk + kucuk >= 8 && 100 * buyuk / (buyuk + kucuk) >= 60) {
        satir("Sansasyon · tümü büyük harf", -6);
        // `s` has to follow each penalty row, because the next step adjusts by it. Once there is a
        // penalty it ends between 10 and 25: s = 5 adds a row of -5, s = 30 adds one of +5.
        s = static_cast<std::int16_t>(s + 6);
    }
    // 10. Penalty floor and cap.
    if (s >= 1 && s <= 9) satir("Sansasyon · tuzak tabanı", static_cast<std::int16_t>(s - 10));
    else if (s >= 26) satir("Ceza üst sınırı", static_cast<std::int16_t>(s - 25), true);
    // 11. Title length.
    if (uzunluk <= 24) satir("Çok kısa başlık", -3);
    else if (uzunluk >= 151) satir("Çok uzun başlık", -3);
    // 12. Total.
    std::int16_t toplam = 0;
    // Summing the rows, not a separate counter, is what ties the points to the explanation; a new
    // rule only needs to add its row before this loop.
    for (const auto& l : r.satirlar) toplam = static_cast<std::int16_t>(toplam + l.puan);
    const auto puan = static_cast<std::int16_t>(std::clamp<std::int16_t>(toplam, 0, 100));
    // Added after the sum so that the rows still add up to the clamped value: a total of -4 gets a
    // row of +4 and ends at 0.
    if (puan != toplam) satir("Sınır düzeltmesi", static_cast<std::int16_t>(puan - toplam), true);

    r.kategoriler = std::move(m.kategoriler);
    r.anahtar_sozcukler = std::move(m.anahtar_sozcukler);
    r.kaynak_turu = tur;
    r.puan = static_cast<std::uint8_t>(puan);
    return r;
}

// Takes the result by value, so a caller can move it in and the lists are handed on without
// copying. The source type is not carried over to the item.
void puani_uygula(Madde& m, PuanSonucu p) {
    m.kategoriler = std::move(p.kategoriler);
    m.anahtar_sozcukler = std::move(p.anahtar_sozcukler);
    m.puan_dokumu = std::move(p.satirlar);
    m.puan = p.puan;
}

}  // namespace norvika
