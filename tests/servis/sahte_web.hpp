#pragma once
// The fixture web of the refresh tests: the Gazette pages of two days, two
// SGK list pages and a dozen catalogue feeds, served by the local HTTPS
// server under the real host names. Some feeds fail on their main address
// and answer on a fallback, one fails everywhere (its last good copy sits in
// the cache), one answers with an HTML error page, one fails for good.
// The desktop tests (worker, health check, market prices) serve from it too.

#include <chrono>
#include <ostream>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "besleme/katalog.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/https_sunucu.hpp"
#include "servis.hpp"
#include "tarih.hpp"

namespace norvika::test {

inline constexpr Tarih GUN1{2025, 3, 10};
inline constexpr Tarih GUN2{2025, 3, 11};

// Türkiye's clock time on a day (UTC+3).
Zaman turkiye_ani(Tarih gun, int saat, int dakika = 0);

std::string servis_verisi(std::string_view ad);

// Every host of the host table, and the central bank's bare domain.
std::vector<std::string> tum_sunucular();

const Kaynak& katalog_satiri(std::string_view kimlik);

// The dozen feeds of the fixture web, in this order.
std::vector<Kaynak> oniki_besleme();

class SahteWeb {
public:
    SahteWeb();

    // `adres` is absolute, as the code under test asks for it.
    void yanitla(std::string_view adres, SunucuYaniti y);
    void sirayla_yanitla(std::string_view adres, std::vector<SunucuYaniti> y);
    void dosyayla_yanitla(std::string_view adres, std::string_view dosya);
    // Called on a server thread for every request to the address.
    void yanitla(std::string_view adres, Isleyici isleyici);

    // Requests for exactly this address (path and query).
    std::size_t istek_sayisi(std::string_view adres) const;
    // Requests to feed hosts, i.e. to anything but the Gazette and SGK.
    std::size_t besleme_istekleri() const;
    std::size_t toplam_istek() const;

    // The Gazette of both days, both SGK pages and the dozen feeds.
    void hepsini_kur();
    void resmi_kaynaklari_kur();
    void beslemeleri_kur();

    HttpsSunucu sunucu;
};

// A service built by `Servis::yeni` with the server's environment, so that
// the default client reaches it through NORVIKA_CA_DOSYASI and
// NORVIKA_BAGLAN; its waits are not slept.
Servis test_servisi(const SahteWeb& web, std::optional<std::filesystem::path> onbellek, std::vector<Kaynak> kaynaklar);

// The last good copy of the feed that fails everywhere.
void son_iyi_kopyayi_koy(const std::filesystem::path& onbellek);

void dosya_zamani_ayarla(const std::filesystem::path& yol, Zaman an);

// Expected status rows.
KaynakDurumu basarili(std::string_view kimlik, std::size_t n, Koken k);
KaynakDurumu basarisiz(std::string_view kimlik, std::string hata);

}  // namespace norvika::test

namespace norvika {
// Readable rows in failure messages.
void PrintTo(const KaynakDurumu& d, std::ostream* os);
}  // namespace norvika
