/*
 * Guards the in-memory result map with a reader count and a writer flag, which guard objects raise
 * when built and lower when destroyed, and builds the default service. A broken rule prints to
 * stderr and aborts, so a guard must be gone before a conflicting one is made. Replacing the feed
 * list takes the same exclusive guard.
 */
#include "servis.hpp"

#include <cstdio>
#include <cstdlib>

#include "onbellek.hpp"

namespace norvika {

namespace {

[[noreturn]] void erisim_ihlali(const char* ne) {
    std::fprintf(stderr, "norvika: sonuç belleğine kurala aykırı erişim: %s\n", ne);
    std::abort();
}

}  // namespace

SonucBellegi::Okuma::Okuma(const SonucBellegi& b) : b_(b) {
    if (b_.yaziliyor_) erisim_ihlali("yazma sürerken okuma");
    ++b_.okuyan_;
}

SonucBellegi::Okuma::~Okuma() { --b_.okuyan_; }

SonucBellegi::Yazma::Yazma(SonucBellegi& b) : b_(b) {
    if (b_.yaziliyor_) erisim_ihlali("yazma sürerken yazma");
    if (b_.okuyan_ != 0) erisim_ihlali("okuma sürerken yazma");
    b_.yaziliyor_ = true;
}

SonucBellegi::Yazma::~Yazma() { b_.yaziliyor_ = false; }

// Only the map moves. The new object starts with no readers and no writer, because a live guard
// would still refer to the old object.
SonucBellegi::SonucBellegi(SonucBellegi&& o) noexcept : harita_() {
    if (o.yaziliyor_ || o.okuyan_ != 0) erisim_ihlali("erişim sürerken taşıma");
    harita_ = std::move(o.harita_);
}

Servis Servis::yeni() {
    return Servis{
        .http = http_istemci_varsayilan(),
        .kaynaklar = kaynak_katalogu(),
        .onbellek_dizini = norvika::onbellek_dizini(),
        .rg = RgAyar{.taban_url = std::nullopt, .ilan_goster = true, .en_az_puan = 0},
        .bugun_omru = std::chrono::seconds(1800),
        .sgk_sayfa_sayisi = 2,
        .bellek = SonucBellegi(),
    };
}

void Servis::kaynaklari_ayarla(const std::vector<Kaynak>& yeni_kaynaklar) {
    kaynaklar = yeni_kaynaklar;
    auto b = bellek.yaz();
    std::erase_if(*b, [](const auto& g) { return g.first.first.starts_with("rss:"); });
}

}  // namespace norvika
