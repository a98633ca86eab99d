/*
 * Works out when an obligation is next due. A rule is expanded into the days of one year, each day
 * is moved off weekends and holidays, and a matching extension may then replace it. The search
 * does this for several years around today and keeps the earliest result that is not in the past.
 */
#include "takvim/kural.hpp"

#include <algorithm>
#include <limits>

#include "metin.hpp"

namespace norvika {

namespace {

constexpr int EN_COK_KAYDIRMA = 40;

std::uint8_t ay_siniri(std::uint8_t a) { return std::clamp<std::uint8_t>(a, 1, 12); }

// `ay` must already be within 1-12. Day 31 becomes 30 in April, and day 0 becomes 1.
std::uint8_t gun_siniri(std::uint8_t g, std::uint8_t ay, std::int32_t yil) {
    return std::clamp<std::uint8_t>(g, 1, ay_uzunlugu(yil, ay));
}

bool tatil_mi(const std::vector<Tarih>& tatiller, Tarih t) {
    return std::find(tatiller.begin(), tatiller.end(), t) != tatiller.end();
}

}  // namespace

std::vector<KuralGunu> kural_gunleri(const Kural& kural, std::int32_t yil) {
    std::vector<KuralGunu> gunler;
    const auto ekle = [&](std::uint8_t ay, std::uint8_t gun) { gunler.push_back({ay, gun_siniri(gun, ay, yil)}); };
    std::visit(
        [&](const auto& k) {
            using T = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<T, Kural::AylikGun>) {
                for (std::uint8_t m = 1; m <= 12; ++m) ekle(m, k.gun);
            } else if constexpr (std::is_same_v<T, Kural::AylikDonguSonu>) {
                const std::uint8_t c = ay_siniri(k.ay);
                // December wraps to January of the same `yil`, not of the next one; the search
                // over several years still finds each January.
                ekle(c == 12 ? 1 : static_cast<std::uint8_t>(c + 1), k.gun);
            } else if constexpr (std::is_same_v<T, Kural::UcAylik>) {
                std::vector<std::uint8_t> aylar;
                for (auto a : k.donem_aylari) aylar.push_back(ay_siniri(a));
                std::sort(aylar.begin(), aylar.end());
                // Repeats are dropped after limiting, since stored months 12 and 13 both become
                // 12. An empty month list is the one case that yields no days.
                aylar.erase(std::unique(aylar.begin(), aylar.end()), aylar.end());
                for (auto m : aylar) ekle(m, k.gun);
            } else {
                ekle(ay_siniri(k.ay), k.gun);
            }
        },
        kural.deger);
    return gunler;
}

bool Yukumluluk::gecerli_mi() const {
    // Any year would do here: whether a rule yields days does not depend on the year.
    return !kirp(ad).empty() && !kural_gunleri(kural, 2000).empty();
}

std::string yukumluluk_adi(const Yukumluluk& y) {
    const auto ad = kirp(y.ad);
    return ad.empty() ? std::string("yükümlülük") : std::string(ad);
}

// `ad` should be trimmed, as yukumluluk_adi returns it, because loaded extension names are trimmed
// and compared exactly.
SonTarih son_tarihi_hesapla(const TakvimDeposu& depo, std::string_view ad, Tarih t) {
    // The last move is taken without a further test, so a long run of
    // holidays cannot hold the search forever.
    for (int i = 0; i < EN_COK_KAYDIRMA && (hafta_sonu_mu(t) || tatil_mi(depo.tatiller, t)); ++i) {
        t = sonraki_gun(t);
    }
    // Extensions are matched against the shifted date, not the rule's own day. 28 February 2026 is
    // a Saturday, so a deadline on it moves to Monday 2 March, and `eski` must say 2 March. The
    // new date is taken as it stands, without another shift.
    for (const auto& u : depo.uzatmalar) {
        if (u.yukumluluk == ad && u.eski == t) {
            const auto kaynak = kirp(u.kaynak);
            return {u.yeni, kaynak.empty() ? std::string("idari uzatma") : std::string(kaynak)};
        }
    }
    return {t, std::nullopt};
}

// Empty when the rule yields no days or no candidate reaches today. `aktif` is not looked at here.
std::optional<SonTarih> sonraki_son_tarih(const TakvimDeposu& depo, const Yukumluluk& y, Tarih bugun) {
    const std::string ad = yukumluluk_adi(y);
    const std::int64_t bugun_no = gun_numarasi(bugun);
    std::optional<SonTarih> en_iyi;
    std::int64_t en_iyi_no = 0;
    // From the year before: a December deadline that shifting or an
    // extension carried into January must still be found in January.
    for (std::int64_t yil = std::int64_t{bugun.yil} - 1; yil <= std::int64_t{bugun.yil} + 2; ++yil) {
        // The years are counted in 64 bits so that stepping around `bugun.yil` cannot overflow;
        // those that do not fit a Tarih are skipped.
        if (yil < std::numeric_limits<std::int32_t>::min() || yil > std::numeric_limits<std::int32_t>::max()) continue;
        const auto y32 = static_cast<std::int32_t>(yil);
        for (const auto& kg : kural_gunleri(y.kural, y32)) {
            auto aday = son_tarihi_hesapla(depo, ad, Tarih{y32, kg.ay, kg.gun});
            const std::int64_t no = gun_numarasi(aday.tarih);
            // A deadline falling today still counts. All candidates are compared instead of
            // stopping at the first, because an extension can carry one past a later one.
            if (no < bugun_no) continue;
            if (!en_iyi || no < en_iyi_no) {
                en_iyi_no = no;
                en_iyi = std::move(aday);
            }
        }
    }
    return en_iyi;
}

}  // namespace norvika
