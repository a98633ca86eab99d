#include "ozet/skor.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "metin.hpp"
#include "ozet/analiz.hpp"
#include "ozet/eleme.hpp"
#include "ozet/karakter.hpp"
#include "ozet/kelime.hpp"

namespace norvika {
namespace {

using namespace ozet_ic;

constexpr std::array<std::string_view, 39> SINYAL_KELIMELERI{
    "yürürlük", "yürürlüğe", "yürürlükten", "değiştirilmiştir", "değişiklik", "değiştirilerek",
    "kaldırılmıştır", "kaldırılmış", "ilga", "eklenmiştir", "oran", "oranı", "oranında", "had", "hadler",
    "süre", "süresi", "süresinde", "tarih", "tarihinde", "tarihinden", "resmî gazete", "resmi gazete",
    "madde", "maddesi", "maddesinde", "tl", "türk lirası", "lira", "yüzde", "tutar", "tutarı", "maktu",
    "nispet", "ceza", "istisna", "muafiyet", "beyan", "bildirim",
};

constexpr double AGIRLIK_TFIDF = 0.55;
constexpr double AGIRLIK_TEXTRANK = 0.30;
constexpr double AGIRLIK_BONUS = 0.15;
constexpr double SONUMLEME = 0.85;
constexpr int TEXTRANK_TURU = 10;
constexpr double TEKRAR_AGIRLIGI = 0.7;
constexpr double ESITLIK_PAYI = 1e-12;

// The signal words by their first two bytes, so one pass over a sentence finds them all.
struct SinyalDizini {
    std::array<std::vector<std::size_t>, 256> ilk_bayta_gore;
    std::array<bool, 256> ilk_bayt{};
    std::array<std::uint64_t, 1024> iki_bayt{};  // a bit per pair of first bytes
    SinyalDizini() {
        for (std::size_t k = 0; k < SINYAL_KELIMELERI.size(); ++k) {
            const auto a = static_cast<unsigned char>(SINYAL_KELIMELERI[k][0]);
            const auto b = static_cast<unsigned char>(SINYAL_KELIMELERI[k][1]);
            ilk_bayta_gore[a].push_back(k);
            ilk_bayt[a] = true;
            const unsigned ikili = (a << 8) | b;
            iki_bayt[ikili >> 6] |= std::uint64_t{1} << (ikili & 63);
        }
    }
};

const SinyalDizini& sinyal_dizini() {
    static const SinyalDizini d;
    return d;
}

// How many entries of the table occur in the text, each once. Every entry
// has at least two bytes.
int sinyal_kelimesi_sayisi(std::string_view k) {
    std::array<bool, SINYAL_KELIMELERI.size()> bulundu{};
    int n = 0;
    const auto& d = sinyal_dizini();
    for (std::size_t p = 0; p + 1 < k.size(); ++p) {
        const auto a = static_cast<unsigned char>(k[p]);
        if (!d.ilk_bayt[a]) continue;
        const unsigned ikili = (a << 8) | static_cast<unsigned char>(k[p + 1]);
        if (!((d.iki_bayt[ikili >> 6] >> (ikili & 63)) & 1)) continue;
        for (std::size_t w : d.ilk_bayta_gore[a]) {
            if (bulundu[w]) continue;
            const std::string_view s = SINYAL_KELIMELERI[w];
            if (k[p + 1] == s[1] && k.size() - p >= s.size() && k.compare(p, s.size(), s) == 0) {
                bulundu[w] = true;
                ++n;
            }
        }
    }
    return n;
}

// A numeric run with exactly two full stops, 8 bytes or more: "15.03.2024".
bool tarih_sinyali(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 && !(b >= '0' && b <= '9')) {
            ++i;
            continue;
        }
        std::size_t k = i;
        if (!rakam(oku(s, k))) {
            i = k;
            continue;
        }
        std::size_t son = i;
        int nokta = 0;
        while (son < s.size()) {
            std::size_t m = son;
            const char32_t d = oku(s, m);
            if (d == U'.')
                ++nokta;
            else if (!rakam(d))
                break;
            son = m;
        }
        if (nokta == 2 && son - i >= 8) return true;
        i = son;  // the end of a run always lies past its start
    }
    return false;
}

bool tutar_sinyali(std::string_view s) {
    return s.find('%') != std::string_view::npos || s.find(" tl") != std::string_view::npos || s.ends_with("tl") ||
           s.find("lira") != std::string_view::npos;
}

// "4. maddesi": a short number, then a word beginning with "madde".
bool madde_sinyali(std::string_view s) {
    if (s.find("madde") == std::string_view::npos) return false;
    std::string_view onceki_kelime;
    bool ilk = true;
    bool bulundu = false;
    bosluklu_kelimeler(s, [&](std::string_view w) {
        if (bulundu) return;
        if (!ilk && w.size() >= 5 && w.starts_with("madde")) {
            std::string_view o = onceki_kelime;
            while (!o.empty() && (o.back() == ',' || o.back() == '.' || o.back() == ';')) o.remove_suffix(1);
            bool hep_sayi = true;
            std::size_t n = 0;
            std::size_t i = 0;
            while (i < o.size()) {
                if (!rakam(oku(o, i))) hep_sayi = false;
                ++n;
            }
            if (hep_sayi && n < 5) bulundu = true;
        }
        ilk = false;
        onceki_kelime = w;
    });
    return bulundu;
}

// The bonus of a sentence already in Turkish lower case.
double kucuk_bonus(std::string_view k) {
    const int s = sinyal_kelimesi_sayisi(k);
    const int sinyal = (tarih_sinyali(k) ? 1 : 0) + (tutar_sinyali(k) ? 1 : 0) + (madde_sinyali(k) ? 1 : 0);
    return static_cast<double>(std::min(s + 2 * sinyal, 8)) * 0.125;
}

// The length factor, or 0.6 when at least 70 % of the letters are capitals.
double uzunluk_carpani(const CumleAnalizi& a) {
    if (a.harf > 0 && static_cast<double>(a.buyuk_harf) / static_cast<double>(a.harf) >= 0.7) return 0.6;
    if (a.karakter < 60) return 0.75;
    if (a.karakter <= 420) return 1.0;
    return 0.88;
}

// Term frequencies with the terms numbered in their byte order, so that
// walking a vector is walking the map in term order.
using Siklik = std::vector<std::pair<std::uint32_t, double>>;

}  // namespace

std::optional<CumleAnalizi> ozet_ic::aday_analizi(std::string_view cumle, const OzetAyar& ayar,
                                                  const CumleAnalizi& baslik) {
    if (karakter_sayisi(cumle) < ayar.min_cumle_uzunluk) return std::nullopt;
    // The tests are pure, so one analysis serves them all in their order.
    CumleAnalizi a(cumle);
    if (liste_gibi_mi(a, cumle)) return std::nullopt;
    if (a.harf_gecisi >= 3) return std::nullopt;
    if (a.yapisik >= 2) return std::nullopt;
    if (buyuk_harf_ve_yayinci_mi(a, cumle)) return std::nullopt;
    if (baslik_tekrari_mi(baslik, a)) return std::nullopt;
    return a;
}

std::vector<std::string> aday_cumleler(const std::vector<std::string>& cumleler, const OzetAyar& ayar,
                                       std::string_view sade_baslik) {
    const CumleAnalizi baslik(sade_baslik);
    std::vector<std::string> r;
    for (const auto& c : cumleler)
        if (aday_analizi(c, ayar, baslik)) r.push_back(c);
    return r;
}

std::vector<std::string> temiz_adaylar(const std::vector<std::string>& adaylar) {
    std::vector<std::string> r;
    for (const auto& c : adaylar)
        if (yapisik_kelime_sayisi(c) == 0) r.push_back(c);
    return r;
}

TerimFrekansi terim_frekansi(std::string_view cumle) {
    TerimFrekansi r;
    const auto terimler = kelimelere_ayir(cumle);
    if (terimler.empty()) return r;
    std::map<std::string, std::size_t> adet;
    for (const auto& t : terimler) ++adet[t];
    const double n = static_cast<double>(terimler.size());
    for (auto& [t, a] : adet) r.emplace_hint(r.end(), t, static_cast<double>(a) / n);
    return r;
}

std::vector<TerimFrekansi> terim_frekanslari(const std::vector<std::string>& cumleler) {
    std::vector<TerimFrekansi> r;
    r.reserve(cumleler.size());
    for (const auto& c : cumleler) r.push_back(terim_frekansi(c));
    return r;
}

double kosinus_benzerligi(const TerimFrekansi& a, const TerimFrekansi& b) {
    if (a.empty() || b.empty()) return 0.0;
    const TerimFrekansi& kucuk_olan = b.size() < a.size() ? b : a;
    const TerimFrekansi& diger = b.size() < a.size() ? a : b;
    double nokta = 0.0;
    for (const auto& [t, f] : kucuk_olan) {
        const auto it = diger.find(t);
        if (it != diger.end()) nokta += f * it->second;
    }
    double na = 0.0, nb = 0.0;
    for (const auto& [t, f] : a) na += f * f;
    for (const auto& [t, f] : b) nb += f * f;
    if (na == 0.0 || nb == 0.0) return 0.0;
    return std::clamp(nokta / (std::sqrt(na) * std::sqrt(nb)), 0.0, 1.0);
}

double anahtar_bonusu(std::string_view cumle) { return kucuk_bonus(turkce_kucuk(cumle)); }

CumleSkorlari ozet_ic::skorla(const std::vector<CumleAnalizi>& adaylar) {
    const std::size_t n = adaylar.size();
    CumleSkorlari r;
    if (n == 0) return r;

    // Terms of every candidate, numbered first by appearance, then renumbered
    // in byte order.
    std::vector<std::vector<std::uint32_t>> numaralar(n);
    std::unordered_map<std::string_view, std::uint32_t> numara;
    std::vector<std::string_view> farkli;
    for (std::size_t i = 0; i < n; ++i) {
        const CumleAnalizi& a = adaylar[i];
        numaralar[i].reserve(a.kelimeler.size());
        for (std::size_t k = 0; k < a.kelimeler.size(); ++k) {
            const auto t = terim(a.kelime(k));
            if (!t) continue;
            const auto [it, yeni] = numara.try_emplace(*t, static_cast<std::uint32_t>(farkli.size()));
            if (yeni) farkli.push_back(*t);
            numaralar[i].push_back(it->second);
        }
    }
    std::vector<std::uint32_t> sira(farkli.size());
    std::iota(sira.begin(), sira.end(), 0u);
    std::sort(sira.begin(), sira.end(), [&](std::uint32_t a, std::uint32_t b) { return farkli[a] < farkli[b]; });
    std::vector<std::uint32_t> derece(farkli.size());
    for (std::uint32_t k = 0; k < sira.size(); ++k) derece[sira[k]] = k;

    std::vector<Siklik> tf(n);
    std::vector<double> norm(n, 0.0);
    std::vector<std::size_t> df(farkli.size(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        auto& v = numaralar[i];
        if (v.empty()) continue;
        for (auto& t : v) t = derece[t];
        std::sort(v.begin(), v.end());
        const double uzunluk = static_cast<double>(v.size());
        for (std::size_t a = 0; a < v.size();) {
            std::size_t b = a;
            while (b < v.size() && v[b] == v[a]) ++b;
            tf[i].emplace_back(v[a], static_cast<double>(b - a) / uzunluk);
            ++df[v[a]];
            a = b;
        }
        for (const auto& [t, f] : tf[i]) norm[i] += f * f;
    }

    // The dot product adds the products of the shared terms in term order,
    // whichever map is walked; with one of them spread over a dense row,
    // walking the other in order adds exactly the same numbers (a term it
    // lacks adds 0.0, which changes no sum).
    auto& b = r.benzerlik;
    b.assign(n, std::vector<double>(n, 0.0));
    std::vector<double> satir(farkli.size(), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        b[i][i] = 1.0;
        if (tf[i].empty()) continue;
        for (const auto& [t, f] : tf[i]) satir[t] = f;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (tf[j].empty()) continue;
            double nokta = 0.0;
            for (const auto& [t, f] : tf[j]) nokta += f * satir[t];
            if (norm[i] == 0.0 || norm[j] == 0.0) continue;
            b[i][j] = b[j][i] = std::clamp(nokta / (std::sqrt(norm[i]) * std::sqrt(norm[j])), 0.0, 1.0);
        }
        for (const auto& [t, f] : tf[i]) satir[t] = 0.0;
    }

    const double nd = static_cast<double>(n);
    std::vector<double> idf(farkli.size());
    for (std::size_t t = 0; t < farkli.size(); ++t)
        idf[t] = std::log((nd + 1.0) / (static_cast<double>(df[t]) + 1.0)) + 1.0;
    std::vector<double> tfidf(n, 0.0);
    double m1 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = 0.0;
        for (const auto& [terim, f] : tf[i]) t += f * idf[terim];
        tfidf[i] = t;
        m1 = std::max(m1, t);
    }

    // 0.85 · value / row sum does not change between rounds: computed once,
    // in the same order, it gives the same bits as in every round.
    std::vector<std::vector<std::pair<std::size_t, double>>> gecis(n);
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < n; ++j) s += b[i][j];
        if (!(s > 0.0)) continue;
        for (std::size_t j = 0; j < n; ++j)
            if (b[i][j] > 0.0) gecis[i].emplace_back(j, SONUMLEME * b[i][j] / s);
    }
    std::vector<double> rank(n, 1.0 / nd);
    std::vector<double> yeni(n);
    for (int tur = 0; tur < TEXTRANK_TURU; ++tur) {
        std::fill(yeni.begin(), yeni.end(), 0.15 / nd);
        for (std::size_t i = 0; i < n; ++i)
            for (const auto& [j, w] : gecis[i]) yeni[j] += w * rank[i];
        double toplam = 0.0;
        for (double v : yeni) toplam += v;
        if (toplam > 0.0)
            for (double& v : yeni) v /= toplam;
        std::swap(rank, yeni);
    }
    double m2 = 0.0;
    for (double v : rank) m2 = std::max(m2, v);

    r.skorlar.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = m1 > 0.0 ? AGIRLIK_TFIDF * tfidf[i] / m1 : 0.0;
        const double bb = m2 > 0.0 ? AGIRLIK_TEXTRANK * rank[i] / m2 : 0.0;
        const double c = AGIRLIK_BONUS * kucuk_bonus(adaylar[i].kucuk);
        const double p = 1.0 + 0.3 / (static_cast<double>(i) + 1.0);
        const double f = uzunluk_carpani(adaylar[i]);
        r.skorlar.emplace_back(i, (a + bb + c) * p * f);
    }
    return r;
}

CumleSkorlari cumle_skorla(const std::vector<std::string>& adaylar) {
    std::vector<CumleAnalizi> a;
    a.reserve(adaylar.size());
    for (const auto& c : adaylar) a.emplace_back(c);
    return skorla(a);
}

std::vector<std::size_t> mmr_sec(const CumleSkorlari& sk, std::size_t k) {
    std::vector<std::size_t> kalan;
    kalan.reserve(sk.skorlar.size());
    for (std::size_t i = 0; i < sk.skorlar.size(); ++i) kalan.push_back(i);
    std::vector<std::size_t> secilen;
    while (secilen.size() < k && !kalan.empty()) {
        std::size_t en_iyi = 0;
        double en_iyi_deger = 0.0;
        for (std::size_t p = 0; p < kalan.size(); ++p) {
            const std::size_t i = kalan[p];
            double deger = sk.skorlar[i].second;
            if (!secilen.empty()) {
                double en_benzer = 0.0;
                for (std::size_t s : secilen) en_benzer = std::max(en_benzer, sk.benzerlik[i][s]);
                deger = deger - TEKRAR_AGIRLIGI * en_benzer;
            }
            // Higher only by more than the tolerance: ties keep the lower index.
            if (p == 0 || deger - en_iyi_deger > ESITLIK_PAYI) {
                en_iyi = p;
                en_iyi_deger = deger;
            }
        }
        secilen.push_back(kalan[en_iyi]);
        kalan.erase(kalan.begin() + static_cast<std::ptrdiff_t>(en_iyi));
    }
    std::sort(secilen.begin(), secilen.end());
    return secilen;
}

}  // namespace norvika
