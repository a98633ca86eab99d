/*
 * Draws small ImGui widgets and prepares the text that goes into them, and hands links and files
 * over to the desktop. A separator, the emblem and the side row draw themselves: each reserves a
 * rectangle at the cursor, registers it under an id, paints into the window's draw list and, while
 * recording is on, reports what it painted. The heading and the framed button are thin presets
 * over the shared label and button. Widths come from the font found for a size, and texts are cut
 * by whole UTF-8 characters until they fit. The drawing helpers need a current ImGui window, so
 * they belong inside a frame. The one piece of state kept between calls is the replaceable
 * function that shows a file.
 */
#include "bilesen/bilesen.hpp"

#include <fmt/format.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <thread>

#include "bilesen/kayit.hpp"
#include "gunluk.hpp"
#include "madde.hpp"
#include "metin.hpp"
#include "platform/dosya_yoneticisi.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

constexpr std::string_view UC_NOKTA = "\xE2\x80\xA6";  // …

// Without a font the width is 0, so the cutting helpers treat the text as fitting and return it
// whole.
float genislik(const BulunanYazi& f, float boyut, std::string_view s) {
    if (!f.yazi) return 0;
    return f.yazi->CalcTextSizeA(boyut, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
}

// One row, cut anywhere and ended with "…" when it does not fit; "…" alone
// when nothing else fits.
std::string tek_satira_sigdir(std::string_view metin, const BulunanYazi& f, float boyut, float en_cok) {
    if (genislik(f, boyut, metin) <= en_cok) return std::string(metin);
    // The test runs before the decrement, so the body sees length - 1 down to 0: "abcd" is tried
    // as "abc…", "ab…", "a…" and finally "…". Counting characters rather than bytes keeps a
    // multi-byte letter from being split.
    for (std::size_t k = utf8::uzunluk(metin); k-- > 0;) {
        std::string aday = std::string(utf8::bas(metin, k)).append(UC_NOKTA);
        if (genislik(f, boyut, aday) <= en_cok) return aday;
    }
    return std::string(UC_NOKTA);
}

DosyaGosterici& dosya_gosterici() {
    static DosyaGosterici g;
    return g;
}

}  // namespace

void ayirici() {
    bosluk(8);
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    const ImVec2 k = w->DC.CursorPos;
    const ImRect bb(k, ImVec2(k.x + ImGui::GetContentRegionAvail().x, k.y + 1));
    // The space is reserved even when the strip is scrolled out of view; ItemAdd then returns
    // false, and the strip is neither drawn nor recorded. The layout therefore does not depend on
    // visibility.
    ImGui::ItemSize(bb);
    const ImGuiID id = w->GetID("##ayirici");
    if (ImGui::ItemAdd(bb, id)) {
        const ImU32 renk = bilesen_renkleri::AYIRICI.sec();
        w->DrawList->AddRectFilled(bb.Min, bb.Max, renk);
        if (kayit_acik()) {
            KayitliOge o;
            o.tur = OgeTuru::Ayirici;
            o.kimlik = id;
            o.sol_ust = bb.Min;
            o.sag_alt = bb.Max;
            o.dolgu = renk;
            oge_kaydet(std::move(o));
        }
    }
    bosluk(4);
}

void bolum_basligi(std::string_view metin) {
    bosluk(12);
    etiket(metin, {.yazi = {Aile::Govde, 10, true}, .renk = bilesen_renkleri::BOLUM_BASLIGI.sec()});
    bosluk(4);
}

Yanit renkli_dugme(std::string_view metin, float boyut) {
    return dugme(metin, {.yazi = {Aile::Govde, boyut},
                         .metin_rengi = bilesen_renkleri::DUGME_METNI.sec(),
                         .en_kucuk = ImVec2(24, 22)});
}

Yanit amblem(float kenar) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    Yanit y;
    if (w->SkipItems) return y;
    const ImVec2 k = w->DC.CursorPos;
    const ImRect bb(k, ImVec2(k.x + kenar, k.y + kenar));
    ImGui::ItemSize(bb);
    const ImGuiID id = w->GetID("##amblem");
    y.kimlik = id;
    y.sol_ust = bb.Min;
    y.sag_alt = bb.Max;
    if (!ImGui::ItemAdd(bb, id)) return y;
    y.uzerinde = ImGui::IsItemHovered();

    using namespace bilesen_renkleri;
    // The emblem's measures are given for a side of 160 and scaled by this factor. A side of 80
    // gives 0.5: a corner rounding of 18, rings of radius 25 and 16, and a sign of size 43.
    const float s = kenar / 160.0f;
    const ImVec2 c((bb.Min.x + bb.Max.x) / 2, (bb.Min.y + bb.Max.y) / 2);
    ImDrawList* dl = w->DrawList;
    dl->AddRectFilled(bb.Min, bb.Max, AMBLEM_KARE, std::clamp(std::round(36 * s), 0.0f, 255.0f));
    // Below 28 points the rings are left out; above that their stroke never gets thinner than 1
    // point.
    if (kenar >= 28) {
        const float kalinlik = std::max(3 * s, 1.0f);
        dl->AddCircle(c, 50 * s, AMBLEM_HALKA, 0, kalinlik);
        dl->AddCircle(c, 32 * s, AMBLEM_HALKA, 0, kalinlik);
    }
    // The centre plus 13 points on the outer ring's radius, 5 degrees apart from -90 to -30. As y
    // grows downwards, that is a 60 degree slice from straight up towards the right. Being under
    // 180 degrees it is convex, which AddConvexPolyFilled requires.
    std::array<ImVec2, 14> dilim;
    dilim[0] = c;
    for (int i = 0; i < 13; ++i) {
        const float aci = static_cast<float>(-90 + 5 * i) * std::numbers::pi_v<float> / 180.0f;
        dilim[i + 1] = ImVec2(c.x + 50 * s * std::cos(aci), c.y + 50 * s * std::sin(aci));
    }
    dl->AddConvexPolyFilled(dilim.data(), static_cast<int>(dilim.size()), AMBLEM_DILIM);
    const float boyut = 86 * s;
    const BulunanYazi f = yazi_bul({Aile::Baslik, boyut});
    if (f.yazi) {
        constexpr std::string_view ISARET = "\xC2\xA7";  // §
        const ImVec2 ts = f.yazi->CalcTextSizeA(boyut, FLT_MAX, 0.0f, ISARET.data(), ISARET.data() + ISARET.size());
        dl->AddText(f.yazi, boyut, ImVec2(c.x - ts.x / 2, c.y + s - ts.y / 2), AMBLEM_ISARET, ISARET.data(),
                    ISARET.data() + ISARET.size());
    }
    if (kayit_acik()) {
        KayitliOge o;
        o.tur = OgeTuru::Amblem;
        o.kimlik = id;
        o.sol_ust = bb.Min;
        o.sag_alt = bb.Max;
        o.dolgu = AMBLEM_KARE;
        oge_kaydet(std::move(o));
    }
    return y;
}

Yanit secim_satiri(bool secili, std::optional<ImU32> nokta, std::string_view etiket, std::string_view sayi) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    Yanit y;
    if (w->SkipItems) return y;
    const ImVec2 k = w->DC.CursorPos;
    const ImRect bb(k, ImVec2(k.x + std::max(ImGui::GetContentRegionAvail().x, 0.0f), k.y + 27));
    ImGui::ItemSize(bb);
    // The id is the same for each row, so rows in one window stay apart only through the id the
    // caller has pushed.
    const ImGuiID id = w->GetID("##secim_satiri");
    y.kimlik = id;
    y.sol_ust = bb.Min;
    y.sag_alt = bb.Max;
    if (!ImGui::ItemAdd(bb, id)) return y;
    y.tiklandi = ImGui::ButtonBehavior(bb, id, &y.uzerinde, &y.basili);

    using namespace bilesen_renkleri;
    ImDrawList* dl = w->DrawList;
    if (secili) dl->AddRectFilled(bb.Min, bb.Max, SATIR_SECILI_ZEMIN.sec(), 7);
    else if (y.uzerinde) dl->AddRectFilled(bb.Min, bb.Max, SATIR_UZERINDE_ZEMIN.sec(), 7);
    const float orta = (bb.Min.y + bb.Max.y) / 2;
    float x = bb.Min.x + 8;
    if (nokta) {
        dl->AddCircleFilled(ImVec2(bb.Min.x + 8, orta), 3, *nokta);
        x = bb.Min.x + 18;
    }
    const float sayi_genisligi = sayi.empty() ? 0.0f : metin_genisligi(sayi, 11);

    const YaziSecimi etiket_yazisi{Aile::Govde, 12.5f, secili};
    const BulunanYazi ey = yazi_bul(etiket_yazisi);
    const ImU32 etiket_rengi = secili ? SATIR_SECILI_METIN.sec() : SATIR_METNI.sec();
    // What is left for the label after the right margin (8), the count and a gap of 12. In a row
    // 200 wide with a dot and a count 20 wide, x is 18 from the left edge and the label gets 200 -
    // 8 - 18 - 20 - 12 = 142. The gap is taken off without a count too.
    const float en_cok = std::max(bb.Max.x - 8 - x - sayi_genisligi - 12, 0.0f);
    const std::string gosterilen = tek_satira_sigdir(etiket, ey, etiket_yazisi.boyut, en_cok);
    if (ey.yazi) {
        dl->AddText(ey.yazi, etiket_yazisi.boyut, ImVec2(x, orta - etiket_yazisi.boyut / 2), etiket_rengi,
                    gosterilen.data(), gosterilen.data() + gosterilen.size());
    }
    if (!sayi.empty()) {
        const BulunanYazi sy = yazi_bul({Aile::Govde, 11});
        if (sy.yazi) {
            dl->AddText(sy.yazi, 11, ImVec2(bb.Max.x - 8 - sayi_genisligi, orta - 11.0f / 2), BOLUM_BASLIGI.sec(),
                        sayi.data(), sayi.data() + sayi.size());
        }
    }
    if (y.uzerinde) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (kayit_acik()) {
        KayitliOge o;
        o.tur = OgeTuru::SecimSatiri;
        o.etiket = std::string(etiket);
        // The label as drawn, possibly cut; `etiket` keeps the full text.
        o.deger = gosterilen;
        o.kimlik = id;
        o.sol_ust = bb.Min;
        o.sag_alt = bb.Max;
        o.secili = secili;
        o.nokta = nokta;
        o.sayi = std::string(sayi);
        o.renk = etiket_rengi;
        o.yazi = etiket_yazisi;
        oge_kaydet(std::move(o));
    }
    return y;
}

MetinDuzeni vurgulu_baslik(std::string_view baslik, std::string_view aranan, float boyut) {
    return vurgulu_baslik(baslik, eslesme_araliklari(baslik, aranan), boyut);
}

// The ranges count characters, half-open, and must be ascending without overlap, since the cursor
// only moves on from one range's end to the next. They are turned into byte offsets before
// cutting: in "Şirket" the range 1 to 3 becomes bytes 2 to 4, as "Ş" takes two, giving the runs
// "Ş", "ir" and "ket".
MetinDuzeni vurgulu_baslik(std::string_view baslik, const std::vector<std::pair<std::size_t, std::size_t>>& araliklar,
                           float boyut) {
    using namespace bilesen_renkleri;
    const YaziSecimi yazi{Aile::Baslik, boyut};
    const ImU32 normal = SATIR_METNI.sec();
    MetinDuzeni d;
    const auto normal_ekle = [&](std::size_t a, std::size_t b) {
        if (b > a) d.push_back({std::string(baslik.substr(a, b - a)), yazi, normal, std::nullopt});
    };
    std::size_t imlec = 0;
    for (const auto& [bas, son] : araliklar) {
        const std::size_t a = utf8::bayt_konumu(baslik, bas);
        const std::size_t b = utf8::bayt_konumu(baslik, son);
        normal_ekle(imlec, a);
        d.push_back({std::string(baslik.substr(a, b - a)), yazi, ESLESME_METNI, SATIR_SECILI_METIN.sec()});
        imlec = b;
    }
    normal_ekle(imlec, baslik.size());
    // An empty title still yields one run, so the layout is not empty and carries the font.
    if (baslik.empty()) d.push_back({std::string(), yazi, normal, std::nullopt});
    return d;
}

float metin_genisligi(std::string_view metin, float boyut) {
    return genislik(yazi_bul({Aile::Govde, boyut}), boyut, metin);
}

// Unlike the cutting used for a side row, this gives the empty text when "…" alone is too wide.
std::string metni_sigdir(std::string_view metin, float en_cok) {
    if (en_cok <= 0) return {};
    if (metin_genisligi(metin, 12) <= en_cok) return std::string(metin);
    for (std::size_t k = utf8::uzunluk(metin); k-- > 0;) {
        std::string aday = std::string(utf8::bas(metin, k)).append(UC_NOKTA);
        if (metin_genisligi(aday, 12) <= en_cok) return aday;
    }
    return {};
}

std::string kisalt(std::string_view metin, std::size_t n) {
    if (utf8::uzunluk(metin) <= n) return std::string(metin);
    std::string_view parca = utf8::bas(metin, n);
    // Trailing white space goes one character at a time, so "bir iki" cut to 4 becomes "bir " and
    // then "bir…". The "…" comes on top of the n characters.
    while (!parca.empty()) {
        std::size_t bas = 0;
        const char32_t c = utf8::onceki(parca, parca.size(), &bas);
        if (!bosluk_mu(c)) break;
        parca = parca.substr(0, bas);
    }
    return std::string(parca).append(UC_NOKTA);
}

std::pair<Aralik, Aralik> genislik_bol(float toplam, float bosluk, float sag_genislik) {
    const float t = std::max(toplam, 0.0f);
    const float a = std::max(bosluk, 0.0f);
    // The right span is served first and shrinks only when the row less the gap is too short. With
    // 200, a gap of 10 and a right width of 60 the spans are 0–130 and 140–200; with a total of 50
    // they are 0–0 and 10–50.
    const float r = std::min(std::max(t - a, 0.0f), std::max(sag_genislik, 0.0f));
    const float x = t - r;
    return {Aralik{0, std::max(x - a, 0.0f)}, Aralik{x, t}};
}

Sonuc<void> baglanti_ac(std::string_view adres) {
    if (!http_adresi_mi(adres)) {
        std::string m = fmt::format("açılmayan bağlantı (desteklenmeyen şema): {}", adres);
        gunluk_satiri_yaz(m);
        return hata(Hata::Mesaj{std::move(m)});
    }
    const std::string_view temiz = kirp(adres);
    if (auto s = surec_baslat({"xdg-open", std::string(temiz)}); !s) {
        std::string m = fmt::format("bağlantı açılamadı ({}): {}", temiz, s.error().neden);
        gunluk_satiri_yaz(m);
        return hata(Hata::Mesaj{std::move(m)});
    }
    return {};
}

void dosya_gosterici_kur(DosyaGosterici gosterici) { dosya_gosterici() = std::move(gosterici); }

void dosyayi_goster(const std::filesystem::path& yol) {
    // A copy, which is then moved into the thread, so replacing the function later does not
    // disturb a request already running.
    DosyaGosterici gosterici = dosya_gosterici();
    if (!gosterici) {
        gosterici = [](const std::filesystem::path& p) { return dosya_yoneticisinde_goster(*OturumYolu::ortak(), p); };
    }
    std::error_code e;
    // Resolved before the thread starts, because a relative path depends on the working directory
    // at the time of the call. If that fails, the path is used as given.
    std::filesystem::path tam = std::filesystem::absolute(yol, e);
    if (e) tam = yol;
    // A file manager started by the bus may take seconds to answer; the
    // window does not wait for it.
    std::thread([gosterici = std::move(gosterici), tam] {
        if (gosterici(tam)) return;
        // An absolute path: a folder named like an option cannot reach xdg-open as one.
        std::filesystem::path klasor = tam.parent_path();
        // A bare file name, possible when resolving failed, has no parent; the root is opened
        // instead.
        if (klasor.empty()) klasor = "/";
        if (auto s = surec_baslat({"xdg-open", klasor.string()}); !s) {
            gunluk_satiri_yaz(fmt::format("dosya gösterilemedi ({}): {}", yol_metni(tam), s.error().neden));
        }
    }).detach();
}

}  // namespace norvika
