/*
 * Draws the interface's building blocks on Dear ImGui: labels, buttons, inputs, grids, framed
 * areas, docked panels and floating windows. Widget functions submit an ImGui item, collect its
 * hover, press and edit state in a Yanit, and hand a description of what was drawn to oge_kaydet
 * while kayit_acik() holds. Scope classes open an ImGui construct in the constructor and close it
 * in the destructor, so their objects have to end in reverse order of creation. PanelYerlesimi
 * carries a shrinking free rectangle from one panel to the next, which makes the order of its
 * calls decide the layout. Some sizes, such as a scroll area's height, come from the previous
 * frame.
 */
#include "bilesen/araclar.hpp"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "bilesen/kayit.hpp"
#include "metin.hpp"

namespace norvika {
namespace {

// A string_view need not end in a zero byte, so ImGui calls that accept a range get both ends from
// this pair.
const char* bas(std::string_view s) { return s.data(); }
const char* son(std::string_view s) { return s.data() + s.size(); }

ImU32 metin_rengi() { return ImGui::GetColorU32(ImGuiCol_Text); }

// Between a button's glyphs and its outline, at least.
constexpr float DUGME_GLIF_PAYI = 2;

// How far the current font's glyphs reach above and below the top of a line:
// its descent lies past the font size the line is measured by, and the
// marks of Turkish capitals rise past its ascent at small sizes.
std::pair<float, float> glif_erimi() {
    // Glyph boxes are stored at the font's own size and scaled to the current one at the end. A
    // mark reaching 2 above the line in a 16 point font gives -1.5 when drawn at 12 points.
    const ImFont* f = ImGui::GetFont();
    // ImGui keeps Descent as a negative number, so the subtraction adds the depth below the
    // baseline to the ascent.
    float ust = 0, alt = f->Ascent - f->Descent;
    for (const ImWchar c : {u'İ', u'Ğ', u'Ü', u'Ş', u'Ö', u'Ç', u'Â', u'ğ', u'ş', u'ç', u'y', u'j'}) {
        // A character the font lacks is skipped; the fallback glyph's box would otherwise be
        // measured in its place.
        if (const ImFontGlyph* g = f->FindGlyphNoFallback(c)) {
            ust = std::min(ust, g->Y0);
            alt = std::max(alt, g->Y1);
        }
    }
    const float olcek = ImGui::GetFontSize() / f->FontSize;
    return {ust * olcek, alt * olcek};
}

// Common end of the recording path. It returns before the label is copied when recording is off,
// so drawing doesn't pay for the string then.
void kaydet(OgeTuru tur, std::string_view etiket, ImGuiID kimlik, ImVec2 a, ImVec2 b, bool etkin, ImU32 renk,
            const YaziSecimi& yazi, bool secili = false, std::optional<ImU32> dolgu = std::nullopt,
            std::optional<ImU32> cerceve = std::nullopt) {
    if (!kayit_acik()) return;
    KayitliOge o;
    o.tur = tur;
    o.etiket = std::string(etiket);
    o.kimlik = kimlik;
    o.sol_ust = a;
    o.sag_alt = b;
    o.etkin = etkin;
    o.secili = secili;
    o.renk = renk;
    o.dolgu = dolgu;
    o.cerceve = cerceve;
    o.yazi = yazi;
    oge_kaydet(std::move(o));
}

// Takes the id and rectangle from ImGui's last item and the text colour from the current style, so
// it has to run before another item is submitted.
void son_ogeyi_kaydet(OgeTuru tur, std::string_view etiket, bool etkin, const YaziSecimi& yazi, bool secili = false) {
    if (!kayit_acik()) return;
    kaydet(tur, etiket, ImGui::GetItemID(), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), etkin, metin_rengi(),
           yazi, secili);
}

// Like son_ogeyi_kaydet, this describes the item submitted last. It leaves tiklandi alone, and
// callers that know what a click means set it themselves. Focus is taken as "active", so a text
// box counts as focused while it is being edited.
Yanit son_oge_yaniti() {
    Yanit y;
    y.kimlik = ImGui::GetItemID();
    y.sol_ust = ImGui::GetItemRectMin();
    y.sag_alt = ImGui::GetItemRectMax();
    y.uzerinde = ImGui::IsItemHovered();
    y.basili = ImGui::IsItemActive();
    y.degisti = ImGui::IsItemEdited();
    y.odakta = ImGui::IsItemActive();
    y.odak_kaybetti = ImGui::IsItemDeactivated();
    return y;
}

// ImGui's widgets take "label##id"; a label that is program text never holds "##".
std::string gizli_kimlik(std::string_view kimlik) { return "##" + std::string(kimlik); }

}  // namespace

// Relies on the hover state stored when the widget was drawn, not on ImGui's last item, so it
// still works after other items have followed. Returning the object allows chaining with
// el_imleci.
const Yanit& Yanit::ipucu(std::string_view metin) const {
    if (uzerinde) ipucu_goster(metin);
    return *this;
}

const Yanit& Yanit::el_imleci() const {
    if (uzerinde) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return *this;
}

void ipucu_goster(std::string_view metin) {
    // Tooltips in 1.86 never wrap by themselves.
    ImGui::BeginTooltip();
    {
        YaziKapsami yk(metin_stili(MetinStili::Govde));
        // The limit follows the font: at 14 points the text wraps 392 points from the window's
        // left edge.
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
        ImGui::TextUnformatted(bas(metin), son(metin));
        ImGui::PopTextWrapPos();
        son_ogeyi_kaydet(OgeTuru::Ipucu, metin, true, metin_stili(MetinStili::Govde));
    }
    ImGui::EndTooltip();
}

// Dummy moves the cursor by the requested height plus the item spacing, and the second line takes
// the spacing back. With nokta 6 and a spacing of 4 the cursor goes down 10 and up 4, a net 6.
void bosluk(float nokta) {
    ImGui::Dummy(ImVec2(0, nokta));
    ImGui::GetCurrentWindow()->DC.CursorPos.y -= ImGui::GetStyle().ItemSpacing.y;
}

Yanit etiket(std::string_view metin, const EtiketAyari& a) {
    YaziKapsami yk(a.yazi);
    if (a.renk) ImGui::PushStyleColor(ImGuiCol_Text, *a.renk);
    // A wrap position of 0 means the right edge of the content region.
    if (a.sar) ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(bas(metin), son(metin));
    if (a.sar) ImGui::PopTextWrapPos();
    Yanit y;
    y.sol_ust = ImGui::GetItemRectMin();
    y.sag_alt = ImGui::GetItemRectMax();
    if (a.algila) {
        // The text item has no id and can't be clicked, so a second item with an id is laid over
        // the same rectangle. There is no ItemSize call for it, so the layout doesn't advance
        // twice. The id is a fixed string, so clickable labels in one window need different ID
        // scopes around them.
        const ImGuiID id = ImGui::GetID("##etiket");
        const ImRect bb(y.sol_ust, y.sag_alt);
        if (ImGui::ItemAdd(bb, id)) {
            y.tiklandi = ImGui::ButtonBehavior(bb, id, &y.uzerinde, &y.basili);
        }
        y.kimlik = id;
    } else {
        y.uzerinde = ImGui::IsItemHovered();
    }
    // Read before the pushed colour is popped, so the record holds the colour the text was drawn
    // with.
    const ImU32 renk = metin_rengi();
    if (a.renk) ImGui::PopStyleColor();
    kaydet(OgeTuru::Etiket, metin, y.kimlik, y.sol_ust, y.sag_alt, true, renk, a.yazi);
    return y;
}

// Built from ImGui's internals instead of ImGui::Button so that size, colours and text position
// can be controlled. The order is fixed: measure, reserve the space, add the item, read its
// behaviour, then choose colours and draw.
Yanit dugme(std::string_view etiket, const DugmeAyari& a) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    Yanit y;
    // Leaves before BeginDisabled, so nothing has to be closed on this path.
    if (w->SkipItems) return y;
    YaziKapsami yk(a.yazi);
    ImGui::BeginDisabled(!a.etkin);
    const ImGuiStyle& st = ImGui::GetStyle();
    // A separate kimlik lets two buttons with the same label live in one ID scope, or lets a label
    // change without changing the button's identity.
    const std::string_view kimlik = a.kimlik.empty() ? etiket : a.kimlik;
    const ImGuiID id = w->GetID(bas(kimlik), son(kimlik));
    // The last argument keeps "##" from cutting the text, so the whole label is measured, just as
    // AddText draws it below.
    const ImVec2 yazi_boyu = ImGui::CalcTextSize(bas(etiket), son(etiket), false);
    // Without vertical padding (a small button) the glyphs would touch the
    // outline or cross it: the frame keeps a margin around their reach.
    const auto [glif_ust, glif_alt] = glif_erimi();
    // With a 14 point line, no vertical padding and glyphs reaching from -1 to 15, the height is
    // the larger of 14 and 16 + 4, so 20, unless en_kucuk.y asks for more.
    const ImVec2 boyut(std::max(yazi_boyu.x + st.FramePadding.x * 2, a.en_kucuk.x),
                       std::max({yazi_boyu.y + st.FramePadding.y * 2, glif_alt - glif_ust + DUGME_GLIF_PAYI * 2,
                                 a.en_kucuk.y}));
    const ImVec2 konum = w->DC.CursorPos;
    const ImRect bb(konum, ImVec2(konum.x + boyut.x, konum.y + boyut.y));
    ImGui::ItemSize(boyut, st.FramePadding.y);
    // A clipped button is neither drawn nor recorded, but its space is already reserved, and its
    // id and rectangle are still returned.
    if (ImGui::ItemAdd(bb, id)) {
        y.tiklandi = ImGui::ButtonBehavior(bb, id, &y.uzerinde, &y.basili);
        // A disabled button never reports a click or a press. Hover is asked for again with the
        // flag that admits disabled items, so a tooltip can still be shown on it.
        if (!a.etkin) {
            y.tiklandi = y.basili = false;
            y.uzerinde = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled);
        }
        // Dragging off a held button drops the pressed look but keeps the hover look, because
        // y.basili alone is enough for the next line.
        const bool basili = a.etkin && y.basili && y.uzerinde;
        const bool uzerinde = a.etkin && (y.uzerinde || y.basili);
        std::optional<ImU32> dolgu = a.dolgu;
        // A fill given by the caller wins over all states. Otherwise the order is pressed,
        // hovered, selected, resting, and a selectable button at rest gets no fill.
        if (!dolgu) {
            if (basili) dolgu = tema::BASILI_ZEMIN.sec();
            else if (uzerinde) dolgu = tema::UZERINDE_ZEMIN.sec();
            else if (a.secili) dolgu = tema::SECIM_ZEMIN.sec();
            else if (!a.secilebilir) dolgu = tema::DURAN_ZEMIN.sec();
        }
        std::optional<ImU32> cerceve;
        // A selectable button shows its outline only while hovered, held or selected.
        if (a.cerceve && !(a.secilebilir && !uzerinde && !a.secili)) {
            cerceve = a.cerceve_rengi ? *a.cerceve_rengi
                      : basili        ? tema::BASILI_CERCEVE.sec()
                      : uzerinde      ? tema::UZERINDE_CERCEVE.sec()
                      : a.secili      ? tema::SECIM_CERCEVE.sec()
                                      : tema::DURAN_CERCEVE.sec();
        }
        const ImU32 yazi_rengi = a.metin_rengi ? *a.metin_rengi
                                 : basili      ? tema::BASILI_ON.sec()
                                 : uzerinde    ? tema::UZERINDE_ON.sec()
                                 : a.secili    ? tema::SECIM_CERCEVE.sec()
                                               : tema::DURAN_ON.sec();
        ImGui::RenderNavHighlight(bb, id);
        ImDrawList* dl = w->DrawList;
        // GetColorU32 applies the disabled fade to fixed colours too.
        if (dolgu) dl->AddRectFilled(bb.Min, bb.Max, ImGui::GetColorU32(*dolgu), a.yaricap);
        if (cerceve) dl->AddRect(bb.Min, bb.Max, ImGui::GetColorU32(*cerceve), a.yaricap, 0, tema::CIZGI);
        // Centres the line, then shifts it so that the glyphs stay DUGME_GLIF_PAYI inside the
        // outline. In the example of height 20 centring gives 3, and both bounds are 3 as well: 2
        // + 1 and 20 - 2 - 15. The height chosen above is what keeps the lower bound from passing
        // the upper one, as std::clamp requires.
        const float yazi_y = std::clamp(bb.Min.y + std::floor((boyut.y - yazi_boyu.y) * 0.5f),
                                        bb.Min.y + DUGME_GLIF_PAYI - glif_ust, bb.Max.y - DUGME_GLIF_PAYI - glif_alt);
        const ImVec2 yazi_konumu(bb.Min.x + std::floor((boyut.x - yazi_boyu.x) * 0.5f), yazi_y);
        dl->PushClipRect(bb.Min, bb.Max, true);
        dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), yazi_konumu, ImGui::GetColorU32(yazi_rengi), bas(etiket),
                    son(etiket));
        dl->PopClipRect();
        // The record takes the colours as chosen, before the disabled fade; the etkin value tells
        // the two cases apart.
        kaydet(OgeTuru::Dugme, etiket, id, bb.Min, bb.Max, a.etkin, yazi_rengi, a.yazi, a.secili, dolgu, cerceve);
    }
    ImGui::EndDisabled();
    y.kimlik = id;
    y.sol_ust = bb.Min;
    y.sag_alt = bb.Max;
    return y;
}

Yanit metin_kutusu(std::string& deger, const MetinKutusuAyari& a) {
    const YaziSecimi yazi = metin_stili(MetinStili::Govde);
    YaziKapsami yk(yazi);
    // Applies to the next item submitted, so it has to come before the input.
    if (a.odak_iste) ImGui::SetKeyboardFocusHere();
    if (a.genislik > 0) ImGui::SetNextItemWidth(a.genislik);
    const std::string id = gizli_kimlik(a.kimlik);
    const std::string ipucu(a.ipucu_metni);
    ImGui::InputTextWithHint(id.c_str(), ipucu.c_str(), &deger);
    Yanit y = son_oge_yaniti();
    // Filled in by hand because this record also carries the current text, which kaydet has no
    // parameter for. Here secili means that the box is being edited.
    if (kayit_acik()) {
        KayitliOge o;
        o.tur = OgeTuru::MetinKutusu;
        o.etiket = std::string(a.kimlik);
        o.deger = deger;
        o.kimlik = y.kimlik;
        o.sol_ust = y.sol_ust;
        o.sag_alt = y.sag_alt;
        o.secili = y.odakta;
        o.renk = metin_rengi();
        o.yazi = yazi;
        oge_kaydet(std::move(o));
    }
    return y;
}

void etkin_metin_kutusunu_birak() {
    ImGuiContext& g = *GImGui;
    // The active item may also be a held button or a slider. Checking WantTextInput limits the
    // release to moments when ImGui wants typed text.
    if (g.ActiveId != 0 && g.IO.WantTextInput) ImGui::ClearActiveID();
}

Yanit onay_kutusu(std::string_view etiket, bool& deger, bool etkin) {
    const YaziSecimi yazi = metin_stili(MetinStili::Govde);
    YaziKapsami yk(yazi);
    ImGui::BeginDisabled(!etkin);
    const std::string e(etiket);
    ImGui::Checkbox(e.c_str(), &deger);
    ImGui::EndDisabled();
    Yanit y = son_oge_yaniti();
    // For a check box an edit is a click that toggled it. The record below reads deger after the
    // toggle, so it already shows the new state.
    y.tiklandi = y.degisti;
    son_ogeyi_kaydet(OgeTuru::OnayKutusu, etiket, etkin, yazi, deger);
    return y;
}

Yanit tamsayi_kaydirici(std::string_view kimlik, int& deger, int en_az, int en_cok, float genislik) {
    const YaziSecimi yazi = metin_stili(MetinStili::Govde);
    YaziKapsami yk(yazi);
    if (genislik > 0) ImGui::SetNextItemWidth(genislik);
    // AlwaysClamp also holds values typed in after Ctrl+click within the range, not just those
    // reached by dragging.
    ImGui::SliderInt(gizli_kimlik(kimlik).c_str(), &deger, en_az, en_cok, "%d", ImGuiSliderFlags_AlwaysClamp);
    Yanit y = son_oge_yaniti();
    son_ogeyi_kaydet(OgeTuru::Kaydirici, kimlik, true, yazi);
    return y;
}

// hiz is the change per point of mouse movement: at 0.5, dragging 10 points adds 5. ImGui treats
// the range as unbounded unless en_az is less than en_cok. bicim is a printf format for an int.
Yanit tamsayi_surukle(std::string_view kimlik, int& deger, float hiz, int en_az, int en_cok, float genislik,
                      const char* bicim) {
    const YaziSecimi yazi = metin_stili(MetinStili::Govde);
    YaziKapsami yk(yazi);
    if (genislik > 0) ImGui::SetNextItemWidth(genislik);
    ImGui::DragInt(gizli_kimlik(kimlik).c_str(), &deger, hiz, en_az, en_cok, bicim, ImGuiSliderFlags_AlwaysClamp);
    Yanit y = son_oge_yaniti();
    son_ogeyi_kaydet(OgeTuru::Surukleme, kimlik, true, yazi);
    return y;
}

Yanit acilir_kutu(std::string_view kimlik, std::size_t& secili, std::span<const std::string> secenekler,
                  float genislik) {
    const YaziSecimi yazi = metin_stili(MetinStili::Govde);
    YaziKapsami yk(yazi);
    if (genislik > 0) ImGui::SetNextItemWidth(genislik);
    // An index past the end is allowed and shows an empty preview; no row is then marked as
    // selected.
    const std::string onizleme = secili < secenekler.size() ? secenekler[secili] : std::string();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(tema::MENU_IC_BOSLUK, tema::MENU_IC_BOSLUK));
    const bool acik = ImGui::BeginCombo(gizli_kimlik(kimlik).c_str(), onizleme.c_str());
    // ImGui takes the popup's padding when the popup begins, so the style can be restored at once
    // and the rows are drawn with the usual one.
    ImGui::PopStyleVar();
    Yanit y = son_oge_yaniti();
    son_ogeyi_kaydet(OgeTuru::AcilirKutu, kimlik, true, yazi, acik);
    if (acik) {
        for (std::size_t i = 0; i < secenekler.size(); ++i) {
            // The index in the ID stack lets the rows share the label "##secenek" and allows
            // options with equal texts.
            ImGui::PushID(static_cast<int>(i));
            const bool bu = i == secili;
            if (ImGui::Selectable("##secenek", bu, 0, ImVec2(0, ImGui::GetTextLineHeight()))) {
                // Picking the row that is already selected closes the list without setting the
                // change flag here.
                if (!bu) y.degisti = true;
                secili = i;
            }
            const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
            // The option's text is drawn as it stands, where Selectable puts its label.
            const ImVec2 aralik = ImGui::GetStyle().ItemSpacing;
            // Selectable widens its rectangle by half the item spacing, so the text starts that
            // much inside it: with a spacing of 8 by 4, at 4 and 2 from the corner.
            ImGui::GetWindowDrawList()->AddText(
                ImVec2(a.x + std::floor(aralik.x * 0.5f), a.y + std::floor(aralik.y * 0.5f)), metin_rengi(),
                secenekler[i].data(), secenekler[i].data() + secenekler[i].size());
            kaydet(OgeTuru::Secilebilir, secenekler[i], ImGui::GetID("##secenek"), a, b, true, metin_rengi(), yazi, bu);
            if (bu) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    return y;
}

void donen_simge(float yaricap, std::optional<ImU32> renk) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    if (w->SkipItems) return;
    // A radius of zero or less means half a text line, so the sign fits beside text.
    const float r = yaricap > 0 ? yaricap : ImGui::GetTextLineHeight() * 0.5f;
    const ImVec2 konum = w->DC.CursorPos;
    const ImRect bb(konum, ImVec2(konum.x + r * 2, konum.y + r * 2));
    ImGui::ItemSize(bb);
    const ImGuiID id = w->GetID("##donen_simge");
    if (!ImGui::ItemAdd(bb, id)) return;
    const ImU32 c = renk ? *renk : tema::DURAN_ON.sec();
    const ImVec2 orta((bb.Min.x + bb.Max.x) / 2, (bb.Min.y + bb.Max.y) / 2);
    const float t = static_cast<float>(ImGui::GetTime());
    // The angle comes from ImGui's clock, so no state is kept between frames. At 4 radians a
    // second a turn takes about 1.57 seconds. The arc spans 1.5π, which leaves a quarter of the
    // circle open.
    const float bas_aci = t * 4.0f;
    const float yay = std::numbers::pi_v<float> * 1.5f;
    ImDrawList* dl = w->DrawList;
    dl->PathClear();
    // The radius is reduced to leave room for the stroke. For r = 8 the line is 2 wide around 6.5,
    // so it ends at 7.5, inside the box.
    dl->PathArcTo(orta, r - 1.5f, bas_aci, bas_aci + yay, 24);
    dl->PathStroke(c, 0, std::max(1.5f, r * 0.25f));
    kaydet(OgeTuru::DonenSimge, "", id, bb.Min, bb.Max, true, c, {});
}

// When this returns true the caller has to call katlanir_bolum_bitir after the content; when it
// returns false it must not. The id is separate from the title, so a title that changes, such as
// one with a count, keeps the section's open state.
bool katlanir_bolum(std::string_view kimlik, std::string_view baslik, const EtiketAyari& a) {
    YaziKapsami yk(a.yazi);
    if (a.renk) ImGui::PushStyleColor(ImGuiCol_Text, *a.renk);
    const std::string id(kimlik);
    const std::string b(baslik);
    // Passing the title through "%s" keeps a percent sign in it from being read as a format.
    const bool acik = ImGui::TreeNodeEx(id.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth, "%s", b.c_str());
    if (a.renk) ImGui::PopStyleColor();
    son_ogeyi_kaydet(OgeTuru::KatlanirBolum, baslik, true, a.yazi, acik);
    return acik;
}

void katlanir_bolum_bitir() { ImGui::TreePop(); }

KaydirmaAlani::KaydirmaAlani(std::string_view kimlik, float en_cok) {
    kimlik_ = ImGui::GetID(bas(kimlik), son(kimlik));
    // As high as its content was last frame, up to the limit.
    const float onceki = ImGui::GetStateStorage()->GetFloat(kimlik_, en_cok);
    // The lower bound of 1 matters because ImGui reads a child height of 0 as "the rest of the
    // window". en_cok has to be at least 1 for the clamp to be valid.
    ImGui::BeginChild(kimlik_, ImVec2(0, std::clamp(onceki, 1.0f, en_cok)), false);
}

KaydirmaAlani::~KaydirmaAlani() {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    // Measured while the child is still the current window. Both positions move with the scroll
    // offset, so their difference is the full content height however far it is scrolled.
    const float icerik = w->DC.CursorMaxPos.y - w->DC.CursorStartPos.y;
    ImGui::EndChild();
    // Stored after EndChild, when the parent's storage is current again; the constructor reads
    // from that same storage.
    ImGui::GetStateStorage()->SetFloat(kimlik_, icerik);
}

Izgara::Izgara(std::string_view kimlik, int sutun, float yatay, float dikey) {
    // Cell padding applies on both sides of a cell, so half of the wanted gap is pushed: 12
    // becomes 6 + 6 between neighbours.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(yatay * 0.5f, dikey * 0.5f));
    const std::string id(kimlik);
    acik_ = ImGui::BeginTable(id.c_str(), sutun, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoPadOuterX);
}

Izgara::~Izgara() {
    // EndTable may only follow a BeginTable that returned true, while the style value was pushed
    // in either case and has to be popped in either case.
    if (acik_) ImGui::EndTable();
    ImGui::PopStyleVar();
}

// Call before the content of each cell. After the last column ImGui starts a new row by itself.
void Izgara::hucre() {
    if (acik_) ImGui::TableNextColumn();
}

namespace {

// One run of text with its final position, kept between the layout pass and the drawing pass of
// zengin_etiket. metin is a view, not a copy, so a piece must not outlive the text it came from.
struct YerlesikParca {
    ImVec2 konum;
    ImFont* yazi;
    float boyut;
    ImU32 renk;
    std::optional<ImU32> zemin;
    std::string_view metin;
    float genislik;
};

float parca_genisligi(const BulunanYazi& f, float boyut, std::string_view s) {
    return f.yazi->CalcTextSizeA(boyut, FLT_MAX, 0.0f, bas(s), son(s)).x;
}

}  // namespace

// Works in two passes because the item's size has to be known before it can be added and drawn.
// The first pass breaks the pieces into words and places them; the second draws backgrounds and
// then text. The whole layout is one item, so hover and click answers cover its full rectangle,
// including the empty ends of short lines.
Yanit zengin_etiket(const MetinDuzeni& duzen, bool algila) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    Yanit y;
    if (w->SkipItems) return y;
    const ImVec2 bas_konum = w->DC.CursorPos;
    // At least one point of width remains even when the cursor is at or past the right edge.
    const float sag = std::max(ImGui::GetContentRegionMaxAbs().x, bas_konum.x + 1.0f);
    float satir_yuksekligi = 0;
    for (const MetinParcasi& p : duzen) satir_yuksekligi = std::max(satir_yuksekligi, p.yazi.boyut);
    // An empty layout still takes up one line of the current font.
    if (satir_yuksekligi <= 0) satir_yuksekligi = ImGui::GetFontSize();

    std::vector<YerlesikParca> yerlesim;
    float x = bas_konum.x, yy = bas_konum.y, en_sag = bas_konum.x;
    const auto yeni_satir = [&] {
        x = bas_konum.x;
        yy += satir_yuksekligi;
    };
    // Words are measured within their own piece, so a line can also break where two pieces meet,
    // even without a blank there.
    for (const MetinParcasi& p : duzen) {
        const BulunanYazi f = yazi_bul(p.yazi);
        if (!f.yazi) continue;
        std::string_view kalan = p.metin;
        while (!kalan.empty()) {
            // The next word with the blanks after it.
            std::size_t i = 0;
            while (i < kalan.size() && kalan[i] != ' ') i += 1;
            while (i < kalan.size() && kalan[i] == ' ') i += 1;
            std::string_view kelime = kalan.substr(0, i);
            float g = parca_genisligi(f, p.yazi.boyut, kelime);
            // The word isn't consumed here; the loop takes it up again on the new line. The test
            // on x ends that, since a word already at the start of a line goes on to be split
            // instead of wrapping forever.
            if (x + g > sag && x > bas_konum.x) {
                yeni_satir();
                continue;
            }
            if (x + g > sag) {
                // A word longer than the line: as many characters as fit, at least one.
                std::size_t k = 0, sigan = 0;
                while (k < kelime.size()) {
                    std::size_t n = k;
                    utf8::sonraki(kelime, n);
                    // The first character is accepted even if it is too wide, so every round
                    // consumes something and the loop ends. With 8 point characters and 50 points
                    // free, six fit and the rest is placed on the following lines.
                    if (sigan > 0 && x + parca_genisligi(f, p.yazi.boyut, kelime.substr(0, n)) > sag) break;
                    sigan = k = n;
                }
                kelime = kelime.substr(0, sigan);
                g = parca_genisligi(f, p.yazi.boyut, kelime);
            }
            yerlesim.push_back({ImVec2(x, yy), f.yazi, p.yazi.boyut, p.renk, p.zemin, kelime, g});
            x += g;
            en_sag = std::max(en_sag, x);
            kalan.remove_prefix(kelime.size());
        }
    }
    // The width is that of the widest line, and the height runs to the bottom of the last one.
    const ImVec2 boyut(en_sag - bas_konum.x, yy + satir_yuksekligi - bas_konum.y);
    const ImRect bb(bas_konum, ImVec2(bas_konum.x + boyut.x, bas_konum.y + boyut.y));
    ImGui::ItemSize(boyut);
    const ImGuiID id = algila ? ImGui::GetID("##zengin") : 0;
    if (!ImGui::ItemAdd(bb, id)) return y;
    if (algila) y.tiklandi = ImGui::ButtonBehavior(bb, id, &y.uzerinde, &y.basili);
    else y.uzerinde = ImGui::IsItemHovered();
    ImDrawList* dl = w->DrawList;
    for (const YerlesikParca& p : yerlesim) {
        if (p.zemin) {
            // The background follows the glyphs, not the blanks after them.
            std::string_view dolu = p.metin;
            while (!dolu.empty() && dolu.back() == ' ') dolu.remove_suffix(1);
            const float g = p.yazi->CalcTextSizeA(p.boyut, FLT_MAX, 0.0f, bas(dolu), son(dolu)).x;
            dl->AddRectFilled(ImVec2(p.konum.x - 1, p.konum.y - 1), ImVec2(p.konum.x + g + 1, p.konum.y + p.boyut + 1),
                              *p.zemin);
        }
    }
    // A separate loop, after all backgrounds: each background reaches one point past its text and
    // would otherwise cover the edge of a neighbour drawn earlier.
    for (const YerlesikParca& p : yerlesim) dl->AddText(p.yazi, p.boyut, p.konum, p.renk, bas(p.metin), son(p.metin));
    if (kayit_acik()) {
        std::string hepsi;
        for (const MetinParcasi& p : duzen) hepsi += p.metin;
        // Recorded as a single label with the joined text, under the colour and font of the first
        // piece.
        kaydet(OgeTuru::Etiket, hepsi, id, bb.Min, bb.Max, true, duzen.empty() ? metin_rengi() : duzen.front().renk,
               duzen.empty() ? YaziSecimi{} : duzen.front().yazi);
    }
    y.kimlik = id;
    y.sol_ust = bb.Min;
    y.sag_alt = bb.Max;
    return y;
}

SariliSatir::SariliSatir() {
    sol_ = ImGui::GetCursorScreenPos().x;
    sag_ = ImGui::GetContentRegionMaxAbs().x;
}

// Call before each item with the width it is going to take. The first call only notes that the row
// has begun, since there is nothing yet to stand beside.
void SariliSatir::oge(float genislik) {
    if (ilk_) {
        ilk_ = false;
        return;
    }
    ImGui::SameLine();
    // The cursor is now where the item would start if it stayed on the line. With sag_ at 300 and
    // the cursor at 250, a width of 50 stays and 51 wraps; the half point absorbs rounding.
    if (ImGui::GetCursorScreenPos().x + genislik > sag_ + 0.5f) {
        ImGui::NewLine();
        // NewLine returns to the window's own left edge, so the x where this row began has to be
        // set again.
        ImGui::SetCursorScreenPos(ImVec2(sol_, ImGui::GetCursorScreenPos().y));
    }
}

void saga_yasla(float genislik) {
    const float sag = ImGui::GetContentRegionMaxAbs().x;
    const ImVec2 k = ImGui::GetCursorScreenPos();
    // The item ends at the right edge when there is room and is never moved left over what
    // precedes it. With the edge at 400 and a width of 100, a cursor at 120 moves to 300 and one
    // at 350 stays.
    ImGui::SetCursorScreenPos(ImVec2(std::max(k.x, sag - genislik), k.y));
}

CerceveliAlan::CerceveliAlan(const CerceveAyari& a) : ayar_(a) {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    bas_ = w->DC.CursorPos;
    // The frame's size is known only after its content, yet it has to lie behind it. Content
    // therefore goes to channel 1 and the destructor draws the frame into channel 0 before
    // merging. Each object has its own splitter, which lets frames nest.
    bolucu_.Split(w->DrawList, 2);
    bolucu_.SetCurrentChannel(w->DrawList, 1);
    if (a.tam_genislik) {
        // Children see the frame's inner width as the width available.
        const float sag = ImGui::GetContentRegionMaxAbs().x - a.yatay;
        eski_is_sag_ = w->WorkRect.Max.x;
        eski_icerik_sag_ = w->ContentRegionRect.Max.x;
        // Both edges are narrowed because ImGui's widgets and content measurements read one or the
        // other. The old values are kept for the destructor, and the minimum prevents an area from
        // becoming wider than it was.
        w->WorkRect.Max.x = std::min(w->WorkRect.Max.x, sag);
        w->ContentRegionRect.Max.x = std::min(w->ContentRegionRect.Max.x, sag);
        daraltildi_ = true;
    }
    ImGui::SetCursorScreenPos(ImVec2(bas_.x + a.yatay, bas_.y + a.dikey));
    ImGui::BeginGroup();
}

// The window that was current in the constructor has to be current again here, since its draw list
// and edges are restored.
CerceveliAlan::~CerceveliAlan() {
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    ImGui::EndGroup();
    ImVec2 son_kose(ImGui::GetItemRectMax().x + ayar_.yatay, ImGui::GetItemRectMax().y + ayar_.dikey);
    if (daraltildi_) {
        // A full width frame ends at the available edge rather than at its content, so the
        // narrowed edge is read here before it is put back.
        son_kose.x = w->WorkRect.Max.x + ayar_.yatay;
        w->WorkRect.Max.x = eski_is_sag_;
        w->ContentRegionRect.Max.x = eski_icerik_sag_;
    }
    bolucu_.SetCurrentChannel(w->DrawList, 0);
    if (ayar_.dolgu) w->DrawList->AddRectFilled(bas_, son_kose, *ayar_.dolgu, ayar_.yaricap);
    if (ayar_.cerceve) w->DrawList->AddRect(bas_, son_kose, *ayar_.cerceve, ayar_.yaricap, 0, tema::CIZGI);
    bolucu_.Merge(w->DrawList);
    // The whole frame is the item: it takes its place in the layout and its
    // rectangle answers hover tests.
    ImGui::SetCursorScreenPos(bas_);
    ImGui::Dummy(ImVec2(son_kose.x - bas_.x, son_kose.y - bas_.y));
}

// a and b give the two ends of an edge; only a's height is read. With a.y 40, a blur of 8 and a
// vertical offset of 2, a downward shadow fades out from 42 to 50 and an upward one grows from 34
// to 42.
void golge_seridi(ImDrawList* dl, ImVec2 a, ImVec2 b, const Golge& g, bool asagi) {
    // The same colour with zero alpha, so the gradient changes only in opacity and doesn't drift
    // towards black.
    const ImU32 bos = g.renk & ~IM_COL32_A_MASK;
    const float y0 = asagi ? a.y + g.kayma.y : a.y - g.bulaniklik + g.kayma.y;
    const float y1 = y0 + g.bulaniklik;
    const ImU32 ust = asagi ? g.renk : bos;
    const ImU32 alt = asagi ? bos : g.renk;
    dl->AddRectFilledMultiColor(ImVec2(a.x + g.kayma.x, y0), ImVec2(b.x + g.kayma.x, y1), ust, ust, alt, alt);
}

PanelYerlesimi::PanelYerlesimi(ImVec2 sol_ust, ImVec2 sag_alt) : min_(sol_ust), max_(sag_alt) {}

PanelYerlesimi PanelYerlesimi::tum_pencere() {
    const ImGuiViewport* v = ImGui::GetMainViewport();
    return PanelYerlesimi(v->WorkPos, ImVec2(v->WorkPos.x + v->WorkSize.x, v->WorkPos.y + v->WorkSize.y));
}

// Draws one panel as a borderless, immovable window and returns its size. ust, alt, sol and orta
// call it with a place taken from the free rectangle, then shrink that rectangle. The content
// callback runs between Begin and End, so it draws into this panel.
ImVec2 PanelYerlesimi::ciz(const char* kimlik, ImVec2 konum, ImVec2 pivot, ImVec2 boyut, bool yukseklik_icerikten,
                           const PanelCercevesi& c, const std::function<void()>& icerik) {
    ImGuiWindowFlags bayraklar = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::SetNextWindowPos(konum, ImGuiCond_Always, pivot);
    if (yukseklik_icerikten) {
        // Equal minimum and maximum widths fix the width, while auto resize lets the height follow
        // the content.
        ImGui::SetNextWindowSizeConstraints(ImVec2(boyut.x, 20), ImVec2(boyut.x, FLT_MAX));
        bayraklar |= ImGuiWindowFlags_AlwaysAutoResize;
    } else {
        ImGui::SetNextWindowSize(boyut, ImGuiCond_Always);
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(c.yatay, c.dikey));
    // ImGui makes a window at least 32 points high; a bar is as high as its content.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, c.dolgu);
    ImGui::Begin(kimlik, nullptr, bayraklar);
    ImGui::PopStyleColor();
    // Popped before the content runs, so that child windows and popups opened in it get the normal
    // style. The count has to match the pushes above.
    ImGui::PopStyleVar(4);
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    // A panel that appears after the floating windows would otherwise be in
    // front of them.
    if (ImGui::IsWindowAppearing()) ImGui::BringWindowToDisplayBack(w);
    if (!seritler_.empty()) {
        // The window clips its content inside half its margin; a shadow falls to its edges.
        w->DrawList->PushClipRect(w->Pos, ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y), false);
        // Shadows cast by the panels placed earlier are drawn into this one, under its content;
        // the clip rectangle keeps only the part that falls on it. A panel's own shadow is added
        // after ciz returns, so only later panels show it.
        for (const Serit& s : seritler_) golge_seridi(w->DrawList, s.a, s.b, s.golge, s.asagi);
        w->DrawList->PopClipRect();
    }
    if (kayit_acik()) {
        KayitliOge o;
        o.tur = OgeTuru::Panel;
        o.etiket = kimlik;
        o.kimlik = w->ID;
        o.sol_ust = w->Pos;
        o.sag_alt = ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y);
        o.dolgu = c.dolgu;
        o.pencere = w->Name;
        oge_kaydet(std::move(o));
    }
    icerik();
    // An auto-sized window follows the content measured in the previous frame, so a change in the
    // content's height moves the neighbouring panels one frame later.
    const ImVec2 sonuc = w->Size;
    ImGui::End();
    return sonuc;
}

void PanelYerlesimi::ust(const char* kimlik, const PanelCercevesi& c, const std::function<void()>& icerik) {
    const ImVec2 b = ciz(kimlik, min_, ImVec2(0, 0), ImVec2(max_.x - min_.x, 0), true, c, icerik);
    const float y = std::min(min_.y + b.y, max_.y);
    if (c.golge) seritler_.push_back({ImVec2(min_.x, y), ImVec2(max_.x, y), *c.golge, true});
    // The next panel starts below this one. With 800 points, a top bar of 40 and a bottom bar of
    // 24, orta is left with 736.
    min_.y = y;
}

void PanelYerlesimi::alt(const char* kimlik, const PanelCercevesi& c, const std::function<void()>& icerik) {
    // The pivot (0, 1) anchors the panel by its bottom left corner, so it grows upwards as its
    // content gets taller.
    const ImVec2 b = ciz(kimlik, ImVec2(min_.x, max_.y), ImVec2(0, 1), ImVec2(max_.x - min_.x, 0), true, c, icerik);
    const float y = std::max(max_.y - b.y, min_.y);
    if (c.golge) seritler_.push_back({ImVec2(min_.x, y), ImVec2(max_.x, y), *c.golge, false});
    max_.y = y;
}

void PanelYerlesimi::sol(const char* kimlik, float genislik, const PanelCercevesi& c,
                         const std::function<void()>& icerik) {
    const float g = std::min(genislik, std::max(max_.x - min_.x, 0.0f));
    // The height is kept at 1 or more because ImGui takes a size of 0 as a request to fit the
    // content.
    ciz(kimlik, min_, ImVec2(0, 0), ImVec2(g, std::max(max_.y - min_.y, 1.0f)), false, c, icerik);
    min_.x += g;
}

void PanelYerlesimi::orta(const char* kimlik, const PanelCercevesi& c, const std::function<void()>& icerik) {
    ciz(kimlik, min_, ImVec2(0, 0), ImVec2(std::max(max_.x - min_.x, 1.0f), std::max(max_.y - min_.y, 1.0f)), false,
        c, icerik);
    // Nothing is left after this call, so orta has to come last.
    min_ = max_;
}

namespace {

// How far a window opened over another is moved down and right: the title
// bar of the one below stays in sight.
constexpr float PENCERE_KAYMASI = 32;

// Where a floating window that is not open yet should appear: where the
// toolkit would put it (its remembered place, else its default spot), moved
// on while another open floating window already stands there. Nothing for
// a window already open, which stays where it is.
std::optional<ImVec2> acilis_konumu(const char* ad) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiWindow* w = ImGui::FindWindowByName(ad);
    // Active in this frame or the one before counts as open.
    if (w && w->LastFrameActive >= g.FrameCount - 1) return std::nullopt;
    std::vector<ImVec2> acik;
    for (const ImGuiWindow* o : g.Windows) {
        constexpr ImGuiWindowFlags YUZMEYEN = ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip |
                                             ImGuiWindowFlags_Popup | ImGuiWindowFlags_NoTitleBar;
        // Child windows, tooltips, popups and windows without a title bar, as PanelYerlesimi makes
        // them, aren't obstacles for a new floating window.
        if (o != w && !o->IsFallbackWindow && !(o->Flags & YUZMEYEN) && o->LastFrameActive >= g.FrameCount - 1)
            acik.push_back(o->Pos);
    }
    // ImGui's spot for a window it has not seen.
    ImVec2 konum = w ? w->Pos : ImVec2(60, 60);
    const auto dolu = [&](ImVec2 k) {
        return std::any_of(acik.begin(), acik.end(), [&](ImVec2 p) {
            return std::fabs(p.x - k.x) < PENCERE_KAYMASI && std::fabs(p.y - k.y) < PENCERE_KAYMASI;
        });
    };
    // One step per open window is the limit, so the search always ends. With a window at (60, 60),
    // the same spot is taken and (92, 92) is free, because a distance of exactly 32 no longer
    // counts as overlapping.
    for (std::size_t i = 0; i < acik.size() && dolu(konum); ++i) {
        konum.x += PENCERE_KAYMASI;
        konum.y += PENCERE_KAYMASI;
    }
    return konum;
}

}  // namespace

YuzenPencere::YuzenPencere(const YuzenPencereAyari& a, bool* acik) {
    ImGuiWindowFlags bayraklar = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (!a.boyutlanir) {
        bayraklar |= ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize;
        // Without resizing, the width is held by equal limits and the height follows the content.
        if (a.genislik > 0) ImGui::SetNextWindowSizeConstraints(ImVec2(a.genislik, 0), ImVec2(a.genislik, FLT_MAX));
    } else if (a.genislik > 0) {
        // Applied only on first use, so a size the user has dragged is kept. A missing height
        // becomes 0, which lets ImGui fit it to the content.
        ImGui::SetNextWindowSize(ImVec2(a.genislik, a.yukseklik.value_or(0.0f)), ImGuiCond_FirstUseEver);
    }
    if (a.ortada_sabit) {
        const ImGuiViewport* v = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(v->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        bayraklar |= ImGuiWindowFlags_NoMove;
    }
    const std::string baslik(a.baslik);
    if (!a.ortada_sabit) {
        // ImGui applies a position to the next window begun, so this has to stay before Begin. It
        // is set only in the frame the window appears; later the user can move it freely.
        if (const std::optional<ImVec2> konum = acilis_konumu(baslik.c_str())) ImGui::SetNextWindowPos(*konum);
    }
    icerik_ = ImGui::Begin(baslik.c_str(), acik, bayraklar);
    if (kayit_acik()) {
        const ImGuiWindow* w = ImGui::GetCurrentWindowRead();
        KayitliOge o;
        o.tur = OgeTuru::Pencere;
        o.etiket = baslik;
        o.kimlik = w->ID;
        o.sol_ust = w->Pos;
        o.sag_alt = ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y);
        // For a window record, secili tells whether the window is visible.
        o.secili = !w->Hidden;
        o.pencere = w->Name;
        oge_kaydet(std::move(o));
        // ImGui shows a close button only when it is given a pointer to clear, so one is recorded
        // only then.
        if (acik) {
            // The title bar's close button, where ImGui puts it: a square of
            // the font's size inside the frame padding at the right end.
            const ImGuiStyle& st = ImGui::GetStyle();
            const float boy = ImGui::GetFontSize();
            KayitliOge k;
            k.tur = OgeTuru::Dugme;
            k.etiket = "×";
            k.sol_ust = ImVec2(w->Pos.x + w->Size.x - st.FramePadding.x - boy, w->Pos.y + st.FramePadding.y);
            k.sag_alt = ImVec2(k.sol_ust.x + boy, k.sol_ust.y + boy);
            k.pencere = w->Name;
            oge_kaydet(std::move(k));
        }
    }
}

// ImGui requires End after Begin even when Begin returned false, so icerik_ isn't consulted.
YuzenPencere::~YuzenPencere() { ImGui::End(); }

}  // namespace norvika
