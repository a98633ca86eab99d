#include "ekran/guncelleme_bandi.hpp"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "ekran/satir_duzeni.hpp"
#include "guncelleme/kurulum.hpp"
#include "metin.hpp"
#include "tekil/tekil.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

SatirOgesi dugmeler(Guncelleme& g, const BaglamPtr& baglam, const std::string* hata, bool indiriliyor) {
    using namespace guncelleme_bandi_renkleri;
    std::vector<SatirOgesi> v;
    if (indiriliyor) {
        const float yukseklik = ImGui::GetTextLineHeight();
        v.push_back({ImVec2(yukseklik, yukseklik), [] { donen_simge(); }});
    } else {
        v.push_back(dugme_ogesi(hata ? "Yeniden dene" : "Güncelle ve yeniden başlat",
                                {.yazi = {Aile::Govde, 11.5f}, .metin_rengi = EYLEM_METNI,
                                 .dolgu = EYLEM_ZEMINI.sec(), .yaricap = 6},
                                [&g, baglam](const Yanit& y) {
                                    if (y.tiklandi) g.indir_baslat(baglam);
                                }));
    }
    // Also while downloading: a slow download must not hold the banner. It
    // goes on unseen, and its outcome is still taken in.
    v.push_back(dugme_ogesi("Sonra", {.yazi = {Aile::Govde, 11.5f}}, [&g](const Yanit& y) {
        y.ipucu("Bu oturumda gizle");
        // The state stays: nothing more is checked or offered in this run.
        if (y.tiklandi) g.bant_gizli = true;
    }));
    return satir_ogesi(std::move(v));
}

// Still running after a failed restart: a later start must find this
// instance through its door, and the window must be able to go to the tray.
void kapiyi_ve_tepsiyi_geri_kur(Uygulama& u) {
    auto [tepsi_gonderici, tepsi_alici] = kanal<bool>();
    u.tepsi_alici = std::move(tepsi_alici);
    u.tepsi = u.araclar.tepsi_kur(u.baglam, std::move(tepsi_gonderici));
    auto [kapi_gonderici, kapi_alici] = kanal<std::string>();
    u.tekil_alici = std::move(kapi_alici);
    u.araclar.kapi_ac(u.baglam, std::move(kapi_gonderici));
}

}  // namespace

void guncelleme_bandi(const GuncellemeBilgisi& bilgi, const std::string* hata, bool indiriliyor, Guncelleme& g,
                      Baglam& b, const BaglamPtr& baglam) {
    using namespace guncelleme_bandi_renkleri;
    // The spinner turns and the download's outcome is taken without input.
    if (indiriliyor) b.sonra_ciz(200ms);

    std::vector<SatirOgesi> sol;
    sol.push_back(etiket_ogesi(fmt::format("Yeni sürüm hazır: {}", bilgi.surum),
                               {.yazi = {Aile::Govde, 12}, .renk = BASLIK.sec()}));
    const std::string durum = hata          ? fmt::format("güncellenemedi: {}", *hata)
                              : indiriliyor ? std::string("indiriliyor ve doğrulanıyor…")
                                            : fmt::format("şu an {}", CALISAN_SURUM);
    sol.push_back(etiket_ogesi(durum, {.yazi = {Aile::Govde, 11}, .renk = DURUM.sec()}));
    if (const std::string_view notlar = kirp(bilgi.notlar); !notlar.empty()) {
        sol.push_back(etiket_ogesi("· notlar", {.yazi = {Aile::Govde, 11}, .renk = DURUM.sec()},
                                   [n = std::string(notlar)](const Yanit& y) { y.ipucu(n); }));
    }
    SatirOgesi sag = dugmeler(g, baglam, hata, indiriliyor);
    const float bosluk = ImGui::GetStyle().ItemSpacing.x;
    const float kalan = ImGui::GetContentRegionAvail().x - satir_genisligi(sol, bosluk) - sag.boyut.x - bosluk * 2;
    sol.push_back(bosluk_ogesi(kalan));
    sol.push_back(std::move(sag));
    satir_ciz(sol, {.bosluk = bosluk});
}

void guncelleme_bandi(Uygulama& u, Baglam& b) {
    const GuncellemeDurumu& d = u.guncelleme.durum;
    const GuncellemeBilgisi* bilgi = d.bilgi();
    if (u.guncelleme.bant_gizli || !bilgi) return;
    // Copies: a click changes the state while the row is drawn.
    const GuncellemeBilgisi gosterilen = *bilgi;
    const std::optional<std::string> hata = d.hata() ? std::optional(*d.hata()) : std::nullopt;
    guncelleme_bandi(gosterilen, hata ? &*hata : nullptr, d.indiriliyor(), u.guncelleme, b, u.baglam);
}

std::string Uygulama::guncellemeyi_kur(Baglam& b, const Kurulum& kurulum) {
    ayarlari_kaydet(b, false);
    // The program started next must not find this one's door.
    tekil_kapi_dosyasini_sil();
    tepsi.reset();
    if (GuncellemeSonucu<void> s = yeni_surumu_baslat(kurulum); !s) {
        kapiyi_ve_tepsiyi_geri_kur(*this);
        return s.error();
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace norvika
