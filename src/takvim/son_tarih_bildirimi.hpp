#pragma once
// Deadline reminders: three days before a deadline and on the day, each sent
// once, all that are due together in one notice.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bildirim.hpp"
#include "gorulen.hpp"
#include "takvim/kayitlar.hpp"
#include "tarih.hpp"

namespace norvika {

struct TakvimBildirimSonucu {
    std::vector<std::pair<std::string, std::int64_t>> yeni_satirlar;  // name and days left
    std::optional<std::string> gonderilen;
    std::optional<std::string> hata;
    std::size_t eklenen = 0;
    bool tohumlama = false;
};

// Cannot fail; a notifier failure is reported inside the result.
TakvimBildirimSonucu takvim_bildir(TakvimGorulenleri& gorulenler, const TakvimDeposu& depo, Tarih bugun,
                                   Bildirici& bildirici);

std::optional<std::string> takvim_bildirim_metni(const std::vector<std::pair<std::string, std::int64_t>>& satirlar);

}  // namespace norvika
