#pragma once
// One floating window of the application drawn headless: the application
// object over its stand-ins (test::UygulamaOrtami), the harness's frames, and
// a draw function that runs the logic step and then only the window's entry
// function, so the panels of the main view do not get in the way.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika::test {

using PencereIslevi = void (*)(Uygulama&, Baglam&);

class PencereDuzenegi {
public:
    explicit PencereDuzenegi(PencereIslevi pencere, std::map<std::string, std::string, std::less<>> ek = {})
        : o(std::move(ek)), pencere_(pencere) {
        u = std::make_unique<Uygulama>(k.baglam_ptr(), UygulamaOrtami::veri(), o.araclar());
        u->tanitim_acik = false;
        u->ayarlar.konu_secimi_yapildi = true;
        (void)o.komutlar();  // the start's own requests
    }

    void kare() { k.kare(ciz); }
    void kareler(int n) { k.kareler(n, ciz); }
    bool tikla(OgeTuru tur, std::string_view etiket) { return k.tikla(tur, etiket, ciz); }
    const KayitliOge* bul(OgeTuru tur, std::string_view etiket) const { return k.bul(tur, etiket); }
    // Texts of the labels drawn in the last frame, in drawing order.
    std::vector<std::string> etiketler() const {
        std::vector<std::string> v;
        for (const KayitliOge* x : k.hepsi(OgeTuru::Etiket)) v.push_back(x->etiket);
        return v;
    }

    UygulamaOrtami o;
    ArayuzKosumu k;
    std::unique_ptr<Uygulama> u;
    std::function<void()> ciz = [this] {
        u->mantik(k.baglam());
        pencere_(*u, k.baglam());
    };

private:
    PencereIslevi pencere_;
};

}  // namespace norvika::test
