#pragma once
// How the calendar's records are stored in "takvim.json".

#include "kayit.hpp"
#include "takvim/kayitlar.hpp"

namespace norvika {

namespace kurallar {

inline auto kayit_tanimi(kayit::Tur<AylikGun>) {
    return kayit::tanim("AylikGun", kayit::alan("gun", &AylikGun::gun, kayit::zorunlu));
}
inline auto kayit_tanimi(kayit::Tur<AylikDonguSonu>) {
    return kayit::tanim("AylikDonguSonu", kayit::alan("ay", &AylikDonguSonu::ay, kayit::zorunlu),
                        kayit::alan("gun", &AylikDonguSonu::gun, kayit::zorunlu));
}
inline auto kayit_tanimi(kayit::Tur<UcAylik>) {
    return kayit::tanim("UcAylik", kayit::alan("donem_aylari", &UcAylik::donem_aylari, std::vector<std::uint8_t>{}),
                        kayit::alan("gun", &UcAylik::gun, kayit::zorunlu));
}
inline auto kayit_tanimi(kayit::Tur<Yillik>) {
    return kayit::tanim("Yillik", kayit::alan("ay", &Yillik::ay, kayit::zorunlu),
                        kayit::alan("gun", &Yillik::gun, kayit::zorunlu));
}

}  // namespace kurallar

inline auto kayit_tanimi(kayit::Tur<Yukumluluk>) {
    return kayit::tanim("Yukumluluk", kayit::alan("ad", &Yukumluluk::ad), kayit::alan("kategori", &Yukumluluk::kategori),
                        kayit::alan("kural", &Yukumluluk::kural), kayit::alan("kaynak_notu", &Yukumluluk::kaynak_notu),
                        kayit::alan("aktif", &Yukumluluk::aktif), kayit::alan("ornek", &Yukumluluk::ornek));
}

inline auto kayit_tanimi(kayit::Tur<UzatmaBicimi>) {
    return kayit::tanim("UzatmaBicimi", kayit::alan("yukumluluk", &UzatmaBicimi::yukumluluk),
                        kayit::alan("eski", &UzatmaBicimi::eski), kayit::alan("yeni", &UzatmaBicimi::yeni),
                        kayit::alan("kaynak", &UzatmaBicimi::kaynak));
}

namespace takvim {

inline auto kayit_tanimi(kayit::Tur<DepoBicimi>) {
    return kayit::tanim("DepoBicimi", kayit::alan("surum", &DepoBicimi::surum),
                        kayit::alan("yukumlulukler", &DepoBicimi::yukumlulukler),
                        kayit::alan("tatil_gunleri", &DepoBicimi::tatil_gunleri),
                        kayit::alan("gomulu_tatiller", &DepoBicimi::gomulu_tatiller),
                        kayit::alan("uzatmalar", &DepoBicimi::uzatmalar));
}

}  // namespace takvim

// The calendar from the text of its file at `yol` (none: the file could not
// be read), with the warnings of loading.
TakvimDeposu takvim_deposu_coz(std::filesystem::path yol, const std::optional<std::string>& metin);

// The record a save writes.
takvim::DepoBicimi takvim_depo_bicimi(const TakvimDeposu& depo);

}  // namespace norvika

namespace norvika::kayit {

// A rule is one object: its tag under "tur" (anywhere among the keys on
// reading, first on writing), then the variant's own keys. Unlike records,
// a rule has no positional array form.
template <>
struct Kodlayici<Kural> {
    static void oku(const Json& j, Kural& k);
    static Json yaz(const Kural& k);
};

}  // namespace norvika::kayit
