/*
 * Reads font files, checks them with FreeType, rasterises a fixed list of family, size and weight
 * combinations into an ImGui atlas, and finds the right one when text is drawn. Building an atlas
 * records its fonts in a process-wide map keyed by the atlas address; the default-font choice and
 * the widget lookup both read that map, so the build has to come first. Glyphs are rasterised at
 * physical pixels and scaled back to points through FontGlobalScale, so both steps need the same
 * scale factor. All of this shared state is unlocked.
 */
#include "gorunus/yazi_tipleri.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace norvika {
namespace {

// A file that FreeType cannot open as a face would make the atlas build fail
// and the window stop; it counts as unreadable.
bool yazi_tipi_mi(const std::vector<std::uint8_t>& baytlar) {
    if (baytlar.empty()) return false;
    FT_Library kutuphane = nullptr;
    if (FT_Init_FreeType(&kutuphane) != 0) return false;
    FT_Face yuz = nullptr;
    // FreeType reads the caller's buffer in place instead of copying it, so the face has to be
    // closed while the vector still exists. Index 0 asks for the first face of the file.
    const bool iyi = FT_New_Memory_Face(kutuphane, baytlar.data(), static_cast<FT_Long>(baytlar.size()), 0, &yuz) == 0;
    if (yuz) FT_Done_Face(yuz);
    FT_Done_FreeType(kutuphane);
    return iyi;
}

std::optional<std::vector<std::uint8_t>> dosyayi_oku(const std::filesystem::path& yol) {
    if (yol.empty()) return std::nullopt;
    std::ifstream f(yol, std::ios::binary);
    if (!f) return std::nullopt;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return std::nullopt;
    if (!yazi_tipi_mi(b)) return std::nullopt;
    return b;
}

// Which of the two paths was read: 0, 1, or none.
std::optional<int> yukle(YaziVerileri& veriler, std::string_view ad, const std::filesystem::path& birinci,
                         const std::filesystem::path& ikinci) {
    // The index tells the caller which location served the regular face, so that the strong face
    // can be looked for in the same place.
    int i = 0;
    for (const auto* yol : {&birinci, &ikinci}) {
        if (auto b = dosyayi_oku(*yol)) {
            veriler.insert_or_assign(std::string(ad), std::make_shared<const std::vector<std::uint8_t>>(std::move(*b)));
            return i;
        }
        ++i;
    }
    return std::nullopt;
}

// Latin-1, Latin Extended-A (Turkish), General Punctuation, the two currency
// signs and every symbol the window draws.
const ImWchar KARAKTER_ARALIKLARI[] = {
    0x0020, 0x017F,  // Latin-1, Latin Extended-A
    0x2000, 0x206F,  // General Punctuation: – — ‘ ’ “ ” • … ‹ ›
    0x20AC, 0x20AC,  // €
    0x20BA, 0x20BA,  // ₺
    0x2192, 0x2192,  // →
    0x2197, 0x2197,  // ↗
    0x21B7, 0x21B7,  // ↷
    0x2212, 0x2212,  // −
    0x2265, 0x2265,  // ≥
    0x25B2, 0x25B2,  // ▲
    0x25BC, 0x25BC,  // ▼
    0x25CB, 0x25CB,  // ○
    0x25CF, 0x25D1,  // ● ◐ ◑
    0x2605, 0x2606,  // ★ ☆
    0x2715, 0x2715,  // ✕
    0x27F3, 0x27F3,  // ⟳
    0xFFFD, 0xFFFD,  // what broken text decodes to
    0,
};

// The font belongs to the atlas, so the pointer is good only until that atlas is cleared or
// rebuilt.
struct KayitliYazi {
    YaziSecimi secim;
    ImFont* yazi;
};

// The combinations of each atlas built here; widgets look theirs up in the
// atlas of the current context.
std::map<const ImFontAtlas*, std::vector<KayitliYazi>>& atlas_kayitlari() {
    static std::map<const ImFontAtlas*, std::vector<KayitliYazi>> k;
    return k;
}

// Font data kept for as long as any atlas may be rebuilt from it.
std::vector<YaziVerisi>& tutulan_veriler() {
    static std::vector<YaziVerisi> v;
    return v;
}

// One font file's share in a family. `veri` keeps the bytes behind `baytlar` alive and is null for
// the built-in font, which needs no owner. `sentetik_kalin` asks the rasteriser to thicken a
// regular face.
struct AileUyesi {
    YaziVerisi veri;
    std::span<const std::uint8_t> baytlar;
    bool sentetik_kalin = false;
};

}  // namespace

bool sistem_yazi_tipi_yukle(YaziVerileri& veriler, std::string_view ad, const std::filesystem::path& birinci,
                            const std::filesystem::path& ikinci) {
    return yukle(veriler, ad, birinci, ikinci).has_value();
}

// Sizes are in points. The plain 13-point body entry has to stay, because varsayilan_yaziyi_sec
// looks for an exact match of the body style. Order matters slightly: yazi_bul keeps the earlier
// entry when two sizes are equally near.
const std::vector<YaziSecimi> YAZI_BICIMLERI = {
    // Body text.
    {Aile::Govde, 9}, {Aile::Govde, 9.5f}, {Aile::Govde, 10}, {Aile::Govde, 10.5f}, {Aile::Govde, 11},
    {Aile::Govde, 11.5f}, {Aile::Govde, 12}, {Aile::Govde, 12.5f}, {Aile::Govde, 13}, {Aile::Govde, 14.5f}, {Aile::Govde, 15},
    // Strong body text.
    {Aile::Govde, 10, true}, {Aile::Govde, 11, true}, {Aile::Govde, 12, true}, {Aile::Govde, 12.5f, true},
    {Aile::Govde, 13.5f, true}, {Aile::Govde, 16, true},
    // Headings, item titles, the program name; 18.275 is the emblem's "§" at 34 points.
    {Aile::Baslik, 11.5f}, {Aile::Baslik, 15.5f}, {Aile::Baslik, 18.275f}, {Aile::Baslik, 19}, {Aile::Baslik, 20},
    {Aile::EsAralikli, 11.5f},
};

YaziDosyalari YaziDosyalari::sistem() {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    const std::filesystem::path liberation = "/usr/share/fonts/truetype/liberation";
    return {
        .sans = {dejavu / "DejaVuSans.ttf", liberation / "LiberationSans-Regular.ttf"},
        .serif = {dejavu / "DejaVuSerif.ttf", liberation / "LiberationSerif-Regular.ttf"},
        .sans_kalin = {dejavu / "DejaVuSans-Bold.ttf", liberation / "LiberationSans-Bold.ttf"},
        .serif_kalin = {dejavu / "DejaVuSerif-Bold.ttf", liberation / "LiberationSerif-Bold.ttf"},
        .es_aralikli = {dejavu / "DejaVuSansMono.ttf", liberation / "LiberationMono-Regular.ttf"},
    };
}

YaziAileleri yazi_atlasi_kur(ImFontAtlas& atlas, float olcek, const YaziDosyalari& dosyalar) {
    // Written as a negated comparison so that NaN falls back to 1 along with zero and negative
    // values.
    if (!(olcek > 0.0f)) olcek = 1.0f;
    YaziVerileri veriler;
    // A strong face is read only from the place its regular face came from,
    // so the two always belong together.
    const auto kalin_yolu = [](const YaziDosyalari::Yollar& y, std::optional<int> hangi) {
        // The side that is not wanted becomes an empty path, which dosyayi_oku rejects. If the
        // regular face came from the first path, only the first strong path is tried; when that
        // fails, the strong text is thickened from the regular face.
        return hangi == 0 ? std::pair{y.birinci, std::filesystem::path{}}
                          : std::pair{std::filesystem::path{}, y.ikinci};
    };
    const auto sans = yukle(veriler, "ui-sans", dosyalar.sans.birinci, dosyalar.sans.ikinci);
    const auto serif = yukle(veriler, "ui-serif", dosyalar.serif.birinci, dosyalar.serif.ikinci);
    if (sans) {
        auto [a, b] = kalin_yolu(dosyalar.sans_kalin, sans);
        yukle(veriler, "ui-sans-kalin", a, b);
    }
    if (serif) {
        auto [a, b] = kalin_yolu(dosyalar.serif_kalin, serif);
        yukle(veriler, "ui-serif-kalin", a, b);
    }
    yukle(veriler, "ui-mono", dosyalar.es_aralikli.birinci, dosyalar.es_aralikli.ikinci);

    YaziAileleri aileler;
    aileler.govde = sans ? std::vector<std::string>{"ui-sans", "yedek"} : std::vector<std::string>{"yedek"};
    // Without a serif file, headings take over the body's list, so they still use the system sans
    // face when there is one.
    aileler.baslik = serif ? std::vector<std::string>{"ui-serif", "yedek"} : aileler.govde;
    aileler.orantili = aileler.govde;
    aileler.es_aralikli =
        veriler.contains("ui-mono") ? std::vector<std::string>{"ui-mono", "yedek"} : std::vector<std::string>{"yedek"};

    // `veriler` is local to this call; the copies of the shared pointers made here keep the bytes
    // alive after it returns.
    for (const auto& [ad, veri] : veriler) tutulan_veriler().push_back(veri);

    // Turns a family's names into font sources in the same order. For strong text a loaded
    // "-kalin" file is preferred; otherwise the regular bytes are used with synthetic thickening.
    const auto uyeler = [&](const std::vector<std::string>& adlar, bool kalin) {
        std::vector<AileUyesi> u;
        for (const std::string& ad : adlar) {
            if (ad == "yedek") {
                u.push_back({nullptr, yedek_yazi_tipi(), kalin});
                continue;
            }
            if (kalin) {
                if (auto it = veriler.find(ad + "-kalin"); it != veriler.end()) {
                    u.push_back({it->second, *it->second, false});
                    continue;
                }
            }
            // The lookup cannot fail: a name other than "yedek" enters a family list only after
            // its file was loaded.
            const YaziVerisi& v = veriler.at(ad);
            u.push_back({v, *v, kalin});
        }
        return u;
    };

    // Clearing destroys the atlas's earlier fonts, so pointers from a previous build are dead from
    // here on, and its record is stale until it is replaced below.
    atlas.Clear();
    // The bold flag set on the sources below belongs to the FreeType builder, so this has to be
    // chosen before Build runs.
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    std::vector<KayitliYazi> kayitlar;
    for (const YaziSecimi& s : YAZI_BICIMLERI) {
        const auto& adlar = s.aile == Aile::Baslik ? aileler.baslik
                            : s.aile == Aile::EsAralikli ? aileler.es_aralikli
                                                         : aileler.govde;
        ImFont* yazi = nullptr;
        bool ilk = true;
        for (const AileUyesi& u : uyeler(adlar, s.kalin)) {
            ImFontConfig c;
            // The bytes belong to a shared vector or to the executable, so the atlas must not free
            // them.
            c.FontDataOwnedByAtlas = false;
            // The first source opens a new font and the following ones merge into it, filling only
            // the characters it lacks. Merging goes to the font added last, so the sources of one
            // combination have to be added back to back.
            c.MergeMode = !ilk;
            c.SizePixels = s.boyut * olcek;
            c.OversampleH = c.OversampleV = 1;
            // ImGui keeps this pointer rather than a copy, so the array has to outlive the atlas's
            // use of it.
            c.GlyphRanges = KARAKTER_ARALIKLARI;
            c.FontBuilderFlags = u.sentetik_kalin ? ImGuiFreeTypeBuilderFlags_Bold : 0;
            const std::string ad = fmt::format("{} {}{}", static_cast<int>(s.aile), s.boyut, s.kalin ? " kalın" : "");
            ImStrncpy(c.Name, ad.c_str(), IM_ARRAYSIZE(c.Name));
            ImFont* f = atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(u.baytlar.data()),
                                                   static_cast<int>(u.baytlar.size()), c.SizePixels, &c);
            if (ilk) yazi = f;
            ilk = false;
        }
        kayitlar.push_back({s, yazi});
    }
    atlas.Build();
    atlas_kayitlari()[&atlas] = std::move(kayitlar);
    return aileler;
}

void varsayilan_yaziyi_sec(ImGuiIO& io, float olcek) {
    if (!(olcek > 0.0f)) olcek = 1.0f;
    // Undoes the rasterising scale: at a factor of 2 the 13-point body is built at 26 pixels and
    // drawn at 0.5, taking up 13 points again. This is set even when the atlas has no record here.
    io.FontGlobalScale = 1.0f / olcek;
    auto it = atlas_kayitlari().find(io.Fonts);
    if (it == atlas_kayitlari().end()) return;
    const YaziSecimi govde = metin_stili(MetinStili::Govde);
    for (const KayitliYazi& k : it->second) {
        if (k.secim == govde) io.FontDefault = k.yazi;
    }
}

// The build runs first because the default font is picked from the record it leaves.
YaziAileleri yazi_tiplerini_kur(ImGuiIO& io, float olcek, const YaziDosyalari& dosyalar) {
    YaziAileleri a = yazi_atlasi_kur(*io.Fonts, olcek, dosyalar);
    varsayilan_yaziyi_sec(io, olcek);
    return a;
}

BulunanYazi yazi_bul(const YaziSecimi& secim) {
    if (!ImGui::GetCurrentContext()) return {};
    const ImGuiIO& io = ImGui::GetIO();
    auto it = atlas_kayitlari().find(io.Fonts);
    if (it == atlas_kayitlari().end() || it->second.empty()) {
        ImFont* f = ImGui::GetFont();
        // For an atlas with no record, the current font is returned with its pixel size converted
        // to points.
        return {f, f ? f->FontSize * io.FontGlobalScale : 0};
    }
    const KayitliYazi* en_iyi = nullptr;
    float fark = 0;
    // Same family and weight first; another family only when that has none.
    for (int tur = 0; tur < 2 && !en_iyi; ++tur) {
        for (const KayitliYazi& k : it->second) {
            if (k.secim.kalin != secim.kalin) continue;
            if (tur == 0 && k.secim.aile != secim.aile) continue;
            const float f = std::fabs(k.secim.boyut - secim.boyut);
            // The strict comparison lets the first of two equal distances win: strong monospace at
            // 11.5 is 0.5 away from both strong 11 and strong 12, and gets 11.
            if (!en_iyi || f < fark) {
                en_iyi = &k;
                fark = f;
            }
        }
    }
    // Reached only when no entry has the requested weight.
    if (!en_iyi) en_iyi = &it->second.front();
    return {en_iyi->yazi, en_iyi->secim.boyut};
}

YaziKapsami::YaziKapsami(const YaziSecimi& secim) {
    const BulunanYazi b = yazi_bul(secim);
    ImGui::PushFont(b.yazi);
    // A zero size means nothing usable was found, and the check also protects the division below.
    // Differences up to 0.001 count as an exact match and leave the window's scale alone.
    if (b.boyut > 0 && std::fabs(b.boyut - secim.boyut) > 0.001f) {
        ImGuiWindow* w = ImGui::GetCurrentWindow();
        onceki_olcek_ = w->FontWindowScale;
        olcekli_ = true;
        // Multiplies the scale the window already had. Plain body text at 14 finds 14.5 as its
        // nearest size, so the factor is 14 / 14.5, about 0.966.
        ImGui::SetWindowFontScale(onceki_olcek_ * secim.boyut / b.boyut);
    }
}

// Both calls act on ImGui's current window and font stack, so the object has to end in the window
// where it was created, after any font pushed later has been popped.
YaziKapsami::~YaziKapsami() {
    if (olcekli_) ImGui::SetWindowFontScale(onceki_olcek_);
    ImGui::PopFont();
}

// Each style returned here has an exact entry in YAZI_BICIMLERI, so it is drawn without rescaling;
// a changed size needs an entry there to keep that.
YaziSecimi metin_stili(MetinStili s) {
    switch (s) {
        case MetinStili::Kucuk: return {Aile::Govde, 11.5f};
        case MetinStili::Govde: return {Aile::Govde, 13};
        case MetinStili::EsAralikli: return {Aile::EsAralikli, 11.5f};
        case MetinStili::Dugme: return {Aile::Govde, 12};
        case MetinStili::Baslik: return {Aile::Baslik, 19};
    }
    // A value outside the enumeration gets the default selection, which equals the body style.
    return {};
}

}  // namespace norvika
