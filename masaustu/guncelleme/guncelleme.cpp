/*
 * Moves the update through its states from the window's frames. tik starts a check thread, olay_al
 * takes the event it sends and changes `durum`, and indir_baslat starts the download thread, whose
 * event comes back the same way. The threads work on copies and never touch Guncelleme; the
 * channel is their only way back. While `kanal` is set, tik starts nothing, and it is emptied as
 * soon as the event is taken.
 */
#include "guncelleme/guncelleme.hpp"

#include <fmt/format.h>

#include <thread>

#include "guncelleme/kurulum.hpp"
#include "gunluk.hpp"
#include "ziyaretci.hpp"

namespace norvika {

const GuncellemeBilgisi* GuncellemeDurumu::bilgi() const {
    // The generic branch serves every state except Bos, so a new state must have a `bilgi` field
    // to compile. The pointer leads into this object and is void once the state changes.
    return std::visit(Ziyaretci{[](const Bos&) -> const GuncellemeBilgisi* { return nullptr; },
                                [](const auto& d) -> const GuncellemeBilgisi* { return &d.bilgi; }},
                      deger);
}

const std::string* GuncellemeDurumu::hata() const {
    const auto* b = std::get_if<Basarisiz>(&deger);
    return b ? &b->hata : nullptr;
}

GuncellemeOrtami gomulu_guncelleme_ortami(UygulamaYolu uygulama) {
    return {gomulu_guncelleme_kaynagi(), std::move(uygulama), sistem_gecici_dizini(),
            [] { return std::chrono::steady_clock::now(); }};
}

Guncelleme Guncelleme::yeni(GuncellemeOrtami ortam) {
    // When the executable's path could not be found there is nowhere to look, and the cleanup is
    // skipped.
    if (ortam.uygulama) guncelleme_artiklarini_sil(*ortam.uygulama);
    Guncelleme g;
    g.anahtar_var = ortam.kaynak.anahtar.has_value();
    if (!g.anahtar_var) gunluk_yaz("güncelleme", "denetim kapalı: güncelleme anahtarı gömülü değil");
    g.baslangic = ortam.saat();
    // Moved last, because the path, the key and the clock are read from `ortam` above.
    g.ortam = std::move(ortam);
    return g;
}

Guncelleme Guncelleme::yeni(UygulamaYolu uygulama) { return yeni(gomulu_guncelleme_ortami(std::move(uygulama))); }

void Guncelleme::tik(const BaglamPtr& baglam) {
    if (!anahtar_var || kanal || !durum.bos()) return;
    const MonotonAn simdi = ortam.saat();
    // With a start at 0 s the first check is due at 5 s; if it starts then, the next is due at
    // 21,605 s. The wait is rounded up to whole milliseconds, so the requested frame does not come
    // just before the due time.
    const MonotonAn vade = son_denetim ? *son_denetim + DENETIM_ARALIGI : baslangic + ILK_DENETIM;
    if (simdi < vade) {
        // Without input no frame would come; the check must not wait for one.
        if (baglam) baglam->sonra_ciz(std::chrono::ceil<std::chrono::milliseconds>(vade - simdi));
        return;
    }
    // Set at the start, whatever the outcome. A failed check leaves the state Bos, and without
    // this mark the next frame would start another one at once.
    son_denetim = simdi;
    // The function needs its namespace here, since the member `kanal` hides it.
    auto [gonderici, alici] = norvika::kanal<GuncellemeOlayi>();
    // The thread is detached and may outlive this object, so it captures copies and no `this`.
    // `mutable` lets it move the captured sender and context on.
    std::thread([g = std::move(gonderici), b = baglam, k = ortam.kaynak]() mutable {
        guncelleme_denetim_is_parcacigi(std::move(g), std::move(b), k);
    }).detach();
    kanal = std::move(alici);
}

void Guncelleme::olay_al(const KurulumIslevi& kur) {
    if (!kanal) return;
    auto alim = kanal->dene();
    if (alim.durum != AlimDurumu::Geldi) return;
    // Both thread bodies send a single event, so the channel is finished now; clearing it lets tik
    // run checks again.
    kanal.reset();
    std::visit(Ziyaretci{
                   [](GuncellemeOlayi::Guncel&) {},
                   [](GuncellemeOlayi::DenetimHatasi& d) {
                       gunluk_yaz("güncelleme", fmt::format("denetlenemedi: {}", d.hata));
                   },
                   [&](GuncellemeOlayi::Bulundu& b) { durum = GuncellemeDurumu::Mevcut{std::move(b.bilgi)}; },
                   [&](GuncellemeOlayi::Indirildi& i) {
                       // Takes the old state out so that its `bilgi` can be moved into the new
                       // one. A download event in any state but Indiriliyor is dropped.
                       auto onceki = std::exchange(durum, GuncellemeDurumu::Bos{});
                       auto* indirilen = std::get_if<GuncellemeDurumu::Indiriliyor>(&onceki.deger);
                       if (!indirilen) return;
                       // `kur` comes back only when the restart failed, so reaching the next line
                       // means failure on either path.
                       std::string hata = i.sonuc ? kur(*i.sonuc) : std::move(i.sonuc.error());
                       durum = GuncellemeDurumu::Basarisiz{std::move(indirilen->bilgi), std::move(hata)};
                   },
               },
               alim.deger->deger);
}

// A retry from Basarisiz reuses the stored `bilgi` and fetches the same file without a new check.
void Guncelleme::indir_baslat(const BaglamPtr& baglam) {
    GuncellemeBilgisi bilgi;
    if (auto* m = std::get_if<GuncellemeDurumu::Mevcut>(&durum.deger))
        bilgi = std::move(m->bilgi);
    else if (auto* b = std::get_if<GuncellemeDurumu::Basarisiz>(&durum.deger))
        bilgi = std::move(b->bilgi);
    else
        return;
    auto [gonderici, alici] = norvika::kanal<GuncellemeOlayi>();
    // std::thread copies these arguments before it returns; only then may `bilgi` be moved into
    // the state below.
    std::thread(guncelleme_indirme_is_parcacigi, bilgi.url, bilgi.sha256, bilgi.boyut, std::move(gonderici), baglam,
                IndirmeOrtami{ortam.kaynak.ajan, ortam.uygulama, ortam.gecici_dizin, ortam.kaynak.sinirlar})
        .detach();
    kanal = std::move(alici);
    durum = GuncellemeDurumu::Indiriliyor{std::move(bilgi)};
}

void guncelleme_indirme_is_parcacigi(std::string url, std::string sha256, std::uint64_t boyut,
                                     KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam,
                                     IndirmeOrtami ortam) {
    // The lambda turns each early return into one `sonuc`, so a failure reaches the channel just
    // as a success does and the banner does not stay on downloading.
    auto sonuc = [&]() -> GuncellemeSonucu<Kurulum> {
        // The declared size is the cap: a byte beyond it is refused as it
        // arrives, not after 300 MiB.
        if (boyut > GUNCELLEME_DOSYASI_SINIRI)
            return std::unexpected(fmt::format("güncelleme dosyası 300 MiB sınırından büyük ({} bayt)", boyut));
        // The cap stops a file that is too long; one that is too short is caught by the length
        // test in indirileni_dogrula.
        auto baytlar = guncelleme_indir(ortam.ajan, url, static_cast<std::size_t>(boyut), ortam.sinirlar);
        if (!baytlar) return std::unexpected(std::move(baytlar.error()));
        GuncellemeBilgisi beklenen;
        beklenen.url = url;
        beklenen.sha256 = std::move(sha256);
        beklenen.boyut = boyut;
        if (auto d = indirileni_dogrula(beklenen, *baytlar); !d) return std::unexpected(std::move(d.error()));
        // The path's error already names what is missing.
        if (!ortam.uygulama) return std::unexpected(ortam.uygulama.error());
        // Reached only after length and digest matched, so no unverified bytes are written to
        // disk.
        return guncellemeyi_yerlestir(*ortam.uygulama, *baytlar, ortam.gecici_dizin);
    }();
    gonderici.gonder(GuncellemeOlayi::Indirildi{std::move(sonuc)});
    if (baglam) baglam->yeniden_ciz();
}

}  // namespace norvika
