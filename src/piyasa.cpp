/*
 * Turns two JSON documents into price rows whose numbers are already display text. Both readers
 * parse through one helper that changes a parser exception into an error result, then walk down
 * with lookups that accept and return null, so a missing level surfaces once at the end of the
 * chain. The currency reader keeps the price text as the document wrote it; the chart reader works
 * on numbers, derives the change itself and formats both through `sayi_yaz`.
 */
#include "piyasa.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "kayit.hpp"
#include "metin.hpp"
#include "metin/utf8.hpp"

namespace norvika {
namespace {

using Json = nlohmann::ordered_json;

// A member of an object, or null when the value is not an object or lacks it.
const Json* uye(const Json* j, std::string_view ad) {
    if (!j || !j->is_object()) return nullptr;
    auto it = j->find(ad);
    return it == j->end() ? nullptr : &*it;
}

// Accepts null as `uye` does, so the two can be nested without a check at each level. The empty
// test is needed because `front()` of an empty array is undefined.
const Json* ilk_eleman(const Json* j) {
    if (!j || !j->is_array() || j->empty()) return nullptr;
    return &j->front();
}

Sonuc<Json> ayristir(std::string_view baytlar, std::string_view onek) {
    try {
        return Json::parse(baytlar.begin(), baytlar.end());
    } catch (const Json::exception& e) {
        return hata(Hata::Ayristirma{fmt::format("{} JSON okunamadı: {}", onek, kayit::json_okuma_hatasi(e, baytlar))});
    }
}

struct Enstruman {
    std::string_view anahtar;
    std::string_view ad;
};

constexpr std::array<Enstruman, 3> ENSTRUMANLAR{{
    {"USD", "Dolar"},
    {"EUR", "Euro"},
    {"gram-altin", "Gram altın"},
}};

// The buying price stands in only when the selling member is absent; a selling member that is not
// text drops the row. Text made only of '$' and blanks drops it too.
std::optional<PiyasaFiyati> kur_satiri(const Json& nesne, std::string_view ad) {
    const Json* deger = uye(&nesne, "Satış");
    if (!deger) deger = uye(&nesne, "Alış");
    if (!deger || !deger->is_string()) return std::nullopt;

    std::string fiyat;
    for (char c : deger->get_ref<const std::string&>())
        if (c != '$') fiyat += c;
    fiyat = std::string(kirp(fiyat));
    if (fiyat.empty()) return std::nullopt;

    PiyasaFiyati satir{std::string(ad), std::move(fiyat), std::nullopt, YON_YOK};
    if (const Json* d = uye(&nesne, "Değişim"); d && d->is_string()) {
        std::string_view degisim = kirp(d->get_ref<const std::string&>());
        while (degisim.starts_with('%')) degisim.remove_prefix(1);
        // The second trim covers blanks after the per cent sign. "% -0,25" becomes "-0,25" with
        // YON_DUSUS: the minus stays in the text and alone decides the direction, so "%0,00"
        // counts as YON_ARTIS.
        degisim = kirp(degisim);
        if (!degisim.empty()) {
            satir.yon = degisim.starts_with('-') ? YON_DUSUS : YON_ARTIS;
            satir.degisim = std::string(degisim);
        }
    }
    return satir;
}

}  // namespace

std::optional<std::string> kur_tarihi(const Json& belge) {
    const Json* d = uye(&belge, "Update_Date");
    if (!d || !d->is_string()) return std::nullopt;
    const auto s = kirp(d->get_ref<const std::string&>());
    if (s.empty()) return std::nullopt;
    return std::string(s);
}

Sonuc<std::vector<PiyasaFiyati>> kurlari_ayristir(std::string_view baytlar) {
    auto belge = ayristir(baytlar, "piyasa");
    if (!belge) return hata(belge.error());
    if (!belge->is_object()) return hata(Hata::Ayristirma{"piyasa JSON kökü nesne değil"});

    std::vector<PiyasaFiyati> satirlar;
    for (const auto& e : ENSTRUMANLAR) {
        const Json* nesne = uye(&*belge, e.anahtar);
        if (!nesne) continue;
        // A row that cannot be read is left out without failing the others; the result is an error
        // only when no row remains.
        if (auto s = kur_satiri(*nesne, e.ad)) satirlar.push_back(std::move(*s));
    }
    if (satirlar.empty()) return hata(Hata::Ayristirma{"piyasa JSON içinde beklenen alan yok"});
    return satirlar;
}

Sonuc<PiyasaFiyati> grafik_ayristir(std::string_view baytlar) {
    auto belge = ayristir(baytlar, "BIST");
    if (!belge) return hata(belge.error());

    const Json* r = ilk_eleman(uye(uye(&*belge, "chart"), "result"));
    if (!r) return hata(Hata::Ayristirma{"BIST JSON içinde chart.result yok"});

    std::optional<double> fiyat;
    if (const Json* p = uye(uye(r, "meta"), "regularMarketPrice"); p && p->is_number()) fiyat = p->get<double>();

    std::vector<double> kapanislar;
    bool son_kapanis_bos = false;
    const Json* kapanis = uye(ilk_eleman(uye(uye(r, "indicators"), "quote")), "close");
    if (kapanis && kapanis->is_array()) {
        // Nulls are dropped here, so `kapanislar.back()` is the last known close, while the null
        // test below has to look at the original array.
        for (const auto& k : *kapanis)
            if (k.is_number()) kapanislar.push_back(k.get<double>());
        son_kapanis_bos = !kapanis->empty() && kapanis->back().is_null();
    }

    // While the day is still trading its close is null and the market price
    // is today's: the change is against the last close, not between the two
    // closes before it, which is yesterday's move.
    const bool islem_suruyor = fiyat && son_kapanis_bos;
    // This fallback must follow `islem_suruyor`. With closes 100, 110, null and no market price,
    // the price becomes 110 and is compared with 100; filled in earlier, it would be compared with
    // itself and show no change.
    if (!fiyat && !kapanislar.empty()) fiyat = kapanislar.back();
    if (!fiyat) return hata(Hata::Ayristirma{"BIST JSON içinde fiyat yok"});

    PiyasaFiyati satir{"BIST 100", sayi_yaz(*fiyat), std::nullopt, YON_YOK};
    std::optional<std::pair<double, double>> son_onceki;
    if (islem_suruyor && !kapanislar.empty())
        son_onceki = {*fiyat, kapanislar.back()};
    else if (!islem_suruyor && kapanislar.size() >= 2)
        son_onceki = {kapanislar[kapanislar.size() - 1], kapanislar[kapanislar.size() - 2]};
    // A previous value of zero or less gives no usable ratio, so the row keeps its price and
    // YON_YOK. Otherwise 10200 against 10000 gives "2,00".
    if (son_onceki && son_onceki->second > 0) {
        const double d = (son_onceki->first / son_onceki->second - 1) * 100;
        satir.degisim = sayi_yaz(d);
        satir.yon = d >= 0 ? YON_ARTIS : YON_DUSUS;
    }
    return satir;
}

std::string sayi_yaz(double x) {
    // Fixed notation of a double needs at most 309 integer digits.
    std::array<char, 400> tampon{};
    // The absolute value is written so that the grouping below counts digits only; the sign is put
    // in front separately.
    const auto r = std::to_chars(tampon.data(), tampon.data() + tampon.size(), std::fabs(x), std::chars_format::fixed, 2);
    const std::string_view yazi(tampon.data(), static_cast<std::size_t>(r.ptr - tampon.data()));

    std::string s = x < 0 ? "-" : "";
    const auto nokta = yazi.find('.');
    if (nokta == std::string_view::npos) {
        s += yazi;  // inf, nan
        return s;
    }
    const auto tam = yazi.substr(0, nokta);
    for (std::size_t i = 0; i < tam.size(); ++i) {
        // A dot goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234" that is at index 1, giving "1.234".
        if (i > 0 && (tam.size() - i) % 3 == 0) s += '.';
        s += tam[i];
    }
    s += ',';
    s += yazi.substr(nokta + 1);
    return s;
}

}  // namespace norvika
