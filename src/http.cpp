#include "http.hpp"

#include <thread>

namespace norvika {

Zamanlayici gercek_zamanlayici() {
    return {[] { return std::chrono::steady_clock::now(); },
            [](Sure s) { std::this_thread::sleep_for(s); }};
}

std::expected<HttpYaniti, AktarimHatasi> ajan_getir(const HttpAjani&, const HttpIstegi&) {
    return std::unexpected(AktarimHatasi{false, "henüz yok"});
}

std::optional<std::string_view> baslik_degeri(const Basliklar&, std::string_view) { return std::nullopt; }

HttpIstemci http_istemci_yeni(Sure aralik) { return http_istemci_yeni(aralik, HttpAjani{}); }

HttpIstemci http_istemci_yeni(Sure aralik, HttpAjani ajan, Zamanlayici zamanlayici) {
    return {std::string(KULLANICI_AJANI), aralik, std::move(ajan), std::make_shared<SunucuSirasi>(),
            std::move(zamanlayici)};
}

HttpIstemci http_istemci_varsayilan() { return http_istemci_yeni(std::chrono::seconds(1)); }

Sonuc<Baytlar> http_getir(const HttpIstemci&, std::string_view adres) {
    return hata(Hata::Ag{std::string(adres) + ": henüz yok"});
}

std::string sunucu_anahtari(std::string_view adres) { return std::string(adres); }

Sure yeniden_deneme_bekleme(std::optional<std::string_view>) { return std::chrono::seconds(2); }

}  // namespace norvika
