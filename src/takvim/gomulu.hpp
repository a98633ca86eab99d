#pragma once
// The obligations and public holidays the calendar ships with.

#include <optional>
#include <string>
#include <vector>

#include "takvim/kayitlar.hpp"
#include "tarih.hpp"

namespace norvika {

// The eleven common filing deadlines, used whenever "takvim.json" is missing
// or unreadable.
std::vector<Yukumluluk> gomulu_yukumlulukler();

// National days of 2026-2030 and religious feast days of 2026-2029,
// ascending, distinct.
std::vector<Tarih> gomulu_tatil_gunleri();

// The user's holidays, plus the built-in ones when `gomulu`; ascending, distinct.
std::vector<Tarih> tatil_listesi(const std::vector<Tarih>& kullanici, bool gomulu);

// Tells the user to add the feast days themselves once the built-in ones have run out.
std::optional<std::string> gomulu_tatil_notu(Tarih gun);

}  // namespace norvika
