#include "ozet/skor.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

#include "metin.hpp"
#include "ozet/analiz.hpp"
#include "ozet/eleme.hpp"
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

// The signal words as one automaton (Aho-Corasick): a single pass over a
// sentence finds every entry, overlapping ones included.
// Besides the table, the automaton finds "%" and " tl" for the amount signal.
constexpr std::array<std::string_view, 2> EK_KALIPLAR{"%", " tl"};
constexpr std::size_t YUZDE = SINYAL_KELIMELERI.size();
constexpr std::size_t BOSLUK_TL = SINYAL_KELIMELERI.size() + 1;

static_assert(SINYAL_KELIMELERI.size() + EK_KALIPLAR.size() <= 64, "one bit per pattern");

constexpr std::size_t sira_bul(std::string_view w) {
    for (std::size_t k = 0; k < SINYAL_KELIMELERI.size(); ++k)
        if (SINYAL_KELIMELERI[k] == w) return k;
    return SINYAL_KELIMELERI.size();
}
constexpr std::size_t LIRA = sira_bul("lira");
constexpr std::size_t MADDE = sira_bul("madde");

struct SinyalOtomati {
    std::array<std::uint8_t, 256> sinif{};  // 0: a byte no entry holds
    std::size_t sinif_sayisi = 1;
    std::size_t en_uzun = 1;  // the longest pattern, in bytes
    std::vector<std::uint16_t> gecis;  // at state · sinif_sayisi + class: the next state · sinif_sayisi
    std::vector<std::uint64_t> cikti;  // the entries that end in a state

    SinyalOtomati() {
        std::vector<std::string_view> kaliplar(SINYAL_KELIMELERI.begin(), SINYAL_KELIMELERI.end());
        kaliplar.insert(kaliplar.end(), EK_KALIPLAR.begin(), EK_KALIPLAR.end());
        for (auto w : kaliplar) en_uzun = std::max(en_uzun, w.size());
        for (auto w : kaliplar)
            for (char c : w) {
                auto& s = sinif[static_cast<unsigned char>(c)];
                if (s == 0) s = static_cast<std::uint8_t>(sinif_sayisi++);
            }
        // The trie.
        std::vector<std::vector<int>> agac(1, std::vector<int>(sinif_sayisi, -1));
        cikti.assign(1, 0);
        for (std::size_t k = 0; k < kaliplar.size(); ++k) {
            int d = 0;
            for (char c : kaliplar[k]) {
                const auto s = sinif[static_cast<unsigned char>(c)];
                if (agac[d][s] < 0) {
                    agac[d][s] = static_cast<int>(agac.size());
                    agac.emplace_back(sinif_sayisi, -1);
                    cikti.push_back(0);
                }
                d = agac[d][s];
            }
            cikti[d] |= std::uint64_t{1} << k;
        }
        // Failure links breadth first, folded into a full transition table.
        gecis.assign(agac.size() * sinif_sayisi, 0);
        std::vector<int> hata(agac.size(), 0);
        std::vector<int> kuyruk;
        for (std::size_t s = 0; s < sinif_sayisi; ++s) {
            const int v = agac[0][s];
            if (v > 0) {
                gecis[s] = static_cast<std::uint16_t>(v);
                kuyruk.push_back(v);
            }
        }
        for (std::size_t q = 0; q < kuyruk.size(); ++q) {
            const int u = kuyruk[q];
            cikti[u] |= cikti[hata[u]];
            for (std::size_t s = 0; s < sinif_sayisi; ++s) {
                const int v = agac[u][s];
                const std::uint16_t h = gecis[hata[u] * sinif_sayisi + s];
                if (v < 0) {
                    gecis[u * sinif_sayisi + s] = h;
                } else {
                    hata[v] = h;
                    gecis[u * sinif_sayisi + s] = static_cast<std::uint16_t>(v);
                    kuyruk.push_back(v);
                }
            }
        }
        carpik.resize(gecis.size());
        cikti_carpik.assign(gecis.size(), 0);
        for (std::size_t i = 0; i < gecis.size(); ++i) carpik[i] = static_cast<std::uint32_t>(gecis[i] * sinif_sayisi);
        for (std::size_t d = 0; d < cikti.size(); ++d) cikti_carpik[d * sinif_sayisi] = cikti[d];
    }

    // A bit for every pattern that occurs in the text. Each step waits for
    // the state before it, so a longer text is read as two parts side by
    // side: the second starts from the root one pattern length (less a
    // byte) before the first one ends, so every occurrence ends in the
    // first part or starts where the second is already reading. The split
    // gives both parts the same length.
    std::uint64_t bul(std::string_view k) const {
        const auto adim = [&](std::size_t d, char c) { return carpik[d + sinif[static_cast<unsigned char>(c)]]; };
        std::uint64_t bulunan = 0;
        std::size_t i = 0;
        std::size_t d = 0;
        if (k.size() >= 4 * en_uzun) {
            const std::size_t orta = (k.size() + en_uzun - 1) / 2;
            std::size_t j = orta - (en_uzun - 1);
            std::size_t e = 0;
            for (; i < orta; ++i, ++j) {
                d = adim(d, k[i]);
                e = adim(e, k[j]);
                bulunan |= cikti_carpik[d] | cikti_carpik[e];
            }
            for (; j < k.size(); ++j) {
                e = adim(e, k[j]);
                bulunan |= cikti_carpik[e];
            }
            return bulunan;
        }
        for (; i < k.size(); ++i) {
            d = adim(d, k[i]);
            bulunan |= cikti_carpik[d];
        }
        return bulunan;
    }
    // The same tables with states stored premultiplied by the class count.
    std::vector<std::uint32_t> carpik;
    std::vector<std::uint64_t> cikti_carpik;
};

const SinyalOtomati& sinyal_otomati() {
    static const SinyalOtomati o;
    return o;
}

// "4. maddesi": a short number, then a word beginning with "madde". The
// words are those between runs of white space; a word starts where the
// character before it is white space, read backwards or forwards alike.
bool madde_sinyali(std::string_view s) {
    for (std::size_t p = s.find("madde", 1); p != std::string_view::npos; p = s.find("madde", p + 1)) {
        if (!bosluk_mu(utf8::onceki(s, p))) continue;
        std::size_t son = p;  // the end of the word before
        while (son > 0) {
            std::size_t b;
            if (!bosluk_mu(utf8::onceki(s, son, &b))) break;
            son = b;
        }
        if (son == 0) continue;  // the first word
        std::size_t bas = son;
        while (bas > 0) {
            std::size_t b;
            if (bosluk_mu(utf8::onceki(s, bas, &b))) break;
            bas = b;
        }
        std::string_view o = s.substr(bas, son - bas);
        while (!o.empty() && (o.back() == ',' || o.back() == '.' || o.back() == ';')) o.remove_suffix(1);
        bool hep_sayi = true;
        std::size_t n = 0;
        std::size_t i = 0;
        while (i < o.size()) {
            if (!sayisal_mi(utf8::sonraki(o, i))) hep_sayi = false;
            ++n;
        }
        if (hep_sayi && n < 5) return true;
    }
    return false;
}

// The bonus of a sentence already in Turkish lower case; `tarih`: whether it
// holds the date signal, which its analysis finds.
double kucuk_bonus(std::string_view k, bool tarih) {
    const std::uint64_t bulunan = sinyal_otomati().bul(k);
    const auto bit = [&](std::size_t i) { return ((bulunan >> i) & 1) != 0; };
    const int s = std::popcount(bulunan & ((std::uint64_t{1} << SINYAL_KELIMELERI.size()) - 1));
    const bool tutar = bit(YUZDE) || bit(BOSLUK_TL) || k.ends_with("tl") || bit(LIRA);
    const bool madde = bit(MADDE) && madde_sinyali(k);  // the reference needs a word beginning with "madde"
    const int sinyal = (tarih ? 1 : 0) + (tutar ? 1 : 0) + (madde ? 1 : 0);
    return static_cast<double>(std::min(s + 2 * sinyal, 8)) * 0.125;
}

// The length factor, or 0.6 when at least 70 % of the letters are capitals.
double uzunluk_carpani(const CumleAnalizi& a) {
    if (a.harf > 0 && static_cast<double>(a.buyuk_harf) / static_cast<double>(a.harf) >= 0.7) return 0.6;
    if (a.karakter < 60) return 0.75;
    if (a.karakter <= 420) return 1.0;
    return 0.88;
}


std::uint64_t yukle8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}
std::uint64_t yukle4(const char* p) {
    std::uint32_t x;
    std::memcpy(&x, p, 4);
    return x;
}

// A text as its length and two loads that together cover its first and last
// eight bytes: up to sixteen bytes, equal keys mean equal texts.
struct KisaAnahtar {
    std::uint64_t a = 0, b = 0;
    std::size_t n = 0;
    explicit KisaAnahtar(std::string_view t) : n(t.size()) {
        const char* p = t.data();
        if (n >= 8) {
            a = yukle8(p);
            b = yukle8(p + n - 8);
        } else if (n >= 4) {
            a = yukle4(p) | (yukle4(p + n - 4) << 32);
        } else if (n > 0) {
            a = static_cast<unsigned char>(p[0]) | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
                (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
        }
    }
    bool operator==(const KisaAnahtar&) const = default;
    std::uint64_t ozet() const {
        std::uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ n) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        return h * 0x94D049BB133111EBull;
    }
};

std::uint64_t kisa_ozet(std::string_view t) { return KisaAnahtar(t).ozet(); }

std::size_t yuva_boyu(std::size_t en_cok) {
    std::size_t boy = 16;
    while (boy < 2 * en_cok + 1) boy *= 2;
    return boy;
}

// Numbers for the distinct terms of an item, in order of first appearance:
// an open-addressing table sized for all the words at once.
class TerimTablosu {
public:
    explicit TerimTablosu(std::size_t en_cok) {
        yuva_.assign(yuva_boyu(en_cok), BOS);
        terimler_.reserve(en_cok);
    }
    std::uint32_t numara(std::string_view t) {
        const std::size_t maske = yuva_.size() - 1;
        for (std::size_t i = (kisa_ozet(t) >> 32) & maske;; i = (i + 1) & maske) {
            if (yuva_[i] == BOS) {
                yuva_[i] = static_cast<std::uint32_t>(terimler_.size());
                terimler_.push_back(t);
                return yuva_[i];
            }
            if (terimler_[yuva_[i]] == t) return yuva_[i];
        }
    }
    const std::vector<std::string_view>& terimler() const { return terimler_; }

private:
    static constexpr std::uint32_t BOS = 0xFFFFFFFFu;
    std::vector<std::uint32_t> yuva_;
    std::vector<std::string_view> terimler_;
};

// The term number of every distinct word of an item. Words repeat across
// the sentences, and a word's term depends on nothing but the word, so each
// distinct word goes through `terim` once.
class KelimeTablosu {
public:
    static constexpr std::uint32_t TERIMSIZ = 0xFFFFFFFEu;
    explicit KelimeTablosu(std::size_t en_cok) : yuva_(yuva_boyu(en_cok), BOS) {}
    std::uint32_t numara(std::string_view w, TerimTablosu& terimler) {
        const KisaAnahtar k(w);
        const std::size_t maske = yuva_.size() - 1;
        for (std::size_t i = (k.ozet() >> 32) & maske;; i = (i + 1) & maske) {
            if (yuva_[i] == BOS) {
                const auto t = terim(w);
                yuva_[i] = static_cast<std::uint32_t>(kelimeler_.size());
                kelimeler_.push_back({k, w, t ? terimler.numara(*t) : TERIMSIZ});
                return kelimeler_.back().numara;
            }
            const Kelime& e = kelimeler_[yuva_[i]];
            if (e.anahtar == k && (k.n <= 16 || e.metin == w)) return e.numara;
        }
    }

private:
    static constexpr std::uint32_t BOS = 0xFFFFFFFFu;
    struct Kelime {
        KisaAnahtar anahtar;
        std::string_view metin;
        std::uint32_t numara;
    };
    std::vector<std::uint32_t> yuva_;
    std::vector<Kelime> kelimeler_;
};

}  // namespace

std::optional<CumleAnalizi> ozet_ic::aday_analizi(std::string_view cumle, std::size_t karakter, const OzetAyar& ayar,
                                                  const CumleAnalizi& baslik) {
    if (karakter < ayar.min_cumle_uzunluk) return std::nullopt;
    // The tests are pure, so one analysis serves them all in their order.
    CumleAnalizi a(cumle);
    if (liste_gibi_mi(a, cumle)) return std::nullopt;
    if (a.harf_gecisi >= 3) return std::nullopt;
    if (a.yapisik >= 2) return std::nullopt;
    if (buyuk_harf_ve_yayinci_mi(a)) return std::nullopt;
    if (baslik_tekrari_mi(baslik, a)) return std::nullopt;
    return a;
}

std::vector<std::string> aday_cumleler(const std::vector<std::string>& cumleler, const OzetAyar& ayar,
                                       std::string_view sade_baslik) {
    const CumleAnalizi baslik(sade_baslik);
    std::vector<std::string> r;
    for (const auto& c : cumleler)
        if (aday_analizi(c, utf8::uzunluk(c), ayar, baslik)) r.push_back(c);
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

double anahtar_bonusu(std::string_view cumle) {
    const CumleAnalizi a(cumle);
    return kucuk_bonus(a.kucuk, a.tarih);
}

CumleSkorlari ozet_ic::skorla(const std::vector<CumleAnalizi>& adaylar) {
    const std::size_t n = adaylar.size();
    CumleSkorlari r;
    if (n == 0) return r;

    // Terms of every candidate, numbered first by appearance, then renumbered
    // in byte order.
    std::size_t toplam_kelime = 0;
    for (const auto& a : adaylar) toplam_kelime += a.kelimeler.size();
    TerimTablosu numara(toplam_kelime);
    KelimeTablosu kelime_numarasi(toplam_kelime);
    std::vector<std::uint32_t> numaralar;
    numaralar.reserve(toplam_kelime);
    std::vector<std::size_t> bas(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const CumleAnalizi& a = adaylar[i];
        for (std::size_t k = 0; k < a.kelimeler.size(); ++k) {
            const std::uint32_t t = kelime_numarasi.numara(a.kelime(k), numara);
            if (t != KelimeTablosu::TERIMSIZ) numaralar.push_back(t);
        }
        bas[i + 1] = numaralar.size();
    }
    const auto& farkli = numara.terimler();
    const std::size_t v_sayisi = farkli.size();
    std::vector<std::uint32_t> sira(v_sayisi);
    std::iota(sira.begin(), sira.end(), 0u);
    std::sort(sira.begin(), sira.end(), [&](std::uint32_t x, std::uint32_t y) { return farkli[x] < farkli[y]; });
    std::vector<std::uint32_t> derece(v_sayisi);
    for (std::uint32_t k = 0; k < v_sayisi; ++k) derece[sira[k]] = k;

    // Term frequencies, each candidate's run in term order.
    std::vector<std::pair<std::uint32_t, double>> tf;
    tf.reserve(numaralar.size());
    std::vector<std::size_t> tf_bas(n + 1, 0);
    std::vector<double> norm(n, 0.0);
    std::vector<std::size_t> df(v_sayisi, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const auto ilk = numaralar.begin() + static_cast<std::ptrdiff_t>(bas[i]);
        const auto son = numaralar.begin() + static_cast<std::ptrdiff_t>(bas[i + 1]);
        for (auto it = ilk; it != son; ++it) *it = derece[*it];
        std::sort(ilk, son);
        const double uzunluk = static_cast<double>(son - ilk);
        for (auto it = ilk; it != son;) {
            auto e = it;
            while (e != son && *e == *it) ++e;
            tf.emplace_back(*it, static_cast<double>(e - it) / uzunluk);
            ++df[*it];
            it = e;
        }
        tf_bas[i + 1] = tf.size();
        for (std::size_t k = tf_bas[i]; k < tf_bas[i + 1]; ++k) norm[i] += tf[k].second * tf[k].second;
    }
    auto bos = [&](std::size_t i) { return tf_bas[i] == tf_bas[i + 1]; };

    // The dot product adds the products of the shared terms in term order,
    // whichever map is walked. Walking the terms of candidate i in order and,
    // for each, the later candidates that hold it, every later candidate
    // receives its products in that same order; the terms it does not share
    // add nothing.
    std::vector<std::size_t> liste_bas(v_sayisi + 1, 0);
    for (std::size_t t = 0; t < v_sayisi; ++t) liste_bas[t + 1] = liste_bas[t] + df[t];
    std::vector<std::pair<std::uint32_t, double>> liste(liste_bas[v_sayisi]);  // (candidate, frequency) by term
    std::vector<std::size_t> siradaki(liste_bas.begin(), liste_bas.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = tf_bas[i]; k < tf_bas[i + 1]; ++k)
            liste[siradaki[tf[k].first]++] = {static_cast<std::uint32_t>(i), tf[k].second};
    std::copy(liste_bas.begin(), liste_bas.end() - 1, siradaki.begin());  // each term's entry for candidate i

    std::vector<double> kok_norm(n);
    for (std::size_t i = 0; i < n; ++i) kok_norm[i] = std::sqrt(norm[i]);
    auto& b = r.benzerlik;
    b.assign(n, std::vector<double>(n, 0.0));
    std::vector<double> nokta(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        b[i][i] = 1.0;
        if (bos(i)) continue;
        for (std::size_t k = tf_bas[i]; k < tf_bas[i + 1]; ++k) {
            const std::uint32_t t = tf[k].first;
            const double f = tf[k].second;
            const std::size_t son = liste_bas[t + 1];
            for (std::size_t e = ++siradaki[t]; e < son; ++e) nokta[liste[e].first] += liste[e].second * f;
        }
        for (std::size_t j = i + 1; j < n; ++j) {
            const double d = nokta[j];
            nokta[j] = 0.0;
            if (bos(j) || norm[i] == 0.0 || norm[j] == 0.0) continue;
            b[i][j] = b[j][i] = std::clamp(d / (kok_norm[i] * kok_norm[j]), 0.0, 1.0);
        }
    }

    const double nd = static_cast<double>(n);
    std::vector<double> idf(v_sayisi);
    for (std::size_t t = 0; t < v_sayisi; ++t) idf[t] = std::log((nd + 1.0) / (static_cast<double>(df[t]) + 1.0)) + 1.0;
    std::vector<double> tfidf(n, 0.0);
    double m1 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = 0.0;
        for (std::size_t k = tf_bas[i]; k < tf_bas[i + 1]; ++k) t += tf[k].second * idf[tf[k].first];
        tfidf[i] = t;
        m1 = std::max(m1, t);
    }

    // TextRank. 0.85 · value / row sum does not change between rounds, so it
    // is computed once. Each new value receives its additions in row order
    // in the defining loop (rows outside, columns inside); gathering them by
    // column keeps that order and sums in a register. The defining loop
    // leaves out the pairs without similarity; here they add 0.0 · rank,
    // which is +0.0 and changes no sum of positive numbers.
    std::vector<double> sutun(n * n, 0.0);  // column j at j · n
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < n; ++j) s += b[i][j];
        if (!(s > 0.0)) continue;
        for (std::size_t j = 0; j < n; ++j)
            if (b[i][j] > 0.0) sutun[j * n + i] = SONUMLEME * b[i][j] / s;
    }
    std::vector<double> rank(n, 1.0 / nd);
    std::vector<double> yeni(n);
    for (int tur = 0; tur < TEXTRANK_TURU; ++tur) {
        std::size_t j = 0;
        // Eight columns at a time: eight chains of additions, each in its own order.
        for (; j + 8 <= n; j += 8) {
            const double* c = &sutun[j * n];
            const double b0 = 0.15 / nd;
            double v0 = b0, v1 = b0, v2 = b0, v3 = b0, v4 = b0, v5 = b0, v6 = b0, v7 = b0;
            for (std::size_t i = 0; i < n; ++i) {
                const double r = rank[i];
                v0 += c[i] * r;
                v1 += c[n + i] * r;
                v2 += c[2 * n + i] * r;
                v3 += c[3 * n + i] * r;
                v4 += c[4 * n + i] * r;
                v5 += c[5 * n + i] * r;
                v6 += c[6 * n + i] * r;
                v7 += c[7 * n + i] * r;
            }
            yeni[j] = v0;
            yeni[j + 1] = v1;
            yeni[j + 2] = v2;
            yeni[j + 3] = v3;
            yeni[j + 4] = v4;
            yeni[j + 5] = v5;
            yeni[j + 6] = v6;
            yeni[j + 7] = v7;
        }
        for (; j < n; ++j) {
            const double* c = &sutun[j * n];
            double v = 0.15 / nd;
            for (std::size_t i = 0; i < n; ++i) v += c[i] * rank[i];
            yeni[j] = v;
        }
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
        const double c = AGIRLIK_BONUS * kucuk_bonus(adaylar[i].kucuk, adaylar[i].tarih);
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
