#pragma once
// The application object in the headless harness, for the windows' tests:
// frames run the logic step and the UI step as the window loop does, widgets
// are found by kind and label, text boxes are clicked and typed into.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bilesen/kayit.hpp"
#include "gorunus/tema.hpp"
#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika::test {

// Settings past the first run: no welcome, no topic choice.
inline Ayarlar hazir_ayarlar() {
    Ayarlar a = Ayarlar::varsayilan();
    a.tanitim_gosterildi = true;
    a.konu_secimi_yapildi = true;
    return a;
}

struct DeneyAyari {
    Ayarlar ayarlar = hazir_ayarlar();
    std::map<std::string, std::string, std::less<>> ortam = {};
    std::optional<Tarih> bugun = std::nullopt;
    // Runs once the folders exist, before the object is built (files to load).
    std::function<void(const UygulamaOrtami&)> once = nullptr;
};

class PencereDeneyi {
public:
    explicit PencereDeneyi(DeneyAyari a = {}) : o(std::move(a.ortam)) {
        if (a.bugun) o.dunya->duvar = turkiye_ani(*a.bugun, 12);
        if (a.once) a.once(o);
        u = std::make_unique<Uygulama>(k.baglam_ptr(), UygulamaOrtami::veri(std::move(a.ayarlar)), o.araclar());
        (void)o.komutlar();
    }

    void kare() { k.kare(ciz); }
    void kareler(int n) { k.kareler(n, ciz); }

    // The n-th item of the last frame with that kind and label (only inside
    // `yalniz_pencere` when it is set: the main view's bars hold labels such
    // as "‹", "›" and "Bugün" too).
    const KayitliOge* bul(OgeTuru tur, std::string_view etiket, std::size_t n = 0) const {
        for (const KayitliOge* e : k.hepsi(tur)) {
            if (e->etiket == etiket && icinde(*e) && n-- == 0) return e;
        }
        return nullptr;
    }
    std::size_t say(OgeTuru tur, std::string_view etiket) const {
        std::size_t n = 0;
        for (const KayitliOge* e : k.hepsi(tur)) n += e->etiket == etiket && icinde(*e);
        return n;
    }
    bool icinde(const KayitliOge& e) const {
        return !yalniz_pencere || e.pencere == *yalniz_pencere || e.pencere.starts_with(*yalniz_pencere + "/");
    }
    std::optional<std::string> yalniz_pencere;
    bool var(OgeTuru tur, std::string_view etiket) const { return bul(tur, etiket) != nullptr; }
    // Drawn inside that window (not, say, in the status bar).
    bool pencerede(std::string_view pencere, OgeTuru tur, std::string_view etiket) const {
        for (const KayitliOge* e : k.hepsi(tur))
            if (e->etiket == etiket && e->pencere == pencere) return true;
        return false;
    }
    // Any label that holds the text.
    bool yazili(std::string_view parca) const {
        for (const KayitliOge& e : k.ogeler())
            if (e.tur == OgeTuru::Etiket && e.etiket.find(parca) != std::string::npos) return true;
        return false;
    }

    // One frame first: a layout that changed in the last frame (a scroll
    // bar, a pop-up's first frame) has settled by then.
    [[nodiscard]] bool tikla(OgeTuru tur, std::string_view etiket, std::size_t n = 0) {
        kare();
        const KayitliOge* e = bul(tur, etiket, n);
        if (!e) return false;
        k.konuma_tikla(e->orta(), ciz);
        return true;
    }

    // Clicks the text box and types the text at its end.
    [[nodiscard]] bool kutuya_yaz(std::string_view kimlik, std::string_view metin) {
        if (!tikla(OgeTuru::MetinKutusu, kimlik)) return false;
        k.yaz(metin);
        kare();
        return true;
    }

    // The hover text shown while the pointer is over the item.
    std::optional<std::string> ipucu(OgeTuru tur, std::string_view etiket, std::size_t n = 0) {
        kare();
        const KayitliOge* e = bul(tur, etiket, n);
        if (!e) return std::nullopt;
        k.fareyi_gotur(e->orta());
        kareler(2);
        const std::vector<const KayitliOge*> ipuclari = k.hepsi(OgeTuru::Ipucu);
        if (ipuclari.empty()) return std::nullopt;
        return ipuclari.front()->etiket;
    }

    // The status message and how long it is shown from now.
    std::optional<std::string> durum() const { return u->durum_mesaji.metin; }
    std::optional<std::chrono::milliseconds> durum_suresi() const {
        if (!u->durum_mesaji.bitis) return std::nullopt;
        return std::chrono::duration_cast<std::chrono::milliseconds>(*u->durum_mesaji.bitis - o.dunya->an);
    }

    UygulamaOrtami o;
    ArayuzKosumu k;
    std::unique_ptr<Uygulama> u;
    ArayuzKosumu::Cizim ciz = [this] {
        u->mantik(k.baglam());
        u->arayuz(k.baglam());
    };
};

}  // namespace norvika::test
