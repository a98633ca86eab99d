/*
 * Shows the check of the news sources and its outcome. A snapshot of the application's check state
 * goes to the body, which draws the header and then one of three things: the progress row, a "not
 * tried yet" line or the report. Clicks on start and cancel come back as flags and are carried out
 * after the window's scope has ended. While a check runs, further frames are requested so that the
 * spinner moves.
 */
#include "pencereler/kaynak_sagligi_penceresi.hpp"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "servis/saglik_metni.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti GOVDE{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti GUCLU{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti IYI{rgb(0x256A4D), rgb(0x6FBF95)};
constexpr RenkCifti KOTU{rgb(0x9E2B25), rgb(0xE87A6C)};
constexpr RenkCifti DIKKAT{rgb(0x7A4B05), rgb(0xF2B44E)};

// What the body may see of the application: it draws from these values and answers only through
// the request flags.
struct SaglikGorunumu {
    bool suruyor = false;
    std::optional<std::pair<std::size_t, std::size_t>> ilerleme;
    std::optional<SaglikRaporu> rapor;
};

struct SaglikIstekleri {
    bool baslat = false;
    bool iptal = false;
};

void kaynak_sagligi_basligi(const SaglikGorunumu& g, SaglikIstekleri& istek) {
    // The text wraps short of the button, which stays at the row's right end.
    const ImGuiStyle& st = ImGui::GetStyle();
    // The button comes after the text, so its width is worked out beforehand: the label plus the
    // frame padding on both sides.
    const float dugme_g = metin_genisligi("Dene", metin_stili(MetinStili::Dugme).boyut) + st.FramePadding.x * 2;
    // The wrap position counts from the window's left edge. With a right edge at 506, a button of
    // 50 and a spacing of 8 the text wraps at 448. The lower bound of 1 matters in a very narrow
    // window, because ImGui takes 0 as "wrap at the window's end" and a negative value as "don't
    // wrap".
    ImGui::PushTextWrapPos(std::max(ImGui::GetContentRegionMax().x - dugme_g - st.ItemSpacing.x, 1.0f));
    etiket("Her kaynak indirilip yapısı denetlenir: kaç öğe geldi, tarih/sayı okunabildi mi, HTML varlığı kaldı mı?",
           {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec()});
    ImGui::PopTextWrapPos();
    ImGui::SameLine();
    if (dugme("Dene", {.etkin = !g.suruyor}).ipucu("Kaynakları yeniden dene").tiklandi) istek.baslat = true;
}

void kaynak_sagligi_ilerleme(const SaglikGorunumu& g, SaglikIstekleri& istek) {
    donen_simge();
    ImGui::SameLine();
    // The Gazette and SGK are checked before the first progress message.
    etiket(g.ilerleme ? fmt::format("Deneniyor… {}/{}", g.ilerleme->first, g.ilerleme->second)
                      : std::string("Kaynaklar deneniyor…"),
           {.yazi = {Aile::Govde, 11.5f}, .renk = GOVDE.sec()});
    ImGui::SameLine();
    if (dugme("İptal", {.yazi = {Aile::Govde, 11.5f}}).ipucu("Denetimi durdur; o ana kadarki sonuçlar kalır").tiklandi)
        istek.iptal = true;
}

void kaynak_sagligi_durumu(const KaynakSagligi& k) {
    // Problems alone decide the mark: a source with nothing but warnings still shows "ok", with
    // the warnings listed below it.
    const bool iyi = k.sorunlar.empty();
    etiket(iyi ? "ok" : "!!", {.yazi = {Aile::Govde, 10.5f}, .renk = (iyi ? IYI : KOTU).sec()});
    ImGui::SameLine();
    etiket(k.ad, {.yazi = {Aile::Govde, 12, true}, .renk = GUCLU.sec()});
    ImGui::SameLine();
    etiket(k.ozet_satiri, {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec()});
    for (const std::string& s : k.sorunlar)
        etiket(fmt::format("    · {}", s), {.yazi = {Aile::Govde, 10.5f}, .renk = KOTU.sec(), .sar = true});
    for (const std::string& s : k.uyarilar)
        etiket(fmt::format("    · {}", s), {.yazi = {Aile::Govde, 10.5f}, .renk = DIKKAT.sec(), .sar = true});
}

void govde(const SaglikGorunumu& g, SaglikIstekleri& istek) {
    kaynak_sagligi_basligi(g, istek);
    bosluk(4);
    // A running check comes first, so an earlier report stays hidden until the run is over.
    if (g.suruyor) {
        kaynak_sagligi_ilerleme(g, istek);
        return;
    }
    if (!g.rapor) {
        etiket("Henüz denenmedi.", {.yazi = {Aile::Govde, 11.5f}, .renk = GOVDE.sec()});
        return;
    }
    const SaglikRaporu& r = *g.rapor;
    etiket(fmt::format("{} · kaynak sağlığı", tarih_uzun_yaz(r.gun)),
           {.yazi = {Aile::Govde, 12, true}, .renk = (tumu_saglikli(r) ? IYI : KOTU).sec()});
    // A cancelled check still shows the rows it has, under a note that they are partial.
    if (r.yarida_kesildi)
        etiket("denetim iptal edildi; sonuç kısmi", {.yazi = {Aile::Govde, 10.5f}, .renk = DIKKAT.sec()});
    bosluk(4);
    for (std::size_t i = 0; i < r.satirlar.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        kaynak_sagligi_durumu(r.satirlar[i]);
        ImGui::PopID();
    }
}

}  // namespace

void kaynak_sagligi_penceresi(Uygulama& u, Baglam& b) {
    if (!u.saglik_acik) return;
    // The spinner turns only while frames come.
    if (u.saglik_suruyor) b.sonra_ciz(DONEN_SIMGE_ARALIGI);
    const SaglikGorunumu g{u.saglik_suruyor, u.saglik_ilerlemesi, u.saglik_raporu};
    SaglikIstekleri istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Kaynak sağlığı", .genislik = 520, .yukseklik = 440, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(g, istek);
    }
    // The close button clears the local flag through the pointer given to the window. Closing
    // sends no cancel request, so a check that is running is not stopped from here.
    u.saglik_acik = acik;
    // The flag of the check on screen: the application starts no second check
    // while one runs, so this is the one the row shows.
    if (istek.iptal) u.iptal_bayragi->store(true);
    // The button is disabled while the snapshot says a check is running, so this request arises
    // only in a frame that began without one.
    if (istek.baslat) u.kaynak_denetimi_baslat();
}

}  // namespace norvika
