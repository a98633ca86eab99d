/*
 * Draws the opened part of a card into the current window, from the cursor downwards, and keeps
 * nothing between frames. puan_dokumu_ciz is the entry: it takes the points and the link from the
 * Madde, and the story's range and sources from the HaberGruplari, looked up by that link. It
 * hands each breakdown line that has points to puan_satiri and ends with kopyalama_dugmeleri,
 * which writes to the clipboard through the Baglam.
 */
#include "ekran/madde_ayrintisi.hpp"

#include <imgui_internal.h>

#include <cfloat>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bilesen/bilesen.hpp"
#include "bilesen/kayit.hpp"
#include "metin/utf8.hpp"
#include "platform/baglam.hpp"

namespace norvika {

namespace {

}  // namespace

void puan_satiri(const PuanSatiri& satir) {
    using namespace ayrinti_renkleri;
    std::string sayi;
    ImU32 renk;
    // A correction shows "±" whatever its points are. Otherwise 12 becomes "+12", while -5 brings
    // its own minus sign from the formatting.
    if (satir.duzeltme) {
        sayi = "±";
        renk = SOLUK.sec();
    } else if (satir.puan > 0) {
        sayi = fmt::format("+{}", satir.puan);
        renk = ARTI.sec();
    } else {
        sayi = fmt::format("{}", satir.puan);
        renk = EKSI.sec();
    }

    // A 34 × 15 cell with the number at its right edge, so every line's
    // number stands in one column.
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    const ImVec2 k = w->DC.CursorPos;
    const ImRect hucre(k, ImVec2(k.x + 34, k.y + 15));
    ImGui::ItemSize(hucre);
    // ItemSize has already moved the cursor, so a clipped line takes the same room and only its
    // drawing is skipped.
    if (ImGui::ItemAdd(hucre, 0)) {
        const YaziSecimi yazi{Aile::Govde, 10.5f};
        const BulunanYazi f = yazi_bul(yazi);
        if (f.yazi) {
            const ImVec2 boy = f.yazi->CalcTextSizeA(yazi.boyut, FLT_MAX, 0.0f, sayi.data(), sayi.data() + sayi.size());
            const ImVec2 konum(hucre.Max.x - boy.x, hucre.Min.y + (15 - boy.y) / 2);
            w->DrawList->AddText(f.yazi, yazi.boyut, konum, renk, sayi.data(), sayi.data() + sayi.size());
            if (kayit_acik()) {
                KayitliOge o;
                o.tur = OgeTuru::Etiket;
                o.etiket = sayi;
                o.sol_ust = konum;
                o.sag_alt = ImVec2(konum.x + boy.x, konum.y + boy.y);
                o.renk = renk;
                o.yazi = yazi;
                oge_kaydet(std::move(o));
            }
        }
    }
    // SameLine gives the x to the right of the cell, and the next call changes the y alone. An
    // 11-point text in the 15-point cell leaves 4 points, 2 of them above it.
    ImGui::SameLine(0, ImGui::GetStyle().ItemSpacing.x);
    // The text sits in the middle of the cell's height.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, k.y + 2));
    etiket(satir.metin, {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec(), .sar = true});
}

void kopyalama_dugmeleri(Baglam& b, const Madde& madde) {
    const DugmeAyari ayar{.yazi = {Aile::Govde, 11}};
    if (dugme("Bağlantıyı kopyala", ayar).tiklandi) b.panoya_yaz(madde.baglanti);
    ImGui::SameLine();
    if (dugme("Başlığı kopyala", ayar).tiklandi) b.panoya_yaz(madde.baslik);
}

void puan_dokumu_ciz(Uygulama&, Baglam& b, const Madde& madde, const HaberGruplari& gruplar) {
    using namespace ayrinti_renkleri;
    bosluk(7);
    bolum_basligi("PUAN DÖKÜMÜ");
    bosluk(2);
    if (madde.puan_dokumu.empty()) {
        etiket("Katkı dökümü yok (bu kayıt döküm eklenmeden üretilmiş).",
               {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec(), .sar = true});
    } else {
        for (std::size_t i = 0; i < madde.puan_dokumu.size(); ++i) {
            const PuanSatiri& s = madde.puan_dokumu[i];
            if (s.puan == 0) continue;
            ImGui::PushID(static_cast<int>(i));
            puan_satiri(s);
            ImGui::PopID();
        }
    }
    bosluk(2);
    etiket(fmt::format("Toplam {}", madde.puan), {.yazi = {Aile::Govde, 11, true}, .renk = GUCLU.sec()});

    // The range needs two sources and two different ends: 35 and 60 print "kümede 35-60", while 40
    // and 40 print nothing.
    if (gruplar.kaynak_sayisi(madde.baglanti) >= 2) {
        if (const auto aralik = gruplar.puan_araligi(madde.baglanti); aralik && aralik->first != aralik->second) {
            etiket(fmt::format("kümede {}-{}", aralik->first, aralik->second),
                   {.yazi = {Aile::Govde, 10.5f}, .renk = GOVDE.sec()});
        }
    }
    const std::vector<std::string>& verenler = gruplar.ayni_haberi_verenler(madde.baglanti);
    if (verenler.size() > 1) {
        bosluk(6);
        bolum_basligi("AYNI HABERİ VERENLER");
        bosluk(2);
        etiket(fmt::format("{}", fmt::join(verenler, " · ")), {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec(), .sar = true});
    }
    bosluk(6);

    // Cut for the eye only: the tooltip and the copy button keep it whole.
    const std::string satir = utf8::uzunluk(madde.baglanti) <= BAGLANTI_SINIRI
                                  ? madde.baglanti
                                  : fmt::format("{}…", utf8::bas(madde.baglanti, BAGLANTI_SINIRI));
    // With the limit of 72, a link of length 72 is shown as it is, and one of 73 becomes its first
    // 72 and "…".
    etiket(satir, {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec()}).ipucu(madde.baglanti);
    bosluk(3);
    kopyalama_dugmeleri(b, madde);
}

}  // namespace norvika
