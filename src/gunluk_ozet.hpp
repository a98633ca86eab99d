#pragma once
// The daily digest: the day it was last sent, the hour from which it may be
// sent, their file "gunluk-ozet.json", and the line the digest shows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hata.hpp"
#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

namespace gunluk_ozet {

// The file form; the only store whose `surum` must be present.
struct Bicim {
    std::uint32_t surum = 1;
    std::optional<std::string> son_gun;
    std::uint8_t saat = 9;
    bool operator==(const Bicim&) const = default;
};

}  // namespace gunluk_ozet

// The window and the worker thread each hold one. Each save re-reads the file
// and writes only the fields this copy changed since it last read or wrote
// them, so one holder never undoes the other's newer field.
struct GunlukOzetDurumu {
    std::filesystem::path yol = "gunluk-ozet.json";
    std::optional<std::string> uyari;
    std::optional<Tarih> son_gun;
    std::uint8_t saat = 9;

    // The values this copy last read from or wrote to the file.
    std::optional<Tarih> dosyadaki_son_gun;
    std::uint8_t dosyadaki_saat = 9;

    // Never fails; the warning, when there is one, is in `uyari`.
    static GunlukOzetDurumu yukle();
    // The state is unchanged when the save fails.
    Sonuc<void> kaydet();
    // Marks the day as sent and saves; on failure `son_gun` keeps its old value.
    Sonuc<void> gonderildi(Tarih gun);
};

// The nearest deadline as the digest shows it: the name and the days left.
using OzetSonTarihi = std::pair<std::string, std::int64_t>;

// Item count, first non-blank title and nearest deadline, joined by " · ";
// none when there are neither items nor a deadline.
std::optional<std::string> kisa_ozet_metni(const std::vector<Madde>& maddeler,
                                           const std::optional<OzetSonTarihi>& son_tarih);

}  // namespace norvika
