/*
 * Converts a deadline rule between its variant and one flat JSON object whose "tur" key names the
 * alternative. Reading compares the tag and lets the record reader fill the matching type; writing
 * takes the tag from the variant's index. Both directions rest on KURAL_ETIKETLERI having the same
 * order as the variant.
 */
#include "takvim/bicim.hpp"

#include <string>

namespace norvika::kayit {

namespace {

template <class V>
Kural degisken_oku(const Json& j) {
    // A fresh value is filled, so if reading throws, the caller's rule has not been touched.
    V v{};
    deger_oku(j, v);  // "tur" is a key the variant does not know, so it is skipped
    return Kural(std::move(v));
}

}  // namespace

void Kodlayici<Kural>::oku(const Json& j, Kural& k) {
    if (!j.is_object()) throw OkumaIstisnasi("kural nesne olmalı, gelen: " + json_turu(j));
    const auto t = j.find("tur");
    if (t == j.end()) throw OkumaIstisnasi("kuralda \"tur\" anahtarı yok");
    if (!t->is_string()) throw OkumaIstisnasi("kural türü metin olmalı, gelen: " + json_turu(*t));
    const auto& tur = t->get_ref<const std::string&>();
    if (tur == KURAL_ETIKETLERI[0]) {
        k = degisken_oku<Kural::AylikGun>(j);
    } else if (tur == KURAL_ETIKETLERI[1]) {
        k = degisken_oku<Kural::AylikDonguSonu>(j);
    } else if (tur == KURAL_ETIKETLERI[2]) {
        k = degisken_oku<Kural::UcAylik>(j);
    } else if (tur == KURAL_ETIKETLERI[3]) {
        k = degisken_oku<Kural::Yillik>(j);
    } else {
        throw OkumaIstisnasi("bilinmeyen kural türü \"" + tur +
                             "\"; beklenen: aylik_gun, aylik_dongu_sonu, uc_aylik, yillik");
    }
}

Json Kodlayici<Kural>::yaz(const Kural& k) {
    Json j = Json::object();
    // The index picks the tag: a UcAylik is alternative 2 and is written as "uc_aylik".
    j["tur"] = std::string(KURAL_ETIKETLERI[k.deger.index()]);
    std::visit(
        [&](const auto& v) {
            // items() only refers to the object it walks, so the fields need a named value that
            // lives through the loop.
            const Json alanlar = deger_yaz(v);
            for (const auto& [anahtar, deger] : alanlar.items()) j[anahtar] = deger;
        },
        k.deger);
    return j;
}

}  // namespace norvika::kayit
