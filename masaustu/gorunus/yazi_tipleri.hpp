#pragma once
// The window's fonts: two font data names read from system font files, the
// families "govde" (body) and "baslik" (headings) built from them, the text
// styles, and the lookup every widget uses to set text in a family at a size.
//
// ImGui rasterises each (family, size, weight) into the atlas ahead of time,
// so only the combinations the window uses are built (`YAZI_BICIMLERI`); a
// size that is not among them is drawn from the nearest one, scaled.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;
struct ImGuiIO;

namespace norvika {

using YaziVerisi = std::shared_ptr<const std::vector<std::uint8_t>>;
// The font data set: each font file's bytes once, by font data name.
using YaziVerileri = std::map<std::string, YaziVerisi, std::less<>>;

// Reads the first path whole, else the second, and files the bytes under the
// name (replacing an entry of that name). False, with nothing changed, when
// neither can be read as a font.
bool sistem_yazi_tipi_yukle(YaziVerileri& veriler, std::string_view ad, const std::filesystem::path& birinci,
                            const std::filesystem::path& ikinci);

// DejaVu Sans, built into the program: the toolkit's own font lacks ğ, ı and ş.
std::span<const std::uint8_t> yedek_yazi_tipi();

enum class Aile : std::uint8_t {
    Govde,       // "govde", also the toolkit's proportional family
    Baslik,      // "baslik"
    EsAralikli,  // the toolkit's monospace family
};

struct YaziSecimi {
    Aile aile = Aile::Govde;
    float boyut = 13;
    bool kalin = false;
    bool operator==(const YaziSecimi&) const = default;
};

// Every combination the window draws text in.
extern const std::vector<YaziSecimi> YAZI_BICIMLERI;

// The files each font data name is read from, first path first.
struct YaziDosyalari {
    struct Yollar {
        std::filesystem::path birinci;
        std::filesystem::path ikinci;
    };
    Yollar sans;         // "ui-sans"
    Yollar serif;        // "ui-serif"
    Yollar sans_kalin;   // "ui-sans-kalin": strong text of "ui-sans"
    Yollar serif_kalin;  // "ui-serif-kalin"
    Yollar es_aralikli;  // "ui-mono"

    // Debian's DejaVu first, Liberation second.
    static YaziDosyalari sistem();
};

// The families as built: font data names in order ("yedek" for the built-in font).
struct YaziAileleri {
    std::vector<std::string> govde;
    std::vector<std::string> baslik;
    std::vector<std::string> orantili;
    std::vector<std::string> es_aralikli;
    bool operator==(const YaziAileleri&) const = default;
};

// Loads the font data and fills the atlas with `YAZI_BICIMLERI` through the
// FreeType builder, rasterised at `olcek` physical pixels per point.
YaziAileleri yazi_atlasi_kur(ImFontAtlas& atlas, float olcek = 1.0f,
                             const YaziDosyalari& dosyalar = YaziDosyalari::sistem());

// The same on the context's atlas; the body style becomes the default font.
YaziAileleri yazi_tiplerini_kur(ImGuiIO& io, float olcek = 1.0f,
                                const YaziDosyalari& dosyalar = YaziDosyalari::sistem());

// Makes the body style the default font of a context whose atlas was built
// by `yazi_atlasi_kur` (contexts sharing one atlas).
void varsayilan_yaziyi_sec(ImGuiIO& io, float olcek = 1.0f);

struct BulunanYazi {
    ImFont* yazi = nullptr;
    float boyut = 0;  // the size in points the font was built at
};
// The font of the current context's atlas for the choice: the same
// combination, else the nearest size of the same family and weight.
BulunanYazi yazi_bul(const YaziSecimi& secim);

// Sets the text of the current window in the choice while it lives.
class YaziKapsami {
public:
    explicit YaziKapsami(const YaziSecimi& secim);
    ~YaziKapsami();
    YaziKapsami(const YaziKapsami&) = delete;
    YaziKapsami& operator=(const YaziKapsami&) = delete;

private:
    float onceki_olcek_ = 1;
    bool olcekli_ = false;
};

// The named text styles, the same in both themes.
enum class MetinStili : std::uint8_t { Kucuk, Govde, EsAralikli, Dugme, Baslik };
YaziSecimi metin_stili(MetinStili s);

}  // namespace norvika
