#include "gunluk_ozet.hpp"

#include <fmt/format.h>

#include "depo.hpp"
#include "kayit.hpp"
#include "metin.hpp"

namespace norvika {

namespace gunluk_ozet {

inline auto kayit_tanimi(kayit::Tur<Bicim>) {
    return kayit::tanim("Bicim", kayit::alan("surum", &Bicim::surum, kayit::zorunlu),
                        kayit::alan("son_gun", &Bicim::son_gun), kayit::alan("saat", &Bicim::saat));
}

}  // namespace gunluk_ozet

namespace {

constexpr std::uint8_t VARSAYILAN_SAAT = 9;
constexpr std::size_t EN_UZUN_BASLIK = 90;

// The stored values as the state holds them, with the warning of a bad day.
struct Okunan {
    std::optional<Tarih> son_gun;
    std::uint8_t saat = VARSAYILAN_SAAT;
    std::optional<std::string> uyari;
};

Okunan okunan_degerler(const gunluk_ozet::Bicim& b) {
    Okunan o;
    // Hours 0 to 23 pass; 24 or more falls back to 9 without a warning.
    o.saat = b.saat < 24 ? b.saat : VARSAYILAN_SAAT;
    if (b.son_gun && !b.son_gun->empty()) {
        if (auto t = tarih_coz(*b.son_gun)) {
            o.son_gun = *t;
        } else {
            o.uyari = fmt::format("gunluk-ozet.json: geçersiz son_gun yok sayıldı ({})", *b.son_gun);
        }
    }
    return o;
}

}  // namespace

GunlukOzetDurumu GunlukOzetDurumu::yukle() {
    GunlukOzetDurumu d;
    const auto yol = gunluk_ozet_yolu();
    if (!yol) return d;
    d.yol = *yol;
    auto okunan = depo_oku<gunluk_ozet::Bicim>(*yol);
    if (!okunan) {
        // A file that is there but damaged or too large warns like one that
        // does not parse; only a missing one is silent.
        if (!okunan.error().mesaj.empty()) {
            d.uyari = fmt::format("gunluk-ozet.json okunamadı ({}); varsayılan saat kullanılıyor", okunan.error().mesaj);
        }
        return d;
    }
    auto o = okunan_degerler(*okunan);
    d.son_gun = d.dosyadaki_son_gun = o.son_gun;
    d.saat = d.dosyadaki_saat = o.saat;
    d.uyari = std::move(o.uyari);
    return d;
}

Sonuc<void> GunlukOzetDurumu::kaydet() {
    // Both holders live in one process, so the lock of the path keeps the
    // re-read and the write together.
    DepoKilidi kilit(yol);
    auto yazilacak_gun = son_gun;
    auto yazilacak_saat = saat;
    if (auto dosyadaki = depo_oku<gunluk_ozet::Bicim>(yol)) {
        const auto o = okunan_degerler(*dosyadaki);
        // A field equal to its remembered value was not changed here, so the file's value wins.
        // With 9 loaded, 10 since written by the other holder and just son_gun set here, the file
        // keeps 10.
        if (son_gun == dosyadaki_son_gun) yazilacak_gun = o.son_gun;
        if (saat == dosyadaki_saat) yazilacak_saat = o.saat;
    }
    const gunluk_ozet::Bicim b{1, yazilacak_gun ? std::optional(tarih_iso_yaz(*yazilacak_gun)) : std::nullopt,
                               yazilacak_saat};
    if (auto s = depo_yaz(yol, b, "gunluk-ozet.json"); !s) return s;
    // Remember this copy's values, not the merged ones: with 10 stored here and `saat` still 9,
    // the next save would take 9 for a change and undo the 10.
    dosyadaki_son_gun = son_gun;
    dosyadaki_saat = saat;
    return {};
}

Sonuc<void> GunlukOzetDurumu::gonderildi(Tarih gun) {
    const auto onceki = son_gun;
    son_gun = gun;
    auto s = kaydet();
    if (!s) son_gun = onceki;
    return s;
}

std::optional<std::string> kisa_ozet_metni(const std::vector<Madde>& maddeler,
                                           const std::optional<OzetSonTarihi>& son_tarih) {
    if (maddeler.empty() && !son_tarih) return std::nullopt;
    std::vector<std::string> parcalar;
    if (!maddeler.empty()) {
        parcalar.push_back(fmt::format("{} madde", maddeler.size()));
        for (const auto& m : maddeler) {
            const auto baslik = kirp(m.baslik);
            if (baslik.empty()) continue;
            if (utf8::uzunluk(baslik) <= EN_UZUN_BASLIK) {
                parcalar.emplace_back(baslik);
            } else {
                // 89 characters and the ellipsis make 90 again.
                parcalar.push_back(std::string(utf8::bas(baslik, EN_UZUN_BASLIK - 1)) + "…");
            }
            break;
        }
    }
    if (son_tarih) {
        const auto& [ad, gun] = *son_tarih;
        // A deadline already past, with negative days, is shown as today.
        if (gun <= 0) {
            parcalar.push_back(fmt::format("bugün: {}", ad));
        } else if (gun == 1) {
            parcalar.push_back(fmt::format("yarın: {}", ad));
        } else {
            parcalar.push_back(fmt::format("{} gün kaldı: {}", gun, ad));
        }
    }
    std::string satir;
    for (const auto& p : parcalar) {
        if (!satir.empty()) satir += " · ";
        satir += p;
    }
    return satir;
}

}  // namespace norvika
