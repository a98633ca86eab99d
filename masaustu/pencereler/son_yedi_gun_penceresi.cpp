/*
 * Draws the last seven days, day by day, with the items that pass the filters. The days are built
 * from the stored results before the window is drawn; the body then shows the waiting spinner, the
 * list or a "no data" line. A click on a heading, an item or the "more" button notes that day in
 * the request struct. After the window's scope has ended, a refresh request starts a new
 * collection, and a chosen day closes the window and is opened.
 */
#include "pencereler/son_yedi_gun_penceresi.hpp"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "gorunum/gorunen_liste.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti GOVDE{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti GUCLU{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti VURGU{rgb(0x13294B), rgb(0x96B6E4)};
constexpr RenkCifti KOTU{rgb(0x9E2B25), rgb(0xE87A6C)};
constexpr RenkCifti DIKKAT{rgb(0x7A4B05), rgb(0xF2B44E)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};

// Caps the rows drawn for a day; the rest are stood for by a button that opens the day.
constexpr std::size_t GUNDE_EN_COK = 10;

struct HaftaIstekleri {
    bool yenile = false;
    std::optional<Tarih> secilen;
};

// The shown score's colour band.
ImU32 puan_rengi(unsigned puan) {
    // The bands are 0, 1 to 24, 25 to 59, and 60 upwards. The tests run from low to high, so each
    // one needs just its upper limit.
    if (puan == 0) return SOLUK.sec();
    if (puan <= 24) return rgb(0x7A8594);
    if (puan <= 59) return DIKKAT.sec();
    return VURGU.sec();
}

float dugme_genisligi(std::string_view metin) {
    return metin_genisligi(metin, metin_stili(MetinStili::Dugme).boyut) + ImGui::GetStyle().FramePadding.x * 2;
}

// Centres an item of the given width in the available width.
void ortala(float genislik) {
    // With 540 available, an item of 240 moves 150 to the right. An item wider than the space
    // stays where it is, as a negative shift would push it out on the left.
    const float bos = ImGui::GetContentRegionAvail().x - genislik;
    if (bos > 0) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + bos / 2);
}

void son_yedi_gun_basligi(bool bekleniyor, HaftaIstekleri& istek) {
    etiket("Bu hafta ne çıktı: gün gün, süzgeçlere uyan maddeler.", {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec()});
    ImGui::SameLine();
    // Needs the button's width before the button exists, hence the measuring helper.
    saga_yasla(dugme_genisligi("Yenile"));
    if (dugme("Yenile", {.etkin = !bekleniyor}).tiklandi) istek.yenile = true;
}

void hafta_madde_satiri(const Madde& m, const HaberGruplari& gruplar, Tarih gun, HaftaIstekleri& istek) {
    // An item shows the higher of its own score and the highest in its group: with 20 of its own
    // and 62 in the group it shows 62, in the top colour band.
    const unsigned puan = std::max<unsigned>(m.puan, gruplar.en_yuksek_puan(m.baglanti));
    etiket(fmt::format("{:>3}", puan), {.yazi = {Aile::Govde, 11}, .renk = puan_rengi(puan)});
    ImGui::SameLine();
    etiket(m.yayinci ? *m.yayinci : kaynak_etiketi(m.kaynak), {.yazi = {Aile::Govde, 9.5f}, .renk = GOVDE.sec()});
    ImGui::SameLine();
    if (etiket(m.baslik, {.yazi = {Aile::Baslik, 11.5f}, .renk = GUCLU.sec(), .sar = true, .algila = true})
            .ipucu("Bu günü aç")
            .tiklandi)
        istek.secilen = gun;
}

void gun_basligi(const HaftaGunuGorunumu& g, Tarih bugun, HaftaIstekleri& istek) {
    if (etiket(tarih_gunlu_yaz(g.gun),
               {.yazi = {Aile::Govde, 12.5f, true}, .renk = (g.gun == bugun ? VURGU : GUCLU).sec(), .algila = true})
            .ipucu("Bu güne git")
            .tiklandi)
        istek.secilen = g.gun;
    // The day is still listed with what did arrive; this note tells the reader that its items may
    // be incomplete.
    if (!g.hepsi_alindi) {
        ImGui::SameLine();
        etiket("kaynak alınamadı", {.yazi = {Aile::Govde, 10}, .renk = DIKKAT.sec()});
    }
    const std::string sayi = fmt::format("{} madde", g.maddeler.size());
    ImGui::SameLine();
    saga_yasla(metin_genisligi(sayi, 10));
    etiket(sayi, {.yazi = {Aile::Govde, 10}, .renk = GOVDE.sec()});
}

void son_yedi_gun_listesi(const std::vector<HaftaGunuGorunumu>& gunler, Tarih bugun, HaftaIstekleri& istek) {
    // Takes the height left under the header, and at least 1 when the window has been made too
    // small to leave any.
    KaydirmaAlani alan("##hafta_gunleri", std::max(ImGui::GetContentRegionAvail().y, 1.0f));
    for (std::size_t i = 0; i < gunler.size(); ++i) {
        const HaftaGunuGorunumu& g = gunler[i];
        ImGui::PushID(static_cast<int>(i));
        bosluk(6);
        gun_basligi(g, bugun, istek);
        // With 14 items, 10 rows are drawn and the button below says 4 more; with exactly 10 there
        // is no button.
        const std::size_t n = std::min(g.maddeler.size(), GUNDE_EN_COK);
        for (std::size_t j = 0; j < n; ++j) {
            // Nested inside the day's id, so the first item of one day and the first of the next
            // don't share an id.
            ImGui::PushID(static_cast<int>(j));
            // The grouping is dereferenced here, so a day that has items must come with one.
            hafta_madde_satiri(g.maddeler[j], *g.gruplar, g.gun, istek);
            ImGui::PopID();
        }
        if (g.maddeler.size() > GUNDE_EN_COK &&
            dugme(fmt::format("… {} madde daha", g.maddeler.size() - GUNDE_EN_COK)).tiklandi)
            istek.secilen = g.gun;
        ImGui::Separator();
        ImGui::PopID();
    }
}

void govde(bool bekleniyor, const std::vector<HaftaGunuGorunumu>& gunler, Tarih bugun, HaftaIstekleri& istek) {
    son_yedi_gun_basligi(bekleniyor, istek);
    bosluk(4);
    // Waiting is tested first, so during a refresh the spinner takes the place of days already at
    // hand.
    if (bekleniyor) {
        bosluk(20);
        const float r = ImGui::GetTextLineHeight() * 0.5f;
        // The spinner is as wide as twice its radius, which is the width to centre.
        ortala(r * 2);
        donen_simge(r);
        bosluk(4);
        constexpr std::string_view METIN = "7 gün toplanıyor… (önbellekteki günler anında gelir)";
        ortala(metin_genisligi(METIN, 11));
        etiket(METIN, {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec()});
    } else if (!gunler.empty()) {
        son_yedi_gun_listesi(gunler, bugun, istek);
    } else {
        bosluk(16);
        constexpr std::string_view METIN = "Veri alınamadı. Ağ yoksa önbellekteki günler gösterilir.";
        ortala(metin_genisligi(METIN, 12));
        etiket(METIN, {.yazi = {Aile::Govde, 12}, .renk = KOTU.sec()});
    }
}

}  // namespace

void son_yedi_gun_penceresi(Uygulama& u, Baglam& b) {
    if (!u.hafta_acik) return;
    // The spinner turns only while frames come.
    if (u.hafta_bekleniyor) b.sonra_ciz(DONEN_SIMGE_ARALIGI);
    // Derived anew every frame, so a filter change shows at once; only the
    // grouping is kept, per day.
    std::vector<HaftaGunuGorunumu> gunler;
    // Without results the list stays empty, and the body then shows the "no data" line unless it
    // is still waiting.
    if (u.hafta_sonuclari) {
        for (const auto& gun : *u.hafta_sonuclari)
            gunler.push_back(hafta_gunu_gorunumu(gun, u.hafta_gruplari, u.suzgec, u.ayarlar.yildizlar, u.ayarlar.okunanlar));
    }
    const Tarih bugun = u.bugunku_gun();
    HaftaIstekleri istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Son 7 gün", .genislik = 560, .yukseklik = 460, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(u.hafta_bekleniyor, gunler, bugun, istek);
    }
    u.hafta_acik = acik;
    if (istek.yenile) u.son_yedi_gun_iste(true);
    // Comes after the open flag is written back, so choosing a day closes the window even though
    // its close button was not used. The selected row returns to the first, since the old index
    // belonged to another day's list.
    if (istek.secilen) {
        u.hafta_acik = false;
        u.secili_satir = 0;
        u.gunu_iste(*istek.secilen, false);
    }
}

}  // namespace norvika
