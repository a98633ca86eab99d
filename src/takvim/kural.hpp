#pragma once
// Deadline rules turned into dates, and an obligation's next deadline.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "takvim/kayitlar.hpp"
#include "tarih.hpp"

namespace norvika {

// A rule date: that day of that month in the year the dates were asked for;
// always a valid day of the month.
struct KuralGunu {
    std::uint8_t ay = 1;
    std::uint8_t gun = 1;
    bool operator==(const KuralGunu&) const = default;
};

// The rule's dates in year `yil`: monthly rules in month order, quarterly
// ones sorted by month without repeats.
std::vector<KuralGunu> kural_gunleri(const Kural& kural, std::int32_t yil);

// A deadline: the date, and the extension's source when an extension set it.
struct SonTarih {
    Tarih tarih;
    std::optional<std::string> notu;
    bool operator==(const SonTarih&) const = default;
};

// A rule date moved past weekends and holidays (at most 40 days), then
// replaced by the first extension of `ad` whose old day is the moved day.
SonTarih son_tarihi_hesapla(const TakvimDeposu& depo, std::string_view ad, Tarih kural_tarihi);

// The name by which extensions are matched and rows are shown.
std::string yukumluluk_adi(const Yukumluluk& y);

// The obligation's next deadline on or after `bugun`. Looks at neither
// `aktif` nor validity; callers filter first.
std::optional<SonTarih> sonraki_son_tarih(const TakvimDeposu& depo, const Yukumluluk& y, Tarih bugun);

}  // namespace norvika
