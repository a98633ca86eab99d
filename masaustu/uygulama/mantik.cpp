// The logic step: what arrived from outside the frame is taken in (tray
// clicks, later starts, the close button, the worker's results, toast
// outcomes) and the time-based behaviour runs (calendar notices, the day
// followed while hidden, the silent refresh of today, a pending activation).
// It draws nothing and never waits.

#include <algorithm>

#include <fmt/format.h>

#include "gunluk.hpp"
#include "takvim/son_tarih_bildirimi.hpp"
#include "uygulama/uygulama.hpp"
#include "uyari/degerlendirme.hpp"
#include "yeni_madde.hpp"

namespace norvika {

using namespace std::chrono_literals;

void Uygulama::mantik(Baglam& b) {
    tepsi_olaylari(b);
    tekil_mesajlari(b);
    if (gizli && !tepsi) {
        // Without a tray icon a hidden window could not be brought back.
        goster(b);
        gizli = false;
    }
    kapatma(b);
    sonuclar(b);
    bildirim_sonucu();
    takvim_bildirimleri();
    gunu_izle();
    sessiz_tazeleme(b);
    bekleyen_etkinlestirmeyi_uygula();
    kilidi_dene();
}

void Uygulama::goster(Baglam& b) {
    b.komut(PencereKomutu::Goster);
    b.komut(PencereKomutu::KucultmeyiKaldir);
    b.komut(PencereKomutu::Odakla);
}

void Uygulama::bildirimi_goster(KayitliBildirim bildirim) {
    bildirim_alici = araclar.bildirim_goster(std::string(BILDIRIM_BASLIGI), std::move(bildirim));
}

void Uygulama::tepsi_olaylari(Baglam& b) {
    for (;;) {
        Alim<bool> a = tepsi_alici.dene();
        if (a.durum != AlimDurumu::Geldi) return;
        if (*a.deger) {
            cikiliyor = true;
            b.komut(PencereKomutu::Kapat);
            // The window goes for good after this frame: what changed is written now.
            kapaniyor = true;
            ayarlari_kaydet(b, false);
        } else {
            goster(b);
            gizli = false;
        }
    }
}

void Uygulama::tekil_mesajlari(Baglam& b) {
    for (;;) {
        Alim<std::string> a = tekil_alici.dene();
        if (a.durum != AlimDurumu::Geldi) return;
        goster(b);
        gizli = false;
        const BaglantiSonucu s = baglanti_coz(*a.deger);
        if (const auto* m = std::get_if<BaglantiSonucu::Madde>(&s.deger)) bekleyen_etkinlestirme = m->baglanti;
    }
}

void Uygulama::kapatma(Baglam& b) {
    if (!b.kapatma_istendi()) return;
    if (!cikiliyor && tepsi && ayarlar.tepside_kal) {
        b.komut(PencereKomutu::KapatmayiIptalEt);
        b.komut(PencereKomutu::Gizle);
        gizli = true;
        if (!ayarlar.tepsi_bilgisi_verildi) {
            ayarlar.tepsi_bilgisi_verildi = true;
            if (ayarlar.os_bildirimi) bildirimi_goster({std::string(TEPSI_BILGISI), std::string("norvika:ac")});
        }
        ayarlari_kaydet(b, false);
        return;
    }
    // The close goes ahead and the loop ends after this frame; the throttled
    // save would lose the last change.
    kapaniyor = true;
    ayarlari_kaydet(b, false);
}

void Uygulama::sonuclar(Baglam&) {
    for (;;) {
        Alim<IsciSonucu> a = sonuc_alici.dene();
        if (a.durum != AlimDurumu::Geldi) return;
        IsciSonucu& s = *a.deger;
        if (s.al<IsciSonucu::Gun>() || s.al<IsciSonucu::Hafta>() || s.al<IsciSonucu::Hata>()) ++onbellek_kusagi;
        if (auto* y = s.al<IsciSonucu::Gun>()) {
            gun_yaniti(std::move(*y));
        } else if (auto* h = s.al<IsciSonucu::Hafta>()) {
            hafta_sonuclari = std::move(h->gunler);
            hafta_bekleniyor = false;
        } else if (auto* r = s.al<IsciSonucu::SaglikRaporu>()) {
            saglik_raporu = std::move(*r);
            saglik_suruyor = false;
            saglik_ilerlemesi.reset();
        } else if (auto* i = s.al<IsciSonucu::SaglikIlerlemesi>()) {
            saglik_ilerlemesi = std::pair{i->biten, i->toplam};
        } else if (auto* p = s.al<IsciSonucu::Piyasa>()) {
            piyasa_sonucu(std::move(*p));
        } else if (auto* e = s.al<IsciSonucu::Hata>()) {
            gun_hatasi(std::move(*e));
        }
    }
}

void Uygulama::gun_yaniti(GunYaniti y) {
    if (y.istek_no < istek_no) return;
    // A reply to the silent refresh keeps what the user is looking at, when it
    // is still listed: with a short period the item being read would close
    // every few minutes.
    const bool sessiz = !y.diskten && sessiz_istek == y.istek_no;
    std::optional<std::string> secili_baglanti;
    if (sessiz) {
        const GorunenListe eski = gorunen_maddeler();
        if (secili_satir < eski.maddeler.size()) secili_baglanti = eski.maddeler[secili_satir].baglanti;
    }
    if (sessiz_istek == y.istek_no) sessiz_istek.reset();

    const bool eski_onizleme = onizleme;
    onizleme = y.diskten;
    const YuklenenGun ozet = yuklenen_gun_ozeti(y.sonuc, gosterilen_gun);
    kaynak_sayaci = kaynak_sayaci_hesapla(y.sonuc.durumlar);
    bayat_kaynaklar = anahtarlari_sirala(y.sonuc.durumlar);
    if (y.sonuc.gun) gosterilen_gun = *y.sonuc.gun;
    yukleme = YuklemeDurumu::Yuklendi{ozet};
    kaynak_durumlari = y.sonuc.durumlar;

    const bool bugun_mu = gosterilen_gun == bugunku_gun();
    if (!y.diskten && bugun_mu) yeni_madde_bildirimleri(y.sonuc.maddeler);
    if (!y.diskten && bugun_mu && !uyarilar.uyarilar.empty()) uyari_bildirimleri(y.sonuc.maddeler);

    gun_maddeleri = GunMaddeleri{std::move(y.sonuc.maddeler), y.sonuc.rg_sayi, y.sonuc.gun};
    maddeler_degisti();
    not_satiri = std::move(y.notu);
    if (!y.diskten) son_guncelleme = simdi();

    if (sessiz) {
        const GorunenListe yeni = gorunen_maddeler();
        const std::optional<std::size_t> secili = secili_baglanti ? listede_bul(yeni, *secili_baglanti) : std::nullopt;
        secili_satir = secili.value_or(0);
        if (acik_madde) {
            if (const std::optional<std::size_t> i = listede_bul(yeni, *acik_madde)) acik_madde = yeni.maddeler[*i].baglanti;
            else acik_madde.reset();
        }
    } else if (y.diskten || !eski_onizleme) {
        // The selection made while the preview was shown survives the real data.
        secili_satir = 0;
        acik_madde.reset();
    }
    hata_metni.reset();
}

void Uygulama::yeni_madde_bildirimleri(const std::vector<Madde>& maddeler) {
    // The memo of the visible list holds the same groups; the list drawn next
    // finds them there.
    const std::shared_ptr<const HaberGruplari> gruplar = ayni_haberleri_grupla_onbellekli(haber_gruplari, maddeler);
    const YeniMaddeSonucu s = yeni_madde_bildir(gorulenler, maddeler, *gruplar, ayarlar.bildirim_sikligi,
                                                suzgec.en_az_puan, ayarlar.os_bildirimi, bellek_bildirici);
    if (s.eklenen > 0)
        if (auto k = gorulenler.kaydet(); !k) durum(fmt::format("görülenler yazılamadı: {}", k.error()), 8s);
    yeni_anahtarlari_ekle(yeni_anahtarlar, yeni_grup_anahtarlari, s.yeni_maddeler, *gruplar);
    yeni_sayisi = yeni_anahtarlar.size();
    if (std::optional<KayitliBildirim> k = bellek_bildirici.son_bildirimi_al()) bildirimi_goster(std::move(*k));
    if (s.hata) durum(*s.hata, 10s);
    if (s.tohumlama) {
        gunluk_yaz("yenilik", fmt::format("ilk açılış tohumlandı ({} madde)", gorulenler.sayi()));
    } else if (!s.yeni_maddeler.empty()) {
        gunluk_yaz("yenilik", fmt::format("{} yeni", s.yeni_maddeler.size()));
    }
}

void Uygulama::uyari_bildirimleri(const std::vector<Madde>& maddeler) {
    const UyariSonucu s = uyarilari_degerlendir(uyari_gorulenleri, uyarilar, maddeler, bellek_bildirici);
    // A seeding round that added nothing is kept too: otherwise the next
    // round seeds again and the first real hit is never shown.
    if (s.eklenen > 0 || s.tohumlama)
        if (auto k = uyari_gorulenleri.kaydet(); !k) gunluk_yaz("uyarı", fmt::format("görülenler yazılamadı: {}", k.error()));
    // The notifier's text already begins with "bildirim gönderilemedi: ".
    if (s.hata) gunluk_yaz("uyarı", *s.hata);
    if (s.gonderilen)
        if (std::optional<KayitliBildirim> k = bellek_bildirici.son_bildirimi_al()) bildirimi_goster(std::move(*k));
    bekleyen_uyari_suzgeci.reset();
    if (!s.tohumlama && s.isabetler.size() == 1 && s.isabetler[0].second == 1) {
        // The result names the alert as shown; the filter needs it as stored.
        for (const Uyari& u : uyarilar.uyarilar) {
            if (uyari_gorunen_adi(u) != s.isabetler[0].first) continue;
            bekleyen_uyari_suzgeci = u.ad;
            break;
        }
    }
    if (s.tohumlama) gunluk_yaz("uyarı", fmt::format("ilk tur tohumlandı ({} kimlik)", uyari_gorulenleri.sayi()));
}

void Uygulama::gun_hatasi(IsciSonucu::Hata h) {
    if (h.istek_no < istek_no) return;
    const bool sessiz = sessiz_istek == h.istek_no;
    if (sessiz) sessiz_istek.reset();
    const bool eski_onizleme = std::exchange(onizleme, false);
    if (eski_onizleme) {
        not_satiri = fmt::format("kaynaklar tazelenemedi: {}", h.mesaj);
        return;
    }
    if (sessiz && gun_maddeleri) {
        // Nobody asked for this one: the list stays and the status line says why
        // it is not fresher.
        durum(fmt::format("kaynaklar tazelenemedi: {}", h.mesaj), 10s);
        return;
    }
    gun_maddeleri.reset();
    maddeler_degisti();
    kaynak_durumlari.clear();
    yukleme = YuklemeDurumu::Hata{h.mesaj, h.gun};
    hata_metni = std::move(h.mesaj);
}

void Uygulama::piyasa_sonucu(IsciSonucu::Piyasa p) {
    if (p.fiyatlar.empty()) {
        // The last good prices stay on screen.
        piyasa_hatasi = std::move(p.hata);
        return;
    }
    std::vector<PiyasaFiyati> yeni = std::move(p.fiyatlar);
    for (PiyasaFiyati& eski : piyasa) {
        // An instrument missing from this fetch keeps its last price.
        if (std::none_of(yeni.begin(), yeni.end(), [&](const PiyasaFiyati& f) { return f.ad == eski.ad; }))
            yeni.push_back(std::move(eski));
    }
    piyasa = std::move(yeni);
    piyasa_tarihi = std::move(p.kaynak_tarihi);
    piyasa_hatasi.reset();
}

void Uygulama::bildirim_sonucu() {
    // Read at every step, so a failed notice is reported when it fails.
    if (!bildirim_alici) return;
    Alim<BildirimSonucu> a = bildirim_alici->dene();
    if (a.durum == AlimDurumu::Bos) return;
    bildirim_alici.reset();
    if (a.durum == AlimDurumu::Koptu) {
        durum("bildirim iş parçacığı kapandı", 8s);
    } else if (!*a.deger) {
        // A notifier's own error already reads "bildirim gönderilemedi: ...".
        const Hata& h = a.deger->error();
        durum(h.tur_mu<Hata::Bildirim>() ? hata_goster(h) : fmt::format("bildirim gönderilemedi: {}", h), 10s);
    }
}

void Uygulama::takvim_bildirimleri() {
    const Tarih bugun = bugunku_gun();
    if (!ayarlar.takvim_bildirimi || takvim_kontrol_gunu == bugun) return;
    takvim_kontrol_gunu = bugun;
    const TakvimBildirimSonucu s = takvim_bildir(takvim_gorulenleri, takvim, bugun, bellek_bildirici);
    // As for the alerts: a seeding round is kept even when it added nothing.
    if (s.eklenen > 0 || s.tohumlama)
        if (auto k = takvim_gorulenleri.kaydet(); !k)
            gunluk_yaz("takvim", fmt::format("görülenler yazılamadı: {}", k.error()));
    if (s.hata) gunluk_yaz("takvim", *s.hata);
    if (s.gonderilen)
        if (std::optional<KayitliBildirim> k = bellek_bildirici.son_bildirimi_al()) bildirimi_goster(std::move(*k));
    if (s.tohumlama) gunluk_yaz("takvim", fmt::format("ilk tur tohumlandı ({} kimlik)", takvim_gorulenleri.sayi()));
}

void Uygulama::gunu_izle() {
    if (gizli && gosterilen_gun != bugunku_gun() && !yukleme.yukleniyor()) gunu_iste(bugunku_gun(), false);
}

void Uygulama::sessiz_tazeleme(Baglam& b) {
    if (gosterilen_gun != bugunku_gun() || yukleme.yukleniyor()) return;
    const std::chrono::seconds aralik(ayarlar.denetim_araligi());
    const MonotonAn an = simdi();
    const auto gecen = an - son_istek;
    if (gecen < aralik) {
        b.sonra_ciz(std::chrono::ceil<std::chrono::milliseconds>(aralik - gecen));
        return;
    }
    // Neither the loading screen nor a cleared error: nobody asked for it.
    son_istek = an;
    ++istek_no;
    sessiz_istek = istek_no;
    (void)komut_gonderici.gonder(IsciKomutu::Gun{gosterilen_gun, istek_no, true});
}

void Uygulama::bekleyen_etkinlestirmeyi_uygula() {
    if (!bekleyen_etkinlestirme) return;
    if (gosterilen_gun != bugunku_gun()) {
        if (!yukleme.yukleniyor()) gunu_iste(bugunku_gun(), false);
        return;
    }
    if (yukleme.mi<YuklemeDurumu::Hata>()) {
        const std::string baglanti = *std::exchange(bekleyen_etkinlestirme, std::nullopt);
        if (Sonuc<void> s = araclar.baglanti_ac(baglanti); !s) durum(fmt::format("{}", s.error()), 6s);
        return;
    }
    if (!gun_maddeleri) return;
    const GorunenListe liste = gorunen_maddeler();
    if (const std::optional<std::size_t> i = listede_bul(liste, *bekleyen_etkinlestirme)) {
        bekleyen_etkinlestirme.reset();
        secili_satir = *i;
        acik_madde = liste.maddeler[*i].baglanti;
        secime_kaydir = true;
        return;
    }
    // The real list may still bring it.
    if (yukleme.yukleniyor() || onizleme) return;
    const std::string baglanti = *std::exchange(bekleyen_etkinlestirme, std::nullopt);
    // "Opened" only when the browser could be started.
    if (Sonuc<void> s = araclar.baglanti_ac(baglanti); !s) durum(fmt::format("{}", s.error()), 6s);
    else durum("haber şu anki süzgeçte görünmüyor; tarayıcıda açıldı", 6s);
}

void Uygulama::kilidi_dene() {
    // Started while a background pass held the lock: take it as soon as the
    // pass is over, or a later pass would rewrite the seen files under the window.
    if (araclar.kilit && !*araclar.kilit && araclar.kilit_al) *araclar.kilit = araclar.kilit_al();
}

}  // namespace norvika
