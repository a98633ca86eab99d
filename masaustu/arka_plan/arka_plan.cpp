#include "arka_plan/arka_plan.hpp"

#include <fmt/format.h>

#include "arka_plan/kilit.hpp"
#include "ayarlar.hpp"
#include "besleme/katalog.hpp"
#include "gorulen.hpp"
#include "gruplama.hpp"
#include "gunluk.hpp"
#include "servis/tazele.hpp"
#include "suzgec.hpp"
#include "takvim/kayitlar.hpp"
#include "takvim/son_tarih_bildirimi.hpp"
#include "uyari/degerlendirme.hpp"
#include "uyari/uyari.hpp"
#include "yeni_madde.hpp"

namespace norvika {
namespace {

void yaz(std::string_view mesaj) { gunluk_yaz("arka plan", mesaj); }

Tarih bugunu_bul(const ArkaPlanAraclari& a) {
    return bugun(std::chrono::duration_cast<std::chrono::seconds>(a.saat().time_since_epoch()).count());
}

void takvim_bildirimleri(Bildirici& bildirici, const ArkaPlanAraclari& a) {
    const TakvimDeposu takvim = TakvimDeposu::yukle();
    TakvimGorulenleri gorulen = TakvimGorulenleri::yukle();
    const TakvimBildirimSonucu s = takvim_bildir(gorulen, takvim, bugunu_bul(a), bildirici);
    // A seeding round that found nothing to add still has to be kept: otherwise
    // the next pass seeds again and swallows the first reminder that falls due.
    if (s.eklenen > 0 || s.tohumlama)
        if (auto k = gorulen.kaydet(); !k) yaz(fmt::format("takvim görülenleri yazılamadı: {}", k.error()));
    if (s.hata) yaz(fmt::format("takvim bildirimi: {}", *s.hata));
}

void yeni_maddeler(const Ayarlar& ayarlar, const std::vector<Madde>& maddeler, Bildirici& bildirici) {
    GorulenMaddeler gorulen = GorulenMaddeler::yukle();
    const HaberGruplari gruplar = ayni_haberleri_grupla(maddeler);
    const Suzgec suzgec = Suzgec::kayittan(ayarlar.suzgec);
    const YeniMaddeSonucu s = yeni_madde_bildir(gorulen, maddeler, gruplar, ayarlar.bildirim_sikligi,
                                                suzgec.en_az_puan, ayarlar.os_bildirimi, bildirici);
    if (s.eklenen > 0)
        if (auto k = gorulen.kaydet(); !k) yaz(fmt::format("görülenler yazılamadı: {}", k.error()));
    if (s.hata) yaz(fmt::format("bildirim: {}", *s.hata));
}

void uyarilar(const std::vector<Madde>& maddeler, Bildirici& bildirici) {
    const UyariDeposu depo = UyariDeposu::yukle();
    // With no alert at all, their seen list is neither read nor written.
    if (depo.uyarilar.empty()) return;
    UyariGorulenleri gorulen = UyariGorulenleri::yukle();
    const UyariSonucu s = uyarilari_degerlendir(gorulen, depo, maddeler, bildirici);
    // As for the calendar: a seeding round without hits is kept too, or the
    // first real hits would be taken as the seeding and never shown.
    if (s.eklenen > 0 || s.tohumlama)
        if (auto k = gorulen.kaydet(); !k) yaz(fmt::format("uyarı görülenleri yazılamadı: {}", k.error()));
    if (s.hata) yaz(fmt::format("uyarı bildirimi: {}", *s.hata));
}

}  // namespace

void arka_plan_turu(Bildirici& bildirici, const ArkaPlanAraclari& a) {
    const std::optional<KilitDosyasi> kilit = masaustu_kilidi_al();
    if (!kilit) {
        yaz("masaüstü açık ya da başka tur sürüyor; atlandı");
        return;
    }
    const Ayarlar ayarlar = Ayarlar::yukle().first;
    if (!ayarlar.arka_plan_bildirimi) {
        yaz("ayarda kapalı; atlandı");
        return;
    }
    if (ayarlar.takvim_bildirimi) takvim_bildirimleri(bildirici, a);

    const Zaman simdi = a.saat();
    const Tarih gun = bugun(std::chrono::duration_cast<std::chrono::seconds>(simdi.time_since_epoch()).count());
    Servis servis = a.servis_kur();
    servis.kaynaklari_ayarla(konulardan_kaynaklar(ayarlar.konular));
    const Sonuc<GunSonucu> sonuc = a.tazele(servis, gun, simdi);
    if (!sonuc) {
        yaz(fmt::format("veri alınamadı: {}", sonuc.error()));
        return;
    }
    // The notices are today's; a day that turned over meanwhile waits for the next pass.
    if (sonuc->gun && *sonuc->gun != gun) return;

    yeni_maddeler(ayarlar, sonuc->maddeler, bildirici);
    uyarilar(sonuc->maddeler, bildirici);
}

}  // namespace norvika
