/*
 * Draws the month calendar, in which cached days and days with deadlines are marked, and opens the
 * day the user picks. Navigation changes the shown month first; the grid and the legend then take
 * their marks from a memo kept in the application, which reads the cache folder again only when
 * its inputs have changed. A click on a day or on "Bugün" is carried out after the window's scope
 * has ended and closes the window. A date typed into the box is acted on while drawing and leaves
 * the window open.
 */
#include "pencereler/takvim_penceresi.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "bilesen/bilesen.hpp"
#include "onbellek/dosyalar.hpp"
#include "takvim/son_tarihler.hpp"
#include "tarih.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti BASLIK{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti HAFTA_ICI_BASI = tek_renk(rgb(0x788292));
constexpr RenkCifti HAFTA_SONU_BASI{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti GOSTERILEN_METIN = tek_renk(rgb(0xFFFFFF));
constexpr RenkCifti GOSTERILEN_DOLGU{rgb(0x13294B), rgb(0x2E4A75)};
constexpr RenkCifti INDIRILMIS{rgb(0x256A4D), rgb(0x6FBF95)};
constexpr RenkCifti HAFTA_SONU{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti GUN_METNI{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti BUGUN_DOLGU{rgb(0xEEF1F5), rgb(0x202C3C)};
constexpr RenkCifti GUN_DOLGU{rgb(0xFFFFFF), rgb(0x161E2A)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};
constexpr RenkCifti HATA{rgb(0x9E2B25), rgb(0xE87A6C)};
constexpr RenkCifti ACIKLAMA{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr ImU32 SON_GUN_NOKTASI = rgb(0x8C5CD6);

const ImVec2 HUCRE{32, 24};
const ImVec2 BAS_HUCRESI{32, 14};
// Monday comes first, so the indexes 5 and 6 are the weekend, which the heading row relies on for
// its colours.
constexpr std::array<std::string_view, 7> GUN_BASLARI = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};

// What the UI step prepares for the body each frame.
struct Hazirlik {
    Tarih bugun;
    Tarih gosterilen_gun;
    std::optional<std::filesystem::path> onbellek_dizini;
};

// Reading a file per day and the whole folder on every frame would cost a
// good part of a frame with a year of cached days.
const TakvimPenceresiBellegi& ay_bilgisi(Uygulama& u) {
    TakvimPenceresiBellegi& b = u.takvim_penceresi_bellegi;
    // The memo holds for one month, one folder and one value of the cache's generation; a change
    // in any of them, or a cleared valid flag, leads to a new reading.
    const bool ayni_dosyalar =
        b.gecerli && b.ay == u.takvim_ayi && b.dizin == u.onbellek_dizini && b.onbellek_kusagi == u.onbellek_kusagi;
    if (!ayni_dosyalar) {
        b.indirilmis.clear();
        b.gun_sayisi = 0;
        if (u.onbellek_dizini) {
            // Blank cells of the grid are skipped. The days must go in by rising date, because the
            // grid looks them up with a binary search.
            for (const std::optional<Tarih>& g : ay_izgarasi(u.takvim_ayi.first, u.takvim_ayi.second))
                if (g && onbellekte_var_mi(*u.onbellek_dizini, *g)) b.indirilmis.push_back(*g);
            // Counts every day in the folder, not just those of the shown month; the legend prints
            // this number.
            b.gun_sayisi = onbellek_gunleri(*u.onbellek_dizini).size();
        }
        // Stored even when there is no folder, so that state is remembered too and doesn't count
        // as a change on the next frame.
        b.dizin = u.onbellek_dizini;
        b.onbellek_kusagi = u.onbellek_kusagi;
        ++b.okuma;
    }
    // The deadlines depend on the month and on the deadline calendar, so either change rebuilds
    // them. An edited calendar alone does so without touching the cache folder.
    if (!ayni_dosyalar || !b.takvim.ayni_mi(u.takvim)) {
        b.son_gunler = ay_son_tarihleri(u.takvim, u.takvim_ayi.first, u.takvim_ayi.second);
        b.takvim.al(u.takvim);
    }
    b.ay = u.takvim_ayi;
    b.gecerli = true;
    return b;
}

float dugme_genisligi(std::string_view metin, const YaziSecimi& yazi) {
    // Sets the button's font until the function returns, as CalcTextSize measures with the current
    // font. The end pointer is passed because a string_view need not end in a null character.
    YaziKapsami yk(yazi);
    return ImGui::CalcTextSize(metin.data(), metin.data() + metin.size()).x + ImGui::GetStyle().FramePadding.x * 2;
}

// A label centred in a box of its own.
void ortali_etiket(std::string_view metin, const EtiketAyari& ayar, ImVec2 kutu) {
    const ImVec2 k = ImGui::GetCursorScreenPos();
    const float g = metin_genisligi(metin, ayar.yazi.boyut);
    // A text 15 wide in a box of 32 starts at floor(8.5) = 8. Rounding down adds no fractional
    // offset to the cell's own position.
    ImGui::SetCursorScreenPos(
        ImVec2(k.x + std::floor((kutu.x - g) * 0.5f), k.y + std::floor((kutu.y - ayar.yazi.boyut) * 0.5f)));
    etiket(metin, ayar);
    // The cursor goes back to the corner and an empty item of the full box is placed, so the
    // layout advances by the box and not by the smaller label.
    ImGui::SetCursorScreenPos(k);
    ImGui::Dummy(kutu);
}

void takvim_ay_gezinme(Uygulama& u, const Hazirlik& h, std::optional<Tarih>& secilen) {
    // Changes the month before the heading and the grid are drawn, so both show the new month in
    // this frame.
    if (dugme("‹", {.kimlik = "##onceki_ay"}).ipucu("Önceki ay").tiklandi)
        u.takvim_ayi = ay_ekle(u.takvim_ayi.first, u.takvim_ayi.second, -1);
    ImGui::SameLine();
    const auto [yil, ay] = u.takvim_ayi;
    // The names are indexed from 1 to 12; any other month gives an empty name instead of a read
    // outside the table.
    const std::string_view ad = ay >= 1 && ay <= 12 ? AY_ADLARI[ay] : std::string_view();
    etiket(fmt::format("{} {}", ad, yil), {.yazi = {Aile::Govde, 13.5f, true}, .renk = BASLIK.sec()});
    ImGui::SameLine();
    if (dugme("›", {.kimlik = "##sonraki_ay"}).ipucu("Sonraki ay").tiklandi)
        u.takvim_ayi = ay_ekle(u.takvim_ayi.first, u.takvim_ayi.second, 1);
    ImGui::SameLine();
    saga_yasla(dugme_genisligi("Bugün", metin_stili(MetinStili::Dugme)));
    if (dugme("Bugün", {.kimlik = "##bugun"}).tiklandi) secilen = h.bugun;
}

std::string gun_ipucu(Tarih gun, bool indirilmis, bool bugun, const std::vector<std::string>* son_gunler) {
    std::string s = fmt::format("{} · {}{}", tarih_uzun_yaz(gun), indirilmis ? "önbellekte var" : "önbellekte yok",
                                bugun ? " · bugün" : "");
    // A null pointer means that the day has no deadline; otherwise the names are joined with
    // commas into one line.
    if (son_gunler) s += fmt::format(" · son gün: {}", fmt::join(*son_gunler, ", "));
    return s;
}

void takvim_ay_izgarasi(Uygulama& u, const Hazirlik& h, std::optional<Tarih>& secilen) {
    const auto [yil, ay] = u.takvim_ayi;
    // Drawn after the navigation, so the marks are always the shown month's.
    const TakvimPenceresiBellegi& bilgi = ay_bilgisi(u);
    const AyHaritasi& son_gunler = bilgi.son_gunler;
    // Looks the day number up among the deadlines of the shown month. The result points into the
    // memo, so it is good only until the memo is rebuilt, which doesn't happen while the grid is
    // drawn.
    const auto son_gun_adlari = [&](std::uint8_t g) -> const std::vector<std::string>* {
        for (const auto& [gun, adlar] : son_gunler)
            if (gun == g) return &adlar;
        return nullptr;
    };
    // Smaller padding inside the day buttons for the whole grid. It is popped at the end of the
    // function, so an early return added in between would leave ImGui's style stack unbalanced.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
    Izgara izgara("##ay_izgarasi", 7, 3, 3);
    for (std::size_t i = 0; i < GUN_BASLARI.size(); ++i) {
        izgara.hucre();
        ortali_etiket(GUN_BASLARI[i],
                      {.yazi = {Aile::Govde, 9.5f}, .renk = (i >= 5 ? HAFTA_SONU_BASI : HAFTA_ICI_BASI).sec()},
                      BAS_HUCRESI);
    }
    const std::vector<std::optional<Tarih>> hucreler = ay_izgarasi(yil, ay);
    for (std::size_t i = 0; i < hucreler.size(); ++i) {
        izgara.hucre();
        // Places outside the month still take up a full cell, which keeps the following days under
        // their weekday.
        if (!hucreler[i]) {
            ImGui::Dummy(HUCRE);
            continue;
        }
        const Tarih gun = *hucreler[i];
        const bool indirilmis = std::binary_search(bilgi.indirilmis.begin(), bilgi.indirilmis.end(), gun);
        const bool bugun = gun == h.bugun;
        // The first match wins: the shown day, then a cached day, then a weekend. A cached
        // Saturday therefore has the cached colour, and the shown day never does.
        const ImU32 metin = gun == h.gosterilen_gun ? GOSTERILEN_METIN.sec()
                            : indirilmis            ? INDIRILMIS.sec()
                            : hafta_sonu_mu(gun)    ? HAFTA_SONU.sec()
                                                    : GUN_METNI.sec();
        // Today's fill gives way to that of the shown day when they are the same; the tooltip
        // still says that it is today.
        const ImU32 dolgu = gun == h.gosterilen_gun ? GOSTERILEN_DOLGU.sec() : bugun ? BUGUN_DOLGU.sec() : GUN_DOLGU.sec();
        const std::vector<std::string>* adlar = son_gun_adlari(gun.gun);
        // Every day button has the same id text, so the cell's index is what tells them apart.
        ImGui::PushID(static_cast<int>(i));
        const Yanit y = dugme(fmt::format("{}", gun.gun), {.yazi = {Aile::Govde, 12},
                                                           .metin_rengi = metin,
                                                           .dolgu = dolgu,
                                                           .yaricap = 5,
                                                           .en_kucuk = HUCRE,
                                                           .kimlik = "##gun"});
        ImGui::PopID();
        if (y.uzerinde) ipucu_goster(gun_ipucu(gun, indirilmis, bugun, adlar));
        if (y.tiklandi) secilen = gun;
        if (adlar) {
            // Drawn after the button so that the dot lies on top of it, centred and 3.5 above the
            // lower edge: for a button from 100 to 132 across with its bottom at 200, the centre
            // is (116, 196.5).
            const ImVec2 merkez((y.sol_ust.x + y.sag_alt.x) * 0.5f, y.sag_alt.y - 3.5f);
            ImGui::GetWindowDrawList()->AddCircleFilled(merkez, 2, SON_GUN_NOKTASI);
        }
    }
    ImGui::PopStyleVar();
}

void tarihe_git(Uygulama& u, Tarih gosterilen_gun) {
    // A date that can be read empties the box and clears the error. One that can't leaves the text
    // in place, so the user can correct it.
    if (const std::optional<Tarih> t = kullanici_tarihi_coz(u.takvim_tarih_metni)) {
        u.takvim_tarih_metni.clear();
        u.takvim_tarih_hatali = false;
        // Asking for the day already on show would change nothing, so no request is made.
        if (*t != gosterilen_gun) u.gunu_iste(*t, false);
    } else {
        u.takvim_tarih_hatali = true;
    }
}

void takvim_tarih_kutusu(Uygulama& u, Baglam& b, const Hazirlik& h) {
    SariliSatir satir;
    satir.oge(metin_genisligi("Tarih", 10.5f));
    ImGui::AlignTextToFramePadding();
    etiket("Tarih", {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec()});
    satir.oge(96);
    // The red text follows the outcome of the last attempt, not the typing: it stays until a
    // readable date is submitted.
    ImGui::PushStyleColor(ImGuiCol_Text, (u.takvim_tarih_hatali ? HATA : GUN_METNI).sec());
    const Yanit kutu =
        metin_kutusu(u.takvim_tarih_metni, {.kimlik = "takvim_tarih", .ipucu_metni = "gg.aa.yyyy", .genislik = 96});
    ImGui::PopStyleColor();
    const YaziSecimi git_yazisi{Aile::Govde, 11.5f};
    satir.oge(dugme_genisligi("Git", git_yazisi));
    const bool git = dugme("Git", {.yazi = git_yazisi, .kimlik = "##git"}).tiklandi;
    const bool enter = b.girdi().basildi(GLFW_KEY_ENTER) || b.girdi().basildi(GLFW_KEY_KP_ENTER);
    // Enter counts only when it ended the editing of this box, so pressing it elsewhere in the
    // program doesn't submit a leftover text.
    if (git || (kutu.odak_kaybetti && enter)) tarihe_git(u, h.gosterilen_gun);
    if (u.takvim_tarih_hatali) {
        satir.oge(metin_genisligi("tarih anlaşılmadı", 10));
        ImGui::AlignTextToFramePadding();
        etiket("tarih anlaşılmadı", {.yazi = {Aile::Govde, 10}, .renk = HATA.sec()});
    }
}

void takvim_aciklamasi(Uygulama& u, const Hazirlik& h) {
    etiket("●", {.yazi = {Aile::Govde, 9}, .renk = INDIRILMIS.sec()});
    ImGui::SameLine();
    etiket("indirilmiş gün (çevrimdışı açılır)", {.yazi = {Aile::Govde, 10}, .renk = ACIKLAMA.sec()});
    if (h.onbellek_dizini) {
        // The grid has already brought the memo up to date in this frame and the month has not
        // changed since, so this call reads no files.
        const std::string sayi = fmt::format("{} gün", ay_bilgisi(u).gun_sayisi);
        ImGui::SameLine();
        saga_yasla(metin_genisligi(sayi, 10));
        etiket(sayi, {.yazi = {Aile::Govde, 10}, .renk = ACIKLAMA.sec()});
    }
}

}  // namespace

void takvim_penceresi(Uygulama& u, Baglam& b) {
    if (!u.takvim_acik) {
        // Opened again, it reads the folder afresh: a background pass may have cached days.
        u.takvim_penceresi_bellegi.gecerli = false;
        return;
    }
    const Hazirlik h{u.bugunku_gun(), u.gosterilen_gun, u.onbellek_dizini};
    std::optional<Tarih> secilen;
    bool acik = true;
    {
        // Seven 32-point columns with their gaps want 242 points; the
        // program's 14-point window margin would leave 240 of the 268.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12, 12));
        // The narrower margin leaves 268 - 24 = 244 points, enough for the 7 x 32 + 6 x 3 = 242
        // that the grid needs.
        YuzenPencere p({.baslik = "Takvim", .genislik = 268}, &acik);
        // ImGui reads the window padding when a window begins, so it can be popped at once and
        // doesn't reach windows opened later.
        ImGui::PopStyleVar();
        if (p.icerik()) {
            takvim_ay_gezinme(u, h, secilen);
            bosluk(4);
            takvim_ay_izgarasi(u, h, secilen);
            bosluk(8);
            takvim_tarih_kutusu(u, b, h);
            bosluk(6);
            takvim_aciklamasi(u, h);
        }
    }
    u.takvim_acik = acik;
    // Runs after the open flag is written back, so a picked day closes the window. The selected
    // row is reset because it was an index into the list of the day being left.
    if (secilen) {
        u.takvim_acik = false;
        u.secili_satir = 0;
        u.gunu_iste(*secilen, false);
    }
}

}  // namespace norvika
