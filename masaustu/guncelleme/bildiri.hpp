#pragma once
// The signed update manifest: the verification key, the signature over the
// exact bytes received, the versions, and the build chosen for this platform.
// Nothing here touches the network; nothing of a manifest is read before its
// signature has verified.

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kayit.hpp"

namespace norvika {

// Every failure of the update is a ready-made Turkish text.
template <class T>
using GuncellemeSonucu = std::expected<T, std::string>;

inline constexpr std::string_view CALISAN_SURUM = "0.22.3";

// The operating system and processor of this build, joined by a hyphen.
#if defined(__linux__)
#define NORVIKA_ISLETIM_SISTEMI "linux"
#elif defined(_WIN32)
#define NORVIKA_ISLETIM_SISTEMI "windows"
#else
#error "bu işletim sistemi için platform adı tanımlı değil"
#endif
#if defined(__x86_64__) || defined(_M_X64)
#define NORVIKA_ISLEMCI "x86_64"
#elif defined(__aarch64__) || defined(_M_ARM64)
#define NORVIKA_ISLEMCI "aarch64"
#else
#error "bu işlemci için platform adı tanımlı değil"
#endif
inline constexpr std::string_view PLATFORM = NORVIKA_ISLETIM_SISTEMI "-" NORVIKA_ISLEMCI;
#undef NORVIKA_ISLETIM_SISTEMI
#undef NORVIKA_ISLEMCI

// One downloadable build.
struct Dosya {
    std::string platform;
    std::string url;
    std::string sha256;
    std::uint64_t boyut = 0;

    static auto kayit_tanimi() {
        return kayit::tanim("Dosya", kayit::alan("platform", &Dosya::platform, kayit::zorunlu),
                            kayit::alan("url", &Dosya::url, kayit::zorunlu),
                            kayit::alan("sha256", &Dosya::sha256, kayit::zorunlu),
                            kayit::alan("boyut", &Dosya::boyut, kayit::zorunlu));
    }
    bool operator==(const Dosya&) const = default;
};

// The manifest.
struct Bildiri {
    std::string surum;
    std::string tarih;  // read, not used
    std::string notlar;
    std::vector<Dosya> dosyalar;

    static auto kayit_tanimi() {
        return kayit::tanim("Bildiri", kayit::alan("surum", &Bildiri::surum, kayit::zorunlu),
                            kayit::alan("tarih", &Bildiri::tarih), kayit::alan("notlar", &Bildiri::notlar),
                            kayit::alan("dosyalar", &Bildiri::dosyalar));
    }
    bool operator==(const Bildiri&) const = default;
};

// The update chosen from a manifest, handed to the driver.
struct GuncellemeBilgisi {
    std::string surum;
    std::string notlar;
    std::string platform;
    std::string url;
    std::string sha256;
    std::uint64_t boyut = 0;
    bool operator==(const GuncellemeBilgisi&) const = default;
};

// An Ed25519 public key that libsodium accepts as a point of the main group.
struct DogrulamaAnahtari {
    std::array<unsigned char, 32> bayt{};
    bool operator==(const DogrulamaAnahtari&) const = default;
};

// What the signer puts before the manifest bytes: the program, the purpose,
// the scheme's version and a line feed. Signer and checker must agree.
inline constexpr std::string_view IMZA_ONEKI = "norvika guncelleme imzasi v1\n";
static_assert(IMZA_ONEKI.size() == 29);

// Blanks trimmed, 64 hexadecimal characters of either case, a valid point;
// else nothing.
std::optional<DogrulamaAnahtari> dogrulama_anahtari_coz(std::string_view metin);

// The key and the manifest address this program was built with.
std::string_view gomulu_anahtar_metni();
std::string_view gomulu_bildiri_adresi();
// `dogrulama_anahtari_coz` of the built-in key text.
std::optional<DogrulamaAnahtari> gomulu_dogrulama_anahtari();

// Checks the signature text over the prefix and the manifest bytes exactly as
// received, and only then reads them as a `Bildiri`.
GuncellemeSonucu<Bildiri> bildiriyi_dogrula(const DogrulamaAnahtari& anahtar, std::string_view bildiri,
                                            std::string_view imza);

// "v1.2.3-rc1" -> {1, 2, 3}: leading v/V dropped, cut at the first '-' or '+',
// each dot-separated part a decimal number (an optional '+'), 0 when it is not.
std::vector<std::uint64_t> surum_parcala(std::string_view surum);
// Missing positions count as 0, so "1.2" equals "1.2.0".
std::strong_ordering surum_karsilastir(std::string_view a, std::string_view b);

// The first entry for `platform` when the manifest is newer than `calisan`
// and that entry's address is https; else nothing.
std::optional<GuncellemeBilgisi> guncelleme_sec(const Bildiri& bildiri, std::string_view calisan,
                                                std::string_view platform);

// Hexadecimal of either case to bytes; nothing for an odd length or another
// character.
std::optional<std::string> onaltilik_coz(std::string_view metin);
// Bytes as lower-case hexadecimal.
std::string onaltilik(std::string_view baytlar);

// libsodium's one-time set-up; true when it is usable.
bool sodyum_hazir();

}  // namespace norvika
