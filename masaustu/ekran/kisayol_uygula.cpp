// The key block of the UI step: what the frame's shortcut presses do, in
// their fixed order, and Esc closing one thing at a time.

#include <imgui.h>

#include <fmt/format.h>

#include "bilesen/araclar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

// The selected item of the visible list as it stands now; none outside it.
const Madde* secili_madde(Uygulama& u) {
    const std::shared_ptr<const GorunenSira> s = u.gorunen_sira();
    if (!u.gun_maddeleri || u.secili_satir >= s->sira.size()) return nullptr;
    return &u.gun_maddeleri->maddeler[s->sira[u.secili_satir]];
}

bool metin_kutusu_odakta() {
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput;
}

void kacis_zinciri(Uygulama& u) {
    if (u.tanitim_acik) {
        u.tanitim_acik = false;
        if (!u.ayarlar.tanitim_gosterildi) {
            u.ayarlar.tanitim_gosterildi = true;
            u.ayarlar_degisti = true;
        }
    } else if (u.takvim_acik) {
        u.takvim_acik = false;
    } else if (u.hafta_acik) {
        u.hafta_acik = false;
    } else if (u.saglik_acik) {
        u.saglik_acik = false;
    } else if (u.arsiv_acik) {
        u.arsiv_acik = false;
    } else if (u.ozet_acik) {
        u.ozet_acik = false;
    } else if (u.yardim_acik) {
        u.yardim_acik = false;
    } else if (u.suzgec != Suzgec{}) {
        // The throttled save at the end of the frame stores the filter.
        u.suzgec = Suzgec{};
    } else {
        u.acik_madde.reset();
    }
}

}  // namespace

void Uygulama::kisayollari_uygula(Baglam& b, const KisayolTuslari& t, std::size_t n) {
    // Keys typed into a text box are its text, unless Esc came with them.
    if (!t.kacis && metin_kutusu_odakta()) return;
    if (t.kacis && ImGui::GetCurrentContext()) {
        // ImGui would take the Esc to revert the box being edited.
        etkin_metin_kutusunu_birak();
    }

    if (t.yardim) yardim_acik = !yardim_acik;
    if (t.takvim) {
        takvim_acik = !takvim_acik;
        takvim_ayi = {gosterilen_gun.yil, gosterilen_gun.ay};
    }
    if (t.arsiv) {
        arsiv_acik = !arsiv_acik;
        arsiv_odagi = arsiv_acik;
    }
    if (t.ozet) {
        gunluk_ozet = GunlukOzetDurumu::yukle();
        ozet_acik = !ozet_acik;
    }
    if (t.asagi && n > 0) secili_satir = std::min(secili_satir + 1, n - 1);
    if (t.yukari && secili_satir > 0) secili_satir -= 1;
    if (t.ac) {
        if (const Madde* m = secili_madde(*this)) {
            if (ayarlar.okunanlar.insert(madde_baglanti_anahtari(*m)).second) ayarlar_degisti = true;
            if (Sonuc<void> s = araclar.baglanti_ac(m->baglanti); !s) durum(fmt::format("{}", s.error()), 6s);
        }
    }
    if (t.yenile && !yukleme.yukleniyor()) gunu_iste(gosterilen_gun, true);
    if (t.ara) arama_odagi = true;
    if (t.kacis) kacis_zinciri(*this);
    if (t.onceki_gun && !yukleme.yukleniyor()) gunu_iste(onceki_gun(gosterilen_gun), false);
    if (t.sonraki_gun && !yukleme.yukleniyor()) gunu_iste(sonraki_gun(gosterilen_gun), false);
    if (t.kopyala) listeyi_kopyala(b);
    if ((t.yildiz || t.okundu) && n > 0) {
        if (const Madde* m = secili_madde(*this)) {
            // Both in one frame: the star alone.
            if (t.yildiz) yildiz_degistir(*m);
            else okundu_degistir(*m);
        }
    }
}

}  // namespace norvika
