#include "isci/isci.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include "gunluk.hpp"
#include "hata.hpp"
#include "isci/saglik.hpp"
#include "ozet/ayar.hpp"
#include "ozet/ozetleyici.hpp"
#include "servis/saglik_metni.hpp"
#include "servis/tazele.hpp"
#include "takvim/kayitlar.hpp"
#include "takvim/son_tarihler.hpp"

namespace norvika {
namespace {

std::int64_t unix_saniyesi(Zaman an) {
    return std::chrono::duration_cast<std::chrono::seconds>(an.time_since_epoch()).count();
}

class Isci {
public:
    // The wait hooks are replaced before the first command can fetch anything. Warnings from the
    // settings and the digest state are logged and do not stop the worker.
    Isci(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam, IsciAraclari araclar)
        : gonderici_(std::move(gonderici)), alici_(std::move(alici)), baglam_(std::move(baglam)),
          araclar_(std::move(araclar)), servis_(Servis::yeni()) {
        if (araclar_.zamanlayici) servis_.http.zamanlayici = *araclar_.zamanlayici;
        auto [ayar, uyarilar] = ozet_ayar_yukle(ozet_ayar_yolu());
        ozet_ayari_ = std::move(ayar);
        for (const std::string& u : uyarilar) gunluk_satiri_yaz(u);
        ozet_onbellegi_ = OzetOnbellegi::yeni();
        gunluk_ozet_ = GunlukOzetDurumu::yukle();
        if (gunluk_ozet_.uyari) gunluk_satiri_yaz(*gunluk_ozet_.uyari);
        // Read once here and not again, unlike the digest state, so the digest's nearest deadline
        // comes from the calendar as it was at start-up.
        takvim_ = TakvimDeposu::yukle();
    }

    // Until every command sender is gone or the window is.
    void calis() {
        while (std::optional<IsciKomutu> komut = alici_.al()) {
            // Nobody would see the outcome of this command or of any later one.
            if (!gonderici_.alici_var_mi()) return;
            // The overload is picked at compile time: a new command type in the variant does not
            // build until it has its own `yap`.
            if (!std::visit([this](auto& k) { return yap(k); }, komut->deger)) return;
        }
    }

private:
    Zaman simdi() const { return araclar_.saat ? araclar_.saat() : std::chrono::system_clock::now(); }

    // The repaint is requested after the result is in the channel, so a window that wakes up finds
    // it there. Without a context the result is still sent.
    bool gonder(IsciSonucu s) {
        if (!gonderici_.gonder(std::move(s))) return false;
        if (baglam_) baglam_->yeniden_ciz();
        return true;
    }

    // A failed refresh falls back to a cached day, and only when that gives nothing either does
    // the window get an error. `sonuc.error()` is valid there because `yanit` can be empty only if
    // the refresh failed.
    bool yap(IsciKomutu::Gun& k) {
        Sonuc<GunSonucu> sonuc = gunu_tazele(servis_, k.gun, k.zorla, simdi());
        std::optional<GunYaniti> yanit;
        if (sonuc)
            yanit = GunYaniti{std::move(*sonuc), std::nullopt, k.istek_no, false};
        else
            yanit = onbellekteki_gun(k);
        if (!yanit) {
            IsciSonucu::Hata h{gun_hatasi_metni(k.gun, sonuc.error()), k.gun, k.istek_no};
            gunluk_yaz(tarih_iso_yaz(k.gun), h.mesaj);
            return gonder(std::move(h));
        }
        // Summaries are filled into the items in place, so this comes before the digest and the
        // reply that use them.
        maddeleri_ozetle(yanit->sonuc.maddeler, ozet_ayari_, ozet_onbellegi_);
        gunluk_ozeti_dene(yanit->sonuc.maddeler);
        // Logged before sending, since `gonder` takes the contents of `yanit` away.
        gun_satirini_yaz(*yanit, k.gun);
        return gonder(std::move(*yanit));
    }

    // Only the newest cached day is tried, and never the day that just failed.
    std::optional<GunYaniti> onbellekteki_gun(const IsciKomutu::Gun& k) {
        if (!servis_.onbellek_dizini) return std::nullopt;
        const std::vector<Tarih> gunler = onbellek_gunleri(*servis_.onbellek_dizini);
        // Relies on the list being in ascending order. With the 3rd, 4th and 5th cached, a failed
        // 6th falls back to the 5th, while a failed 5th gives nothing although the 4th is there.
        if (gunler.empty() || gunler.back() == k.gun) return std::nullopt;
        const Tarih yedek = gunler.back();
        Sonuc<GunSonucu> sonuc = gunu_tazele(servis_, yedek, false, simdi());
        if (!sonuc) return std::nullopt;
        // Carries the id of the original request, so the window can match the reply although it
        // shows another day.
        return GunYaniti{std::move(*sonuc),
                         fmt::format("{} alınamadı; önbellekteki {} gösteriliyor", tarih_uzun_yaz(k.gun),
                                     tarih_uzun_yaz(yedek)),
                         k.istek_no, false};
    }

    void gunluk_ozeti_dene(const std::vector<Madde>& maddeler) {
        if (!araclar_.bildirici) return;
        // The digest window writes the same file: its "sent" and its hour count here.
        gunluk_ozet_ = GunlukOzetDurumu::yukle();
        // The date and the hour come from one reading of the clock, so midnight cannot fall
        // between them.
        const std::int64_t an = unix_saniyesi(simdi());
        const Tarih bugun_ = bugun(an);
        std::optional<OzetSonTarihi> en_yakin;
        // At most one deadline is asked for; with none, the digest is built from the items alone.
        if (const auto s = yaklasan_son_tarihler(takvim_, bugun_, 1); !s.empty())
            en_yakin = OzetSonTarihi{s.front().ad, s.front().kalan_gun};
        if (gunluk_ozet_bildir(gunluk_ozet_, bugun_, simdiki_saat(an), maddeler, en_yakin, *araclar_.bildirici))
            gunluk_yaz("günlük özet", "gönderildi");
    }

    static void gun_satirini_yaz(const GunYaniti& y, Tarih istenen) {
        std::string ogeler;
        for (const std::string& o : kaynak_durum_ogeleri(y.sonuc)) {
            if (!ogeler.empty()) ogeler += ", ";
            ogeler += o;
        }
        // The line is filed under the day the result is for, which after a fallback is not the
        // requested one; the note at its end then names both.
        gunluk_yaz(tarih_iso_yaz(y.sonuc.gun.value_or(istenen)),
                   fmt::format("{} madde · {}{}", y.sonuc.maddeler.size(), ogeler,
                               y.notu ? fmt::format(" · {}", *y.notu) : std::string()));
    }

    bool yap(IsciKomutu::Onizleme& k) {
        std::optional<GunSonucu> sonuc = diskten_on_gorunum(servis_, k.gun, simdi());
        // An empty cache is no failure: nothing is sent and the loop goes on.
        if (!sonuc) return true;
        maddeleri_ozetle(sonuc->maddeler, ozet_ayari_, ozet_onbellegi_);
        gunluk_yaz("ön görünüm", fmt::format("{} madde (disk)", sonuc->maddeler.size()));
        return gonder(GunYaniti{std::move(*sonuc), std::string(ONIZLEME_NOTU), k.istek_no, true});
    }

    bool yap(IsciKomutu::Hafta& k) {
        std::vector<std::pair<Tarih, GunSonucu>> gunler = haftalik_ozet(servis_, k.gunler, k.zorla, simdi());
        std::size_t ozetlenen = 0;
        // The reference binding lets the summaries land in the list that is sent below; the total
        // is only for the log.
        for (auto& [_, sonuc] : gunler) ozetlenen += maddeleri_ozetle(sonuc.maddeler, ozet_ayari_, ozet_onbellegi_);
        gunluk_yaz("haftalık özet", fmt::format("{} gün · {} özet", gunler.size(), ozetlenen));
        return gonder(IsciSonucu::Hafta{std::move(gunler)});
    }

    bool yap(IsciKomutu::Konular& k) {
        // Commands run in order, so the new list applies from the next command on. The window gets
        // no reply to this one.
        servis_.kaynaklari_ayarla(k.kaynaklar);
        gunluk_yaz("konular", fmt::format("{} besleme seçildi", k.kaynaklar.size()));
        return true;
    }

    bool yap(IsciKomutu::SaglikDenetimi& k) {
        // A client of its own: the check's spacing does not hold up the next refresh.
        HttpIstemci istemci = http_istemci_varsayilan();
        if (araclar_.zamanlayici) istemci.zamanlayici = *araclar_.zamanlayici;
        // The check receives the channel and the context themselves because it sends its progress
        // while it runs. Its report is logged and sent here without looking at the cancel flag.
        SaglikRaporu rapor = kaynak_sagligi_denetle(istemci, k.gun, k.kaynaklar, gonderici_, baglam_, k.iptal);
        gunluk_yaz("nobet", fmt::format("{} · {} kaynak", tarih_iso_yaz(k.gun), rapor.satirlar.size()));
        return gonder(std::move(rapor));
    }

    // Declared first, so dropped last: the window sees the channel close
    // only when nothing of the worker is left.
    KanalGonderici<IsciSonucu> gonderici_;
    KanalAlici<IsciKomutu> alici_;
    BaglamPtr baglam_;
    IsciAraclari araclar_;
    Servis servis_;
    OzetAyar ozet_ayari_;
    OzetOnbellegi ozet_onbellegi_;
    GunlukOzetDurumu gunluk_ozet_;
    TakvimDeposu takvim_;
};

}  // namespace

std::optional<std::string> gunluk_ozet_bildir(GunlukOzetDurumu& durum, Tarih bugun, std::uint8_t saat,
                                              const std::vector<Madde>& maddeler,
                                              const std::optional<OzetSonTarihi>& en_yakin, Bildirici& bildirici) {
    // The hour is a lower limit, not an exact time. With 9 chosen, a reply at 8 shows nothing, and
    // one at 9 or at 23 shows the digest if today's has not gone out.
    if (durum.son_gun == bugun || saat < durum.saat) return std::nullopt;
    std::optional<std::string> govde = kisa_ozet_metni(maddeler, en_yakin);
    if (!govde) return std::nullopt;
    if (!bildirici.bildir(GUNLUK_OZET_BASLIGI, *govde)) return std::nullopt;
    // A failed save leaves the day unrecorded, so the digest comes again with
    // the next day reply; nothing else is done about it here.
    (void)durum.gonderildi(bugun);
    return govde;
}

std::vector<std::string> kaynak_durum_ogeleri(const GunSonucu& sonuc) {
    std::vector<std::string> ogeler;
    ogeler.reserve(sonuc.durumlar.size());
    for (const KaynakDurumu& d : sonuc.durumlar) ogeler.push_back(fmt::format("{} {}", d.ad, kaynak_durumu_metni(d)));
    return ogeler;
}

void isci_calistir(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam,
                   IsciAraclari araclar) {
    // The worker is a temporary, destroyed as soon as `calis` returns; that is when its end of the
    // channels closes.
    Isci(std::move(alici), std::move(gonderici), std::move(baglam), std::move(araclar)).calis();
}

void isci_is_parcacigi(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam,
                       IsciAraclari araclar) {
    isci_calistir(std::move(alici), std::move(gonderici), std::move(baglam), std::move(araclar));
}

void isci_baslat(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam,
                 IsciAraclari araclar) {
    try {
        std::thread(isci_is_parcacigi, std::move(alici), std::move(gonderici), std::move(baglam), std::move(araclar))
            .detach();
    } catch (const std::system_error& e) {
        gunluk_yaz("işçi", fmt::format("iş parçacığı başlatılamadı: {}", sistem_nedeni(e.code())));
        std::abort();
    }
}

}  // namespace norvika
