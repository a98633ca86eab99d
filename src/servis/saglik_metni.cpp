/*
 * Turns source health and refresh results into Turkish text for display. The report has a dated
 * heading, a row per source with its problems and warnings beneath, and a verdict line. Only
 * problems count against a source: one with warnings alone still shows "[ok]". `tumu_saglikli`
 * applies the same test, so it agrees with the verdict.
 */
#include "servis/saglik_metni.hpp"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "metin/utf8.hpp"
#include "tarih.hpp"

namespace norvika {
namespace {

// Labels carry Turkish letters, so the column is counted in characters.
constexpr std::size_t AD_GENISLIGI = 16;

}  // namespace

std::string kaynak_sagligi_raporu(const SaglikRaporu& rapor) {
    std::string s = fmt::format("{} · kaynak sağlığı\n", tarih_uzun_yaz(rapor.gun));
    std::size_t sorunlu = 0;
    for (const auto& r : rapor.satirlar) {
        const bool sorun_var = !r.sorunlar.empty();
        if (sorun_var) ++sorunlu;
        const std::size_t uzunluk = utf8::uzunluk(r.ad);
        // A 5-character name gets 11 blanks and a 20-character one none; without the test the
        // unsigned subtraction would wrap to a huge count.
        const std::string dolgu(uzunluk < AD_GENISLIGI ? AD_GENISLIGI - uzunluk : 0, ' ');
        s += fmt::format("  {}  {}{} {}\n", sorun_var ? "[!!]" : "[ok]", r.ad, dolgu, r.ozet_satiri);
        for (const auto& m : r.sorunlar) s += fmt::format("        sorun: {}\n", m);
        for (const auto& m : r.uyarilar) s += fmt::format("        uyarı: {}\n", m);
    }
    if (sorunlu == 0)
        s += fmt::format("Sonuç: sağlıklı ({} kaynak denetlendi)\n", rapor.satirlar.size());
    else
        s += fmt::format("Sonuç: {} kaynakta sorun ({} kaynak denetlendi)\n", sorunlu, rapor.satirlar.size());
    return s;
}

// A report with no rows counts as healthy.
bool tumu_saglikli(const SaglikRaporu& rapor) {
    return std::none_of(rapor.satirlar.begin(), rapor.satirlar.end(),
                        [](const KaynakSagligi& r) { return !r.sorunlar.empty(); });
}

// An error hides the count. Otherwise 12 items from the network give "12 · ağ", and a row without
// an origin gives just "12".
std::string kaynak_durumu_metni(const KaynakDurumu& durum) {
    if (durum.hata) return "alınamadı";
    if (durum.koken) return fmt::format("{} · {}", durum.madde_sayisi, koken_metni(*durum.koken));
    return fmt::format("{}", durum.madde_sayisi);
}

}  // namespace norvika
