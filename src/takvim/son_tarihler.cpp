/*
 * Turns the stored obligations into display rows, a month map and Turkish texts. The upcoming list
 * takes one next deadline per obligation, then sorts and cuts. The month map instead goes through
 * the rule dates around the month and keeps those whose final date falls inside it. Both skip
 * obligations that are inactive or invalid.
 */
#include "takvim/son_tarihler.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "takvim/kural.hpp"

namespace norvika {

namespace {

bool listelenir(const Yukumluluk& y) { return y.aktif && y.gecerli_mi(); }

// The range check comes first because the name table has only 13 entries and its entry 0 is empty.
std::string_view ay_adi(std::uint8_t ay) { return ay >= 1 && ay <= 12 ? AY_ADLARI[ay] : std::string_view("?"); }

}  // namespace

// Gives nullopt when the obligation has no next deadline. It does not check `aktif` or validity;
// the list function below does that before calling.
std::optional<SonTarihSatiri> son_tarih_satiri(const TakvimDeposu& depo, const Yukumluluk& y, Tarih bugun) {
    auto son = sonraki_son_tarih(depo, y, bugun);
    if (!son) return std::nullopt;
    SonTarihSatiri s;
    s.ad = yukumluluk_adi(y);
    s.kategori = y.kategori;
    s.notu = std::move(son->notu);
    s.tarih = son->tarih;
    // A difference of day numbers, so month and year ends need no special care: 30 December to 2
    // January is 3.
    s.kalan_gun = gun_numarasi(son->tarih) - gun_numarasi(bugun);
    s.ornek = y.ornek;
    return s;
}

std::vector<SonTarihSatiri> yaklasan_son_tarihler(const TakvimDeposu& depo, Tarih bugun, std::size_t n) {
    if (n == 0) return {};
    std::vector<std::pair<std::string, SonTarihSatiri>> satirlar;
    for (const auto& y : depo.yukumlulukler) {
        if (!listelenir(y)) continue;
        if (auto s = son_tarih_satiri(depo, y, bugun)) {
            std::string anahtar = tarih_iso_yaz(s->tarih);
            satirlar.emplace_back(std::move(anahtar), std::move(*s));
        }
    }
    // The date as written, so years of other widths sort as their text does.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second.ad < b.second.ad;
    });
    // Cut only after sorting; stopping the loop above at `n` rows would keep storage order instead
    // of the nearest dates.
    std::vector<SonTarihSatiri> sonuc;
    for (auto& [_, s] : satirlar) {
        if (sonuc.size() == n) break;
        sonuc.push_back(std::move(s));
    }
    return sonuc;
}

AyHaritasi ay_son_tarihleri(const TakvimDeposu& depo, std::int32_t yil, std::uint8_t ay) {
    AyHaritasi harita;
    if (ay < 1 || ay > 12) return harita;
    // Inserts at the lower bound, which keeps the days ascending and unique. A name already on
    // that day is not added again, as two rule dates can end on the same day.
    const auto ekle = [&](std::uint8_t gun, const std::string& ad) {
        auto it = std::lower_bound(harita.begin(), harita.end(), gun, [](const auto& e, std::uint8_t g) { return e.first < g; });
        if (it == harita.end() || it->first != gun) it = harita.insert(it, {gun, {}});
        if (std::find(it->second.begin(), it->second.end(), ad) == it->second.end()) it->second.push_back(ad);
    };
    for (const auto& y : depo.yukumlulukler) {
        if (!listelenir(y)) continue;
        const std::string ad = yukumluluk_adi(y);
        // The neighbouring months are tried because a rule date can move across a month end:
        // Saturday 31 January 2026 moves into February.
        for (std::int32_t fark = -1; fark <= 1; ++fark) {
            const auto [y2, m2] = ay_ekle(yil, ay, fark);
            for (const auto& kg : kural_gunleri(y.kural, y2)) {
                // The rule yields a whole year of dates, so only those of the month being tried
                // are kept. For January 2025 the first step asks for year 2024 and keeps December.
                if (kg.ay != m2) continue;
                const auto son = son_tarihi_hesapla(depo, ad, Tarih{y2, kg.ay, kg.gun});
                if (son.tarih.yil == yil && son.tarih.ay == ay) ekle(son.tarih.gun, ad);
            }
        }
    }
    return harita;
}

// Picks the text by the rule's stored alternative. The last branch takes whatever the first three
// do not, so a new alternative must have `ay` and `gun` or get its own branch. A monthly day 26
// reads "her ayın 26'sı".
std::string kural_aciklamasi(const Kural& kural) {
    return std::visit(
        [](const auto& k) -> std::string {
            using T = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<T, Kural::AylikGun>) {
                return fmt::format("her ayın {}'{}", k.gun, sira_eki(k.gun));
            } else if constexpr (std::is_same_v<T, Kural::AylikDonguSonu>) {
                return fmt::format("dönem sonu {} → izleyen ayın {}'{}", ay_adi(k.ay), k.gun, sira_eki(k.gun));
            } else if constexpr (std::is_same_v<T, Kural::UcAylik>) {
                std::string s;
                for (std::size_t i = 0; i < k.donem_aylari.size(); ++i) {
                    if (i > 0) s += '/';
                    s += ay_adi(k.donem_aylari[i]);
                }
                return fmt::format("{} · {}", s, k.gun);
            } else {
                return fmt::format("{} {}", ay_adi(k.ay), k.gun);
            }
        },
        kural.deger);
}

std::string sira_eki(std::uint8_t n) {
    // The suffix follows the last spoken word of the number: 23 uses key 3, while round numbers
    // such as 20 keep their full value.
    const unsigned anahtar = n % 10 != 0 ? n % 10 : n;
    std::string_view unlu;
    switch (anahtar) {
        case 0: case 6: case 40: case 60: case 90: unlu = "ı"; break;
        case 1: case 2: case 5: case 7: case 8: case 20: case 50: case 70: case 80: unlu = "i"; break;
        case 3: case 4: case 100: unlu = "ü"; break;
        default: unlu = "u"; break;  // 9, 10, 30 and every key above 100
    }
    // These number words end in a vowel (iki, altı, yedi, yirmi, elli), so an s goes between: 20
    // gives "si".
    const bool s = anahtar == 2 || anahtar == 6 || anahtar == 7 || anahtar == 20 || anahtar == 50;
    return (s ? std::string("s") : std::string()) + std::string(unlu);
}

// Zero and negative counts both read "bugün".
std::string kalan_gun_metni(std::int64_t gun) {
    if (gun < 1) return "bugün";
    if (gun == 1) return "yarın";
    return fmt::format("{} gün kaldı", gun);
}

}  // namespace norvika
