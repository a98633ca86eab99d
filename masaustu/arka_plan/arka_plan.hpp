#pragma once
// The background pass ("--arka-plan"), started by the scheduled task every
// 30 minutes so that notices arrive while no window is open: refresh today
// from the network, raise the deadline, new-item and alert notices, save
// the seen lists that changed. It writes no summaries, no daily digest and
// no settings, and stays away while the desktop lock is held elsewhere.

#include <functional>

#include "bildirim.hpp"
#include "hata.hpp"
#include "onbellek/dosyalar.hpp"
#include "servis.hpp"
#include "servis/tazele.hpp"
#include "tarih.hpp"

namespace norvika {

// What the pass takes from outside; the defaults are the real ones.
struct ArkaPlanAraclari {
    std::function<Zaman()> saat = [] { return std::chrono::system_clock::now(); };
    // The service as the window's worker builds it.
    std::function<Servis()> servis_kur = [] { return Servis::yeni(); };
    // Today's forced refresh.
    std::function<Sonuc<GunSonucu>(Servis&, Tarih, Zaman)> tazele = [](Servis& s, Tarih gun, Zaman simdi) {
        return gunu_tazele(s, gun, true, simdi);
    };
};

// Every failure ends in a log line ("arka plan · …"), never in an error;
// the lock is released on every way out.
void arka_plan_turu(Bildirici& bildirici, const ArkaPlanAraclari& araclar = {});

}  // namespace norvika
