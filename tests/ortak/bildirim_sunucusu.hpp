#pragma once
// A stand-in for the desktop's notification server, on a test's private bus:
// owns org.freedesktop.Notifications, records every Notify call and answers
// as the test asks (an id, an error, or never), and sends the server's
// signals on demand.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bildirim/oturum_yolu.hpp"

namespace norvika::test {

struct GelenBildirim {
    std::string uygulama;
    std::uint32_t yerine = 0;
    std::string simge;
    std::string baslik;
    std::string govde;
    std::vector<std::string> eylemler;
    std::map<std::string, std::string> ipuclari;  // each value as GVariant text, e.g. "'norvika'"
    std::int32_t sure = 0;
    std::string gonderen;  // the caller's unique name
};

class BildirimSunucusu {
public:
    enum class Davranis { Yanitla, HataVer, Susar };

    BildirimSunucusu(const std::string& adres, std::vector<std::string> yetenekler);
    ~BildirimSunucusu();

    void davranis(Davranis d, std::string hata_adi = {}, std::string hata_mesaji = {});

    // The Notify calls so far, waiting up to `sinir` for at least `adet` of them.
    std::vector<GelenBildirim> bildirimler(std::size_t adet = 0,
                                           std::chrono::milliseconds sinir = std::chrono::seconds(10));

    // ActionInvoked / NotificationClosed, sent to the caller of notice `no`.
    void eylem_tetikle(std::uint32_t no, const std::string& eylem);
    void kapandi(std::uint32_t no, std::uint32_t neden = 2);

    OturumYolu& yol() { return *yol_; }

private:
    std::shared_ptr<OturumYolu> yol_;
    std::vector<std::string> yetenekler_;
    std::mutex kilit_;
    std::condition_variable degisti_;
    std::vector<GelenBildirim> gelenler_;
    std::vector<GelenCagri> susulanlar_;
    Davranis davranis_ = Davranis::Yanitla;
    std::string hata_adi_, hata_mesaji_;
    std::uint32_t sonraki_ = 1;
    YolKaydi nesne_, ad_;
};

}  // namespace norvika::test
