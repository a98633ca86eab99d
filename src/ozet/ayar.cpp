/*
 * Locates, reads and normalises the summary settings. ozet_ayar_yolu only picks a path;
 * ozet_ayar_yukle takes one, decodes the bytes into OzetAyar, passes the result through
 * ozet_ayar_sinirla and then checks the engine name. Whatever goes wrong with the content comes
 * back as a warning next to usable settings, not as an error.
 */
#include "ozet/ayar.hpp"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "depo.hpp"
#include "kayit.hpp"
#include "metin.hpp"
#include "ortam.hpp"

namespace norvika {

auto kayit_tanimi(kayit::Tur<OzetAyar>) {
    return kayit::tanim("OzetAyar", kayit::alan("motor", &OzetAyar::motor),
                        kayit::alan("cumle_sayisi", &OzetAyar::cumle_sayisi),
                        kayit::alan("maks_girdi_karakter", &OzetAyar::maks_girdi_karakter),
                        kayit::alan("min_cumle_uzunluk", &OzetAyar::min_cumle_uzunluk));
}

namespace {

constexpr const char* DOSYA_ADI = "ozet.json";

// The error_code overload makes a failed check count as "no file" instead of throwing.
bool var_mi(const std::filesystem::path& p) {
    std::error_code e;
    return std::filesystem::exists(p, e);
}

// The folder of the running program, when the system tells it.
std::optional<std::filesystem::path> program_dizini() {
    std::error_code e;
    // Where /proc is not available the link cannot be read, and the caller skips this folder.
    const auto yol = std::filesystem::read_symlink("/proc/self/exe", e);
    if (e || yol.empty()) return std::nullopt;
    return yol.parent_path();
}

}  // namespace

std::filesystem::path ozet_ayar_yolu() {
    if (const auto d = ortam_degiskeni("NORVIKA_OZET")) return std::filesystem::path(std::u8string(d->begin(), d->end()));
    if (var_mi(DOSYA_ADI)) return DOSYA_ADI;
    if (const auto dizin = program_dizini()) {
        const auto p = *dizin / DOSYA_ADI;
        if (var_mi(p)) return p;
    }
    return DOSYA_ADI;
}

std::pair<OzetAyar, std::vector<std::string>> ozet_ayar_yukle(const std::filesystem::path& yol) {
    std::vector<std::string> uyarilar;
    // A missing file is the normal case: the defaults, silently.
    const auto baytlar = dosya_baytlari_oku(yol);
    if (!baytlar) return {OzetAyar{}, std::move(uyarilar)};
    auto okunan = kayit::coz<OzetAyar>(*baytlar);
    if (!okunan) {
        uyarilar.push_back(fmt::format("ozet.json çözülemedi ({}): {} — varsayılan ayar kullanılacak", yol_metni(yol),
                                       okunan.error().mesaj()));
        return {OzetAyar{}, std::move(uyarilar)};
    }
    // Limits come first because they quietly turn a blank engine name into "kural", so only a
    // non-blank unknown name reaches the warning below.
    OzetAyar a = ozet_ayar_sinirla(std::move(*okunan));
    if (a.motor != "kural") {
        uyarilar.push_back(fmt::format("ozet.json: bilinmeyen motor '{}', 'kural' kullanılacak", a.motor));
        a.motor = "kural";
    }
    return {std::move(a), std::move(uyarilar)};
}

// Out-of-range numbers move silently to the nearest limit: a sentence count of 0 becomes 2 and 9
// becomes 4.
OzetAyar ozet_ayar_sinirla(OzetAyar a) {
    a.cumle_sayisi = std::clamp<std::uint64_t>(a.cumle_sayisi, 2, 4);
    a.maks_girdi_karakter = std::clamp<std::uint64_t>(a.maks_girdi_karakter, 500, 4000);
    a.min_cumle_uzunluk = std::clamp<std::uint64_t>(a.min_cumle_uzunluk, 10, 400);
    if (kirp(a.motor).empty()) a.motor = "kural";
    return a;
}

}  // namespace norvika
