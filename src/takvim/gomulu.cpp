/*
 * Supplies the built-in obligations and public holidays and merges the holidays with the user's
 * own. National days are repeated by fixed date for each year in a range, while feast days are
 * entered year by year, so the two kinds end in different years. Both holiday functions finish
 * with sirala_tekille, which gives their callers an ascending list without repeats.
 */
#include "takvim/gomulu.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace norvika {

namespace {

// The last year with rows in `dini`. gomulu_tatil_notu decides by it, so it has to be raised
// together with that table.
constexpr std::int32_t SON_DINI_YIL = 2029;

std::vector<Tarih> sirala_tekille(std::vector<Tarih> t) {
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end()), t.end());
    return t;
}

}  // namespace

std::vector<Yukumluluk> gomulu_yukumlulukler() {
    using K = Kural;
    // Extensions and lookups find an obligation by its name, so renaming an entry here detaches
    // the extensions users saved under the old one. UcAylik lists the months in which the deadline
    // falls, not the period's own: 4 stands for the period ending in March. A day beyond the
    // month's end is allowed, since kural_gunleri shortens it: Yillik{4, 31} becomes 30 April.
    return {
        Yukumluluk::yeni("Aylık KDV beyannamesi", "vergi", K::AylikGun{28},
                         "GİB tablo 15.01.2026: izleyen ayın 28'i 23.59. 28. gün KDVK md. 41'de değil, 149 No.lu VUK Sirküleri'ndeki idari gündür; sirküler değişirse elle güncellenir · erişim 03.12.2026"),
        Yukumluluk::yeni("3 aylık KDV beyannamesi", "vergi", K::UcAylik{{4, 7, 10, 1}, 28},
                         "GİB: Mart/Haziran/Eylül/Aralık dönemini izleyen ayın 28'i; aynı idari gün (149 No.lu VUK Sirküleri), değişirse elle güncellenir · erişim 03.12.2026"),
        Yukumluluk::yeni("Aylık Muhtasar ve Prim Hizmet", "vergi", K::AylikGun{26},
                         "GİB: izleyen ayın 26'sı 23.59 (MPHB) · erişim 03.12.2026"),
        Yukumluluk::yeni("3 aylık Muhtasar ve Prim Hizmet", "vergi", K::UcAylik{{4, 7, 10, 1}, 26},
                         "GİB: 26 Nisan / 26 Temmuz / 26 Ekim / 26 Ocak (3 aylık MPHB) · erişim 03.12.2026"),
        Yukumluluk::yeni("Aylık damga vergisi (sürekli)", "vergi", K::AylikGun{26},
                         "GİB: izleyen ayın 26'sı (sürekli olmayan: düzenleme tarihini izleyen 15 gün) · erişim 03.12.2026"),
        Yukumluluk::yeni("Aylık SGK prim belgesi", "sgk", K::AylikGun{26},
                         "SSİY md. 102/3 + GİB tablosu: izleyen ayın 26'sı; prim ödemesi SGK duyurusuyla ayrı belirlenir · erişim 03.12.2026"),
        Yukumluluk::yeni("Geçici vergi (4 dönem)", "vergi", K::UcAylik{{2, 5, 8, 11}, 17},
                         "GİB: dönemi izleyen 2. ayın 17'si (17 Şubat/Mayıs/Ağustos/Kasım); 4. dönem 7566 sayılı Kanun'la geri geldi · erişim 03.12.2026"),
        Yukumluluk::yeni("Yıllık gelir vergisi", "vergi", K::Yillik{3, 31},
                         "GİB: 1-31 Mart 23.59; 1. taksit 31 Mart, 2. taksit 31 Temmuz (zirai kazanç istisnası ayrı) · erişim 03.12.2026"),
        Yukumluluk::yeni("Kurumlar vergisi", "vergi", K::Yillik{4, 31},
                         "GİB: hesap dönemi kapanışını izleyen 4. ayın son günü (takvim yılı mükellefi: 30 Nisan) · erişim 03.12.2026"),
        Yukumluluk::yeni("GV mükellefi e-Defter beratı", "e-defter", K::AylikGun{10},
                         "EDGT md. 4.3.4: gelir vergisi mükellefi ilgili ayı izleyen 4. ayın 10'u (aylık tekrar: her ayın 10'u, dönem 4 ay geride); hesap dönemi son ayında süre sonraki aya kayar · erişim 03.12.2026"),
        Yukumluluk::yeni("Diğer mükellef e-Defter beratı", "e-defter", K::AylikGun{14},
                         "EDGT md. 4.3.4: diğer mükellefler ilgili ayı izleyen 4. ayın 14'ü (aylık tekrar: her ayın 14'ü, dönem 4 ay geride); hesap dönemi son ayında süre sonraki aya kayar · erişim 03.12.2026"),
    };
}

std::vector<Tarih> gomulu_tatil_gunleri() {
    // The feast days follow the Diyanet calendar; Ramazan Bayramı of 2028
    // begins on 26 February and that of 2029 on 14 February.
    static const std::vector<Tarih> liste = [] {
        // Built once, on the first call; each call then returns a copy, so callers may change
        // theirs.
        std::vector<Tarih> t;
        constexpr std::pair<std::uint8_t, std::uint8_t> milli[] = {{1, 1}, {4, 23}, {5, 1}, {5, 19}, {7, 15}, {8, 30}, {10, 29}};
        for (std::int32_t y = 2026; y <= 2030; ++y) {
            for (const auto& [ay, gun] : milli) t.push_back({y, ay, gun});
        }
        struct Dizi { std::int32_t yil; std::uint8_t ay; std::uint8_t ilk; std::uint8_t adet; };
        // Each row is year, month, first day and number of days: {2026, 5, 27, 4} gives 27 to 30
        // May. The loop adds to the day without carrying into the next month, so a feast that
        // crosses a month's end needs two rows.
        constexpr Dizi dini[] = {
            {2026, 3, 20, 3}, {2026, 5, 27, 4},
            {2027, 3, 9, 3},  {2027, 5, 16, 4},
            {2028, 2, 26, 3}, {2028, 5, 5, 4},
            {2029, 2, 14, 3}, {2029, 4, 24, 4},
        };
        for (const auto& d : dini) {
            for (std::uint8_t i = 0; i < d.adet; ++i) t.push_back({d.yil, d.ay, static_cast<std::uint8_t>(d.ilk + i)});
        }
        // Both kinds can meet: 19 May 2027 is a national day and also the last day of the row
        // {2027, 5, 16, 4}. The 35 national and 28 feast days thus leave 62 dates.
        return sirala_tekille(std::move(t));
    }();
    return liste;
}

std::vector<Tarih> tatil_listesi(const std::vector<Tarih>& kullanici, bool gomulu) {
    // Works on a copy, so the user's own list stays apart from the built-in days and can be saved
    // without them.
    std::vector<Tarih> t = kullanici;
    if (gomulu) {
        const auto g = gomulu_tatil_gunleri();
        t.insert(t.end(), g.begin(), g.end());
    }
    return sirala_tekille(std::move(t));
}

std::optional<std::string> gomulu_tatil_notu(Tarih gun) {
    // Only the year counts: a day in 2029 gives no note, while one in 2030 does, although the
    // national days of 2030 are built in.
    if (gun.yil <= SON_DINI_YIL) return std::nullopt;
    return fmt::format("Dinî bayram günleri {} yılına kadar gömülü; {} için takvim.json içindeki tatil_gunleri listesine ekleyin",
                       SON_DINI_YIL, gun.yil);
}

}  // namespace norvika
