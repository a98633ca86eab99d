/*
 * Converts between the text the editor forms hold and the records behind them. Filling a form
 * writes numbers and lists out as text and notes the stored name in duzenlenen. Converting back
 * trims and parses that text, builds a new record and hands it out only if it passes the validity
 * check; duzenlenen plays no part in this.
 */
#include "uygulama/formlar.hpp"

#include <fmt/format.h>

#include <variant>

#include "metin.hpp"
#include "ziyaretci.hpp"

namespace norvika {
namespace {

// {4, 8, 11} becomes "4, 8, 11", the same form as the default text. to_string is needed because
// appending a uint8_t directly would add a character, not its digits.
std::string aylari_yaz(const std::vector<std::uint8_t>& aylar) {
    std::string s;
    for (std::uint8_t a : aylar) {
        if (!s.empty()) s += ", ";
        s += std::to_string(a);
    }
    return s;
}

}  // namespace

std::optional<std::uint8_t> kucuk_sayi(std::string_view metin) {
    std::string_view s = kirp(metin);
    // Only one sign is taken: "+7" is 7, while "+" alone, "++7" and "+ 7" are no numbers.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    unsigned deger = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        deger = deger * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, so deger never exceeds 2559 and cannot overflow however long
        // the text is. For "256", 25 passes and 256 is refused.
        if (deger > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(deger);
}

std::optional<Uyari> UyariFormu::uyariya_donustur() const {
    Uyari u = Uyari::yeni(kirp(ad), anahtar_kelimeler);
    u.acik = acik;
    u.min_puan = kucuk_sayi(min_puan);
    if (!uyari_gecerli(u)) return std::nullopt;
    return u;
}

void UyariFormu::uyaridan_doldur(const Uyari& u) {
    ad = u.ad;
    anahtar_kelimeler.clear();
    for (const std::string& k : u.anahtar_kelimeler) {
        // Joined with a separator the field accepts, so the text can be converted back.
        if (!anahtar_kelimeler.empty()) anahtar_kelimeler += ", ";
        anahtar_kelimeler += k;
    }
    min_puan = u.min_puan ? std::to_string(*u.min_puan) : std::string();
    acik = u.acik;
    duzenlenen = u.ad;
}

YukumlulukFormu YukumlulukFormu::varsayilan() {
    YukumlulukFormu f;
    f.kategori = "vergi";
    f.gun = "26";
    f.ay = "4";
    f.donem_aylari = "4, 8, 11";
    return f;
}

std::optional<Yukumluluk> YukumlulukFormu::yukumluluge_donustur() const {
    const auto g = kucuk_sayi(gun);
    if (!g) return std::nullopt;
    // A month that cannot be read counts as 1, unlike the day, which refuses the whole form.
    const std::uint8_t a = kucuk_sayi(ay).value_or(1);
    Kural kural;
    // These numbers must match the ones yukumlulukten_doldur assigns, or a stored rule would come
    // back as another kind.
    switch (kural_turu) {
        case 1: kural = Kural::AylikDonguSonu{a, *g}; break;
        case 2: kural = Kural::UcAylik{donem_aylarini_coz(donem_aylari), *g}; break;
        case 3: kural = Kural::Yillik{a, *g}; break;
        default: kural = Kural::AylikGun{*g}; break;
    }
    Yukumluluk y = Yukumluluk::yeni(std::string(kirp(ad)), std::string(kirp(kategori)), std::move(kural),
                                    std::string(kirp(kaynak_notu)));
    y.aktif = aktif;
    y.ornek = false;
    if (!y.gecerli_mi()) return std::nullopt;
    return y;
}

void YukumlulukFormu::yukumlulukten_doldur(const Yukumluluk& y) {
    ad = y.ad;
    kategori = y.kategori;
    kaynak_notu = y.kaynak_notu;
    aktif = y.aktif;
    duzenlenen = y.ad;
    std::visit(Ziyaretci{
                   [&](const Kural::AylikGun& k) {
                       kural_turu = 0;
                       gun = std::to_string(k.gun);
                   },
                   [&](const Kural::AylikDonguSonu& k) {
                       kural_turu = 1;
                       ay = std::to_string(k.ay);
                       gun = std::to_string(k.gun);
                   },
                   [&](const Kural::UcAylik& k) {
                       kural_turu = 2;
                       donem_aylari = aylari_yaz(k.donem_aylari);
                       gun = std::to_string(k.gun);
                   },
                   [&](const Kural::Yillik& k) {
                       kural_turu = 3;
                       ay = std::to_string(k.ay);
                       gun = std::to_string(k.gun);
                   },
               },
               y.kural.deger);
}

}  // namespace norvika
