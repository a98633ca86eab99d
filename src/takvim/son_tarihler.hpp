#pragma once
// The calendar's answers: upcoming deadlines with days left, the deadlines of
// one month, and the texts of rules and days left. Computed on each call.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "takvim/kayitlar.hpp"
#include "tarih.hpp"

namespace norvika {

struct SonTarihSatiri {
    std::string ad;                   // trimmed; "yükümlülük" when blank
    std::string kategori;
    std::optional<std::string> notu;  // the extension's note
    Tarih tarih;
    std::int64_t kalan_gun = 0;       // 0 is today
    bool ornek = false;
    bool operator==(const SonTarihSatiri&) const = default;
};

// Days of the month that have a deadline, ascending, each with its names.
using AyHaritasi = std::vector<std::pair<std::uint8_t, std::vector<std::string>>>;

std::optional<SonTarihSatiri> son_tarih_satiri(const TakvimDeposu& depo, const Yukumluluk& y, Tarih bugun);

// Active, valid obligations only; by date, then by name bytes; at most `n`.
std::vector<SonTarihSatiri> yaklasan_son_tarihler(const TakvimDeposu& depo, Tarih bugun, std::size_t n);

// Also shows deadlines of the neighbouring months that shifting or an
// extension moved into this one. An empty map for a month outside 1-12.
AyHaritasi ay_son_tarihleri(const TakvimDeposu& depo, std::int32_t yil, std::uint8_t ay);

std::string kural_aciklamasi(const Kural& kural);

// The suffix after a day number and an apostrophe: 1'i, 2'si, 3'ü, 6'sı.
std::string sira_eki(std::uint8_t n);

std::string kalan_gun_metni(std::int64_t gun);

}  // namespace norvika
