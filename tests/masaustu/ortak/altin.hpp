#pragma once
// Golden files of tests/veri/masaustu, with "@KOK@" standing for a test's
// temporary folder.

#include <filesystem>
#include <string>
#include <string_view>

#include "ortak/gecici_dizin.hpp"

namespace norvika::test {

inline std::string altin(std::string_view ad, const std::filesystem::path& kok) {
    std::string m = dosya_oku(std::filesystem::path(NORVIKA_TEST_VERI) / "masaustu" / std::string(ad));
    for (std::size_t i; (i = m.find("@KOK@")) != std::string::npos;) m.replace(i, 5, kok.string());
    return m;
}

}  // namespace norvika::test
