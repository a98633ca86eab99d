#pragma once
// A settings folder of its own for each test: APPDATA faked to a fresh folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika::test {

// APPDATA set to a fresh folder (the settings folder is its "Norvika"), or no
// folder variable at all.
class AyarOrtami {
public:
    explicit AyarOrtami(bool appdata = true)
        : sahte_([this, appdata](std::string_view ad) -> std::optional<std::string> {
              if (appdata && ad == "APPDATA") return dizin_.yol().string();
              return std::nullopt;
          }) {}
    std::filesystem::path ayar_dizini() const { return dizin_.yol() / "Norvika"; }
    std::filesystem::path dosya(std::string_view ad) const { return ayar_dizini() / std::string(ad); }
    const std::filesystem::path& kok() const { return dizin_.yol(); }

private:
    GeciciDizin dizin_;
    OrtamSahtesi sahte_;
};

}  // namespace norvika::test
