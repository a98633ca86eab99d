/*
 * Builds an Uygulama whose outside calls all end in one shared record, Dunya, so that a test can
 * play the outside world by hand. kur() hands the object the functions from araclar(); what it
 * sends is then read with komutlar(), and answers go back through gonder(). An answer only lies in
 * its channel until the test calls the object's mantik(). The record and the context belong to the
 * environment, not to the object, so counts add up over several kur() calls.
 */
#pragma once
// The application object without a window: settings, cache and home folders
// of its own, a clock the test moves, and stand-ins for everything it starts
// or asks outside the frame (worker, market thread, tray, door, registration,
// timer, toasts, browser, file manager), each recording what it was given.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "isci/mesajlar.hpp"
#include "kanal.hpp"
#include "masaustu/ortak/gunluk_kaydi.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "ortak/gecici_dizin.hpp"
#include "platform/baglam.hpp"
#include "servis/sahte_web.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika::test {

using namespace std::chrono_literals;

// A fixed instant away from the clock's zero; expected times in the tests are written as offsets
// from it.
inline const MonotonAn BASLANGIC_ANI = MonotonAn(std::chrono::hours(1000));

// What the object reached outside.
struct Dunya {
    MonotonAn an = BASLANGIC_ANI;
    // Stays at noon of GUN1: ilerle() moves only the monotonic clock above.
    Zaman duvar = turkiye_ani(GUN1, 12);

    // Empty until the worker is started; each new object replaces both ends. Resetting it closes
    // the channel, which is how a test plays a dead worker.
    std::optional<KanalAlici<IsciKomutu>> komutlar;
    std::optional<KanalGonderici<IsciSonucu>> isci;  // the worker's end of the results
    int piyasa = 0;
    int tepsi_kuruldu = 0;
    std::optional<KanalGonderici<bool>> tepsi;
    std::optional<KanalGonderici<std::string>> kapi;
    std::vector<bool> kayit;
    int zamanlayici = 0;
    std::vector<std::pair<std::string, KayitliBildirim>> bildirimler;
    // Has the same index as bildirimler. Keeping the sender holds the toast's channel open, so the
    // test can answer it later.
    std::vector<KanalGonderici<BildirimSonucu>> bildirim_yanitlari;
    std::vector<std::string> acilanlar;
    // When set, opening a link fails, though the address is still recorded.
    bool tarayici_yok = false;
    std::vector<std::filesystem::path> gosterilenler;
    int kilit_denemesi = 0;
    // Left empty, each attempt to take the lock comes back without one.
    std::function<std::optional<KilitDosyasi>()> kilit_al;
};

// Items of a day.
inline Madde madde(std::string baslik, std::string baglanti, int puan, std::string kaynak = "rss:aa") {
    Madde m;
    m.baslik = std::move(baslik);
    m.baglanti = std::move(baglanti);
    // Scores must fit in eight bits: 256 would wrap round to 0.
    m.puan = static_cast<std::uint8_t>(puan);
    m.kaynak = std::move(kaynak);
    m.kategoriler = {0};
    return m;
}

inline GunSonucu gun_sonucu(std::vector<Madde> maddeler, Tarih gun = GUN1) {
    GunSonucu s;
    s.maddeler = std::move(maddeler);
    s.gun = gun;
    s.rg_sayi = 32000;
    // One source from the network and one from the cache, both without an error.
    s.durumlar = {{"resmigazete", "Resmî Gazete", std::nullopt, 1, Koken::Ag},
                  {"sgk", "SGK", std::nullopt, 1, Koken::Onbellek}};
    return s;
}

// Settings under <folder>/ayar (APPDATA), caches under <folder>/onbellek,
// the home folder <folder>/ev (exports); `ek` adds or replaces variables,
// `geri_kalan` answers the others (a local server's).
class UygulamaOrtami {
public:
    // The variables are built from kok_, which is declared before ortam_ and so is ready by then;
    // members are initialised in the order of their declaration, not of this list.
    explicit UygulamaOrtami(std::map<std::string, std::string, std::less<>> ek = {}, OrtamOkuyucu geri_kalan = {})
        : baglam(std::make_shared<KayitBaglam>()),
          dunya(std::make_shared<Dunya>()),
          ortam_(degiskenler(std::move(ek)), std::move(geri_kalan)) {}

    // The application adds its own folder name to the base it reads from the environment, and
    // these paths repeat that.
    std::filesystem::path ayar_dizini() const { return kok_.yol() / "ayar" / "Norvika"; }
    std::filesystem::path onbellek_dizini() const { return kok_.yol() / "onbellek" / "Norvika"; }
    std::filesystem::path ev() const { return kok_.yol() / "ev"; }
    const std::filesystem::path& kok() const { return kok_.yol(); }

    UygulamaAraclari araclar(bool tepsi_var = true) {
        // The lambdas take this copy rather than `this`, so they do not depend on the
        // environment's own lifetime.
        auto d = dunya;
        UygulamaAraclari a;
        a.saat = [d] { return d->an; };
        a.duvar_saati = [d] { return d->duvar; };
        // Keeps both ends and runs no thread: commands wait in the channel until komutlar() takes
        // them, and nothing is answered unprompted.
        a.isci_baslat = [d](KanalAlici<IsciKomutu> al, KanalGonderici<IsciSonucu> g, BaglamPtr) {
            d->komutlar.emplace(std::move(al));
            d->isci.emplace(std::move(g));
        };
        // Only counts the start; its sender is dropped at once, so no prices arrive by this way.
        a.piyasa_baslat = [d](KanalGonderici<IsciSonucu>, BaglamPtr) { ++d->piyasa; };
        a.tepsi_kur = [d, tepsi_var](BaglamPtr, KanalGonderici<bool> g) -> std::unique_ptr<Tepsi> {
            ++d->tepsi_kuruldu;
            d->tepsi.emplace(std::move(g));
            // Null plays a desktop without a tray; the sender has been recorded by then either
            // way.
            return tepsi_var ? std::make_unique<Tepsi>() : nullptr;
        };
        a.kapi_ac = [d](BaglamPtr, KanalGonderici<std::string> g) { d->kapi.emplace(std::move(g)); };
        a.kayit_baslat = [d](bool oto) { d->kayit.push_back(oto); };
        a.zamanlayici_baslat = [d] { ++d->zamanlayici; };
        a.bildirim_goster = [d](std::string baslik, KayitliBildirim b) {
            d->bildirimler.emplace_back(std::move(baslik), std::move(b));
            auto [g, al] = kanal<BildirimSonucu>();
            d->bildirim_yanitlari.push_back(std::move(g));
            return std::move(al);
        };
        a.baglanti_ac = [d](std::string_view adres) -> Sonuc<void> {
            d->acilanlar.emplace_back(adres);
            if (d->tarayici_yok) return hata(Hata::Mesaj{"bağlantı açılamadı: xdg-open yok"});
            return {};
        };
        a.dosya_goster = [d](const std::filesystem::path& p) { d->gosterilenler.push_back(p); };
        // The updater is given an error in place of the program's path.
        a.guncelleme_kur = [] { return Guncelleme::yeni(UygulamaYolu(std::unexpected(std::string("deneme")))); };
        a.kilit_al = [d]() -> std::optional<KilitDosyasi> {
            ++d->kilit_denemesi;
            return d->kilit_al ? d->kilit_al() : std::nullopt;
        };
        a.gorunum = false;
        return a;
    }

    static BaslangicVerisi veri(Ayarlar a = Ayarlar::varsayilan()) {
        BaslangicVerisi v;
        v.ayarlar = std::move(a);
        return v;
    }

    std::unique_ptr<Uygulama> kur(BaslangicVerisi v = veri(), bool tepsi_var = true) {
        return std::make_unique<Uygulama>(baglam, std::move(v), araclar(tepsi_var));
    }

    // The commands sent since the last call.
    std::vector<IsciKomutu> komutlar() {
        std::vector<IsciKomutu> v;
        if (!dunya->komutlar) return v;
        for (;;) {
            Alim<IsciKomutu> a = dunya->komutlar->dene();
            if (a.durum != AlimDurumu::Geldi) return v;
            v.push_back(std::move(*a.deger));
        }
    }

    // Needs a kur() before it, since the sender is set when the worker starts. The assertion fails
    // if the object has dropped its end.
    void gonder(IsciSonucu s) { ASSERT_TRUE(dunya->isci->gonder(std::move(s))); }
    void ilerle(std::chrono::milliseconds s) { dunya->an += s; }

    std::shared_ptr<KayitBaglam> baglam;
    std::shared_ptr<Dunya> dunya;

private:
    std::map<std::string, std::string, std::less<>> degiskenler(std::map<std::string, std::string, std::less<>> ek) {
        std::map<std::string, std::string, std::less<>> m = {{"APPDATA", (kok_.yol() / "ayar").string()},
                                                             {"XDG_CACHE_HOME", (kok_.yol() / "onbellek").string()},
                                                             {"HOME", (kok_.yol() / "ev").string()}};
        // Assignment lets a test's value win over the default, so {"HOME", ""} sets an empty home
        // rather than removing the variable.
        for (auto& [k, v] : ek) m[k] = std::move(v);
        return m;
    }

    // Must stay above ortam_, whose start values contain this folder's path.
    GeciciDizin kok_;
    OrtamTablosu ortam_;
};

}  // namespace norvika::test
