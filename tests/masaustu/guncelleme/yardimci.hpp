/*
 * Generates manifest JSON and a key pair for update tests and renders update events as text. Text
 * from dosya_girdisi goes into the dosyalar argument of bildiri_metni, which completes the JSON
 * document.
 */
#pragma once
// Shared by the update tests: a key pair made for the test run and manifests
// written and signed with it.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "guncelleme/bildiri.hpp"
#include "guncelleme/imza.hpp"
#include "guncelleme/olay.hpp"

namespace norvika::test {

// Made on the first call and kept until the process ends, so a signature made through one call
// verifies with the key from another.
inline const AnahtarCifti& test_anahtari() {
    static const AnahtarCifti cift = anahtar_cifti_uret();
    return cift;
}

// One manifest entry as JSON text.
inline std::string dosya_girdisi(std::string_view platform, std::string_view url, std::string_view sha256 = "00",
                                 std::uint64_t boyut = 1) {
    return fmt::format(R"({{"platform": "{}", "url": "{}", "sha256": "{}", "boyut": {}}})", platform, url, sha256,
                       boyut);
}

// Arguments are pasted in as they are: an empty dosyalar gives an empty array, several entries
// need commas from the caller, and quotes or backslashes in notlar must arrive already escaped.
inline std::string bildiri_metni(std::string_view surum, std::string_view dosyalar, std::string_view notlar = "") {
    return fmt::format(R"({{"surum": "{}", "tarih": "2025-01-15", "notlar": "{}", "dosyalar": [{}]}})", surum,
                       notlar, dosyalar);
}

// An event as readable text for failure messages.
inline std::string olay_metni(const GuncellemeOlayi& olay) {
    struct Yazici {
        std::string operator()(const GuncellemeOlayi::Bulundu& b) const {
            return fmt::format("Bulundu({} {} {} {} {})", b.bilgi.surum, b.bilgi.platform, b.bilgi.url, b.bilgi.sha256,
                               b.bilgi.boyut);
        }
        std::string operator()(const GuncellemeOlayi::Guncel&) const { return "Guncel"; }
        std::string operator()(const GuncellemeOlayi::DenetimHatasi& d) const { return "DenetimHatasi(" + d.hata + ")"; }
        std::string operator()(const GuncellemeOlayi::Indirildi& i) const {
            if (!i.sonuc) return "Indirildi(hata: " + i.sonuc.error() + ")";
            if (const auto* y = std::get_if<Kurulum::Yerinde>(&i.sonuc->deger)) return "Indirildi(Yerinde " + y->exe.string() + ")";
            const auto& g = std::get<Kurulum::YonetimGerekli>(i.sonuc->deger);
            return "Indirildi(YonetimGerekli " + g.yeni.string() + " -> " + g.hedef.string() + ")";
        }
    };
    // std::visit requires a call for each alternative, so a new event kind must also get an
    // overload in Yazici.
    return std::visit(Yazici{}, olay.deger);
}

}  // namespace norvika::test
