#pragma once
// The whole screen of an X server, and as a PNG file (kept apart: Xlib's
// macros clash with GoogleTest's names).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvika::test {

struct EkranResmi {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgb;
};

std::optional<EkranResmi> ekrani_oku(const std::string& ekran);
bool png_yaz(const EkranResmi& resim, const std::filesystem::path& dosya);

}  // namespace norvika::test
