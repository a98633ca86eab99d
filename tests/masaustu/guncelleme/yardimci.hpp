#pragma once
// Shared by the update tests: a key pair made for the test run and manifests
// written and signed with it.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "guncelleme/bildiri.hpp"
#include "guncelleme/imza.hpp"

namespace norvika::test {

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

inline std::string bildiri_metni(std::string_view surum, std::string_view dosyalar, std::string_view notlar = "") {
    return fmt::format(R"({{"surum": "{}", "tarih": "2025-01-15", "notlar": "{}", "dosyalar": [{}]}})", surum,
                       notlar, dosyalar);
}

}  // namespace norvika::test
