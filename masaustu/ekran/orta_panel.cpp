// The central panel: the header row, then the loading screen, the data-error
// screen or the cards of the visible list.
//
// Only the cards in view are drawn. Cards differ in height (the title's wrap,
// the summary, the impact line, an open detail), so each card's height is
// measured as it is drawn and kept for the next frames; the space of the
// cards out of view is reserved from those heights.

#include "ekran/orta_panel.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bilesen/bilesen.hpp"
#include "bilesen/kayit.hpp"
#include "ekran/madde_ayrintisi.hpp"
#include "ozet/bilgi.hpp"
#include "ozet/ozetleyici.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

// Side of the square score badge. The text column starts 12 points after it, so 50 points from the
// card's inner left edge.
constexpr float ROZET = 38;
constexpr std::string_view BAYAT_IPUCU = "Bu kaynağa şu an ulaşılamadı; son başarılı indirmeden gösteriliyor.";

// Width of the text on one line, without wrapping. When no font is found it is 0, and callers lay
// out as if the text were empty.
float yazi_genisligi(std::string_view s, const YaziSecimi& y) {
    const BulunanYazi f = yazi_bul(y);
    if (!f.yazi) return 0;
    return f.yazi->CalcTextSizeA(y.boyut, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
}

// A button's width as `dugme` lays it out.
float dugme_genisligi(std::string_view s, float boyut, float en_az = 0) {
    // The padding counts on both sides and `en_az` is the lower bound: a text 20 wide with a
    // padding of 4 needs 28, which a minimum of 46 raises to 46.
    return std::max(yazi_genisligi(s, {Aile::Govde, boyut}) + ImGui::GetStyle().FramePadding.x * 2, en_az);
}

// The card's button column, right to left: "Aç ↗" always, the detail, star
// and read marks only on a highlighted card, 1 point apart.
constexpr std::string_view AC = "Aç ↗";
constexpr float AC_BOYU = 11;
constexpr float AC_EN_AZ = 46;
// A mark with two states. kart_dugmeleri shows `iki` when the state is on and `bir` when it is
// off, and kart_dugme_payi reserves room for the wider of the two.
struct Isaret {
    std::string_view bir, iki;  // the mark's two glyphs
    float boyut;
};
constexpr Isaret AYRINTI{"+", "−", 12};
constexpr Isaret YILDIZ{"☆", "★", 12.5f};
// The filled dot is the unread state and the ring the read one, since the flag passed for the
// second glyph is "read".
constexpr Isaret OKUNDU{"●", "○", 10};
constexpr float ISARET_EN_AZ = 24;
constexpr float DUGME_ARASI = 1;
// Between the content column and the buttons.
constexpr float SUTUN_ARALIGI = 8;

// Moves the right edge of the current window in, so that wrapping, the
// available width and the wrapping rows end at `sag`.
class SagKenar {
public:
    // Both edges are saved before they are moved. The object must end while its window still
    // exists, and nested ones must end in reverse order, or an old edge would come back too late.
    explicit SagKenar(float sag) : w_(ImGui::GetCurrentWindow()), is_(w_->WorkRect.Max.x), icerik_(w_->ContentRegionRect.Max.x) {
        w_->WorkRect.Max.x = sag;
        w_->ContentRegionRect.Max.x = sag;
    }
    ~SagKenar() {
        w_->WorkRect.Max.x = is_;
        w_->ContentRegionRect.Max.x = icerik_;
    }
    // A copy would put the edges back a second time, at the end of its own scope.
    SagKenar(const SagKenar&) = delete;
    SagKenar& operator=(const SagKenar&) = delete;

private:
    // The window that was current at construction. The edges go back to this one, even if another
    // window is current by then.
    ImGuiWindow* w_;
    float is_;
    float icerik_;
};

// Puts the cursor so that an item `genislik` wide stands in the middle.
void ortala(float genislik) {
    const float bos = ImGui::GetContentRegionAvail().x - genislik;
    // An item wider than the free room leaves the cursor where it is. The offset is rounded down
    // to a whole point: 201 free points move it by 100.
    if (bos > 0) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::floor(bos / 2));
}

// A label in the middle of the column, wrapped when it is wider than it.
Yanit ortali_etiket(std::string_view metin, EtiketAyari ayar) {
    // `ayar` is a copy, so turning the wrap on here does not reach the caller's settings.
    if (yazi_genisligi(metin, ayar.yazi) <= ImGui::GetContentRegionAvail().x) ortala(yazi_genisligi(metin, ayar.yazi));
    else ayar.sar = true;
    return etiket(metin, ayar);
}

// A short text on an optional background as one item: the meta row's parts.
Yanit cip(std::string_view metin, const YaziSecimi& yazi, ImU32 renk, std::optional<ImU32> zemin) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    Yanit y;
    const BulunanYazi f = yazi_bul(yazi);
    const ImVec2 boy = f.yazi ? f.yazi->CalcTextSizeA(yazi.boyut, FLT_MAX, 0.0f, metin.data(), metin.data() + metin.size())
                              : ImVec2(0, yazi.boyut);
    const ImVec2 k = w->DC.CursorPos;
    const ImRect bb(k, ImVec2(k.x + boy.x, k.y + boy.y));
    // The size is reported before the clip test, so a chip out of view still takes its place in
    // the row. The answer then carries its rectangle but no hover.
    ImGui::ItemSize(boy);
    y.sol_ust = bb.Min;
    y.sag_alt = bb.Max;
    if (!ImGui::ItemAdd(bb, 0)) return y;
    y.uzerinde = ImGui::IsItemHovered();
    if (zemin) w->DrawList->AddRectFilled(bb.Min, bb.Max, *zemin);
    if (f.yazi) w->DrawList->AddText(f.yazi, yazi.boyut, bb.Min, renk, metin.data(), metin.data() + metin.size());
    if (kayit_acik()) {
        KayitliOge o;
        o.tur = OgeTuru::Etiket;
        o.etiket = std::string(metin);
        o.sol_ust = bb.Min;
        o.sag_alt = bb.Max;
        o.renk = renk;
        o.dolgu = zemin;
        o.yazi = yazi;
        oge_kaydet(std::move(o));
    }
    return y;
}

void puan_rozeti(unsigned puan) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    const ImVec2 k = w->DC.CursorPos;
    const ImRect bb(k, ImVec2(k.x + ROZET, k.y + ROZET));
    ImGui::ItemSize(bb);
    if (!ImGui::ItemAdd(bb, 0)) return;
    const PuanBandi bant = puan_bandi(puan);
    const ImU32 dolgu = bant.dolgu.sec();
    const ImU32 renk = bant.sayi.sec();
    w->DrawList->AddRectFilled(bb.Min, bb.Max, dolgu, 9);
    // A score of 0 is shown as a dash, not as a number.
    const std::string metin = puan == 0 ? std::string("–") : fmt::format("{}", puan);
    const YaziSecimi yazi{Aile::Govde, 14.5f};
    const BulunanYazi f = yazi_bul(yazi);
    if (f.yazi) {
        // The number is centred in the badge and its corner rounded down to a whole point: a text
        // 17 wide leaves 21, so it starts 10 points in.
        const ImVec2 boy = f.yazi->CalcTextSizeA(yazi.boyut, FLT_MAX, 0.0f, metin.data(), metin.data() + metin.size());
        w->DrawList->AddText(f.yazi, yazi.boyut,
                             ImVec2(std::floor(bb.Min.x + (ROZET - boy.x) / 2), std::floor(bb.Min.y + (ROZET - boy.y) / 2)),
                             renk, metin.data(), metin.data() + metin.size());
    }
    if (kayit_acik()) {
        KayitliOge o;
        o.tur = OgeTuru::Etiket;
        o.etiket = metin;
        o.sol_ust = bb.Min;
        o.sag_alt = bb.Max;
        o.renk = renk;
        o.dolgu = dolgu;
        o.yazi = yazi;
        oge_kaydet(std::move(o));
    }
}

// The card's texts, kept with its item in the list's memory; what a search,
// the theme or another summary length changed is made again. An item that
// is not one of the shown day's gets them into `yedek`, made afresh.
const ListeBellegi::KartMetinleri& kart_metinleri(Uygulama& u, const Madde& madde, std::size_t ozet_uzunlugu,
                                                  ListeBellegi::KartMetinleri& yedek) {
    // Starts at the caller's spare, so the reference returned may point into it. The spare must
    // live as long as the result is used.
    ListeBellegi::KartMetinleri* k = &yedek;
    if (u.gun_maddeleri) {
        const std::vector<Madde>& v = u.gun_maddeleri->maddeler;
        // The address tells whether the item lies in the day's array, and the difference is its
        // index there. That is not the row on screen, so another filter or order still finds the
        // item's own texts.
        if (!v.empty() && &madde >= v.data() && &madde < v.data() + v.size())
            k = &u.liste_bellegi.kart_metinleri(static_cast<std::size_t>(&madde - v.data()));
    }
    // The impact line depends on the title and the summary alone, so it is made once and a new
    // search or theme leaves it. Without a summary it stays empty.
    if (!k->hazir) {
        if (madde.ozet) k->etki = etki_cumlesi(fmt::format("{} {}", madde.baslik, madde.ozet->metin));
        k->hazir = true;
    }
    // An empty title marks texts that were not made yet; after that the search text and the theme
    // they were made with decide.
    if (k->baslik.empty() || k->arama != u.suzgec.arama || k->koyu != KOYU_MOD) {
        k->baslik = vurgulu_baslik(madde.baslik, u.suzgec.arama, 15.5f);
        k->arama = u.suzgec.arama;
        k->koyu = KOYU_MOD;
    }
    // The length follows the card's width, so a resized window or a highlight that narrows the
    // column cuts the summary again.
    if (madde.ozet && k->ozet_uzunlugu != ozet_uzunlugu) {
        k->kisa_ozet = ozet_kisalt(madde.ozet->metin, ozet_uzunlugu);
        k->ozet_uzunlugu = ozet_uzunlugu;
    }
    return *k;
}

// Opens the item's link: the read mark is added first, whether the browser
// starts or not.
void baglantiyi_ac(Uygulama& u, const Madde& m) {
    // insert reports true just for a new key, so opening a link that is already marked as read
    // does not flag the settings as changed.
    if (u.ayarlar.okunanlar.insert(madde_baglanti_anahtari(m)).second) u.ayarlar_degisti = true;
    if (Sonuc<void> s = u.araclar.baglanti_ac(m.baglanti); !s) u.durum(fmt::format("{}", s.error()), 6s);
}

}  // namespace

// The lower bound belongs to the band: 24 is still in the first, 25 to 59 in the second, and 60
// starts the third. Each band gives the badge's fill first, then the number's colour.
PuanBandi puan_bandi(unsigned puan) {
    if (puan < 25) return {{rgb(0xEEF1F5), rgb(0x202C3C)}, {rgb(0x3F4A58), rgb(0xAAB4C2)}};
    if (puan < 60) return {{rgb(0xFCEBD0), rgb(0x3A2A0E)}, {rgb(0x7A4B05), rgb(0xF2B44E)}};
    return {{rgb(0x13294B), rgb(0x2E4A75)}, tek_renk(rgb(0xFFFFFF))};
}

// An empty result means no chip, and kart_ust_satiri skips it. Code 9 is the last one with a
// label.
std::string_view kategori_cipi(Kategori k) {
    // "diger" (10) is no category to show; codes past it are none at all.
    return k < 10 ? kategori_etiketi(k) : std::string_view{};
}

// Room kept at the card's right for the buttons. It must follow the sizes and gaps kart_dugmeleri
// uses, or the text would run under them. With all buttons at their minimum it is 46 + 8 = 54, and
// on a highlighted card 46 + 3 × 25 + 8 = 129.
float kart_dugme_payi(bool vurgulu) {
    float g = dugme_genisligi(AC, AC_BOYU, AC_EN_AZ);
    if (vurgulu) {
        for (const Isaret& i : {AYRINTI, YILDIZ, OKUNDU}) {
            // The wider glyph of each pair counts, so switching a mark does not change the
            // column's width and wrap the title anew.
            g += DUGME_ARASI + std::max(dugme_genisligi(i.bir, i.boyut, ISARET_EN_AZ),
                                        dugme_genisligi(i.iki, i.boyut, ISARET_EN_AZ));
        }
    }
    return g + SUTUN_ARALIGI;
}

// Everything that decides the visible list goes in here. The shortcut keys ask for the same list,
// so a row number means the same item to them and to the panel.
std::shared_ptr<const GorunenSira> Uygulama::gorunen_sira() {
    const Uyari* uyari = uyari_suzgeci ? uyarilar.bul(*uyari_suzgeci) : nullptr;
    return liste_bellegi.sira(gun_maddeleri ? &gun_maddeleri->maddeler : nullptr, haber_gruplari, suzgec,
                              ayarlar.yildizlar, ayarlar.okunanlar, uyari);
}

void Uygulama::orta_panel(Baglam& b) {
    // This count is for the header alone. The search box drawn there can change the filter, so the
    // list is fetched again before the cards.
    const std::size_t n = gorunen_sira()->sira.size();
    std::string sayi_metni = fmt::format("{} madde", n);
    if (gun_maddeleri && gun_maddeleri->rg_sayi) sayi_metni += fmt::format("  Sayı {}", *gun_maddeleri->rg_sayi);
    const float sag_genislik =
        metin_genisligi("Kopyala", 11) + metin_genisligi("CSV", 11) + 40 + metin_genisligi(sayi_metni, 11.5f);
    const Aralik sol = genislik_bol(ImGui::GetContentRegionAvail().x, 12, sag_genislik).first;
    liste_basligi(*this, b, sol.son - sol.bas, sayi_metni, n);
    bosluk(9);

    // Loading is tested before the error, and both come after the header, which therefore stays on
    // screen in either state.
    if (yukleme.yukleniyor()) {
        bosluk(40);
        yukleniyor_ekrani(gosterilen_gun);
        return;
    }
    if (yukleme.mi<YuklemeDurumu::Hata>()) {
        bosluk(30);
        veri_hatasi_ekrani(*this);
        return;
    }
    const std::shared_ptr<const GorunenSira> liste = gorunen_sira();
    const std::size_t uzunluk = liste->sira.size();
    // Brings the selection back into a list that got shorter: row 7 of a list of 3 becomes 2, and
    // an empty list gives 0.
    if (secili_satir >= uzunluk) secili_satir = uzunluk == 0 ? 0 : uzunluk - 1;
    // The cards scroll in a window of their own while the header stays in place. EndChild must
    // follow BeginChild whatever it returns.
    ImGui::BeginChild("##liste", ImVec2(0, 0), false);
    madde_satirlari(*this, b, *liste);
    ImGui::EndChild();
}

void liste_basligi(Uygulama& u, Baglam& b, float sol_genislik, std::string_view sayi_metni, std::size_t n) {
    const ImGuiStyle& st = ImGui::GetStyle();
    const ImVec2 bas = ImGui::GetCursorScreenPos();
    const float sag = ImGui::GetContentRegionMaxAbs().x;
    // The group turns the search box and its clear button into one item, whose height is then the
    // row's height.
    ImGui::BeginGroup();
    {
        SagKenar kenar(bas.x + std::max(sol_genislik, 0.0f));
        arama_kutusu(sol_genislik, u.suzgec, u.arama_odagi);
    }
    ImGui::EndGroup();
    const float satir = ImGui::GetItemRectSize().y;

    // From the right edge leftwards, each in the middle of the row's height.
    float x = sag;
    // Each call takes its width off `x`, so the order of the calls is the order from right to
    // left. In a row 24 high, a button of 19 starts 2 points down.
    const auto yerles = [&](float genislik, float yukseklik) {
        x -= genislik;
        ImGui::SetCursorScreenPos(ImVec2(x, bas.y + std::floor((satir - yukseklik) / 2)));
    };
    const YaziSecimi sayi_yazisi{Aile::Govde, 11.5f};
    yerles(yazi_genisligi(sayi_metni, sayi_yazisi), sayi_yazisi.boyut);
    etiket(sayi_metni, {.yazi = sayi_yazisi, .renk = liste_renkleri::SOLUK.sec()});
    x -= 6;
    // An empty list leaves both buttons in place but disabled.
    const DugmeAyari ayar{.yazi = {Aile::Govde, 11}, .etkin = n != 0};
    const float dugme_boyu = 11 + st.FramePadding.y * 2;
    yerles(dugme_genisligi("CSV", 11), dugme_boyu);
    if (dugme("CSV", ayar).ipucu("Görünen listeyi İndirilenler klasörüne CSV olarak kaydet (Excel)").tiklandi)
        u.csv_disa_aktar();
    x -= st.ItemSpacing.x;
    yerles(dugme_genisligi("Kopyala", 11), dugme_boyu);
    if (dugme("Kopyala", ayar).ipucu("Görünen listeyi panoya Markdown olarak kopyala (c)").tiklandi) u.listeyi_kopyala(b);
    // The last item placed stands somewhere in the middle of the row, so the cursor is set back to
    // the left edge below it for what follows.
    ImGui::SetCursorScreenPos(ImVec2(bas.x, bas.y + satir + st.ItemSpacing.y));
}

void arama_kutusu(float sol_genislik, Suzgec& suzgec, bool& arama_odagi) {
    // The focus request is read and cleared in one step, so one key press focuses the box once.
    // The width is 12 less than the column, within 140 to 300: 200 gives 188, 100 gives 140 and
    // 400 gives 300.
    metin_kutusu(suzgec.arama, {.kimlik = "arama",
                                .ipucu_metni = "Başlıkta ara…   /",
                                .genislik = std::min(std::max(sol_genislik - 12, 140.0f), 300.0f),
                                .odak_iste = std::exchange(arama_odagi, false)});
    if (!suzgec.arama.empty()) {
        ImGui::SameLine();
        if (dugme("✕", {.yazi = {Aile::Govde, 11}}).ipucu("Aramayı temizle").tiklandi) suzgec.arama.clear();
    }
}

void madde_satirlari(Uygulama& u, Baglam& b, const GorunenSira& liste) {
    using namespace liste_renkleri;
    const std::size_t n = liste.sira.size();
    if (n == 0) {
        bosluk(30);
        bos_liste_mesaji(u.suzgec);
        return;
    }
    bosluk(2);
    // The list holds indices into this array, so it must be the one built for the day that is
    // loaded now.
    const std::vector<Madde>& maddeler = u.gun_maddeleri->maddeler;
    const HaberGruplari& gruplar = *liste.gruplar;
    ListeBellegi& bellek = u.liste_bellegi;
    // The visible span in the same coordinates as the cursor's y, which include the scroll.
    // Scrolled by 500 in a window 400 high, cards that reach into 500 to 900 are drawn.
    const float ust = ImGui::GetScrollY();
    const float alt = ust + ImGui::GetWindowHeight();
    // An activation wants the selected card in the middle: the cards above
    // it that were never measured are laid out in this frame, so the scroll
    // lands where the card really is.
    const bool kaydir = u.secime_kaydir && u.secili_satir < n;
    std::optional<std::pair<float, float>> secilen;

    float y = ImGui::GetCursorPosY();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t mi = liste.sira[i];
        // Heights are kept by the item's index, not by its row, so they stay with the item when
        // the filter changes the order.
        const float tahmin = bellek.yukseklik(mi);
        const bool gorunur = y < alt && y + tahmin > ust;
        // The selected card is laid out even if its height is known, since the scroll needs it as
        // it is now. If row 6 is selected and row 5 was never measured, those two are laid out and
        // the measured ones above keep their stored height.
        const bool olc = kaydir && i <= u.secili_satir && (i == u.secili_satir || !bellek.olculdu(mi));
        if (!gorunur && !olc) {
            // Not under the pointer either, as it is not on screen.
            if (u.uzerindeki_satir == i) u.uzerindeki_satir.reset();
            y += tahmin;
            continue;
        }
        ImGui::SetCursorPosY(y);
        const Madde& m = maddeler[mi];
        const bool acik = u.acik_madde && *u.acik_madde == m.baglanti;
        const bool secili = i == u.secili_satir;
        // Set after a card was drawn in an earlier frame, as the pointer test needs the finished
        // card. The highlight therefore follows the pointer one frame late.
        const bool uzerinde = u.uzerindeki_satir == i;
        const bool vurgulu = secili || uzerinde || acik;
        // An item of 40 in a story whose best score is 70 gets a badge of 70, while the "Toplam"
        // line of its detail still says 40.
        const unsigned puan = std::max<unsigned>(m.puan, gruplar.en_yuksek_puan(m.baglanti));
        const std::size_t kaynak_sayisi = gruplar.kaynak_sayisi(m.baglanti);

        // The buttons have the same labels on every card; the row number keeps their ImGui ids
        // apart.
        ImGui::PushID(static_cast<int>(i));
        const ImU32 dolgu = (uzerinde && !secili ? KART_UZERINDE : KART).sec();
        {
            CerceveliAlan c({.dolgu = dolgu, .yatay = 12, .dikey = 11, .yaricap = 10, .tam_genislik = true});
            madde_karti(u, b, m, i, gruplar, puan, kaynak_sayisi, acik, vurgulu);
        }
        // The frame's scope has just closed, so the last item is the card. Its rectangle must be
        // read before anything else is submitted.
        const ImVec2 a = ImGui::GetItemRectMin();
        const ImVec2 z = ImGui::GetItemRectMax();
        const ImU32 cerceve = (secili ? VURGU : KART_CERCEVESI).sec();
        ImGui::GetWindowDrawList()->AddRect(a, z, cerceve, 10, 0, secili ? 1.5f : 1.0f);
        if (kayit_acik()) {
            KayitliOge o;
            o.tur = OgeTuru::Kart;
            o.etiket = m.baslik;
            o.sol_ust = a;
            o.sag_alt = z;
            o.secili = secili;
            o.dolgu = dolgu;
            o.cerceve = cerceve;
            oge_kaydet(std::move(o));
        }
        // A button held down inside the card keeps it under the pointer, or
        // the button would vanish with the highlight before its release.
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) u.uzerindeki_satir = i;
        else if (u.uzerindeki_satir == i) u.uzerindeki_satir.reset();
        ImGui::PopID();
        bosluk(8);

        // Measured from the card's top to the next card's top, so the gap below is part of the
        // stored height.
        const float h = ImGui::GetCursorPosY() - y;
        bellek.yukseklik_yaz(mi, h);
        if (kaydir && secili) secilen = std::pair{y, h};
        y += h;
    }
    // Cards skipped at the end moved only `y`. Without setting the cursor here, the scroll range
    // would end at the last card drawn.
    ImGui::SetCursorPosY(y);
    bosluk(16);

    if (secilen) {
        // The gap is taken off again to centre the card itself. A top of 1000, a height of 120 and
        // a spacing of 4 give a card of 108; in a window 400 high the scroll is 1000 + 54 - 200 =
        // 854.
        const float kart = secilen->second - 8 - ImGui::GetStyle().ItemSpacing.y;
        ImGui::SetScrollY(std::max(0.0f, secilen->first + kart / 2 - ImGui::GetWindowHeight() / 2));
        // Cleared only after the selected card was laid out, so a request made while the list is
        // empty or loading waits for it.
        u.secime_kaydir = false;
        // The scroll takes effect in the next frame.
        b.sonra_ciz(0ms);
    }
}

void madde_karti(Uygulama& u, Baglam& b, const Madde& madde, std::size_t i, const HaberGruplari& gruplar,
                 unsigned gosterilen_puan, std::size_t kaynak_sayisi, bool acik, bool vurgulu) {
    using namespace liste_renkleri;
    const ImVec2 bas = ImGui::GetCursorScreenPos();
    const float sag = ImGui::GetContentRegionMaxAbs().x;
    puan_rozeti(gosterilen_puan);

    const float x = bas.x + ROZET + 12;
    // What the badge and the buttons leave, but at least 140. With 600 points to share, a button
    // room of 54 leaves 546, and 129 on a highlighted card leaves 471.
    const float cw = std::max(sag - x - kart_dugme_payi(vurgulu), 140.0f);
    ImGui::SetCursorScreenPos(ImVec2(x, bas.y));
    // No vertical spacing inside the text column: the gaps there come from the explicit `bosluk`
    // calls, in the open detail too.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
    ImGui::BeginGroup();
    {
        SagKenar kenar(x + cw);
        kart_ust_satiri(madde, u.bayat_kaynaklar, kaynak_sayisi, gruplar);
        bosluk(4);
        // The summary's length limit grows with the column: 546 / 5.3 gives 103, and a narrow
        // column gets no less than 10.
        const auto k = static_cast<std::size_t>(std::max(cw / 5.3f, 10.0f));
        // Declared before the reference below, which may point into it, and in the same scope.
        ListeBellegi::KartMetinleri yedek;
        const ListeBellegi::KartMetinleri& metinler = kart_metinleri(u, madde, k, yedek);
        const Yanit baslik = zengin_etiket(metinler.baslik, true);
        baslik.el_imleci();
        // A click on the title or the summary only selects the row; the link is opened by its
        // button or key.
        if (baslik.tiklandi) u.secili_satir = i;

        if (madde.ozet) {
            const std::string& metin = madde.ozet->metin;
            const std::optional<std::string>& etki = metinler.etki;
            bosluk(2);
            const Yanit ozet = etiket(metinler.kisa_ozet,
                                      {.yazi = {Aile::Govde, 10.5f}, .renk = GOVDE.sec(), .sar = true, .algila = true});
            // The facts are extracted from the full summary only while the pointer is on it, not
            // for each card in each frame.
            if (ozet.uzerinde) {
                std::string ipucu = metin;
                if (const std::optional<std::string> bilgi = bilgi_satiri(bilgi_cikar(metin))) ipucu += "\n\n" + *bilgi;
                if (etki) ipucu += fmt::format("\n\nNeden önemli: {}", *etki);
                ipucu_goster(ipucu);
            }
            ozet.el_imleci();
            if (ozet.tiklandi) u.secili_satir = i;
            if (etki) {
                etiket(fmt::format("Neden önemli: {}", *etki),
                       {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec(), .sar = true});
            }
        }
        // Still inside the narrowed edge, so the detail wraps before the button column too.
        if (acik) puan_dokumu_ciz(u, b, madde, gruplar);
    }
    ImGui::EndGroup();
    ImGui::PopStyleVar();

    // Back to the card's top, as the group left the cursor below the text. kart_dugmeleri takes
    // only the y from here and finds the right edge itself.
    ImGui::SetCursorScreenPos(ImVec2(x + cw, bas.y));
    kart_dugmeleri(u, madde, vurgulu, acik);
}

void kart_ust_satiri(const Madde& madde, const std::set<std::string>& bayat_kaynaklar, std::size_t kaynak_sayisi,
                     const HaberGruplari& gruplar) {
    using namespace liste_renkleri;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(5, ImGui::GetStyle().ItemSpacing.y));
    SariliSatir satir;
    // The row is told the chip's width before the chip is drawn, so that it can move to a new line
    // first.
    const auto oge = [&](std::string_view metin, const YaziSecimi& yazi, ImU32 renk, std::optional<ImU32> zemin) {
        satir.oge(yazi_genisligi(metin, yazi));
        return cip(metin, yazi, renk, zemin);
    };
    oge(madde.yayinci ? *madde.yayinci : kaynak_etiketi(madde.kaynak), {Aile::Govde, 11, true}, VURGU.sec(),
        std::nullopt);
    if (bayat_kaynaklar.contains(madde.kaynak)) {
        oge(" bayat ", {Aile::Govde, 10, true}, BAYAT_METNI.sec(), BAYAT_ZEMINI.sec()).ipucu(BAYAT_IPUCU);
    }
    // The count appears from two sources on; their names are joined only when the chip is hovered.
    if (kaynak_sayisi > 1) {
        const Yanit y = oge(fmt::format("{} kaynak", kaynak_sayisi), {Aile::Govde, 10}, VURGU.sec(), CIP_ZEMINI.sec());
        if (y.uzerinde) ipucu_goster(fmt::format("{}", fmt::join(gruplar.ayni_haberi_verenler(madde.baglanti), " · ")));
    }
    if (madde.kaynak == KAYNAK_RESMI_GAZETE) {
        oge(belge_turu_etiketi(madde.belge_turu), {Aile::Govde, 10.5f}, SOLUK.sec(), std::nullopt);
    }
    for (const Kategori k : madde.kategoriler) {
        if (const std::string_view c = kategori_cipi(k); !c.empty()) oge(c, {Aile::Govde, 10}, GOVDE.sec(), CIP_ZEMINI.sec());
    }
    ImGui::PopStyleVar();
}

void kart_dugmeleri(Uygulama& u, const Madde& madde, bool vurgulu, bool acik) {
    // Right to left from the card's inner edge, all at the row's top.
    const float ust = ImGui::GetCursorScreenPos().y;
    float x = ImGui::GetContentRegionMaxAbs().x;
    // After a button is placed, `x` is the right edge of the next one: from 800, a button 46 wide
    // starts at 754 and the next one ends at 753.
    const auto yerles = [&](float genislik) {
        x -= genislik;
        ImGui::SetCursorScreenPos(ImVec2(x, ust));
        x -= DUGME_ARASI;
    };
    yerles(dugme_genisligi(AC, AC_BOYU, AC_EN_AZ));
    if (dugme(AC, {.yazi = {Aile::Govde, AC_BOYU},
                   .metin_rengi = rgb(0xFFFFFF),
                   .dolgu = liste_renkleri::AC_DUGMESI.sec(),
                   .cerceve = false,
                   .yaricap = 5,
                   .en_kucuk = ImVec2(AC_EN_AZ, 21)})
            .ipucu("Bağlantıyı tarayıcıda aç (o)")
            .tiklandi) {
        baglantiyi_ac(u, madde);
    }
    // A card without highlight ends here, which matches the smaller room kart_dugme_payi gives it.
    if (!vurgulu) return;

    const std::string anahtar = madde_baglanti_anahtari(madde);
    const auto isaret = [&](const Isaret& i, bool ikinci) {
        const std::string_view metin = ikinci ? i.iki : i.bir;
        yerles(dugme_genisligi(metin, i.boyut, ISARET_EN_AZ));
        return renkli_dugme(metin, i.boyut);
    };
    // There is one open link for the whole list, so opening a detail closes any other. This card's
    // text is already drawn, so the change shows in the next frame.
    if (isaret(AYRINTI, acik).ipucu(acik ? "Ayrıntıyı kapat" : "Ayrıntı ve puan dökümü").tiklandi) {
        if (acik) u.acik_madde.reset();
        else u.acik_madde = madde.baglanti;
    }
    // Stars and read marks are looked up by the item's key, while the open detail is remembered by
    // the link itself.
    const bool yildizli = u.ayarlar.yildizlar.contains(anahtar);
    if (isaret(YILDIZ, yildizli).ipucu(yildizli ? "Yıldızı kaldır" : "Yıldızla (Süzgeç → yıldızlı)").tiklandi)
        u.yildiz_degistir(madde);
    const bool okundu = u.ayarlar.okunanlar.contains(anahtar);
    if (isaret(OKUNDU, okundu).ipucu(okundu ? "Okunmadı olarak işaretle" : "Okundu olarak işaretle").tiklandi)
        u.okundu_degistir(madde);
}

void bos_liste_mesaji(Suzgec& suzgec) {
    ortali_etiket("Bu gün için süzgeçlere uyan madde yok.",
                  {.yazi = {Aile::Govde, 12.5f}, .renk = liste_renkleri::GOVDE.sec()});
    // With no filter set there is nothing to clear, so an empty day shows the message alone.
    if (suzgec != Suzgec{}) {
        ortala(dugme_genisligi("Süzgeçleri temizle", metin_stili(MetinStili::Dugme).boyut));
        // Stored by the throttled save at the end of the frame.
        if (dugme("Süzgeçleri temizle").tiklandi) suzgec = Suzgec{};
    }
}

void yukleniyor_ekrani(Tarih gun) {
    // The spinner is centred as an item one text line wide.
    ortala(ImGui::GetTextLineHeight());
    donen_simge();
    bosluk(6);
    ortali_etiket(fmt::format("{} getiriliyor…", tarih_uzun_yaz(gun)),
                  {.yazi = {Aile::Govde, 12.5f}, .renk = liste_renkleri::GOVDE.sec()});
}

void veri_hatasi_ekrani(Uygulama& u) {
    using namespace liste_renkleri;
    ortali_etiket("Veri alınamadı", {.yazi = {Aile::Govde, 16, true}, .renk = HATA_BASLIGI.sec()});
    bosluk(4);
    // A request that never reached the worker leaves its text in the load
    // state alone.
    std::string tam;
    // The stored error text goes first and the load state's message is the fallback. With neither,
    // the text stays empty.
    if (u.hata_metni) tam = *u.hata_metni;
    else if (const auto* h = u.yukleme.al<YuklemeDurumu::Hata>()) tam = h->mesaj;
    const std::string kisa = kisalt(tam, 160);
    ortali_etiket(kisa, {.yazi = {Aile::Govde, 12}, .renk = GOVDE.sec()});
    // The fold-out is offered only when the short form lost something.
    if (kisa != tam) {
        bosluk(4);
        if (katlanir_bolum("##kaynak_ayrinti", "Kaynak kaynak ayrıntı", {.yazi = {Aile::Govde, 11}, .renk = SOLUK.sec()})) {
            {
                // The inner scope ends the scroll area before the fold-out is closed. The closing
                // call belongs to the open state alone.
                KaydirmaAlani alan("##hata_ayrinti", 180);
                etiket(tam, {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec(), .sar = true});
            }
            katlanir_bolum_bitir();
        }
    }
    bosluk(10);
    ortali_etiket("Uydurma içerik gösterilmez.", {.yazi = {Aile::Govde, 11}, .renk = GOVDE.sec()});
    // Measured at the button style's own font size, since the button below is drawn with its
    // default settings.
    ortala(dugme_genisligi("Yeniden dene", metin_stili(MetinStili::Dugme).boyut));
    // Asks for the shown day again with the same arguments as the refresh key.
    if (dugme("Yeniden dene").tiklandi) u.gunu_iste(u.gosterilen_gun, true);
}

}  // namespace norvika
