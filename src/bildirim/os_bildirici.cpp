/*
 * Shows notices through the notification service, on the calling thread or on a detached one that
 * reports over a channel. The notifier class and the plain function end in the same helper, which
 * waits for the service and drops the notice's id. The detached thread owns or shares whatever it
 * uses, so it does not depend on the caller's lifetime.
 */
#include "bildirim/os_bildirici.hpp"

#include <fmt/format.h>

#include <exception>
#include <thread>
#include <utility>

#include "gunluk.hpp"

namespace norvika {

OsBildirici::OsBildirici() : servis_(BildirimServisi::ortak()) {}
OsBildirici::OsBildirici(std::shared_ptr<BildirimServisi> servis) : servis_(std::move(servis)) {}

Sonuc<void> OsBildirici::bildir(std::string_view baslik, std::string_view govde) {
    return toast_goster(*servis_, baslik, govde, std::nullopt);
}

Sonuc<void> OsBildirici::bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view adres) {
    return toast_goster(*servis_, baslik, govde, adres);
}

Sonuc<void> toast_goster(BildirimServisi& servis, std::string_view baslik, std::string_view govde,
                         std::optional<std::string_view> adres) {
    auto s = servis.goster(baslik, govde, adres);
    if (!s) return hata(s.error());
    return {};
}

Sonuc<void> toast_goster(std::string_view baslik, std::string_view govde, std::optional<std::string_view> adres) {
    return toast_goster(*BildirimServisi::ortak(), baslik, govde, adres);
}

void bildirim_is_parcacigi_govdesi(std::string baslik, KayitliBildirim bildirim,
                                   KanalGonderici<BildirimSonucu> gonderici, std::shared_ptr<Bildirici> bildirici) {
    BildirimSonucu sonuc;
    try {
        // Created here and not by the caller, because the first use of the shared service
        // subscribes on the bus and may block.
        if (!bildirici) bildirici = std::make_shared<OsBildirici>();
        const auto& [govde, adres] = bildirim;
        sonuc = adres ? bildirici->bildir_baglantili(baslik, govde, *adres) : bildirici->bildir(baslik, govde);
    } catch (const std::exception& e) {
        // The window reads the disconnected channel as a notice that never reported.
        gunluk_yaz("bildirim", fmt::format("bildirim iş parçacığı sonuç vermeden bitti: {}", e.what()));
        // Leaving without a send destroys the sender, and that is what disconnects the channel.
        return;
    }
    gonderici.gonder(std::move(sonuc));
}

KanalAlici<BildirimSonucu> bildirim_is_parcacigi_baslat(std::string baslik, KayitliBildirim bildirim,
                                                         std::shared_ptr<Bildirici> bildirici) {
    auto [gonderici, alici] = kanal<BildirimSonucu>();
    std::thread(bildirim_is_parcacigi_govdesi, std::move(baslik), std::move(bildirim), std::move(gonderici),
                std::move(bildirici))
        .detach();
    // A structured binding is not moved implicitly on return, so the move has to be written out.
    return std::move(alici);
}

}  // namespace norvika
