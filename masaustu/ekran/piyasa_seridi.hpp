#pragma once
// The market strip on the left of the summary line: the dollar, the euro,
// gram gold and the stock index with their change, a refresh button and the
// time of the prices, in a row that wraps within the width it is given.

#include <string>
#include <string_view>
#include <vector>

#include "ekran/satir_duzeni.hpp"
#include "tarih.hpp"

namespace norvika {

class Uygulama;

// The strip's colours, the same in both themes: the line behind it is dark in both.
namespace piyasa_renkleri {
inline constexpr ImU32 METIN = rgb(0xDDE5F0);
inline constexpr ImU32 FIYAT = rgb(0xFFFFFF);
inline constexpr ImU32 ARTIS = rgb(0x9FD8B8);
inline constexpr ImU32 DUSUS = rgb(0xF4A99C);
}  // namespace piyasa_renkleri

// The time shown beside the prices: the second word of the update-time text
// split at single spaces (the rest after the only space; the whole text
// without one). When the first word is an ISO date other than `bugun`, the
// day and the month's first three letters come before the time, shown to
// the minute ("13 Eki 21:00").
std::string piyasa_saati(std::string_view tarih, Tarih bugun);

// The content, one item per price tag, then the refresh button and the time.
std::vector<SatirOgesi> piyasa_seridi_icerik(Uygulama& u);

// The strip as one item of the summary line, wrapping at `genislik`.
SatirOgesi piyasa_seridi_ogesi(Uygulama& u, float genislik);

}  // namespace norvika
