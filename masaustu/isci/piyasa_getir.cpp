#include "isci/piyasa_getir.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "besleme/sunucular.hpp"
#include "gunluk.hpp"
#include "hata.hpp"

namespace norvika {

std::string piyasa_kur_adresi() { return fmt::format("https://{}/today.json", sunucular::PIYASA_KURLARI); }

std::string piyasa_grafik_adresi() {
    return fmt::format("https://{}/v8/finance/chart/XU100.IS?interval=1d&range=5d", sunucular::PIYASA_GRAFIGI);
}

Sonuc<PiyasaVerisi> piyasa_verisi_getir(const HttpIstemci& istemci) {
    // The body is kept whole because it is read twice: once for the price rows and once more for
    // its update time.
    const Sonuc<Baytlar> kurlar = http_getir(istemci, piyasa_kur_adresi());
    if (!kurlar) return hata(kurlar.error());
    Sonuc<std::vector<PiyasaFiyati>> satirlar = kurlari_ayristir(*kurlar);
    if (!satirlar) return hata(satirlar.error());
    // The rows came out of it, so it is JSON.
    PiyasaVerisi veri{std::move(*satirlar),
                      kur_tarihi(nlohmann::ordered_json::parse(kurlar->begin(), kurlar->end(), nullptr, false))};

    if (const Sonuc<Baytlar> grafik = http_getir(istemci, piyasa_grafik_adresi()))
        if (Sonuc<PiyasaFiyati> bist = grafik_ayristir(*grafik)) veri.fiyatlar.push_back(std::move(*bist));
    return veri;
}

IsciSonucu::Piyasa piyasa_getir() {
    Sonuc<PiyasaVerisi> veri = piyasa_verisi_getir(http_istemci_varsayilan());
    if (!veri) {
        IsciSonucu::Piyasa p{{}, std::nullopt, hata_goster(veri.error())};
        gunluk_yaz("piyasa", fmt::format("alınamadı: {}", *p.hata));
        return p;
    }
    gunluk_yaz("piyasa", fmt::format("{} fiyat", veri->fiyatlar.size()));
    return {std::move(veri->fiyatlar), std::move(veri->kaynak_tarihi), std::nullopt};
}

void piyasa_is_parcacigi(KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam) {
    // The send comes first so that the repaint finds the result already in the channel. A null
    // context only skips the repaint.
    if (gonderici.gonder(piyasa_getir()) && baglam) baglam->yeniden_ciz();
}

void piyasa_baslat(KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam) {
    try {
        std::thread(piyasa_is_parcacigi, std::move(gonderici), std::move(baglam)).detach();
    } catch (const std::system_error& e) {
        gunluk_yaz("piyasa", fmt::format("iş parçacığı başlatılamadı: {}", sistem_nedeni(e.code())));
        std::abort();
    }
}

}  // namespace norvika
