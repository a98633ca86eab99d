/*
 * Holds the user's settings as plain values that the record layer can store, with the filter
 * nested in its own stored form. A run starts with yukle, which hands back a repaired copy. Later
 * changes are made on that object and reach the disk only through kaydet. The live filter enters
 * through suzgeci_guncelle and is rebuilt from the stored form by Suzgec::kayittan_kur.
 */
#pragma once
// The settings record, its stored filter, and loading, repair and saving of
// "ayarlar.json".

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "hata.hpp"
#include "kayit.hpp"
#include "suzgec.hpp"
#include "tarih.hpp"

namespace norvika {

// The category and the news mode are kept as text, not as enum numbers, so reordering those enums
// leaves stored filters readable.
struct SuzgecAyar {
    std::string arama;
    std::uint8_t en_az_puan = 0;
    std::optional<std::string> kategori;
    bool ilan_goster = false;
    std::optional<std::string> kaynak;
    // One of the texts of haber_modu_metni; when read back, anything but "tumu" and "gizli" counts
    // as "ilgili".
    std::string haberler = "ilgili";
    std::uint8_t haber_esigi = 12;
    bool sadece_yildizli = false;
    bool sadece_okunmamis = false;

    bool operator==(const SuzgecAyar&) const = default;

    // Pairs each stored key with its member. A new member needs an entry here too: operator==
    // picks it up by itself, this list does not.
    static auto kayit_tanimi() {
        return kayit::tanim("SuzgecAyar",
                            kayit::alan("arama", &SuzgecAyar::arama),
                            kayit::alan("en_az_puan", &SuzgecAyar::en_az_puan),
                            kayit::alan("kategori", &SuzgecAyar::kategori),
                            kayit::alan("ilan_goster", &SuzgecAyar::ilan_goster),
                            kayit::alan("kaynak", &SuzgecAyar::kaynak),
                            kayit::alan("haberler", &SuzgecAyar::haberler),
                            kayit::alan("haber_esigi", &SuzgecAyar::haber_esigi),
                            kayit::alan("sadece_yildizli", &SuzgecAyar::sadece_yildizli),
                            kayit::alan("sadece_okunmamis", &SuzgecAyar::sadece_okunmamis));
    }
};

// Together with Suzgec::kayittan_kur this must cover every filter field; one missing from either
// side falls back to its default after a restart.
SuzgecAyar suzgec_kayit_bicimi(const Suzgec& s);
std::string_view haber_modu_metni(HaberModu m);

struct Ayarlar {
    std::uint32_t surum = 1;
    // ISO text written by son_gunu_yaz; empty until a day has been recorded.
    std::optional<std::string> son_gun;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> pencere;
    SuzgecAyar suzgec;
    std::set<std::string> okunanlar;
    std::set<std::string> yildizlar;
    bool tanitim_gosterildi = false;
    bool koyu_tema = false;
    bool konu_secimi_yapildi = false;
    // Also the fallback of konulari_duzelt, which does not check it. Each entry must be a slug
    // that grup_coz accepts, or a load could report a change every time.
    std::set<std::string> konular{"ekonomi", "muhasebe"};
    // In minutes for 15 and 30, which denetim_araligi turns into 900 and 1800 seconds. 0 also
    // gives 1800, and any other value, such as this 5, gives 300.
    std::uint32_t bildirim_sikligi = 5;
    bool os_bildirimi = true;
    bool takvim_bildirimi = true;
    bool arka_plan_bildirimi = false;
    bool otomatik_baslat = true;
    bool tepside_kal = true;
    bool tepsi_bilgisi_verildi = false;

    bool operator==(const Ayarlar&) const = default;

    // Differs from a plain Ayarlar{} in that the filter comes from Suzgec{}, so the live filter's
    // defaults win over those written in SuzgecAyar.
    static Ayarlar varsayilan();

    // The settings of this run, and whether the topic repair changed them.
    // Never fails: a missing, unreadable or unparsable file gives the defaults.
    static std::pair<Ayarlar, bool> yukle();

    // Keeps only the four feed-group slugs; falls back to the default topics.
    bool konulari_duzelt();

    // Writes "ayarlar.json"; without a settings folder writes nothing.
    Sonuc<void> kaydet() const;

    // The refresh period of today, in seconds.
    std::uint32_t denetim_araligi() const;

    // Like suzgeci_guncelle, changes only this object; kaydet must follow for the change to last.
    void son_gunu_yaz(Tarih gun);
    void suzgeci_guncelle(const Suzgec& s);

    static auto kayit_tanimi() {
        return kayit::tanim("Ayarlar",
                            kayit::alan("surum", &Ayarlar::surum),
                            kayit::alan("son_gun", &Ayarlar::son_gun),
                            kayit::alan("pencere", &Ayarlar::pencere),
                            kayit::alan("suzgec", &Ayarlar::suzgec),
                            kayit::alan("okunanlar", &Ayarlar::okunanlar),
                            kayit::alan("yildizlar", &Ayarlar::yildizlar),
                            kayit::alan("tanitim_gosterildi", &Ayarlar::tanitim_gosterildi),
                            kayit::alan("koyu_tema", &Ayarlar::koyu_tema),
                            kayit::alan("konu_secimi_yapildi", &Ayarlar::konu_secimi_yapildi),
                            kayit::alan("konular", &Ayarlar::konular),
                            kayit::alan("bildirim_sikligi", &Ayarlar::bildirim_sikligi),
                            kayit::alan("os_bildirimi", &Ayarlar::os_bildirimi),
                            kayit::alan("takvim_bildirimi", &Ayarlar::takvim_bildirimi),
                            kayit::alan("arka_plan_bildirimi", &Ayarlar::arka_plan_bildirimi),
                            kayit::alan("otomatik_baslat", &Ayarlar::otomatik_baslat),
                            kayit::alan("tepside_kal", &Ayarlar::tepside_kal),
                            kayit::alan("tepsi_bilgisi_verildi", &Ayarlar::tepsi_bilgisi_verildi));
    }
};

}  // namespace norvika
