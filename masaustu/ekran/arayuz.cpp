// The UI step: in one fixed order the frame's housekeeping (the alert filter
// waiting for focus, the debounced feed list, repaint pacing while loading,
// the update driver), the update banner, the shortcut keys, the five panels
// of the main view, the eleven floating windows with the market timer between
// the second and the third, and the settings save.

#include <imgui.h>

#include <fmt/format.h>

#include "bilesen/araclar.hpp"
#include "ekran/alt_panel.hpp"
#include "ekran/guncelleme_bandi.hpp"
#include "ekran/yan_panel.hpp"
#include "pencereler/arsiv_arama_penceresi.hpp"
#include "pencereler/gunun_ozeti_penceresi.hpp"
#include "pencereler/kaynak_sagligi_penceresi.hpp"
#include "pencereler/kisayollar_penceresi.hpp"
#include "pencereler/konu_secimi_penceresi.hpp"
#include "pencereler/son_yedi_gun_penceresi.hpp"
#include "pencereler/suzgec_penceresi.hpp"
#include "pencereler/takvim_penceresi.hpp"
#include "pencereler/tanitim_penceresi.hpp"
#include "pencereler/uyarilar_penceresi.hpp"
#include "pencereler/yukumlulukler_penceresi.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::seconds PIYASA_ARALIGI{300};
constexpr float YAN_PANEL_GENISLIGI = 236;

const Golge UST_GOLGE{rgba(0x0000000E), {0, 1}, 6};
const Golge ALT_GOLGE{rgba(0x0000000E), {0, -1}, 6};

}  // namespace

// The keys are handled before the panels are drawn, so what they change can show in the same
// frame. The settings save comes last, so that it also picks up changes made by the panels and
// windows of this frame.
void Uygulama::arayuz(Baglam& b) {
    odak_kenari(b);
    bekleyen_konulari_gonder(b);
    if (yukleme.yukleniyor() || onizleme) b.sonra_ciz(DONEN_SIMGE_ARALIGI);
    guncelleme_blogu(b);

    PanelYerlesimi yer = PanelYerlesimi::tum_pencere();
    // Asked after guncelleme_blogu, so the banner follows the state the driver reached in this
    // frame.
    if (guncelleme.bant_gorunur()) {
        yer.ust("##guncelleme_bandi",
                {.dolgu = RenkCifti{rgb(0xFCEBD0), rgb(0x3A2A0E)}.sec(), .yatay = 18, .dikey = 6},
                [&] { guncelleme_bandi(*this, b); });
    }

    {
        const std::size_t n = gorunen_sira()->sira.size();
        kisayollari_uygula(b, kisayol_tuslarini_oku(b), n);
    }

    yer.ust("##ust_panel", {.dolgu = RenkCifti{rgb(0xFFFFFF), rgb(0x161E2A)}.sec(), .yatay = 18, .dikey = 5, .golge = UST_GOLGE},
            [&] { ust_panel(b); });
    yer.ust("##ozet_satiri", {.dolgu = RenkCifti{rgb(0x13294B), rgb(0x0A0F16)}.sec(), .yatay = 18, .dikey = 5},
            [&] { ozet_satiri(*this, b); });
    yer.alt("##alt_cubuk", {.dolgu = RenkCifti{rgb(0xFFFFFF), rgb(0x161E2A)}.sec(), .yatay = 18, .dikey = 4, .golge = ALT_GOLGE},
            [&] { alt_cubuk(*this, b); });
    yer.sol("##yan_panel", YAN_PANEL_GENISLIGI, {.dolgu = RenkCifti{rgb(0xFFFFFF), rgb(0x161E2A)}.sec(), .yatay = 12, .dikey = 8},
            [&] { yan_panel(*this, b); });
    yer.orta("##orta_panel", {.dolgu = RenkCifti{rgb(0xF6F5F1), rgb(0x0E141C)}.sec(), .yatay = 18, .dikey = 12},
             [&] { orta_panel(b); });

    konu_secimi_penceresi(*this, b);
    suzgec_penceresi(*this, b);
    piyasa_zamanlayicisi(b);
    tanitim_penceresi(*this, b);
    kaynak_sagligi_penceresi(*this, b);
    // Must run before the seven-day window is drawn, so that each day in the results already has
    // its group cache.
    hafta_gruplarini_esle();
    son_yedi_gun_penceresi(*this, b);
    takvim_penceresi(*this, b);
    arsiv_arama_penceresi(*this, b);
    gunun_ozeti_penceresi(*this, b);
    kisayollar_penceresi(*this, b);
    uyarilar_penceresi(*this, b);
    yukumlulukler_penceresi(*this, b);

    // Immediate after a frame that changed the settings, and when the window
    // closes for good; else at most every 2 s.
    const bool degisti = std::exchange(ayarlar_degisti, false);
    // The last argument is true only for the throttled save. The change flag was cleared as it was
    // read, so one change forces one immediate save and later frames return to the throttled kind.
    ayarlari_kaydet(b, !degisti && !kapaniyor);
}

// Acts only in the frame where focus returns, by comparing with the state stored at the end of the
// previous call. A platform that cannot tell counts as focused.
void Uygulama::odak_kenari(Baglam& b) {
    const bool odakli = b.odakli_mi().value_or(true);
    if (odakli && !odakli_idi) {
        // The waiting name is taken out before the lookup, so it is used up either way: if the
        // alert no longer exists, the name is dropped and not tried again at the next focus.
        if (std::optional<std::string> ad = std::exchange(bekleyen_uyari_suzgeci, std::nullopt);
            ad && uyarilar.bul(*ad)) {
            uyari_suzgeci = *ad;
            // The filter changes which rows are listed, so the old selected index could point at a
            // different item.
            secili_satir = 0;
            durum(fmt::format("uyarı süzgeci: {}", *ad), 4s);
        }
    }
    odakli_idi = odakli;
}

void Uygulama::bekleyen_konulari_gonder(Baglam& b) {
    const MonotonAn an = simdi();
    // Topic changes wait here until they are due; then they go to the worker and the shown day is
    // requested again. Until then a frame is requested for the moment they fall due, since without
    // input nothing else might run this check.
    if (auto hazir = bekleyen_konular.hazirsa_al(an)) {
        (void)komut_gonderici.gonder(IsciKomutu::Konular{std::move(hazir->second)});
        gunu_iste(gosterilen_gun, false);
    } else if (const auto kalan = bekleyen_konular.kalan_sure(an)) {
        b.sonra_ciz(*kalan);
    }
}

void Uygulama::guncelleme_blogu(Baglam& b) {
    guncelleme.tik(baglam);
    // The callback returns only when the restart failed, handing the error text back to the
    // driver; on success guncellemeyi_kur ends the process.
    guncelleme.olay_al([this, &b](const Kurulum& k) { return guncellemeyi_kur(b, k); });
}

void Uygulama::piyasa_zamanlayicisi(Baglam& b) {
    const auto gecen = simdi() - son_piyasa;
    // The remaining time is rounded up to whole milliseconds. With 0.4 ms left, rounding down
    // would ask for a frame at once, which could find the interval still unfinished and ask again.
    if (gecen >= PIYASA_ARALIGI) piyasa_tazele();
    else b.sonra_ciz(std::chrono::ceil<std::chrono::milliseconds>(PIYASA_ARALIGI - gecen));
}

// Brings the caches in line with the result days by date. With results for days 3, 4 and 5 and
// caches for 2, 3 and 4, day 2 is dropped, 3 and 4 keep their caches, and 5 is appended. Positions
// in the two lists can therefore differ, so match them by date. Without results the caches stay as
// they are.
void Uygulama::hafta_gruplarini_esle() {
    if (!hafta_sonuclari) return;
    const auto haftada = [&](Tarih g) {
        return std::any_of(hafta_sonuclari->begin(), hafta_sonuclari->end(), [&](const auto& e) { return e.first == g; });
    };
    std::erase_if(hafta_gruplari, [&](const auto& e) { return !haftada(e.first); });
    for (const auto& [gun, _] : *hafta_sonuclari) {
        if (std::none_of(hafta_gruplari.begin(), hafta_gruplari.end(), [&](const auto& e) { return e.first == gun; }))
            hafta_gruplari.emplace_back(gun, HaberGruplariOnbellegi::yeni());
    }
}

}  // namespace norvika
