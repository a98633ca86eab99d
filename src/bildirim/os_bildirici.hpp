#pragma once
// Notices on the desktop: the notifier that shows them at once, and the
// short-lived thread that shows a notice recorded by the window so that the
// window never waits for the notification service.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bildirim.hpp"
#include "bildirim/bildirim_servisi.hpp"
#include "kanal.hpp"

namespace norvika {

class OsBildirici final : public Bildirici {
public:
    // On the process's notification service.
    OsBildirici();
    explicit OsBildirici(std::shared_ptr<BildirimServisi> servis);

    Sonuc<void> bildir(std::string_view baslik, std::string_view govde) override;
    Sonuc<void> bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view adres) override;

private:
    std::shared_ptr<BildirimServisi> servis_;
};

// Shows one notice and returns once the service has answered, failed or run
// out of its 5 s. Never call it on the window's thread.
Sonuc<void> toast_goster(BildirimServisi& servis, std::string_view baslik, std::string_view govde,
                         std::optional<std::string_view> adres);
Sonuc<void> toast_goster(std::string_view baslik, std::string_view govde, std::optional<std::string_view> adres);

using BildirimSonucu = Sonuc<void>;

// Shows the recorded notice on a detached thread; the outcome comes on the
// returned channel. A thread that ends without an outcome leaves the channel
// disconnected. `bildirici` stands in for the desktop's notifier (tests).
KanalAlici<BildirimSonucu> bildirim_is_parcacigi_baslat(std::string baslik, KayitliBildirim bildirim,
                                                         std::shared_ptr<Bildirici> bildirici = nullptr);

// The thread's body: shows the notice, then sends the outcome (a receiver
// that is gone is ignored).
void bildirim_is_parcacigi_govdesi(std::string baslik, KayitliBildirim bildirim,
                                   KanalGonderici<BildirimSonucu> gonderici, std::shared_ptr<Bildirici> bildirici);

}  // namespace norvika
