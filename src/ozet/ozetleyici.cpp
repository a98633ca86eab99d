/*
 * Attaches summaries to items and reuses earlier ones while title and text stay the same. Each
 * description becomes plain text first, because both the content hash and the rule engine work on
 * that form. The cache is looked up by link key and confirmed by hash; when full it drops the key
 * inserted first, not the one least recently used. A separate function shortens a summary for
 * display.
 */
#include "ozet/ozetleyici.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "metin.hpp"
#include "ozet/html.hpp"

namespace norvika {
namespace {

// b must lie between 1 and 63: a shift by 64 is undefined.
std::uint64_t dondur(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipDurum {
    std::uint64_t v0 = 0x736f6d6570736575ull;
    std::uint64_t v1 = 0x646f72616e646f6dull;
    std::uint64_t v2 = 0x6c7967656e657261ull;
    std::uint64_t v3 = 0x7465646279746573ull;

    void tur() {
        v0 += v1; v1 = dondur(v1, 13); v1 ^= v0; v0 = dondur(v0, 32);
        v2 += v3; v3 = dondur(v3, 16); v3 ^= v2;
        v0 += v3; v3 = dondur(v3, 21); v3 ^= v0;
        v2 += v1; v1 = dondur(v1, 17); v1 ^= v2; v2 = dondur(v2, 32);
    }
    void blok(std::uint64_t m) {
        v3 ^= m;
        tur();
        v0 ^= m;
    }
};

// SipHash-1-3 with both keys 0 (the key words vanish from the initial state).
std::uint64_t siphash13(std::string_view b) {
    SipDurum d;
    const std::size_t n = b.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t m = 0;
        // Both branches read the block as little-endian, so the hash is the same on every host.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&m, b.data() + i, 8);
        } else {
            for (int k = 7; k >= 0; --k) m = (m << 8) | static_cast<unsigned char>(b[i + static_cast<std::size_t>(k)]);
        }
        d.blok(m);
    }
    // The last block holds the 0 to 7 leftover bytes at the bottom and the length's low byte on
    // top. For 10 bytes, two remain in bits 0 to 15 and 10 sits in bits 56 to 63.
    std::uint64_t son = static_cast<std::uint64_t>(n & 0xFF) << 56;
    for (std::size_t k = 0; i + k < n; ++k) son |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[i + k])) << (8 * k);
    d.blok(son);
    d.v2 ^= 0xFF;
    d.tur();
    d.tur();
    d.tur();
    return d.v0 ^ d.v1 ^ d.v2 ^ d.v3;
}

}  // namespace

OzetOnbellegi OzetOnbellegi::yeni() { return OzetOnbellegi{}; }

std::uint64_t ozet_icerik_ozeti(std::string_view baslik, std::string_view metin) {
    std::string b;
    b.reserve(baslik.size() + metin.size() + 2);
    b += baslik;
    // 0xFF never occurs in valid UTF-8, so "ab" with "c" and "a" with "bc" give different input.
    b.push_back('\xFF');
    b += metin;
    b.push_back('\xFF');
    return siphash13(b);
}

std::optional<OzetGirdisi> ozet_girdisi(const Madde& m) {
    if (!m.aciklama) return std::nullopt;
    const std::string_view metin = kirp(*m.aciklama);
    if (metin.empty()) return std::nullopt;
    return OzetGirdisi{m.baslik, m.baglanti, std::string(metin)};
}

std::size_t maddeleri_ozetle(std::vector<Madde>& maddeler, const OzetAyar& ayar, OzetOnbellegi& onbellek) {
    std::size_t sayi = 0;
    for (auto& m : maddeler) {
        if (m.aciklama) {
            m.aciklama = html_metne(*m.aciklama);
            if (m.aciklama->empty()) m.aciklama.reset();
        }
        const auto g = ozet_girdisi(m);
        if (!g) continue;
        std::string anahtar = baglanti_anahtari(g->baglanti);
        const std::uint64_t h = ozet_icerik_ozeti(g->baslik, g->metin);

        std::optional<MaddeOzeti> ozet;
        const auto it = onbellek.harita.find(anahtar);
        if (it != onbellek.harita.end() && it->second.first == h) {
            ozet = it->second.second;
        } else {
            ozet = kural_motoru(*g, ayar);
            // A declined item is not stored, so it goes through the engine again next time.
            if (ozet) {
                if (it != onbellek.harita.end()) {
                    it->second = {h, *ozet};  // keeps its place in `sira`
                } else {
                    // The map copies the key before the queue takes it by move; both must hold the
                    // same keys for eviction to work.
                    onbellek.harita.emplace(anahtar, std::pair{h, *ozet});
                    onbellek.sira.push_back(std::move(anahtar));
                    while (onbellek.sira.size() > onbellek.sinir) {
                        onbellek.harita.erase(onbellek.sira.front());
                        onbellek.sira.pop_front();
                    }
                }
            }
        }
        if (ozet) {
            m.ozet = std::move(*ozet);
            ++sayi;
        }
        // A summary the item already carried keeps its description, though it is not counted.
        if (!m.ozet) m.aciklama.reset();
    }
    return sayi;
}

std::string ozet_kisalt(std::string_view metin, std::size_t n) {
    const std::string_view t = kirp(metin);
    const std::size_t n2 = std::max<std::size_t>(n, 10);
    // Past half the range the doubled limit would wrap; any such limit keeps the text whole.
    if (n2 > SIZE_MAX / 2) return std::string(t);
    const std::size_t sinir = 2 * n2;
    if (utf8::uzunluk(t) <= sinir) return std::string(t);
    std::string_view s = utf8::bas(t, sinir);
    const std::size_t bosluk = s.rfind(' ');
    // A blank at or before byte n2 would cut too much, so the word is split instead. With n = 3
    // the limit is 20: a 30-letter word keeps 20 letters.
    if (bosluk != std::string_view::npos && bosluk > n2) s = s.substr(0, bosluk);
    // t begins with a non-blank, so only trailing white space goes here.
    std::string r(kirp(s));
    r += "\u2026";
    return r;
}

}  // namespace norvika
