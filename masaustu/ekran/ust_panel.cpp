// The top bar: the program's name, the day shown and its navigation, the
// refresh, the new-items badge, the window buttons and the theme switch.

#include "ekran/ust_panel.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "ekran/satir_duzeni.hpp"
#include "gorunus/tema.hpp"
#include "gunluk_ozet.hpp"
#include "madde.hpp"
#include "tarih.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

// With the bar's widths 240, 212, 62, 514 and a gap of 10, the blocks end at 240, 462, 534 and
// 1058. From a width of 1058 up they share row 0; at 1000 the last one moves to row 1 and takes 0
// to 514.
std::vector<SatirYeri> satirlara_yerlestir(float genislik, float bosluk, std::span<const float> genislikler) {
    std::vector<SatirYeri> yerler;
    const float sinir = std::max(genislik, 0.0f);
    for (const float g0 : genislikler) {
        // Without this limit a block wider than the bar would end past the edge even on a row of
        // its own. At a width of 500 the 514 block counts as 500. A negative width has already
        // become 0, which `std::clamp` needs, as its upper bound may not be below the lower.
        const float g = std::clamp(g0, 0.0f, sinir);
        if (yerler.empty()) {
            yerler.push_back({0, 0, g});
            continue;
        }
        // This refers into the vector, and `push_back` may move the elements, so it is read only
        // to build the new entry and not used after the push.
        const SatirYeri& onceki = yerler.back();
        const float bas = onceki.son + bosluk;
        if (bas + g > sinir) yerler.push_back({onceki.satir + 1, 0, g});
        else yerler.push_back({onceki.satir, bas, bas + g});
    }
    return yerler;
}

namespace {

namespace renk {
inline constexpr RenkCifti AD{rgb(0x13294B), rgb(0x96B6E4)};
inline constexpr RenkCifti ALT_BASLIK{rgb(0x68707C), rgb(0x808C9C)};
inline constexpr RenkCifti GUN_CERCEVESI{rgb(0xE2E0D8), rgb(0x2A3646)};
inline constexpr RenkCifti GUN_ZEMINI{rgb(0xFAF9F6), rgb(0x1A2330)};
inline constexpr RenkCifti GUN_METNI{rgb(0x15202B), rgb(0xE8ECF2)};
inline constexpr RenkCifti TAZELE_ZEMINI{rgb(0x13294B), rgb(0x2E4A75)};
inline constexpr RenkCifti ROZET_ZEMINI{rgb(0xFCEBD0), rgb(0x3A2A0E)};
inline constexpr RenkCifti ROZET_METNI{rgb(0x7A4B05), rgb(0xF2B44E)};
inline constexpr RenkCifti SADE_UZERINDE{rgb(0xF0EEE8), rgb(0x222E3E)};
}  // namespace renk

constexpr ImU32 BEYAZ = rgb(0xFFFFFF);
// Zero alpha draws nothing, so the panel shows through a button that still takes the pointer.
constexpr ImU32 SAYDAM = IM_COL32(0, 0, 0, 0);

// The control group's buttons read as text until hovered: no outline and no
// fill at rest, a soft fill under the pointer, the theme's pressed look.
// Which of the three is known from the last frame (the look is chosen before
// the button is drawn).
DugmeAyari sade_dugme(std::string_view etiket, float boyut, std::optional<ImU32> metin_rengi = std::nullopt,
                      ImVec2 en_kucuk = {0, 0}) {
    const ImGuiContext& g = *GImGui;
    // This must come out as the id the button gets when drawn. It is hashed from the same label
    // under the current id stack, so pushing an id around the drawing alone, or giving these
    // settings a `kimlik`, would break the match and the button would no longer show its hover and
    // pressed looks.
    const ImGuiID id = ImGui::GetID(etiket.data(), etiket.data() + etiket.size());
    const bool basili = g.ActiveId == id;
    const bool uzerinde = g.HoveredIdPreviousFrame == id;
    DugmeAyari a;
    a.yazi = {Aile::Govde, boyut};
    a.metin_rengi = metin_rengi;
    // Pressed goes before hovered, since a held button is normally under the pointer as well and
    // would otherwise keep the hover fill.
    a.dolgu = basili ? tema::BASILI_ZEMIN.sec() : uzerinde ? renk::SADE_UZERINDE.sec() : SAYDAM;
    a.cerceve = basili;
    a.en_kucuk = en_kucuk;
    return a;
}

// Builds the callback that a row item runs right after its widget is drawn. An empty `tiklaninca`
// leaves just the hover text; it is tested because calling an empty `std::function` throws.
std::function<void(const Yanit&)> ipucu(std::string metin, std::function<void()> tiklaninca = {}) {
    return [metin = std::move(metin), tiklaninca = std::move(tiklaninca)](const Yanit& y) {
        y.ipucu(metin);
        if (y.tiklandi && tiklaninca) tiklaninca();
    };
}

// The name and the one-line subtitle, one under the other.
SatirOgesi baslik_blogu() {
    const YaziSecimi ad_yazisi{Aile::Baslik, 20};
    const YaziSecimi alt_yazi{Aile::Govde, 10.5f};
    static constexpr std::string_view AD = "Norvika";
    static constexpr std::string_view ALT = "Resmî Gazete · SGK duyuruları · haber akışı";
    const ImVec2 a = etiket_olcusu(AD, ad_yazisi);
    const ImVec2 b = etiket_olcusu(ALT, alt_yazi);
    const ImU32 ad_rengi = renk::AD.sec();
    const ImU32 alt_rengi = renk::ALT_BASLIK.sec();
    return {ImVec2(std::max(a.x, b.x), a.y + b.y), [=] {
                ImGui::BeginGroup();
                // The size returned is the sum of the two text heights, so the vertical spacing
                // must be 0 while they are drawn. Otherwise the group would be taller than the
                // room the row set aside and sit off centre.
                ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
                etiket(AD, {.yazi = ad_yazisi, .renk = ad_rengi});
                etiket(ALT, {.yazi = alt_yazi, .renk = alt_rengi});
                ImGui::PopStyleVar();
                ImGui::EndGroup();
            }};
}

// "‹", the day shown, "›" in a soft frame.
SatirOgesi gun_gezinme(Uygulama& u, bool yukleniyor) {
    std::vector<SatirOgesi> ic;
    // The arrows capture this copy, so a click steps from the day written between them, whatever
    // `gosterilen_gun` holds by then.
    const Tarih gun = u.gosterilen_gun;
    // Both arrows are disabled while a load runs, as are "Bugün" and the refresh button, so these
    // buttons do not ask for another day in the meantime.
    ic.push_back(dugme_ogesi("‹", {.yazi = {Aile::Govde, 15}, .etkin = !yukleniyor},
                             ipucu("Önceki gün ([)", [&u, gun] { u.gunu_iste(onceki_gun(gun), false); })));
    ic.push_back(etiket_ogesi(tarih_gunlu_yaz(gun), {.yazi = {Aile::Govde, 12, true}, .renk = renk::GUN_METNI.sec()}));
    // Days after today may be asked for too.
    ic.push_back(dugme_ogesi("›", {.yazi = {Aile::Govde, 15}, .etkin = !yukleniyor},
                             ipucu("Sonraki gün (])", [&u, gun] { u.gunu_iste(sonraki_gun(gun), false); })));
    SatirOgesi satir = satir_ogesi(std::move(ic), {.bosluk = 4});
    const CerceveAyari cerceve{.dolgu = renk::GUN_ZEMINI.sec(), .cerceve = renk::GUN_CERCEVESI.sec(), .yatay = 5,
                               .dikey = 1, .yaricap = 7};
    // The frame adds its padding on both sides: an inner row of 150 × 24 becomes 160 × 26. The
    // enclosing row places its items by this size, so it has to follow `cerceve`.
    const ImVec2 boyut(satir.boyut.x + cerceve.yatay * 2, satir.boyut.y + cerceve.dikey * 2);
    return {boyut, [cerceve, ciz = std::move(satir.ciz)] {
                // `alan` has to live until the inner row is drawn, as the frame lasts for its
                // scope.
                CerceveliAlan alan(cerceve);
                ciz();
            }};
}

// The left block: emblem, name, day navigation, "Bugün".
std::vector<SatirOgesi> bugun_dugmesi(Uygulama& u, bool yukleniyor) {
    std::vector<SatirOgesi> v;
    // The extra 10 comes on top of the row's gap of 7, which leaves 17 between the emblem and the
    // name.
    v.push_back({ImVec2(34, 34), [] { amblem(34); }, 10});
    v.push_back(baslik_blogu());
    v.back().ek_bosluk = 20;
    v.push_back(gun_gezinme(u, yukleniyor));
    v.push_back(dugme_ogesi("Bugün", {.yazi = {Aile::Govde, 12}, .etkin = !yukleniyor},
                            ipucu("Bugünün Resmî Gazetesi ve haberleri",
                                  [&u] { u.gunu_iste(u.bugunku_gun(), false); })));
    return v;
}

// Jumps to the first visible item whose link key is among the new ones, in list order rather than
// in order of arrival. The keys are taken out and cleared whether or not a match is found, so a
// second call would have nothing to look for.
void rozete_git(Uygulama& u) {
    const std::vector<std::string> anahtarlar = std::exchange(u.yeni_grup_anahtarlari, {});
    u.yeni_anahtarlar.clear();
    const GorunenListe liste = u.gorunen_maddeler();
    const auto bulunan = std::find_if(liste.maddeler.begin(), liste.maddeler.end(), [&](const Madde& m) {
        return std::find(anahtarlar.begin(), anahtarlar.end(), baglanti_anahtari(m.baglanti)) != anahtarlar.end();
    });
    if (bulunan != liste.maddeler.end()) {
        // The selection is a position in the visible list, so it is counted from the start of the
        // same list that was searched.
        u.secili_satir = static_cast<std::size_t>(bulunan - liste.maddeler.begin());
        u.acik_madde.reset();
        // "Go to the new items": the card may be far down the list.
        u.secime_kaydir = true;
    } else {
        // The new items exist but the present filter hides them. A message is shown and the
        // selection stays as it was.
        u.durum("yeni maddeler süzgeçte görünmüyor", 3s);
    }
    // Reset on both paths. The row being drawn was built before the click, so the badge goes away
    // when the next frame builds its row without it.
    u.yeni_sayisi = 0;
}

// The control group: refresh, badge, the window buttons, help, theme.
std::vector<SatirOgesi> ust_cubuk(Uygulama& u, Baglam& b, bool yukleniyor) {
    std::vector<SatirOgesi> v;
    v.push_back(dugme_ogesi("⟳  Tazele",
                            {.yazi = {Aile::Govde, 11.5f}, .metin_rengi = BEYAZ, .dolgu = renk::TAZELE_ZEMINI.sec(),
                             .cerceve = false, .yaricap = 6, .en_kucuk = ImVec2(76, 24), .etkin = !yukleniyor},
                            ipucu("Yenile (r)", [&u] { u.gunu_iste(u.gosterilen_gun, true); })));
    v.back().ek_bosluk = 4;
    if (u.yeni_sayisi > 0) {
        // The label holds the count, so the button has a fixed id. With the label as id, a count
        // going from 3 to 4 between press and release would make it another button and lose the
        // click.
        v.push_back(dugme_ogesi(fmt::format("● {} yeni", u.yeni_sayisi),
                                {.yazi = {Aile::Govde, 11, true}, .metin_rengi = renk::ROZET_METNI.sec(),
                                 .dolgu = renk::ROZET_ZEMINI.sec(), .cerceve = false, .yaricap = 12,
                                 .en_kucuk = ImVec2(0, 24), .kimlik = "##yeni_rozeti"},
                                ipucu("Yeni maddelere git; rozeti sıfırla", [&u] { rozete_git(u); })));
        v.back().ek_bosluk = 4;
    }
    // The month is set at each click, so the calendar opens on the month of the day shown and not
    // on the one last browsed.
    v.push_back(dugme_ogesi("Takvim", sade_dugme("Takvim", 11.5f), ipucu("İndirilmiş günlere atla (t)", [&u] {
                                u.takvim_acik = !u.takvim_acik;
                                u.takvim_ayi = {u.gosterilen_gun.yil, u.gosterilen_gun.ay};
                            })));
    // An open window closes, and results already held are shown again without a new request. Only
    // when there are none does the click start `son_yedi_gun_iste`.
    v.push_back(dugme_ogesi("7 gün", sade_dugme("7 gün", 11.5f), ipucu("Son 7 günün özeti", [&u] {
                                if (u.hafta_acik) u.hafta_acik = false;
                                else if (u.hafta_sonuclari) u.hafta_acik = true;
                                else u.son_yedi_gun_iste(false);
                            })));
    v.push_back(dugme_ogesi("Arşiv", sade_dugme("Arşiv", 11.5f),
                            ipucu("İndirilmiş Resmî Gazete günlerinde sözcük ara", [&u] {
                                u.arsiv_acik = !u.arsiv_acik;
                                // The focus request follows the window: opening asks for it,
                                // closing withdraws it.
                                u.arsiv_odagi = u.arsiv_acik;
                            })));
    v.push_back(dugme_ogesi("Özet", sade_dugme("Özet", 11.5f),
                            ipucu("Günün özeti: madde sayısı, ilk başlık, en yakın vade; bildirim saati", [&u] {
                                // Loaded again at each click, so the window does not open with
                                // values kept from an earlier one.
                                u.gunluk_ozet = GunlukOzetDurumu::yukle();
                                u.ozet_acik = !u.ozet_acik;
                            })));
    v.push_back(dugme_ogesi("Süzgeç", sade_dugme("Süzgeç", 11.5f),
                            ipucu("Haber akışı, eşik, puan ve işaretler", [&u] { u.suzgec_acik = !u.suzgec_acik; })));
    v.push_back(dugme_ogesi("?", sade_dugme("?", 13, bilesen_renkleri::DUGME_METNI.sec(), ImVec2(24, 22)),
                            ipucu("Kısayollar ve kaynaklar", [&u] { u.yardim_acik = !u.yardim_acik; })));
    // The same glyph goes to the button and to `sade_dugme`, because the label is also the id and
    // the two must agree. Switching the theme therefore changes the button's id too.
    const std::string_view tema_simgesi = KOYU_MOD ? "◐" : "◑";
    v.push_back(dugme_ogesi(std::string(tema_simgesi),
                            sade_dugme(tema_simgesi, 13, bilesen_renkleri::DUGME_METNI.sec(), ImVec2(24, 22)),
                            ipucu(KOYU_MOD ? "Açık temaya geç" : "Koyu temaya geç", [&u, &b] {
                                // The click runs while the bar is being drawn, and the colours of
                                // its items were picked when they were built. `ayarlar_degisti`
                                // marks the settings as changed.
                                temayi_cevir(b);
                                u.ayarlar_degisti = true;
                            })));
    return v;
}

}  // namespace

void Uygulama::ust_panel(Baglam& b) {
    const bool yukleniyor = yukleme.yukleniyor();
    bosluk(8);
    const float genislik = ImGui::GetContentRegionAvail().x;
    // These positions are not drawn at; they settle one question, whether the last block still
    // fits on row 0. The list of widths is not empty, so `back()` below has an element.
    const std::vector<SatirYeri> yerler = satirlara_yerlestir(genislik, UST_BLOK_ARALIGI, UST_BLOK_GENISLIKLERI);
    std::vector<SatirOgesi> sol = bugun_dugmesi(*this, yukleniyor);
    std::vector<SatirOgesi> sag = ust_cubuk(*this, b, yukleniyor);
    // Both layouts use the same least height, so the items sit on lines at least as high as a
    // framed widget.
    const SatirAyari ayar{.en_az_yukseklik = ImGui::GetFrameHeight()};
    if (yerler.back().satir == 0) {
        // The control group ends at the right edge.
        const float kalan = genislik - satir_genisligi(sol, ayar.bosluk) - satir_genisligi(sag, ayar.bosluk) -
                            ayar.bosluk * 2;
        // The spacer is an item with a gap on each side, hence the two gaps taken off above. With
        // a width of 1200, blocks of 500 and 450 and a gap of 7, it gets 236. It is rounded to
        // 1/32 of a pixel, and when the real widths exceed the fixed ones it stops at 0 instead of
        // going negative.
        sol.push_back(bosluk_ogesi(std::round(std::max(kalan, 0.0f) * 32) / 32));
        std::move(sag.begin(), sag.end(), std::back_inserter(sol));
        satir_ciz(sol, ayar);
    } else {
        // Here the control group starts at the left edge, as there is no spacer in front of it.
        satir_ciz(sol, ayar);
        bosluk(4);
        satir_ciz(sag, ayar);
    }
    bosluk(9);
}

}  // namespace norvika
