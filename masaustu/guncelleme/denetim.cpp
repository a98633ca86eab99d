/*
 * Carries out one update check from download to verdict and reports it as a single event. The
 * manifest and then its signature are fetched through `guncelleme_indir`, verified together, and
 * compared with the running version and platform. The first failing step ends the chain with its
 * text in a `DenetimHatasi`. The thread bodies only add delivery: they send the event and wake the
 * window.
 */
#include "guncelleme/denetim.hpp"

#include <fmt/format.h>

#include "metin/utf8.hpp"

namespace norvika {

GuncellemeKaynagi gomulu_guncelleme_kaynagi() {
    return {gomulu_dogrulama_anahtari(), std::string(gomulu_bildiri_adresi()), http_istemci_varsayilan().ajan};
}

HttpAjani guncelleme_ajani(HttpAjani taban) {
    using namespace std::chrono_literals;
    taban.baglanti_zaman_asimi = 10s;
    // A large file on a slow line may take arbitrarily long, so only the stall limit below ends a
    // dead transfer.
    taban.toplam_zaman_asimi = Sure::zero();
    taban.durgunluk_siniri = 60s;
    taban.en_cok_yonlendirme = 5;
    return taban;
}

GuncellemeSonucu<Baytlar> guncelleme_indir(const HttpAjani& taban, std::string_view adres, std::size_t sinir) {
    const HttpIstegi istek{std::string(adres), {{"User-Agent", std::string(KULLANICI_AJANI)}}, sinir};
    auto yanit = ajan_getir(guncelleme_ajani(taban), istek);
    if (!yanit) return std::unexpected(fmt::format("bağlantı kurulamadı: {}", yanit.error().mesaj));
    // Must precede the general test, which would also catch 404 and report it as a server error.
    if (yanit->durum == 404) return std::unexpected("henüz yayımlanmış sürüm yok");
    if (yanit->durum >= 400) return std::unexpected(fmt::format("sunucu {} döndü", yanit->durum));
    if (yanit->okuma_hatasi) return std::unexpected(fmt::format("indirme kesildi: {}", *yanit->okuma_hatasi));
    if (yanit->kesildi) return std::unexpected("dosya beklenenden büyük");
    return std::move(yanit->govde);
}

GuncellemeSonucu<Baytlar> guncelleme_indir(std::string_view adres, std::size_t sinir) {
    return guncelleme_indir(http_istemci_varsayilan().ajan, adres, sinir);
}

GuncellemeOlayi guncelleme_denetle(const GuncellemeKaynagi& kaynak) {
    using Olay = GuncellemeOlayi;
    // Without a key nothing could be verified, so the check ends before any request is made.
    if (!kaynak.anahtar) return Olay::DenetimHatasi{"güncelleme anahtarı gömülü değil"};
    auto bildiri = guncelleme_indir(kaynak.ajan, kaynak.bildiri_adresi, BILDIRI_SINIRI);
    if (!bildiri) return Olay::DenetimHatasi{std::move(bildiri.error())};
    // A signature is 64 bytes, thus 128 digits and a line feed: 129 bytes, well under the 1,024
    // allowed.
    auto imza = guncelleme_indir(kaynak.ajan, kaynak.bildiri_adresi + ".imza", IMZA_SINIRI);
    if (!imza) return Olay::DenetimHatasi{std::move(imza.error())};
    if (!utf8::gecerli(*imza)) return Olay::DenetimHatasi{"imza okunamadı"};
    auto okunan = bildiriyi_dogrula(*kaynak.anahtar, *bildiri, *imza);
    if (!okunan) return Olay::DenetimHatasi{std::move(okunan.error())};
    if (auto bilgi = guncelleme_sec(*okunan, CALISAN_SURUM, PLATFORM)) return Olay::Bulundu{std::move(*bilgi)};
    return Olay::Guncel{};
}

GuncellemeOlayi guncelleme_denetle() { return guncelleme_denetle(gomulu_guncelleme_kaynagi()); }

void guncelleme_denetim_is_parcacigi(KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam,
                                     const GuncellemeKaynagi& kaynak) {
    // Sent before the repaint is requested, so that the frame it causes can already find the
    // event.
    gonderici.gonder(guncelleme_denetle(kaynak));
    if (baglam) baglam->yeniden_ciz();
}

void guncelleme_denetim_is_parcacigi(KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam) {
    guncelleme_denetim_is_parcacigi(std::move(gonderici), std::move(baglam), gomulu_guncelleme_kaynagi());
}

}  // namespace norvika
