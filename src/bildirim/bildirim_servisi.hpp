#pragma once
// The desktop's notification service (org.freedesktop.Notifications on the
// session bus), as the program uses it: one notice at a time, with a default
// action that brings the notice's activation address back to the program
// when the user clicks it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "bildirim/oturum_yolu.hpp"
#include "hata.hpp"

namespace norvika {

class BildirimServisi {
public:
    // The service on the process's session bus helper.
    static std::shared_ptr<BildirimServisi> ortak();

    explicit BildirimServisi(std::shared_ptr<OturumYolu> yol);
    ~BildirimServisi();
    BildirimServisi(const BildirimServisi&) = delete;
    BildirimServisi& operator=(const BildirimServisi&) = delete;

    // Shows a notice: app name "Norvika", the notification icon of the
    // settings folder when it exists, the hint desktop-entry "norvika". The
    // body is escaped when the server reads markup in it; `adres` becomes the
    // notice's default action when the server offers actions. The whole
    // exchange gets `sinir`. The server's id, or a `Hata::Bildirim`.
    Sonuc<std::uint32_t> goster(std::string_view baslik, std::string_view govde,
                                std::optional<std::string_view> adres,
                                std::chrono::milliseconds sinir = std::chrono::seconds(5));

    // Where the address of a clicked notice goes; called on the bus helper's
    // thread. Without one, clicks are dropped.
    void eylem_alicisi_ayarla(std::function<void(std::string adres)> alici);

    // Notices shown with an address that the server has not closed yet.
    std::size_t acik_eylem_sayisi() const;

private:
    struct Eylem {
        std::string adres;
        std::string sunucu;  // unique name of the server that showed it: only it may click it
    };
    void sinyal(const YolSinyali& s);

    std::shared_ptr<OturumYolu> yol_;
    mutable std::mutex kilit_;
    std::map<std::uint32_t, Eylem> eylemler_;
    std::function<void(std::string)> alici_;
    // Last, so that they end first: no handler runs once they are gone.
    YolKaydi abonelik_;
    YolKaydi yeniden_;
};

// The body made safe for a server that reads markup in it: &, < and >.
std::string govde_kacir(std::string_view metin);

}  // namespace norvika
