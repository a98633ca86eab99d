/*
 * Turns the date text of a feed entry into a calendar day in Türkiye. `besleme_tarihi_coz` trims
 * the text and hands it to one reader per shape until one gives a date; a reader that does not
 * know the shape returns none and changes nothing. The ISO and month-name readers also look for a
 * time and a zone, and `turkiye_gunune_cevir` moves the day when both were found. An unreadable
 * time or zone never costs the date: it is then taken as written.
 */
#include "besleme/besleme_tarihi.hpp"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "metin.hpp"
#include "sayi.hpp"

namespace norvika {

namespace {

constexpr bool rakam(char c) { return c >= '0' && c <= '9'; }

// Changes A-Z only, so bytes of multi-byte UTF-8 characters stay as they are. `DILIMLER` is
// compared in lower case and relies on this.
std::string ascii_kucuk(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

std::optional<Tarih> iso_bicimi(std::string_view s) {
    // The length is checked first because the digit and dash tests index up to s[9].
    if (s.size() < 10) return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!rakam(s[i])) return std::nullopt;
    if (s[4] != '-' || s[7] != '-') return std::nullopt;
    // A byte of the form 10xxxxxx continues a character, so the date would be cut off in the
    // middle of one.
    if (s.size() > 10 && (static_cast<unsigned char>(s[10]) & 0xC0) == 0x80) return std::nullopt;
    const auto t = tarih_coz(s.substr(0, 10));
    if (!t) return std::nullopt;
    if (s.size() == 10) return *t;
    const char on_birinci = s[10];
    // Only a blank or T introduces a time; after anything else the rest is ignored and the date
    // stands alone.
    if (on_birinci != ' ' && on_birinci != 'T' && on_birinci != 't') return *t;
    const auto dakika = saat_coz(s.substr(11));
    std::optional<std::int32_t> fark;
    // The zone follows YYYY-MM-DDThh:mm, so a date's own '-' are never taken for it.
    const std::size_t saatten_sonra = utf8::bayt_konumu(s, 16);
    if (saatten_sonra < s.size()) {
        // In 2024-03-05T22:30:00+00:00 the search starts behind 22:30 and finds the plus sign,
        // giving offset 0.
        const std::size_t z = s.find_first_of("Zz+-", saatten_sonra);
        if (z != std::string_view::npos) fark = saat_dilimi_coz(ascii_kucuk(s.substr(z)));
    }
    return turkiye_gunune_cevir(*t, dakika, fark);
}

// Reads words around a month name. "Tue, 5 Mar 2024 22:30:00 GMT" has its month at index 2, so the
// day is word 1, the year word 3, the time word 4 and the zone word 5. That is minute 1350 at
// offset 0, which becomes 6 March in Türkiye.
std::optional<Tarih> ay_adli_bicim(std::string_view s) {
    std::vector<std::string> k;
    for (std::string_view w : bosluklarla_bol(s)) {
        while (!w.empty() && w.front() == ',') w.remove_prefix(1);
        while (!w.empty() && w.back() == ',') w.remove_suffix(1);
        if (!w.empty()) k.push_back(ascii_kucuk(w));
    }
    std::size_t ay_yeri = k.size();
    std::optional<std::uint8_t> ay;
    for (std::size_t i = 0; i < k.size(); ++i) {
        ay = ay_adi_coz(k[i]);
        if (ay) {
            ay_yeri = i;
            break;
        }
    }
    // The first month name decides, and it needs a word on each side. "March 5 2024" therefore
    // fails here and goes on to the next reader.
    if (!ay || ay_yeri == 0 || ay_yeri + 1 >= k.size()) return std::nullopt;
    const auto gun = sayi_oku<std::uint8_t>(k[ay_yeri - 1]);
    // A view into `k`, which must not grow from here on.
    const std::string_view yil_kelimesi = k[ay_yeri + 1];
    auto yil = isaretli_sayi_oku<std::int32_t>(yil_kelimesi);
    if (!gun || !yil) return std::nullopt;
    // RFC 822 writes the year with two digits; read them as RFC 5322 reads
    // its obsolete form, or the entry would fall outside every day.
    if (yil_kelimesi.size() == 2 && rakam(yil_kelimesi[0]) && rakam(yil_kelimesi[1]))
        *yil += *yil < 50 ? 2000 : 1900;
    const auto t = tarih_olustur(*yil, *ay, *gun);
    if (!t) return std::nullopt;
    std::optional<std::int32_t> dakika;
    std::optional<std::int32_t> fark;
    if (ay_yeri + 2 < k.size()) dakika = saat_coz(k[ay_yeri + 2]);
    // The zone word is read only after a valid time, since neither moves the day without the
    // other.
    if (dakika && ay_yeri + 3 < k.size()) fark = saat_dilimi_coz(k[ay_yeri + 3]);
    return turkiye_gunune_cevir(*t, dakika, fark);
}

std::optional<Tarih> noktali_bicim(std::string_view s) {
    std::array<std::string_view, 3> p;
    std::size_t n = 0;
    std::size_t bas = 0;
    while (true) {
        const std::size_t nokta = s.find('.', bas);
        if (n == p.size()) return std::nullopt;
        p[n++] = kirp(s.substr(bas, nokta == std::string_view::npos ? std::string_view::npos : nokta - bas));
        if (nokta == std::string_view::npos) break;
        bas = nokta + 1;
    }
    if (n != 3) return std::nullopt;
    const auto gun = sayi_oku<std::uint8_t>(p[0]);
    const auto ay = sayi_oku<std::uint8_t>(p[1]);
    const auto yil = isaretli_sayi_oku<std::int32_t>(p[2]);
    if (!gun || !ay || !yil) return std::nullopt;
    const auto t = tarih_olustur(*yil, *ay, *gun);
    if (!t) return std::nullopt;
    return *t;
}

// A zone name in lower case and its minutes ahead of UTC; zones west of it are negative.
struct Dilim {
    std::string_view ad;
    std::int32_t fark;
};

constexpr std::array<Dilim, 17> DILIMLER{{
    {"z", 0}, {"ut", 0}, {"gmt", 0}, {"utc", 0}, {"trt", 180}, {"est", -300}, {"edt", -240},
    {"eet", 120}, {"eest", 180}, {"cst", -360}, {"cdt", -300}, {"mst", -420}, {"mdt", -360},
    {"pst", -480}, {"pdt", -420}, {"cet", 60}, {"cest", 120},
}};

struct AyOnEki {
    std::string_view ingilizce;
    std::string_view turkce;
};

// In calendar order: the index plus one is the month number.
constexpr std::array<AyOnEki, 12> AY_ON_EKLERI{{
    {"jan", "oca"}, {"feb", "sub"}, {"mar", "mar"}, {"apr", "nis"}, {"may", "may"}, {"jun", "haz"},
    {"jul", "tem"}, {"aug", "agu"}, {"sep", "eyl"}, {"oct", "eki"}, {"nov", "kas"}, {"dec", "ara"},
}};

}  // namespace

std::optional<std::uint8_t> ay_adi_coz(std::string_view kelime) {
    if (utf8::uzunluk(kelime) < 3) return std::nullopt;
    // Folding lets one plain ASCII prefix match every ending and case, so "Mart" and "March" both
    // give 3.
    const std::string k = katla(kelime);
    const std::string_view on = std::string_view(k).substr(0, 3);
    for (std::size_t i = 0; i < AY_ON_EKLERI.size(); ++i)
        if (on == AY_ON_EKLERI[i].ingilizce || on == AY_ON_EKLERI[i].turkce) return static_cast<std::uint8_t>(i + 1);
    return std::nullopt;
}

std::optional<std::int32_t> saat_coz(std::string_view s) {
    const std::size_t iki_nokta = s.find(':');
    if (iki_nokta == std::string_view::npos) return std::nullopt;
    const auto saat = isaretli_sayi_oku<std::int32_t>(kirp(s.substr(0, iki_nokta)));
    if (!saat || *saat < 0 || *saat > 23) return std::nullopt;
    std::string_view dk = s.substr(iki_nokta + 1);
    // Cuts off the seconds: "14:30:15" leaves "30" and gives 14 * 60 + 30 = 870.
    dk = dk.substr(0, dk.find(':'));
    if (dk.size() < 2) return std::nullopt;
    const auto dakika = isaretli_sayi_oku<std::int32_t>(dk.substr(0, 2));
    if (!dakika || *dakika < 0 || *dakika > 59) return std::nullopt;
    return *saat * 60 + *dakika;
}

std::optional<std::int32_t> saat_dilimi_coz(std::string_view s) {
    s = kirp(s);
    if (s.empty()) return std::nullopt;
    for (const Dilim& d : DILIMLER)
        if (d.ad == s) return d.fark;
    // The ISO reader passes everything from the Z to the end of the text, so trailing characters
    // are tolerated here.
    if (s.front() == 'z') return 0;
    if (s.front() != '+' && s.front() != '-') return std::nullopt;
    const std::int32_t isaret = s.front() == '-' ? -1 : 1;
    std::array<char, 4> r{};
    std::size_t n = 0;
    // Collects four characters and skips colons, so +0300 and +03:00 both give 180. A bare +03 has
    // too few and yields none.
    for (std::size_t i = 1; i < s.size() && n < r.size(); ++i)
        if (s[i] != ':') r[n++] = s[i];
    if (n < r.size()) return std::nullopt;
    for (char c : r)
        if (!rakam(c)) return std::nullopt;
    const std::int32_t saat = (r[0] - '0') * 10 + (r[1] - '0');
    const std::int32_t dakika = (r[2] - '0') * 10 + (r[3] - '0');
    if (saat > 14 || dakika > 59) return std::nullopt;
    return isaret * (saat * 60 + dakika);
}

Tarih turkiye_gunune_cevir(Tarih t, std::optional<std::int32_t> dakika, std::optional<std::int32_t> fark) {
    if (!dakika || !fark) return t;
    // Local minutes less the offset are UTC minutes, and 180 more are Türkiye's, counted from
    // midnight of `t`.
    const std::int64_t x = static_cast<std::int64_t>(*dakika) - *fark + 180;
    std::int64_t kayma = x / 1440;
    // Division truncates toward zero, so a negative remainder needs one day less. 01:00 at +0900
    // gives 60 - 540 + 180 = -300, which is the day before, not day 0.
    if (x % 1440 != 0 && x < 0) --kayma;
    if (kayma == 0) return t;
    return gunden_tarih(gun_numarasi(t) + kayma);
}

std::optional<Tarih> besleme_tarihi_coz(std::string_view s) {
    s = kirp(s);
    if (s.empty()) return std::nullopt;
    if (auto t = iso_bicimi(s)) return t;
    if (auto t = ay_adli_bicim(s)) return t;
    if (auto t = noktali_bicim(s)) return t;
    std::string virgulsuz(s);
    for (char& c : virgulsuz)
        if (c == ',') c = ' ';
    return tarih_coz_esnek(virgulsuz);
}

}  // namespace norvika
