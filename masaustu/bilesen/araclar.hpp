#pragma once
// The program's widgets over ImGui 1.86: what the panels and windows draw
// with. Each reports itself to the recording layer (bilesen/kayit.hpp) so
// tests can find it by its label.
//
// 1.86 lacks much of what the window needs: a spinner, runs of differently
// styled text, panels, shadows, rows that wrap, tooltips that wrap, and a
// button with its own hovered and pressed outline and text colours. They are
// written here.
//
// Feed text is never a format string or a widget id: labels are drawn as
// they stand, and a widget showing feed text takes its id from the caller
// (PushID with an index, and `kimlik`).

#include <imgui.h>

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gorunus/tema.hpp"
#include "gorunus/yazi_tipleri.hpp"

namespace norvika {

// What happened to a widget in this frame.
struct Yanit {
    ImGuiID kimlik = 0;
    ImVec2 sol_ust{};
    ImVec2 sag_alt{};
    bool uzerinde = false;       // the pointer is over it
    bool basili = false;         // held down
    bool tiklandi = false;       // clicked (released over it)
    bool degisti = false;        // its value changed
    bool odakta = false;         // a text box being edited
    bool odak_kaybetti = false;  // a text box that stopped being edited in this frame

    // A tooltip, wrapped, while the pointer is over it.
    const Yanit& ipucu(std::string_view metin) const;
    // The pointing hand while the pointer is over it.
    const Yanit& el_imleci() const;
};

// A tooltip of wrapped text at the pointer.
void ipucu_goster(std::string_view metin);

// Exactly `nokta` points of vertical space before the next item (on top of
// the usual spacing between items).
void bosluk(float nokta);

struct EtiketAyari {
    YaziSecimi yazi = metin_stili(MetinStili::Govde);
    std::optional<ImU32> renk = std::nullopt;  // else the theme's text colour
    bool sar = false;           // wrap at the right edge
    bool algila = false;        // sense clicks (the id is "##etiket" in the current id stack)
};
Yanit etiket(std::string_view metin, const EtiketAyari& ayar = {});

struct DugmeAyari {
    YaziSecimi yazi = metin_stili(MetinStili::Dugme);
    std::optional<ImU32> metin_rengi = std::nullopt;    // else the theme's at-rest, hovered, pressed text colour
    std::optional<ImU32> dolgu = std::nullopt;          // else the theme's widget fills
    std::optional<ImU32> cerceve_rengi = std::nullopt;  // else the theme's widget outlines
    bool cerceve = true;                 // draw an outline
    float yaricap = tema::WIDGET_YARICAPI;
    ImVec2 en_kucuk{0, 0};
    bool etkin = true;
    // A selectable button: no fill or outline at rest, the selection fill when selected.
    bool secilebilir = false;
    bool secili = false;
    std::string_view kimlik = {};        // the id; the label when empty
};
Yanit dugme(std::string_view etiket, const DugmeAyari& ayar = {});

struct MetinKutusuAyari {
    std::string_view kimlik = {};       // hidden id (required)
    std::string_view ipucu_metni = {};  // the grey hint shown while empty
    float genislik = 0;            // 0: ImGui's default item width
    bool odak_iste = false;        // take the keyboard focus (effective next frame)
};
Yanit metin_kutusu(std::string& deger, const MetinKutusuAyari& ayar);

// Esc in an active text field makes ImGui revert it; the key handling calls
// this first when Esc closes something else, so the typed text stays.
void etkin_metin_kutusunu_birak();

Yanit onay_kutusu(std::string_view etiket, bool& deger, bool etkin = true);
Yanit tamsayi_kaydirici(std::string_view kimlik, int& deger, int en_az, int en_cok, float genislik = 0);
// `bicim` is a printf format for the value as shown ("%d:00"); a typed value
// is clamped to the range too.
Yanit tamsayi_surukle(std::string_view kimlik, int& deger, float hiz, int en_az, int en_cok, float genislik = 0,
                      const char* bicim = "%d");
// A combo box; `secili` indexes `secenekler`.
Yanit acilir_kutu(std::string_view kimlik, std::size_t& secili, std::span<const std::string> secenekler,
                  float genislik = 0);

// The spinner; `yaricap` 0 takes the text height. It does not ask for frames:
// the caller paces repaints while something is loading, at this pace: two
// frames a second still show it turning, and a day loading offline waits
// long enough for every faster frame (a whole window drawn) to cost a good
// part of a core.
void donen_simge(float yaricap = 0, std::optional<ImU32> renk = std::nullopt);
inline constexpr std::chrono::milliseconds DONEN_SIMGE_ARALIGI{500};

// A collapsible section with a fixed id; true while open, then call
// `katlanir_bolum_bitir`.
bool katlanir_bolum(std::string_view kimlik, std::string_view baslik, const EtiketAyari& ayar = {});
void katlanir_bolum_bitir();

// A vertical scroll area as high as its content, at most `en_cok` points.
class KaydirmaAlani {
public:
    KaydirmaAlani(std::string_view kimlik, float en_cok);
    ~KaydirmaAlani();
    KaydirmaAlani(const KaydirmaAlani&) = delete;
    KaydirmaAlani& operator=(const KaydirmaAlani&) = delete;

private:
    ImGuiID kimlik_;
};

// A grid of `sutun` columns with the given gaps between cells; `hucre()`
// before each cell, row by row.
class Izgara {
public:
    Izgara(std::string_view kimlik, int sutun, float yatay, float dikey);
    ~Izgara();
    Izgara(const Izgara&) = delete;
    Izgara& operator=(const Izgara&) = delete;
    void hucre();

private:
    bool acik_ = false;
};

// One run of styled text.
struct MetinParcasi {
    std::string metin = {};
    YaziSecimi yazi{};
    ImU32 renk = 0;
    std::optional<ImU32> zemin = std::nullopt;  // background, 1 point around the glyphs
    bool operator==(const MetinParcasi&) const = default;
};
using MetinDuzeni = std::vector<MetinParcasi>;
// Lays the runs out as one label that wraps at the right edge (word by word,
// a word too long for a line by characters).
Yanit zengin_etiket(const MetinDuzeni& duzen, bool algila = false);

// A row of items that wraps when the width runs out: call `oge` with the
// width of each item before drawing it.
class SariliSatir {
public:
    SariliSatir();
    void oge(float genislik);

private:
    float sol_;
    float sag_;
    bool ilk_ = true;
};

// Puts the cursor so that an item `genislik` wide ends at the right edge of
// the current row (after ImGui::SameLine when it shares the row).
void saga_yasla(float genislik);

// A framed area sized by its content: drawn behind it through a channel split.
struct CerceveAyari {
    std::optional<ImU32> dolgu = std::nullopt;
    std::optional<ImU32> cerceve = std::nullopt;
    float yatay = 0;   // inner margin left and right
    float dikey = 0;   // inner margin top and bottom
    float yaricap = 0;
    bool tam_genislik = false;  // as wide as the available width
};
class CerceveliAlan {
public:
    explicit CerceveliAlan(const CerceveAyari& ayar);
    ~CerceveliAlan();
    CerceveliAlan(const CerceveliAlan&) = delete;
    CerceveliAlan& operator=(const CerceveliAlan&) = delete;

private:
    CerceveAyari ayar_;
    ImDrawListSplitter bolucu_;
    ImVec2 bas_;
    float eski_is_sag_ = 0;
    float eski_icerik_sag_ = 0;
    bool daraltildi_ = false;
};

// A shadow as the panels of the main view cast it.
struct Golge {
    ImU32 renk = 0;
    ImVec2 kayma{0, 0};
    float bulaniklik = 6;
};
// A strip of `bulaniklik` points along the edge between `a` and `b`, fading
// from the shadow colour to nothing (downwards when `asagi`).
void golge_seridi(ImDrawList* liste, ImVec2 a, ImVec2 b, const Golge& golge, bool asagi);

struct PanelCercevesi {
    ImU32 dolgu = 0;
    float yatay = 0;  // inner margin left and right
    float dikey = 0;  // inner margin top and bottom
    std::optional<Golge> golge = std::nullopt;
};

// Carves the panels of the main view out of the window: top and bottom
// panels as high as their content, a left panel of a fixed width, the
// central panel in what is left. Panels never come to the front, so the
// floating windows stay above them.
class PanelYerlesimi {
public:
    PanelYerlesimi(ImVec2 sol_ust, ImVec2 sag_alt);
    // The main viewport's work area.
    static PanelYerlesimi tum_pencere();

    void ust(const char* kimlik, const PanelCercevesi& c, const std::function<void()>& icerik);
    void alt(const char* kimlik, const PanelCercevesi& c, const std::function<void()>& icerik);
    void sol(const char* kimlik, float genislik, const PanelCercevesi& c, const std::function<void()>& icerik);
    void orta(const char* kimlik, const PanelCercevesi& c, const std::function<void()>& icerik);

    ImVec2 kalan_sol_ust() const { return min_; }
    ImVec2 kalan_sag_alt() const { return max_; }

private:
    struct Serit {
        ImVec2 a, b;
        Golge golge;
        bool asagi;
    };
    // Returns the panel window's size.
    ImVec2 ciz(const char* kimlik, ImVec2 konum, ImVec2 pivot, ImVec2 boyut, bool yukseklik_icerikten,
               const PanelCercevesi& c, const std::function<void()>& icerik);

    ImVec2 min_;
    ImVec2 max_;
    std::vector<Serit> seritler_;
};

// A floating window drawn over the panels.
struct YuzenPencereAyari {
    std::string_view baslik = {};
    float genislik = 0;                // default width; the height follows the content
    std::optional<float> yukseklik = std::nullopt;    // default height, with the width
    bool boyutlanir = false;
    bool ortada_sabit = false;         // anchored at the centre of the screen, not movable
};
class YuzenPencere {
public:
    // `acik` binds the close box; nullptr for a window without one.
    YuzenPencere(const YuzenPencereAyari& ayar, bool* acik);
    ~YuzenPencere();
    YuzenPencere(const YuzenPencere&) = delete;
    YuzenPencere& operator=(const YuzenPencere&) = delete;
    // Whether the body should be drawn.
    bool icerik() const { return icerik_; }

private:
    bool icerik_ = false;
};

}  // namespace norvika
