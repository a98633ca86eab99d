/*
 * Remembers which keys were already reported, in memory and on disk. One core holds the ordered
 * list and a count per key, and both change together: new keys join at the back, the cap drops
 * from the front. Three stores wrap it, each loading its file into the core and writing the keys
 * back in list order. Marking or adding touches memory only, so nothing lasts until the store is
 * saved.
 */
#include "gorulen.hpp"

#include <set>

#include "depo.hpp"
#include "onbellek.hpp"

namespace norvika {

namespace fs = std::filesystem;

// Counts each key before its string is moved away: [a, b, a] gives a list of three with a=2, b=1.
// No cap is applied here.
GorulenCekirdek::GorulenCekirdek(std::vector<std::string> kimlikler) {
    for (auto& k : kimlikler) {
        ++kume_[k];
        kimlikler_.push_back(std::move(k));
    }
}

bool GorulenCekirdek::iceriyor(std::string_view anahtar) const { return kume_.find(anahtar) != kume_.end(); }

// With 5000 keys held, a new one becomes the 5001st and the front one goes at once. A held key
// keeps its old place.
bool GorulenCekirdek::anahtar_ekle(std::string_view anahtar) {
    if (iceriyor(anahtar)) return false;
    kimlikler_.emplace_back(anahtar);
    kume_.emplace(std::string(anahtar), 1);
    sinirla(GORULEN_SINIRI);
    return true;
}

void GorulenCekirdek::sinirla(std::size_t n) {
    while (kimlikler_.size() > n) {
        auto it = kume_.find(kimlikler_.front());
        if (it != kume_.end() && --it->second == 0) kume_.erase(it);
        kimlikler_.pop_front();
    }
}

GorulenMaddeler GorulenMaddeler::yukle() {
    auto d = onbellek_dizini();
    return yukle(d ? *d / "gorulenler.json" : fs::path("gorulenler.json"));
}

GorulenMaddeler GorulenMaddeler::yukle(fs::path yol) {
    GorulenMaddeler g;
    g.yol = std::move(yol);
    auto d = depo_oku<gorulen::Depo>(g.yol);
    // Without a readable record the list stays empty but keeps its path, so a later save goes
    // there.
    if (!d) return g;
    // Each key once, at the place of its first occurrence.
    std::set<std::string_view> alinan;
    // Filled with copies: the set's views point into the strings of `d`, which must stay intact
    // during the loop.
    std::vector<std::string> tekil;
    for (const auto& k : d->kimlikler)
        if (alinan.insert(k).second) tekil.push_back(k);
    g.cekirdek = GorulenCekirdek(std::move(tekil));
    // Capped after the repeats are gone, so they cannot push distinct keys out.
    g.cekirdek.sinirla(GORULEN_SINIRI);
    return g;
}

std::size_t GorulenMaddeler::isaretle(std::span<const Madde> maddeler) {
    std::size_t eklenen = 0;
    for (const auto& m : maddeler)
        if (cekirdek.anahtar_ekle(baglanti_anahtari(m.baglanti))) ++eklenen;
    return eklenen;
}

Sonuc<void> GorulenMaddeler::kaydet() const {
    gorulen::Depo d;
    d.kimlikler = cekirdek.kimlikler();
    YazmaKurali k;
    k.gecici = YazmaKurali::Gecici::SonunaEklenir;
    k.serilestirme_dosya_hatasidir = true;
    return depo_yaz(yol, d, "gorulenler.json", std::move(k));
}

namespace {

template <class Bicim, class Liste>
Liste ayar_listesi_yukle(fs::path yol) {
    Liste l;
    l.yol = std::move(yol);
    auto d = depo_oku<Bicim>(l.yol);
    if (!d) return l;
    l.cekirdek = GorulenCekirdek(std::move(d->kimlikler));
    l.tohumlandi = d->tohumlandi;
    // TakvimGorulenleri has no `surum`, so this assignment is compiled only for a list type that
    // has one.
    if constexpr (requires { l.surum; }) l.surum = d->surum;
    return l;
}

}  // namespace

UyariGorulenleri UyariGorulenleri::yukle() {
    return yukle(uyari_gorulenleri_yolu().value_or("uyarilar-gorulen.json"));
}

UyariGorulenleri UyariGorulenleri::yukle(fs::path yol) {
    return ayar_listesi_yukle<uyari::GorulenBicimi, UyariGorulenleri>(std::move(yol));
}

Sonuc<void> UyariGorulenleri::kaydet() const {
    uyari::GorulenBicimi b;
    b.surum = surum;
    b.kimlikler = cekirdek.kimlikler();
    b.tohumlandi = tohumlandi;
    return depo_yaz(yol, b, "uyarilar-gorulen.json");
}

TakvimGorulenleri TakvimGorulenleri::yukle() {
    return yukle(takvim_gorulenleri_yolu().value_or("takvim-gorulen.json"));
}

TakvimGorulenleri TakvimGorulenleri::yukle(fs::path yol) {
    return ayar_listesi_yukle<takvim::GorulenBicimi, TakvimGorulenleri>(std::move(yol));
}

Sonuc<void> TakvimGorulenleri::kaydet() const {
    takvim::GorulenBicimi b;
    b.kimlikler = cekirdek.kimlikler();
    b.tohumlandi = tohumlandi;
    return depo_yaz(yol, b, "takvim-gorulen.json");
}

}  // namespace norvika
