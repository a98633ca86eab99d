/*
 * Draws the archive search window and runs the searches asked for in it. Each frame the two date
 * boxes are read first, then the body draws the controls and notes clicks in a request struct, and
 * the requests are carried out once the window's scope has ended. The query, the date texts and
 * the hits live in the application object and so last from frame to frame. The hits are an
 * optional list: no value means nothing has been searched yet, an empty list means the last search
 * gave nothing.
 */
#include "pencereler/arsiv_arama_penceresi.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "arsiv.hpp"
#include "bilesen/bilesen.hpp"
#include "metin.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti GOVDE{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};
constexpr RenkCifti KOTU{rgb(0x9E2B25), rgb(0xE87A6C)};

constexpr std::size_t ISABET_SINIRI = 60;

// The two date boxes as read: blank is no bound.
struct TarihAraligi {
    std::optional<Tarih> ilk;
    std::optional<Tarih> son;
    std::optional<std::string_view> hata;
};

// Reports one problem at most, because each check runs only when the one before it passed. The
// order check needs both ends, so a single filled box gives a range open on the other side, and
// equal dates pass as a range of one day. The messages are literals, so the view in the result
// stays valid after the return.
TarihAraligi tarihleri_oku(std::string_view baslangic, std::string_view bitis) {
    TarihAraligi a;
    // A blank box counts as read and leaves its target empty; false comes back only for text that
    // is there but yields no date.
    const auto oku = [](std::string_view kutu, std::optional<Tarih>& hedef) {
        if (kirp(kutu).empty()) return true;
        hedef = kullanici_tarihi_coz(kutu);
        return hedef.has_value();
    };
    if (!oku(baslangic, a.ilk)) a.hata = "başlangıç tarihi okunamadı";
    else if (!oku(bitis, a.son)) a.hata = "bitiş tarihi okunamadı";
    else if (a.ilk && a.son && *a.ilk > *a.son) a.hata = "başlangıç bitişten sonra";
    return a;
}

// Filled in while the window is drawn and acted on afterwards, so no search or change of day
// happens in the middle of the drawing.
struct AramaIstekleri {
    bool ara = false;
    std::optional<Tarih> secilen;
};

void arsiv_arama_satiri(Uygulama& u, Baglam& b, AramaIstekleri& istek) {
    // Takes the focus request and clears it in one step. Left set, it would ask for the focus
    // again on every frame.
    const bool odak = std::exchange(u.arsiv_odagi, false);
    const Yanit kutu = metin_kutusu(u.arsiv_sorgu, {.kimlik = "arsiv_sorgu",
                                                    .ipucu_metni = "başlıkta geçen sözcükler",
                                                    .genislik = 330,
                                                    .odak_iste = odak});
    // Enter ends the editing of the box; that is the search.
    const KareGirdisi& g = b.girdi();
    // Focus is also lost by clicking elsewhere, which must not start a search; hence the test for
    // either Enter key in the same frame.
    if (kutu.odak_kaybetti && (g.basildi(GLFW_KEY_ENTER) || g.basildi(GLFW_KEY_KP_ENTER))) istek.ara = true;
    ImGui::SameLine();
    if (dugme("Ara").tiklandi) istek.ara = true;
    ImGui::SameLine();
    // Dropping the value, rather than leaving an empty list, brings back the opening hint instead
    // of the "no match" text. The body tests the hits after this row, so the change shows in the
    // same frame.
    if (dugme("Temizle", {.etkin = u.arsiv_sonuclari.has_value()}).tiklandi) {
        u.arsiv_sorgu.clear();
        u.arsiv_baslangic.clear();
        u.arsiv_bitis.clear();
        u.arsiv_sonuclari.reset();
    }
}

void arsiv_tarih_araligi(Uygulama& u, const std::optional<std::string_view>& hata) {
    const EtiketAyari soluk{.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec()};
    etiket("Tarih aralığı", soluk);
    ImGui::SameLine();
    metin_kutusu(u.arsiv_baslangic, {.kimlik = "arsiv_baslangic", .ipucu_metni = "gg.aa.yyyy", .genislik = 96})
        .ipucu("Boş bırakılırsa arşivin başından itibaren aranır");
    ImGui::SameLine();
    etiket("–", soluk);
    ImGui::SameLine();
    metin_kutusu(u.arsiv_bitis, {.kimlik = "arsiv_bitis", .ipucu_metni = "gg.aa.yyyy", .genislik = 96})
        .ipucu("Boş bırakılırsa en yeni güne kadar aranır");
    if (hata) {
        ImGui::SameLine();
        etiket(*hata, {.yazi = {Aile::Govde, 10.5f}, .renk = KOTU.sec()});
    }
}

void arsiv_isabet_satiri(const ArsivIsabeti& h, std::string_view aranan, AramaIstekleri& istek) {
    etiket(tarih_iso_yaz(h.gun), {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec()});
    ImGui::SameLine();
    // The title wraps by itself within what is left of the row. Every
    // word is highlighted, as every word was searched for.
    if (zengin_etiket(vurgulu_baslik(h.baslik, sozcuk_eslesme_araliklari(h.baslik, aranan), 11.5f), true).ipucu("O güne git").el_imleci().tiklandi)
        istek.secilen = h.gun;
}

void arsiv_sonuc_listesi(const std::vector<ArsivIsabeti>& isabetler, std::string_view aranan,
                         AramaIstekleri& istek) {
    etiket(fmt::format("{} isabet · yeniden eskiye", isabetler.size()), {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec()});
    KaydirmaAlani alan("##arsiv_isabetleri", 300);
    for (std::size_t i = 0; i < isabetler.size(); ++i) {
        // The place in the list keeps the ids of the rows apart, since two hits may carry the same
        // day or title. Rows are drawn in the order given, so the caption's "newest to oldest"
        // rests on the order of the search result.
        ImGui::PushID(static_cast<int>(i));
        arsiv_isabet_satiri(isabetler[i], aranan, istek);
        ImGui::PopID();
    }
}

void govde(Uygulama& u, Baglam& b, const TarihAraligi& tarihler, std::string_view aranan, AramaIstekleri& istek) {
    etiket("Arşivde yalnız Resmî Gazete günleri saklanır; haber beslemeleri gün gün tutulmaz.",
           {.yazi = {Aile::Govde, 10.5f}, .renk = GOVDE.sec(), .sar = true});
    bosluk(6);
    arsiv_arama_satiri(u, b, istek);
    bosluk(4);
    arsiv_tarih_araligi(u, tarihler.hata);
    bosluk(4);
    const EtiketAyari bilgi{.yazi = {Aile::Govde, 11.5f}, .renk = GOVDE.sec(), .sar = true};
    if (!u.arsiv_sonuclari) {
        bosluk(12);
        etiket("Sözcük yazıp Ara'ya bas ya da Enter'a bas.", bilgi);
    } else if (u.arsiv_sonuclari->empty()) {
        bosluk(12);
        etiket("Eşleşme yok. Arşivde yalnız indirilmiş Resmî Gazete günleri aranır; indirilmemiş gün görünmez.", bilgi);
    } else {
        arsiv_sonuc_listesi(*u.arsiv_sonuclari, aranan, istek);
    }
}

// On the window thread, inside this frame: at most 60 hits bound the work.
void ara(Uygulama& u) {
    // Read again here, as the boxes may have been edited since the frame's first reading.
    const TarihAraligi t = tarihleri_oku(u.arsiv_baslangic, u.arsiv_bitis);
    if (t.hata || !u.onbellek_dizini) {
        // Puts an empty list in place of the earlier hits, so results of another query don't stay
        // under a date error.
        u.arsiv_sonuclari.emplace();
        return;
    }
    u.arsiv_sonuclari = arsivde_ara(*u.onbellek_dizini, u.arsiv_sorgu, ISABET_SINIRI, t.ilk, t.son, u.bugunku_gun());
}

}  // namespace

void arsiv_arama_penceresi(Uygulama& u, Baglam& b) {
    if (!u.arsiv_acik) return;
    // Reading the boxes on each frame keeps the date message in step with the typing, before any
    // search is started.
    const TarihAraligi tarihler = tarihleri_oku(u.arsiv_baslangic, u.arsiv_bitis);
    // The hits keep the highlight of the text as it stood before this frame's typing.
    const std::string aranan = u.arsiv_sorgu;
    AramaIstekleri istek;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Arşiv arama", .genislik = 560, .yukseklik = 400, .boyutlanir = true}, &acik);
        if (p.icerik()) govde(u, b, tarihler, aranan, istek);
    }
    // Runs after the list was drawn, so new hits appear on the next frame.
    if (istek.ara) ara(u);
    if (istek.secilen) {
        u.arsiv_acik = false;
        u.gunu_iste(*istek.secilen, false);
    }
    // Only ever lowers the flag, so it cannot reopen a window that a chosen hit has just closed.
    if (!acik) u.arsiv_acik = false;
}

}  // namespace norvika
