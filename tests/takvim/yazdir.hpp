#pragma once
// Readable failure messages for the calendar's values.

#include <ostream>

#include "tarih.hpp"

namespace norvika {

inline void PrintTo(const Tarih& t, std::ostream* os) { *os << tarih_iso_yaz(t); }

}  // namespace norvika
