/*
 * Runs one update check from fetch to verdict. guncelleme_denetle fetches the manifest and then
 * its signature through getir, passes both to bildiriyi_dogrula, and lets guncelleme_sec look for
 * a build only in what came out of that verification. A failed step ends the check with a
 * DenetimHatasi that carries its text. The thread body puts the outcome on the channel and then
 * wakes the window. Nothing is shared between checks; limits and addresses come in with the
 * GuncellemeKaynagi.
 */
#include "guncelleme/denetim.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "metin/utf8.hpp"

namespace norvika {

GuncellemeKaynagi gomulu_guncelleme_kaynagi() {
    return {gomulu_dogrulama_anahtari(), std::string(gomulu_bildiri_adresi()), http_istemci_varsayilan().ajan};
}

Sure indirme_suresi(const IndirmeSinirlari& s, std::uint64_t boyut) {
    // A configured rate of 0 counts as 1, so the division below cannot be by zero.
    const std::uint64_t adim = std::max<std::uint64_t>(1, s.saniyelik_bayt);
    // Rounds up without adding to `boyut`, which could overflow. With the default limits the
    // manifest's cap of 262,144 bytes gives 2 whole seconds and a remainder, so 600 + 3 = 603 s;
    // the 300 MiB cap divides evenly into 3,072 and gives 3,672 s.
    return s.taban_sure + std::chrono::seconds(boyut / adim + (boyut % adim != 0));
}

// `taban` is taken by value, so the caller's agent keeps its own time-outs.
HttpAjani guncelleme_ajani(HttpAjani taban, const IndirmeSinirlari& s, std::uint64_t boyut) {
    using namespace std::chrono_literals;
    taban.baglanti_zaman_asimi = 10s;
    taban.toplam_zaman_asimi = indirme_suresi(s, boyut);
    taban.durgunluk_siniri = s.durgunluk;
    taban.en_dusuk_hiz = s.en_dusuk_hiz;
    taban.en_cok_yonlendirme = 5;
    return taban;
}

namespace {

// "1 KiB", "500 bayt"; "1 dakika 30 saniye", "2 saniye".
std::string hiz_metni(std::size_t bayt) {
    // The lower bound keeps 0 out, which also divides evenly by 1024. 1536 is no whole KiB and
    // stays "1536 bayt".
    if (bayt >= 1024 && bayt % 1024 == 0) return fmt::format("{} KiB", bayt / 1024);
    return fmt::format("{} bayt", bayt);
}

std::string sure_metni(Sure s) {
    // Rounded up, so a limit under one second does not read as "0 saniye". 603 s becomes "10
    // dakika 3 saniye".
    const auto saniye = std::chrono::ceil<std::chrono::seconds>(s).count();
    if (saniye < 60) return fmt::format("{} saniye", saniye);
    if (saniye % 60 == 0) return fmt::format("{} dakika", saniye / 60);
    return fmt::format("{} dakika {} saniye", saniye / 60, saniye % 60);
}

GuncellemeSonucu<Baytlar> getir(const HttpAjani& taban, std::string_view adres, std::size_t sinir,
                                const IndirmeSinirlari& sinirlar, std::string_view yok_metni) {
    const HttpIstegi istek{std::string(adres), {{"User-Agent", std::string(KULLANICI_AJANI)}}, sinir};
    // The time allowed follows from the cap `sinir`, not from the size the server announces.
    const HttpAjani ajan = guncelleme_ajani(taban, sinirlar, sinir);
    const auto baslangic = std::chrono::steady_clock::now();
    auto yanit = ajan_getir(ajan, istek);
    // Which limit ended it: the total one only at its end, the speed one not
    // before its span, the connection's (10 s) before both. libcurl rounds
    // its clock up to whole milliseconds, so a limit may end a little early.
    const auto zaman_hatasi = [&](bool zaman_asimi) -> std::optional<std::string> {
        using namespace std::chrono_literals;
        if (!zaman_asimi) return std::nullopt;
        // The 100 ms make up for that early end: a stop measured at 59.95 s still counts as
        // reaching a 60 s limit.
        const Sure gecen = std::chrono::steady_clock::now() - baslangic + 100ms;
        // Must be tested before the speed limit: with the defaults a stop at 603 s has passed both
        // spans and would otherwise be reported as a slow download.
        if (gecen >= ajan.toplam_zaman_asimi) return fmt::format("indirme {} içinde bitmedi", sure_metni(ajan.toplam_zaman_asimi));
        if (gecen >= ajan.durgunluk_siniri)
            return fmt::format("indirme çok yavaş: {} boyunca saniyede {} altında veri geldi",
                               sure_metni(ajan.durgunluk_siniri), hiz_metni(ajan.en_dusuk_hiz));
        // A time-out before both spans gets no text of its own; the caller falls back to its
        // general message.
        return std::nullopt;
    };
    if (!yanit) {
        if (auto z = zaman_hatasi(yanit.error().zaman_asimi)) return std::unexpected(std::move(*z));
        return std::unexpected(fmt::format("bağlantı kurulamadı: {}", yanit.error().mesaj));
    }
    // The status is judged before any read error, so a 404 whose body broke off still yields
    // `yok_metni`.
    if (yanit->durum == 404) return std::unexpected(std::string(yok_metni));
    if (yanit->durum >= 400) return std::unexpected(fmt::format("sunucu {} döndü", yanit->durum));
    if (yanit->okuma_hatasi) {
        if (auto z = zaman_hatasi(yanit->zaman_asimi)) return std::unexpected(std::move(*z));
        return std::unexpected(fmt::format("indirme kesildi: {}", *yanit->okuma_hatasi));
    }
    // A body cut at the cap is refused whole; the part that arrived is not handed on.
    if (yanit->kesildi) return std::unexpected("dosya beklenenden büyük");
    // `govde` is a member, so without the move the whole body would be copied.
    return std::move(yanit->govde);
}

}  // namespace

GuncellemeSonucu<Baytlar> guncelleme_indir(const HttpAjani& taban, std::string_view adres, std::size_t sinir,
                                           const IndirmeSinirlari& sinirlar) {
    return getir(taban, adres, sinir, sinirlar, "henüz yayımlanmış sürüm yok");
}

GuncellemeSonucu<Baytlar> guncelleme_indir(std::string_view adres, std::size_t sinir) {
    return guncelleme_indir(http_istemci_varsayilan().ajan, adres, sinir);
}

GuncellemeOlayi guncelleme_denetle(const GuncellemeKaynagi& kaynak) {
    using Olay = GuncellemeOlayi;
    // Without a key nothing could be verified, so the check ends before any request is made.
    if (!kaynak.anahtar) return Olay::DenetimHatasi{"güncelleme anahtarı gömülü değil"};
    auto bildiri = guncelleme_indir(kaynak.ajan, kaynak.bildiri_adresi, BILDIRI_SINIRI, kaynak.sinirlar);
    if (!bildiri) return Olay::DenetimHatasi{std::move(bildiri.error())};
    // The manifest is out, so its missing signature is no "nothing published yet".
    auto imza = getir(kaynak.ajan, kaynak.bildiri_adresi + ".imza", IMZA_SINIRI, kaynak.sinirlar,
                      "sürüm bilgisinin imzası bulunamadı");
    if (!imza) return Olay::DenetimHatasi{std::move(imza.error())};
    if (!utf8::gecerli(*imza)) return Olay::DenetimHatasi{"imza okunamadı"};
    // Gets the manifest bytes exactly as fetched, because the signature covers the bytes;
    // reformatting them first would make verification fail.
    auto okunan = bildiriyi_dogrula(*kaynak.anahtar, *bildiri, *imza);
    if (!okunan) return Olay::DenetimHatasi{std::move(okunan.error())};
    if (auto bilgi = guncelleme_sec(*okunan, CALISAN_SURUM, PLATFORM)) return Olay::Bulundu{std::move(*bilgi)};
    return Olay::Guncel{};
}

GuncellemeOlayi guncelleme_denetle() { return guncelleme_denetle(gomulu_guncelleme_kaynagi()); }

void guncelleme_denetim_is_parcacigi(KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam,
                                     const GuncellemeKaynagi& kaynak) {
    // Sent before the repaint is asked for: olay_al does not wait, so a frame drawn earlier could
    // find the channel empty.
    gonderici.gonder(guncelleme_denetle(kaynak));
    if (baglam) baglam->yeniden_ciz();
}

void guncelleme_denetim_is_parcacigi(KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam) {
    // The temporary source is bound to a reference and lives until this call returns, which covers
    // the whole check.
    guncelleme_denetim_is_parcacigi(std::move(gonderici), std::move(baglam), gomulu_guncelleme_kaynagi());
}

}  // namespace norvika
