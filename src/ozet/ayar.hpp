#pragma once
// The summary settings from the optional "ozet.json": engine, sentence count,
// reading budget and shortest sentence.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace norvika {

struct OzetAyar {
    std::string motor = "kural";
    std::uint64_t cumle_sayisi = 3;
    std::uint64_t maks_girdi_karakter = 4000;
    std::uint64_t min_cumle_uzunluk = 40;
    bool operator==(const OzetAyar&) const = default;
};

// NORVIKA_OZET when set; else "ozet.json" in the working directory or beside
// the executable, whichever exists first; else the bare name.
std::filesystem::path ozet_ayar_yolu();

// Always settings: a missing or unreadable file gives the defaults; a bad one
// the defaults and a warning.
std::pair<OzetAyar, std::vector<std::string>> ozet_ayar_yukle(const std::filesystem::path& yol);

OzetAyar ozet_ayar_sinirla(OzetAyar ayar);

}  // namespace norvika
