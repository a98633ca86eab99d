/*
 * Groups items that tell the same story, judged by their titles. Each title is cut into stems,
 * abbreviations and document numbers; an item joins the oldest story with a member that shares at
 * least half of their combined stems, unless differing numbers or abbreviations veto it. An index
 * over the rarest stems of each title finds the candidates, so not every pair is compared. The
 * result maps a link to its story's representative, and the lookups go through that link first. A
 * fingerprint of the items lets the cached variant skip the work while nothing has changed.
 */
#include "gruplama.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "metin.hpp"

namespace norvika {

namespace {

// Compared with whole lower-cased words before they are cut to stems, so an entry must be lower
// case and an inflected form needs its own entry.
constexpr std::array<std::string_view, 34> DURAK_KELIMELERI = {
    "için", "ile", "olan", "olarak", "daha", "çok", "gibi", "veya", "ancak", "fakat", "ama", "göre",
    "kadar", "sonra", "önce", "değil", "var", "yok", "yeni", "büyük", "üzerine", "dair", "ilişkin",
    "haber", "haberi", "haberler", "haberlerinin", "son", "dakika", "açıklama", "açıklaması",
    "açıklamaları", "kritik", "işte"};

constexpr std::array<std::string_view, 5> KISALTMALAR = {"kdv", "ötv", "sgk", "gib", "dpb"};

bool durak_kelimesi_mi(std::string_view k) {
    return std::find(DURAK_KELIMELERI.begin(), DURAK_KELIMELERI.end(), k) != DURAK_KELIMELERI.end();
}

// Calls `f` with every maximal run of letters and digits of the lower-cased title.
template <class F>
void parcalara_bol(std::string_view kucuk, F&& f) {
    std::size_t i = 0, bas = 0;
    bool icinde = false;
    while (i < kucuk.size()) {
        // Decoding moves `i` past the character, so its start is kept: a run ends before the
        // separator, not after it.
        const std::size_t once = i;
        const char32_t c = utf8::sonraki(kucuk, i);
        if (alfasayisal_mi(c)) {
            if (!icinde) bas = once;
            icinde = true;
        } else if (icinde) {
            f(kucuk.substr(bas, once - bas));
            icinde = false;
        }
    }
    if (icinde) f(kucuk.substr(bas));
}

// One shared list, because the lookups below return references and an unknown link needs one that
// outlives the call.
const std::vector<std::string> BOS_LISTE;

}  // namespace

bool kisaltma_mi(std::string_view kelime) {
    return std::find(KISALTMALAR.begin(), KISALTMALAR.end(), kelime) != KISALTMALAR.end();
}

std::set<std::string> baslik_kelimeleri(std::string_view baslik) {
    std::set<std::string> k;
    parcalara_bol(turkce_kucuk(baslik), [&](std::string_view p) {
        if (durak_kelimesi_mi(p)) return;
        // Tested before the length, since a three-letter abbreviation would otherwise be dropped
        // as too short.
        if (kisaltma_mi(p)) {
            k.emplace(p);
            return;
        }
        if (utf8::uzunluk(p) < 4) return;
        // Cutting to five characters brings inflected forms together: "vergisi" and "vergiler"
        // both give "vergi".
        k.emplace(utf8::bas(p, 5));
    });
    return k;
}

std::set<std::string> baslik_kisaltmalari(std::string_view baslik) {
    std::set<std::string> k;
    parcalara_bol(turkce_kucuk(baslik), [&](std::string_view p) {
        if (kisaltma_mi(p)) k.emplace(p);
    });
    return k;
}

std::set<std::string> belge_numaralari(std::string_view baslik) {
    std::set<std::string> s;
    auto dene = [&](std::string_view t) {
        // Accepts exactly one slash, with at least four digits before it and one after: "2024/15"
        // passes, "15/2024" and "01/02/2024" do not.
        const auto bolu = t.find('/');
        if (bolu == std::string_view::npos || t.find('/', bolu + 1) != std::string_view::npos) return;
        // Only digits and '/' reach here, so the parts are digits.
        if (bolu >= 4 && t.size() - bolu - 1 >= 1) s.emplace(t);
    };
    std::size_t bas = 0;
    // Runs one step past the last character, so a number that closes the title is tried too.
    for (std::size_t i = 0; i <= baslik.size(); ++i) {
        const bool ayirici = i == baslik.size() || !((baslik[i] >= '0' && baslik[i] <= '9') || baslik[i] == '/');
        if (ayirici) {
            if (i > bas) dene(baslik.substr(bas, i - bas));
            bas = i + 1;
        }
    }
    return s;
}

// For an unknown link the result views the caller's own text and must not outlive it; for a known
// one it views the map.
std::string_view HaberGruplari::temsilci(std::string_view baglanti) const {
    auto it = baglanti_temsilcisi.find(baglanti);
    return it == baglanti_temsilcisi.end() ? baglanti : std::string_view(it->second);
}

const std::vector<std::string>& HaberGruplari::ayni_haber_baglantilari(std::string_view baglanti) const {
    auto it = uye_baglantilari.find(temsilci(baglanti));
    return it == uye_baglantilari.end() ? BOS_LISTE : it->second;
}

const std::vector<std::string>& HaberGruplari::ayni_haberi_verenler(std::string_view baglanti) const {
    auto it = kaynak_etiketleri.find(temsilci(baglanti));
    return it == kaynak_etiketleri.end() ? BOS_LISTE : it->second;
}

// An unknown link counts as one source, its own.
std::size_t HaberGruplari::kaynak_sayisi(std::string_view baglanti) const {
    auto it = kaynak_sayilari.find(temsilci(baglanti));
    return it == kaynak_sayilari.end() ? 1 : it->second;
}

std::optional<std::pair<std::uint8_t, std::uint8_t>> HaberGruplari::puan_araligi(std::string_view baglanti) const {
    auto it = puan_araliklari.find(temsilci(baglanti));
    if (it == puan_araliklari.end()) return std::nullopt;
    return it->second;
}

std::uint8_t HaberGruplari::en_yuksek_puan(std::string_view baglanti) const {
    auto a = puan_araligi(baglanti);
    return a ? a->second : 0;
}

namespace {

// A story while it is being built; its numbers and abbreviations are the union over its members.
struct HaberGrubu {
    std::string temsilci;
    std::vector<std::pair<std::string, std::string>> kaynaklar;  // (source id, label)
    std::set<std::string> kaynak_kimlikleri;
    std::vector<std::string> baglantilar;
    std::set<std::string> belge_numaralari;
    std::set<std::string> kisaltmalar;
    std::uint8_t en_yuksek_puan = 0;
    std::uint8_t en_dusuk_puan = 0;
};

// Walks both sorted sets side by side and stops at the first common entry.
bool ortak_var(const std::set<std::string>& a, const std::set<std::string>& b) {
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i < *j)
            ++i;
        else if (*j < *i)
            ++j;
        else
            return true;
    }
    return false;
}

// A set that is empty on either side has no say: a story with 2024/15 rejects a title with 2024/16
// but not one without a number.
bool veto_eder(const HaberGrubu& g, const std::set<std::string>& belgeler, const std::set<std::string>& kisaltmalar) {
    if (!g.belge_numaralari.empty() && !belgeler.empty() && !ortak_var(g.belge_numaralari, belgeler)) return true;
    if (!g.kisaltmalar.empty() && !kisaltmalar.empty() && !ortak_var(g.kisaltmalar, kisaltmalar)) return true;
    return false;
}

}  // namespace

namespace {

// What the grouping reads of one item, found in one pass over its title.
struct Ozellik {
    std::vector<std::uint32_t> kokler;  // stem numbers; later ranks, rarest first
    std::set<std::string> belgeler;
    std::set<std::string> kisaltmalar;
};

void ozellik_cikar(std::string_view baslik, std::unordered_map<std::string, std::uint32_t>& kok_no, Ozellik& o) {
    const std::string kucuk = turkce_kucuk(baslik);
    parcalara_bol(kucuk, [&](std::string_view p) {
        if (durak_kelimesi_mi(p)) return;
        std::string_view kok;
        if (kisaltma_mi(p)) {
            o.kisaltmalar.emplace(p);
            kok = p;
        } else if (utf8::uzunluk(p) >= 4) {
            kok = utf8::bas(p, 5);
        } else {
            return;
        }
        // Stems are at most five characters: the key stays in the short-string buffer.
        auto [it, yeni] = kok_no.try_emplace(std::string(kok), static_cast<std::uint32_t>(kok_no.size()));
        // A known stem gives its old number, a new one the map's size before the insertion, so the
        // numbers run from 0 without gaps and can index vectors.
        o.kokler.push_back(it->second);
    });
    // A stem repeated in the title must count once, or the overlap test would be skewed.
    std::sort(o.kokler.begin(), o.kokler.end());
    o.kokler.erase(std::unique(o.kokler.begin(), o.kokler.end()), o.kokler.end());
    o.belgeler = belge_numaralari(baslik);
}

// Two sets with c common stems out of u reach one half only when
// c >= ceil(|A| / 2) and c >= ceil(|B| / 2). With the stems ranked rarest
// first, such sets share a stem among the first |A| - ceil(|A|/2) + 1 of A
// and the first |B| - ceil(|B|/2) + 1 of B, so only these prefixes are
// indexed and probed; every candidate found is then tested exactly.
std::size_t onek_uzunlugu(std::size_t n) { return n - (n + 1) / 2 + 1; }

}  // namespace

// Works in three passes: read the titles, rank the stems, then place the items one by one. An item
// is compared with single members and not with a story's combined stems, so a story can grow
// through a chain whose ends share little.
HaberGruplari ayni_haberleri_grupla(std::span<const Madde> maddeler) {
    std::vector<std::pair<std::string, const Madde*>> sirali;
    sirali.reserve(maddeler.size());
    for (const auto& m : maddeler) sirali.emplace_back(baglanti_anahtari(m.baglanti), &m);
    // Placing the items in link-key order makes the stories independent of the display order; the
    // stable sort leaves items with equal keys in the order given.
    std::stable_sort(sirali.begin(), sirali.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::unordered_map<std::string, std::uint32_t> kok_no;
    std::vector<Ozellik> ozellikler(sirali.size());
    for (std::size_t i = 0; i < sirali.size(); ++i) ozellik_cikar(sirali[i].second->baslik, kok_no, ozellikler[i]);

    // Rank the stems by how many items carry them, rarest first.
    std::vector<std::uint32_t> siklik(kok_no.size(), 0);
    for (const auto& o : ozellikler)
        for (auto k : o.kokler) ++siklik[k];
    std::vector<std::uint32_t> sira(kok_no.size());
    for (std::uint32_t k = 0; k < sira.size(); ++k) sira[k] = k;
    // Ties go by stem number, which keeps the order definite. Frequencies 3, 1, 2 give `sira` 1,
    // 2, 0 and, inverted below, `rutbe` 2, 0, 1.
    std::sort(sira.begin(), sira.end(), [&](auto a, auto b) { return siklik[a] != siklik[b] ? siklik[a] < siklik[b] : a < b; });
    std::vector<std::uint32_t> rutbe(kok_no.size());
    for (std::uint32_t r = 0; r < sira.size(); ++r) rutbe[sira[r]] = r;
    for (auto& o : ozellikler) {
        for (auto& k : o.kokler) k = rutbe[k];
        // Sorted again after the renumbering, since the prefix must hold the item's rarest stems.
        std::sort(o.kokler.begin(), o.kokler.end());
    }

    std::vector<std::vector<std::uint32_t>> dizin(kok_no.size());  // rank → members indexed by it
    std::vector<std::uint32_t> uye_grubu;                          // member → story
    std::vector<std::uint32_t> uye_maddesi;                        // member → feature index
    // One flag per member, set while it waits in `dokunulan`, so a member reached through two
    // stems is tested once.
    std::vector<char> isaretli;
    std::vector<std::uint8_t> bu_maddede(kok_no.size(), 0);  // rank → in the current item
    std::vector<std::uint32_t> dokunulan;
    std::vector<HaberGrubu> gruplar;

    for (std::size_t i = 0; i < sirali.size(); ++i) {
        const Madde& m = *sirali[i].second;
        const Ozellik& o = ozellikler[i];
        const std::size_t a = o.kokler.size();

        std::optional<std::uint32_t> secilen;
        if (a > 0) {
            // Five stems give a prefix of 3. Zero stems would give 1 and read past the empty list,
            // hence the `a > 0` guard.
            const std::size_t p = onek_uzunlugu(a);
            for (std::size_t j = 0; j < p; ++j) {
                for (auto u : dizin[o.kokler[j]]) {
                    if (!isaretli[u]) {
                        isaretli[u] = 1;
                        dokunulan.push_back(u);
                    }
                }
            }
            // Only the oldest admitting story matters: a member of a story
            // no older than the best found so far needs no test.
            for (auto k : o.kokler) bu_maddede[k] = 1;
            for (auto u : dokunulan) {
                isaretli[u] = 0;
                const std::uint32_t g = uye_grubu[u];
                if (secilen && g >= *secilen) continue;
                const auto& b = ozellikler[uye_maddesi[u]].kokler;
                // 2c >= a + b - c needs b <= 2a and a <= 2b.
                if (b.size() > 2 * a || a > 2 * b.size()) continue;
                std::size_t c = 0;
                for (auto k : b) c += bu_maddede[k];
                // Common stems over combined stems must reach one half, tested in whole numbers: 4
                // and 5 stems with 3 in common give 6 >= 6 and join, with 2 in common 4 >= 7
                // fails. The veto looks at the whole story, not just at this member.
                if (2 * c >= a + b.size() - c && !veto_eder(gruplar[g], o.belgeler, o.kisaltmalar)) secilen = g;
            }
            // Cleared stem by stem, so the cost follows the title's length and not the number of
            // known stems.
            for (auto k : o.kokler) bu_maddede[k] = 0;
            dokunulan.clear();
        }

        auto etiket = [&] { return m.yayinci ? *m.yayinci : kaynak_etiketi(m.kaynak); };
        std::uint32_t grup_no;
        if (secilen) {
            grup_no = *secilen;
            HaberGrubu& g = gruplar[grup_no];
            g.baglantilar.push_back(m.baglanti);
            // Widens what later items are checked against: a story with 2024/15 that takes in a
            // title with both 2024/15 and 2024/16 no longer vetoes one with 2024/16 alone.
            g.belge_numaralari.insert(o.belgeler.begin(), o.belgeler.end());
            g.kisaltmalar.insert(o.kisaltmalar.begin(), o.kisaltmalar.end());
            // One label per source id, taken from that source's first item in the story.
            if (g.kaynak_kimlikleri.insert(m.kaynak).second) g.kaynaklar.emplace_back(m.kaynak, etiket());
            g.en_dusuk_puan = std::min(g.en_dusuk_puan, m.puan);
            // Strictly greater, so on equal scores the earlier item stays the representative.
            if (m.puan > g.en_yuksek_puan) {
                g.temsilci = m.baglanti;
                g.en_yuksek_puan = m.puan;
            }
        } else {
            grup_no = static_cast<std::uint32_t>(gruplar.size());
            HaberGrubu g;
            g.temsilci = m.baglanti;
            g.kaynaklar.emplace_back(m.kaynak, etiket());
            g.kaynak_kimlikleri.insert(m.kaynak);
            g.baglantilar.push_back(m.baglanti);
            g.belge_numaralari = o.belgeler;
            g.kisaltmalar = o.kisaltmalar;
            g.en_yuksek_puan = g.en_dusuk_puan = m.puan;
            gruplar.push_back(std::move(g));
        }

        // Indexed after its own search, so an item never meets itself. One without stems is not
        // indexed and remains a story alone.
        if (a > 0) {
            const auto uye = static_cast<std::uint32_t>(uye_grubu.size());
            uye_grubu.push_back(grup_no);
            uye_maddesi.push_back(static_cast<std::uint32_t>(i));
            isaretli.push_back(0);
            const std::size_t p = onek_uzunlugu(a);
            for (std::size_t j = 0; j < p; ++j) dizin[o.kokler[j]].push_back(uye);
        }
    }

    HaberGruplari s;
    for (auto& g : gruplar) {
        const std::string& r = g.temsilci;
        s.temsilciler.insert(r);
        s.kaynak_sayilari[r] = g.kaynak_kimlikleri.size();
        std::vector<std::string> etiketler;
        etiketler.reserve(g.kaynaklar.size());
        for (auto& [kimlik, etiket] : g.kaynaklar) etiketler.push_back(std::move(etiket));
        s.kaynak_etiketleri[r] = std::move(etiketler);
        // The links must be read here before they are moved away below; `r` stays valid because
        // `temsilci` itself is not moved.
        for (const auto& b : g.baglantilar) s.baglanti_temsilcisi[b] = r;
        s.puan_araliklari[r] = {g.en_dusuk_puan, g.en_yuksek_puan};
        s.uye_baglantilari[r] = std::move(g.baglantilar);
    }
    return s;
}

std::uint64_t gruplama_parmak_izi(std::span<const Madde> maddeler) {
    // Eight bytes at a time, because the window asks on every frame. Every
    // text ends with 0xFF, a byte valid UTF-8 never holds, in its last word,
    // so adjacent fields cannot run into one another.
    std::uint64_t h = 0x243F6A8885A308D3ull;
    auto kelime = [&](std::uint64_t w) {
        // Unsigned overflow wraps by definition; the multiplication carries a changed bit upwards
        // and the shift below brings it back down.
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    auto metin = [&](std::string_view s) {
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            kelime(w);
        }
        // The remainder is 0 to 7 bytes, so the end marker fits: 11 bytes leave 3 and a shift by
        // 24, 8 bytes leave none and a word with the marker alone.
        std::uint64_t son = 0;
        std::memcpy(&son, s.data() + i, s.size() - i);
        son |= std::uint64_t{0xFF} << (8 * (s.size() - i));
        kelime(son);
    };
    kelime(maddeler.size());
    // These are the item fields the grouping reads; one it starts to read must be added here, or
    // the cache would keep stale groups.
    for (const auto& m : maddeler) {
        metin(m.baglanti);
        metin(m.baslik);
        metin(m.kaynak);
        // Tells an absent publisher from an empty one, which the choice of label treats
        // differently.
        kelime(m.yayinci ? 1 : 0);
        if (m.yayinci) metin(*m.yayinci);
        kelime(m.puan);
    }
    return h;
}

std::shared_ptr<const HaberGruplari> ayni_haberleri_grupla_onbellekli(HaberGruplariOnbellegi& onbellek,
                                                                      std::span<const Madde> maddeler) {
    const std::uint64_t iz = gruplama_parmak_izi(maddeler);
    // The pointer is tested too, since a cache without groups has nothing to give, whatever its
    // fingerprint.
    if (onbellek.parmak_izi == iz && onbellek.gruplar) return onbellek.gruplar;
    // A new object replaces the old one, so a view that still holds the earlier pointer keeps its
    // groups unchanged.
    onbellek.gruplar = std::make_shared<const HaberGruplari>(ayni_haberleri_grupla(maddeler));
    onbellek.parmak_izi = iz;
    return onbellek.gruplar;
}

bool goruldu_isaretle(std::set<std::string>& gorulen, std::string_view baglanti,
                      const HaberGruplari& gruplar) {
    // Stores the representative and not the link itself, so one member marks the whole story and
    // later members give false.
    return gorulen.emplace(gruplar.temsilci(baglanti)).second;
}

}  // namespace norvika
