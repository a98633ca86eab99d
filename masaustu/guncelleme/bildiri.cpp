/*
 * Turns update text from outside into checked values: hexadecimal into bytes, key text into a
 * usable Ed25519 key, and a signed manifest into a `Bildiri`, from which one platform's build is
 * picked. A manifest goes through `bildiriyi_dogrula` first and then `guncelleme_sec`, which
 * trusts the fields it is given. Bad input comes back as an empty optional or an error text.
 * libsodium is set up on first need through `sodyum_hazir`, whose answer is shared by the whole
 * process.
 */
#include "guncelleme/bildiri.hpp"

#include <sodium.h>

#include <algorithm>

#include "metin.hpp"
#include "metin/utf8.hpp"
#include "sayi.hpp"

namespace norvika {

bool sodyum_hazir() {
    // `sodium_init` gives 0 the first time, 1 when already set up and -1 on failure, so both 0 and
    // 1 count as ready. The static keeps the first answer; a failure is not retried.
    static const bool hazir = sodium_init() >= 0;
    return hazir;
}

namespace {

int onaltilik_deger(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> onaltilik_coz(std::string_view metin) {
    if (metin.size() % 2 != 0) return std::nullopt;
    std::string baytlar(metin.size() / 2, '\0');
    for (std::size_t i = 0; i < baytlar.size(); ++i) {
        const int yuksek = onaltilik_deger(metin[2 * i]);
        const int dusuk = onaltilik_deger(metin[2 * i + 1]);
        if (yuksek < 0 || dusuk < 0) return std::nullopt;
        // Two digits make one byte, high half first: "7f" gives 7 * 16 + 15 = 127.
        baytlar[i] = static_cast<char>(yuksek * 16 + dusuk);
    }
    return baytlar;
}

std::string onaltilik(std::string_view baytlar) {
    constexpr char rakamlar[] = "0123456789abcdef";
    std::string s;
    s.reserve(baytlar.size() * 2);
    // The element type must be unsigned: as a negative char, a byte from 0x80 up would index
    // before the digit table. 0xAF gives indexes 10 and 15, "af".
    for (unsigned char b : baytlar) {
        s += rakamlar[b >> 4];
        s += rakamlar[b & 0x0F];
    }
    return s;
}

std::optional<DogrulamaAnahtari> dogrulama_anahtari_coz(std::string_view metin) {
    if (!utf8::gecerli(metin)) return std::nullopt;
    const auto baytlar = onaltilik_coz(kirp(metin));
    // The length must be settled before the copy below, which checks no bounds of the 32-byte
    // array.
    if (!baytlar || baytlar->size() != 32 || !sodyum_hazir()) return std::nullopt;
    DogrulamaAnahtari anahtar;
    std::ranges::copy(*baytlar, anahtar.bayt.begin());
    // Rejects what does not decompress, non-canonical encodings and the
    // small-order points, under which a forged signature could verify.
    if (crypto_core_ed25519_is_valid_point(anahtar.bayt.data()) != 1) return std::nullopt;
    return anahtar;
}

std::optional<DogrulamaAnahtari> gomulu_dogrulama_anahtari() {
    return dogrulama_anahtari_coz(gomulu_anahtar_metni());
}

GuncellemeSonucu<Bildiri> bildiriyi_dogrula(const DogrulamaAnahtari& anahtar, std::string_view bildiri,
                                            std::string_view imza) {
    // Text that is not UTF-8 skips trimming and then fails in `onaltilik_coz`, since it holds a
    // byte that is no hexadecimal digit.
    const std::string_view kirpik = utf8::gecerli(imza) ? kirp(imza) : imza;
    const auto imza_baytlari = onaltilik_coz(kirpik);
    if (!imza_baytlari) return std::unexpected("imza okunamadı");
    // The verify call takes no signature length and reads `crypto_sign_BYTES` bytes, so a shorter
    // buffer must never reach it.
    if (imza_baytlari->size() != crypto_sign_BYTES) return std::unexpected("imza biçimi bozuk");

    // One buffer and the one-shot check: the streaming API is the pre-hashed
    // variant and would not verify what the signer signed.
    std::string ileti;
    ileti.reserve(IMZA_ONEKI.size() + bildiri.size());
    ileti += IMZA_ONEKI;
    ileti += bildiri;
    if (!sodyum_hazir() ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(imza_baytlari->data()),
                                    reinterpret_cast<const unsigned char*>(ileti.data()), ileti.size(),
                                    anahtar.bayt.data()) != 0)
        return std::unexpected("sürüm bilgisinin imzası tutmuyor");

    auto okunan = kayit::coz<Bildiri>(bildiri);
    if (!okunan) return std::unexpected("sürüm bilgisi okunamadı: " + okunan.error().mesaj());
    return std::move(*okunan);
}

std::vector<std::uint64_t> surum_parcala(std::string_view surum) {
    std::string_view s = utf8::gecerli(surum) ? kirp(surum) : surum;
    while (!s.empty() && (s.front() == 'v' || s.front() == 'V')) s.remove_prefix(1);
    // Without a '-' or '+' the search gives npos and the whole text stays. "1.2.3-rc1" becomes
    // "1.2.3", so a pre-release compares equal to its release.
    s = s.substr(0, s.find_first_of("-+"));
    std::vector<std::uint64_t> parcalar;
    while (true) {
        const auto nokta = s.find('.');
        // Runs at least once, so the result is never empty: "" gives {0} and "1..3" gives {1, 0,
        // 3}.
        parcalar.push_back(sayi_oku<std::uint64_t>(s.substr(0, nokta)).value_or(0));
        if (nokta == std::string_view::npos) break;
        s.remove_prefix(nokta + 1);
    }
    return parcalar;
}

std::strong_ordering surum_karsilastir(std::string_view a, std::string_view b) {
    const auto x = surum_parcala(a);
    const auto y = surum_parcala(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::uint64_t p = i < x.size() ? x[i] : 0;
        const std::uint64_t q = i < y.size() ? y[i] : 0;
        // Parts compare as numbers, not as text: "0.10" is newer than "0.9" because 10 > 9.
        if (p != q) return p <=> q;
    }
    return std::strong_ordering::equal;
}

std::optional<GuncellemeBilgisi> guncelleme_sec(const Bildiri& bildiri, std::string_view calisan,
                                                std::string_view platform) {
    // An equal version is refused like an older one, so a validly signed old manifest cannot cause
    // a downgrade.
    if (surum_karsilastir(bildiri.surum, calisan) != std::strong_ordering::greater) return std::nullopt;
    const auto dosya = std::ranges::find(bildiri.dosyalar, platform, &Dosya::platform);
    if (dosya == bildiri.dosyalar.end() || !dosya->url.starts_with("https://")) return std::nullopt;
    return GuncellemeBilgisi{bildiri.surum, bildiri.notlar, dosya->platform, dosya->url, dosya->sha256,
                             dosya->boyut};
}

}  // namespace norvika
