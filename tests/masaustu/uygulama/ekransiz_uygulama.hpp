#pragma once
// The application object of `UygulamaOrtami` drawn by the headless harness,
// both steps each frame: what the main view's and the bars' fixtures share.

#include <functional>
#include <memory>
#include <utility>

#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika::test {

struct EkransizUygulama {
    // `degistir` may replace the stand-ins before the object is built.
    EkransizUygulama(ArayuzKosumu::Ayar ayar, Ayarlar ayarlar, bool tepsi,
                     const std::function<void(UygulamaAraclari&)>& degistir)
        : k(ayar) {
        UygulamaAraclari a = o.araclar(tepsi);
        if (degistir) degistir(a);
        u = std::make_unique<Uygulama>(k.baglam_ptr(), UygulamaOrtami::veri(std::move(ayarlar)), std::move(a));
        (void)o.komutlar();
    }

    void kare() { k.kare(ciz); }
    void kareler(int n) { k.kareler(n, ciz); }

    UygulamaOrtami o;
    ArayuzKosumu k;
    std::unique_ptr<Uygulama> u;
    std::function<void()> ciz = [this] {
        u->mantik(k.baglam());
        u->arayuz(k.baglam());
    };
};

}  // namespace norvika::test
