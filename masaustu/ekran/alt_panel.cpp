/*
 * Each of the two rows is built from the application's state on every call: pieces go into a
 * vector, the right-hand text is measured, genislik_bol splits the width, and satir_ciz draws the
 * result. A gap piece between the two sides puts the right-hand text at the column the split gave
 * it. Texts that change with time ask Baglam for a later frame, so they stay current without
 * input. Drawing the status row also changes state, because it clears the copy mark once that has
 * expired.
 */
#include "ekran/alt_panel.hpp"

#include <imgui.h>

#include <algorithm>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "ekran/piyasa_seridi.hpp"
#include "ekran/satir_duzeni.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

constexpr ImU32 OZET_SAYI_RENGI = rgb(0xDDE5F0);
constexpr float BOLME_ARALIGI = 12;
constexpr std::size_t DURUM_METNI_SINIRI = 110;

// Staleness and failure are tested separately, so a source that failed and is shown from an old
// copy is named on both lines. The result is empty when neither list has a name, and the caller
// then sets no tooltip.
std::string ipuclu_satirlar(const Uygulama& u) {
    std::vector<std::string> bayat, hatali;
    for (const KaynakDurumu& d : u.kaynak_durumlari) {
        if (u.bayat_kaynaklar.contains(d.kimlik)) bayat.push_back(d.ad);
        if (d.hata) hatali.push_back(d.ad);
    }
    std::string s;
    if (!bayat.empty()) s = fmt::format("Son iyi kopyadan: {}", fmt::join(bayat, ", "));
    if (!hatali.empty()) {
        if (!s.empty()) s += '\n';
        s += fmt::format("Alınamadı: {}", fmt::join(hatali, ", "));
    }
    return s;
}

}  // namespace

std::string ozet_sayilari_metni(const Uygulama& u, float genislik) {
    if (!u.gun_maddeleri || u.gun_maddeleri->maddeler.empty()) return {};
    const std::vector<Madde>& maddeler = u.gun_maddeleri->maddeler;
    std::string metin = fmt::format("{} madde · {} kaynak", maddeler.size(), u.liste_bellegi.kaynak_sayisi());
    // The 24 is added to the measured text before the comparison. On a row 400 wide the limit is
    // 220, so a long form wider than 196 gives way to the short one, which is not measured again.
    if (metin_genisligi(metin, 10) + 24 > 0.55f * genislik) metin = fmt::format("{} madde", maddeler.size());
    return metin;
}

void ozet_satiri(Uygulama& u, Baglam&) {
    const float genislik = ImGui::GetContentRegionAvail().x;
    const std::string sag = ozet_sayilari_metni(u, genislik);
    const float sag_genislik = sag.empty() ? 0.0f : metin_genisligi(sag, 10);
    const auto [sol_aralik, sag_aralik] = genislik_bol(genislik, BOLME_ARALIGI, sag_genislik);

    std::vector<SatirOgesi> satir;
    satir.push_back(piyasa_seridi_ogesi(u, std::max(sol_aralik.son, 0.0f)));
    if (!sag.empty()) {
        // The gap starts from the width the strip really took, not the width it was offered. A
        // strip 300 wide with the right side starting at 520 gets a gap of 220, so the counts stay
        // in place whatever the strip shows.
        satir.push_back(bosluk_ogesi(sag_aralik.bas - satir.front().boyut.x));
        satir.push_back(etiket_ogesi(sag, {.yazi = {Aile::Govde, 10}, .renk = OZET_SAYI_RENGI}));
    }
    // Spacing is zero because the gap piece already holds the whole distance; any more would push
    // the counts past the right edge.
    satir_ciz(satir, {.bosluk = 0});
}

void alt_cubuk(Uygulama& u, Baglam& b) {
    using namespace alt_cubuk_renkleri;
    bosluk(2);
    const MonotonAn simdi = u.simdi();
    const std::optional<std::string> mesaj = u.durum_mesaji.gecerli_metin(simdi);

    std::string_view simge = "○";
    ImU32 simge_rengi = BOSTA.sec();
    // Loading is tested first, so a refresh shows the half circle whatever the outcome branches
    // below would say.
    if (u.yukleme.yukleniyor()) {
        simge = "◐";
        simge_rengi = DIKKAT.sec();
    } else if (const auto* y = u.yukleme.al<YuklemeDurumu::Yuklendi>()) {
        simge = "●";
        simge_rengi = y->ozet.hatali_kaynaklar.empty() ? IYI.sec() : DIKKAT.sec();
    } else if (u.yukleme.mi<YuklemeDurumu::Hata>()) {
        simge = "✕";
        simge_rengi = HATA.sec();
    }

    std::vector<SatirOgesi> satir;
    float genislik = ImGui::GetContentRegionAvail().x;
    if (u.kopyalandi) {
        // With a redraw every 400 ms the notice goes at the first frame from 3 s on, so slightly
        // late. That frame resets the mark and asks for no more.
        if (std::chrono::floor<std::chrono::seconds>(simdi - *u.kopyalandi) < 3s) {
            satir.push_back(etiket_ogesi("· panoya kopyalandı", {.yazi = {Aile::Govde, 10.5f}, .renk = IYI.sec()}));
            satir.push_back(bosluk_ogesi(ImGui::GetStyle().ItemSpacing.x));
            // What follows shares only the width left over, so the split below counts from the end
            // of the notice and its gap.
            genislik -= satir[0].boyut.x + satir[1].boyut.x;
            b.sonra_ciz(400ms);
        } else {
            u.kopyalandi.reset();
        }
    }

    std::string sag;
    if (u.son_guncelleme) {
        // A negative age becomes 0 before the unsigned cast, which would otherwise turn -1 into an
        // enormous number.
        const auto gecen = std::chrono::floor<std::chrono::seconds>(simdi - *u.son_guncelleme).count();
        sag = fmt::format("· {}", goreli_zaman(static_cast<std::uint64_t>(std::max<std::int64_t>(gecen, 0))));
        b.sonra_ciz(20s);
    }
    // This tests the width left after the copy notice. On a row of 1000, a notice and gap of 120
    // leave 880, so the key hints disappear until the notice is gone.
    if (genislik > ALT_CUBUK_IPUCU_SINIRI) {
        sag = sag.empty() ? std::string(KISAYOL_IPUCLARI) : fmt::format("{} {}", KISAYOL_IPUCLARI, sag);
    }
    const float sag_genislik = sag.empty() ? 0.0f : metin_genisligi(sag, 10);
    const auto [sol_aralik, sag_aralik] = genislik_bol(genislik, BOLME_ARALIGI, sag_genislik);

    std::vector<SatirOgesi> sol;
    sol.push_back(etiket_ogesi(std::string(simge), {.yazi = {Aile::Govde, 9}, .renk = simge_rengi}));
    const std::string tam = u.yukleme.metin();
    std::string kisa = kisalt(tam, DURUM_METNI_SINIRI);
    const bool kesildi = kisa != tam;
    sol.push_back(etiket_ogesi(std::move(kisa), {.yazi = {Aile::Govde, 11}, .renk = YUKLEME.sec()},
                               [kesildi, tam](const Yanit& y) {
                                   if (kesildi) y.ipucu(tam);
                               }));
    if (u.kaynak_sayaci && u.kaynak_sayaci->second > 0) {
        const auto [saglikli, toplam] = *u.kaynak_sayaci;
        sol.push_back(etiket_ogesi(fmt::format("· {}/{} kaynak sağlıklı", saglikli, toplam),
                                   {.yazi = {Aile::Govde, 11}, .renk = saglikli == toplam ? IYI.sec() : DIKKAT.sec()},
                                   [ipucu = ipuclu_satirlar(u)](const Yanit& y) {
                                       if (!ipucu.empty()) y.ipucu(ipucu);
                                   }));
    }
    if (mesaj) {
        sol.push_back(etiket_ogesi(*mesaj, {.yazi = {Aile::Govde, 11}, .renk = DIKKAT.sec()}));
        if (const auto kalan = u.durum_mesaji.kalan_sure(simdi)) b.sonra_ciz(*kalan);
    }
    satir.push_back(satir_ogesi(std::move(sol), {.sar = true, .genislik = std::max(sol_aralik.son, 0.0f)}));
    if (!sag.empty()) {
        // back() is the left group just added; front() could be the copy notice. The group's width
        // and the start of the right range are both measured from the group's left edge.
        satir.push_back(bosluk_ogesi(sag_aralik.bas - satir.back().boyut.x));
        satir.push_back(etiket_ogesi(std::move(sag), {.yazi = {Aile::Govde, 10}, .renk = BOSTA.sec()}));
    }
    satir_ciz(satir, {.bosluk = 0});
    bosluk(2);
}

}  // namespace norvika
