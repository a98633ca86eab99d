/*
 * Turns the live filter into its stored form and back, and loads, repairs and saves the settings.
 * Loading falls back to the defaults, then runs the topic repair on whatever it got. The repair
 * changes memory only, so the caller must save when the returned flag is true.
 */
#include "ayarlar.hpp"

#include "besleme/katalog.hpp"
#include "depo.hpp"

namespace norvika {

std::string_view haber_modu_metni(HaberModu m) {
    switch (m) {
        case HaberModu::Gizli: return "gizli";
        case HaberModu::Tumu: return "tumu";
        case HaberModu::Ilgili: break;
    }
    // Ilgili and a value outside the enum both end here, matching the fallback in kayittan_kur.
    return "ilgili";
}

SuzgecAyar suzgec_kayit_bicimi(const Suzgec& s) {
    SuzgecAyar a;
    a.arama = s.arama;
    a.en_az_puan = s.en_az_puan;
    // An index at or past KATEGORI_SAYISI is stored as no category, so kategori_slug is not called
    // with it.
    if (s.kategori && *s.kategori < KATEGORI_SAYISI) a.kategori = std::string(kategori_slug(*s.kategori));
    a.ilan_goster = s.ilan_goster;
    a.kaynak = s.kaynak;
    a.haberler = std::string(haber_modu_metni(s.haberler));
    a.haber_esigi = s.haber_esigi;
    a.sadece_yildizli = s.sadece_yildizli;
    a.sadece_okunmamis = s.sadece_okunmamis;
    return a;
}

Suzgec Suzgec::kayittan_kur(const SuzgecAyar& a) {
    Suzgec s;
    s.arama = a.arama;
    s.en_az_puan = a.en_az_puan;
    if (a.kategori) {
        const Kategori k = kategori_coz(*a.kategori);
        // An unknown slug leaves the category unset and the rest of the filter intact.
        if (k != KATEGORI_YOK) s.kategori = k;
    }
    s.ilan_goster = a.ilan_goster;
    s.kaynak = a.kaynak;
    s.haberler = a.haberler == "tumu" ? HaberModu::Tumu : a.haberler == "gizli" ? HaberModu::Gizli : HaberModu::Ilgili;
    s.haber_esigi = a.haber_esigi;
    s.sadece_yildizli = a.sadece_yildizli;
    s.sadece_okunmamis = a.sadece_okunmamis;
    return s;
}

Ayarlar Ayarlar::varsayilan() {
    Ayarlar a;
    a.suzgec = suzgec_kayit_bicimi(Suzgec{});
    return a;
}

std::pair<Ayarlar, bool> Ayarlar::yukle() {
    const auto yol = ayarlar_yolu();
    if (!yol) return {varsayilan(), false};
    auto okunan = depo_oku<Ayarlar>(*yol, varsayilan());
    Ayarlar a = okunan ? std::move(*okunan) : varsayilan();
    const bool degisti = a.konulari_duzelt();
    return {std::move(a), degisti};
}

bool Ayarlar::konulari_duzelt() {
    std::set<std::string> k;
    for (const auto& s : konular)
        if (grup_coz(s) != GRUP_YOK) k.insert(s);
    // With only "ekonomi" known, {"ekonomi", "x"} becomes {"ekonomi"} and gives true; the choice
    // flag stays as it was.
    if (!k.empty()) {
        if (k == konular) return false;
        konular = std::move(k);
        return true;
    }
    konular = varsayilan().konular;
    // No chosen topic survived, so the defaults must not count as the user's choice.
    konu_secimi_yapildi = false;
    return true;
}

Sonuc<void> Ayarlar::kaydet() const {
    const auto yol = ayarlar_yolu();
    if (!yol) return {};
    return depo_yaz(*yol, *this, "ayarlar");
}

std::uint32_t Ayarlar::denetim_araligi() const {
    switch (bildirim_sikligi) {
        case 0: return 1800;
        case 15: return 900;
        case 30: return 1800;
        default: return 300;
    }
}

void Ayarlar::son_gunu_yaz(Tarih gun) { son_gun = tarih_iso_yaz(gun); }

void Ayarlar::suzgeci_guncelle(const Suzgec& s) { suzgec = suzgec_kayit_bicimi(s); }

}  // namespace norvika
