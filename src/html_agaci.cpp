/*
 * Parses a web page into a gumbo tree, finds elements in it by simple selectors, and estimates
 * from the raw text how deeply a page nests. HtmlBelgesi owns the tree and an HtmlOgesi is a bare
 * pointer into it, so handles must not outlive the document. Queries walk the tree with
 * torunlari_gez and test nodes against a selector that html_secici_kur has checked. The estimate
 * needs no tree: html_derinligi scans the tags and replays them on AcikOgeler through baslangic
 * and bitis. The constructor does not run html_derinligi_denetle, so a caller who wants that check
 * makes it before parsing.
 */
#include "html_agaci.hpp"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace norvika {

namespace {

// Gives the node pointer held by an HtmlOgesi its gumbo type back.
const GumboNode* dugum(const void* p) { return static_cast<const GumboNode*>(p); }

bool ascii_bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

char ascii_kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ad_karakteri(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Null for text, comments and other leaves, which torunlari_gez takes as nothing to descend into.
// A template keeps its children in the same union member as an element.
const GumboVector* cocuklar(const GumboNode* d) {
    switch (d->type) {
        case GUMBO_NODE_DOCUMENT: return &d->v.document.children;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: return &d->v.element.children;
        default: return nullptr;
    }
}

bool oge_mi(const GumboNode* d) { return d->type == GUMBO_NODE_ELEMENT || d->type == GUMBO_NODE_TEMPLATE; }

// Expects `etiket` in lower case, as html_secici_kur leaves it. A tag gumbo knows has a canonical
// name to compare; an unknown one has none, so its name is cut from the page's source text.
bool etiket_uyar(const GumboElement& e, std::string_view etiket) {
    if (e.tag != GUMBO_TAG_UNKNOWN) return etiket == gumbo_normalized_tagname(e.tag);
    // A copy, because the next call narrows the piece in place, for example from "<x-kutu id=1>"
    // to "x-kutu"; the check below still needs the uncut original.
    GumboStringPiece ad = e.original_tag;
    gumbo_tag_from_original_text(&ad);
    // That cut also ends the name at a vertical tab, where the tokenizer
    // does not: "<a\v" names some other element than a.
    if (ad.data + ad.length < e.original_tag.data + e.original_tag.length && ad.data[ad.length] == '\v') return false;
    if (ad.length != etiket.size()) return false;
    for (std::size_t i = 0; i < ad.length; ++i)
        if (ascii_kucuk(ad.data[i]) != etiket[i]) return false;
    return true;
}

// Compares whole words of the class attribute, case included. In "haber  son" the words found are
// at 0 to 5 and 7 to 10, so "son" matches and "so" does not.
bool sinif_var(const GumboElement& e, std::string_view sinif) {
    const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "class");
    if (a == nullptr || a->value == nullptr) return false;
    std::string_view deger = a->value;
    std::size_t i = 0;
    while (i < deger.size()) {
        while (i < deger.size() && ascii_bosluk(deger[i])) ++i;
        std::size_t j = i;
        while (j < deger.size() && !ascii_bosluk(deger[j])) ++j;
        // j equals i just when trailing blanks were skipped and no word is left.
        if (j > i && deger.substr(i, j - i) == sinif) return true;
        i = j;
    }
    return false;
}

bool uyar(const GumboNode* d, const HtmlSecici& s) {
    if (!oge_mi(d)) return false;
    const GumboElement& e = d->v.element;
    return etiket_uyar(e, s.etiket) && (!s.sinif || sinif_var(e, *s.sinif));
}

// Pre-order walk of the descendants without recursion: pages may nest deeply.
template <class F>
void torunlari_gez(const GumboNode* kok, F&& f) {
    // Each entry is a node and the index of its next unvisited child. The root itself is never
    // handed to `f`.
    std::vector<std::pair<const GumboNode*, unsigned>> yigin;
    yigin.emplace_back(kok, 0);
    while (!yigin.empty()) {
        auto& [d, i] = yigin.back();
        const GumboVector* c = cocuklar(d);
        if (c == nullptr || i >= c->length) {
            yigin.pop_back();
            continue;
        }
        // The increment goes through the reference into the stack entry, so the walk resumes at
        // the next child after this one's subtree is done.
        const GumboNode* cocuk = static_cast<const GumboNode*>(c->data[i++]);
        // A false from `f` ends the whole walk, not just this branch.
        if (!f(cocuk)) return;
        // This may move the vector's storage, so `d` and `i` must not be used after it.
        yigin.emplace_back(cocuk, 0);
    }
}

}  // namespace

// Accepts "etiket" or "etiket.sinif": "LI.Haber" gives tag "li" and class "Haber". An empty part,
// a blank or a second dot gives none, since a dot is no name character.
std::optional<HtmlSecici> html_secici_kur(std::string_view metin) {
    const auto nokta = metin.find('.');
    // Without a dot `nokta` is npos, and the substring is the whole text.
    const std::string_view etiket = metin.substr(0, nokta);
    if (etiket.empty()) return std::nullopt;
    HtmlSecici s;
    for (char c : etiket) {
        if (!ad_karakteri(c)) return std::nullopt;
        s.etiket.push_back(ascii_kucuk(c));
    }
    if (nokta != std::string_view::npos) {
        const std::string_view sinif = metin.substr(nokta + 1);
        if (sinif.empty()) return std::nullopt;
        for (char c : sinif)
            if (!ad_karakteri(c)) return std::nullopt;
        s.sinif = std::string(sinif);
    }
    return s;
}

// Matches come in document order and may nest in one another; this element itself is not tested.
std::vector<HtmlOgesi> HtmlOgesi::sec(const HtmlSecici& secici) const {
    std::vector<HtmlOgesi> sonuc;
    torunlari_gez(dugum(dugum_), [&](const GumboNode* d) {
        if (uyar(d, secici)) sonuc.push_back(HtmlOgesi(d));
        return true;
    });
    return sonuc;
}

// The same walk as sec, stopped at the first match in document order.
std::optional<HtmlOgesi> HtmlOgesi::ilk(const HtmlSecici& secici) const {
    std::optional<HtmlOgesi> sonuc;
    torunlari_gez(dugum(dugum_), [&](const GumboNode* d) {
        if (!uyar(d, secici)) return true;
        sonuc = HtmlOgesi(d);
        return false;
    });
    return sonuc;
}

// The view points into the tree and ends with the document. An attribute without a value gives an
// empty view, while a missing attribute or a node that is no element gives none. `ad` must be in
// lower case to match.
std::optional<std::string_view> HtmlOgesi::ozellik(std::string_view ad) const {
    const GumboNode* d = dugum(dugum_);
    if (!oge_mi(d)) return std::nullopt;
    const GumboVector& ozellikler = d->v.element.attributes;
    for (unsigned i = 0; i < ozellikler.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(ozellikler.data[i]);
        // The parser gives attribute names in lower case.
        if (a->name != nullptr && ad == a->name) return std::string_view(a->value != nullptr ? a->value : "");
    }
    return std::nullopt;
}

// Joins the text nodes with nothing between them: "<p>a</p><p>b</p>" gives "ab". Comments add
// nothing, but the text inside script and style elements is included.
std::string HtmlOgesi::metin() const {
    std::string sonuc;
    torunlari_gez(dugum(dugum_), [&](const GumboNode* d) {
        if (d->type == GUMBO_NODE_TEXT || d->type == GUMBO_NODE_WHITESPACE || d->type == GUMBO_NODE_CDATA) {
            if (d->v.text.text != nullptr) sonuc += d->v.text.text;
        }
        return true;
    });
    return sonuc;
}

// Holds the options beside the output because gumbo frees a tree through the deallocator named in
// the options it was made with.
struct HtmlBelgesi::Ic {
    GumboOptions secenekler = kGumboDefaultOptions;
    GumboOutput* cikti = nullptr;
};

namespace {

// The 64-bit FNV-1a hash. It runs at compile time for the tables below and at run time for the
// page's tags, which must be lower-cased first because case changes the hash.
constexpr std::uint64_t ad_ozeti(std::string_view ad) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : ad) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Names the estimate treats specially, by their hash.
namespace ad {
constexpr std::uint64_t A = ad_ozeti("a"), P = ad_ozeti("p"), LI = ad_ozeti("li"), DD = ad_ozeti("dd"),
                        DT = ad_ozeti("dt"), TABLE = ad_ozeti("table"), TR = ad_ozeti("tr"), TD = ad_ozeti("td"),
                        TH = ad_ozeti("th"), THEAD = ad_ozeti("thead"), TBODY = ad_ozeti("tbody"),
                        TFOOT = ad_ozeti("tfoot"), CAPTION = ad_ozeti("caption"), COLGROUP = ad_ozeti("colgroup"),
                        COL = ad_ozeti("col"), UL = ad_ozeti("ul"), OL = ad_ozeti("ol"), BUTTON = ad_ozeti("button"),
                        TEMPLATE = ad_ozeti("template"), SVG = ad_ozeti("svg"), MATH = ad_ozeti("math"),
                        SELECT = ad_ozeti("select"), OPTION = ad_ozeti("option"), OPTGROUP = ad_ozeti("optgroup"),
                        FORM = ad_ozeti("form"), NOBR = ad_ozeti("nobr"),
                        RB = ad_ozeti("rb"), RP = ad_ozeti("rp"), RT = ad_ozeti("rt"), RTC = ad_ozeti("rtc"),
                        PLAINTEXT = ad_ozeti("plaintext");
constexpr std::uint64_t BASLIKLAR[] = {ad_ozeti("h1"), ad_ozeti("h2"), ad_ozeti("h3"),
                                       ad_ozeti("h4"), ad_ozeti("h5"), ad_ozeti("h6")};
// Never on the stack of open elements, or ignored in a page's body.
constexpr std::uint64_t YIGINA_GIRMEZ[] = {
    ad_ozeti("area"),  ad_ozeti("base"),     ad_ozeti("br"),      ad_ozeti("col"),     ad_ozeti("embed"),
    ad_ozeti("hr"),    ad_ozeti("img"),      ad_ozeti("image"),   ad_ozeti("input"),   ad_ozeti("keygen"),
    ad_ozeti("link"),  ad_ozeti("meta"),     ad_ozeti("param"),   ad_ozeti("source"),  ad_ozeti("track"),
    ad_ozeti("wbr"),   ad_ozeti("basefont"), ad_ozeti("bgsound"), ad_ozeti("frame"),   ad_ozeti("isindex"),
    ad_ozeti("html"),  ad_ozeti("head"),     ad_ozeti("body"),    ad_ozeti("frameset"),
};
// Table parts, ignored outside a table.
constexpr std::uint64_t TABLO_PARCALARI[] = {CAPTION, COLGROUP, TBODY, THEAD, TFOOT, TR, TD, TH};
// Start tags that close an open p.
constexpr std::uint64_t P_KAPATANLAR[] = {
    ad_ozeti("address"), ad_ozeti("article"), ad_ozeti("aside"),    ad_ozeti("blockquote"), ad_ozeti("center"),
    ad_ozeti("details"), ad_ozeti("dialog"),  ad_ozeti("dir"),      ad_ozeti("div"),        ad_ozeti("dl"),
    ad_ozeti("fieldset"), ad_ozeti("figcaption"), ad_ozeti("figure"), ad_ozeti("footer"),   ad_ozeti("header"),
    ad_ozeti("hgroup"),  ad_ozeti("main"),    ad_ozeti("menu"),     ad_ozeti("nav"),        ad_ozeti("ol"),
    ad_ozeti("p"),       ad_ozeti("section"), ad_ozeti("summary"),  ad_ozeti("ul"),         ad_ozeti("h1"),
    ad_ozeti("h2"),      ad_ozeti("h3"),      ad_ozeti("h4"),       ad_ozeti("h5"),         ad_ozeti("h6"),
    ad_ozeti("pre"),     ad_ozeti("listing"), ad_ozeti("form"),     ad_ozeti("xmp"),        ad_ozeti("li"),
    ad_ozeti("dd"),      ad_ozeti("dt"),      ad_ozeti("table"),    ad_ozeti("plaintext"),
};
// The parser's special elements that can be open: a search for an element
// to close through a formatting end tag or a link stops at them.
constexpr std::uint64_t OZELLER[] = {
    ad_ozeti("address"), ad_ozeti("applet"),  ad_ozeti("article"), ad_ozeti("aside"),    ad_ozeti("blockquote"),
    ad_ozeti("button"),  ad_ozeti("caption"), ad_ozeti("center"),  ad_ozeti("colgroup"), ad_ozeti("dd"),
    ad_ozeti("details"), ad_ozeti("dir"),     ad_ozeti("div"),     ad_ozeti("dl"),       ad_ozeti("dt"),
    ad_ozeti("fieldset"), ad_ozeti("figcaption"), ad_ozeti("figure"), ad_ozeti("footer"), ad_ozeti("form"),
    ad_ozeti("h1"),      ad_ozeti("h2"),      ad_ozeti("h3"),      ad_ozeti("h4"),       ad_ozeti("h5"),
    ad_ozeti("h6"),      ad_ozeti("header"),  ad_ozeti("hgroup"),  ad_ozeti("li"),       ad_ozeti("listing"),
    ad_ozeti("main"),    ad_ozeti("marquee"), ad_ozeti("menu"),    ad_ozeti("nav"),      ad_ozeti("object"),
    ad_ozeti("ol"),      ad_ozeti("p"),       ad_ozeti("pre"),     ad_ozeti("section"),  ad_ozeti("select"),
    ad_ozeti("summary"), ad_ozeti("table"),   ad_ozeti("tbody"),   ad_ozeti("td"),       ad_ozeti("template"),
    ad_ozeti("tfoot"),   ad_ozeti("th"),      ad_ozeti("thead"),   ad_ozeti("tr"),       ad_ozeti("ul"),
    ad_ozeti("xmp"),     ad_ozeti("svg"),     ad_ozeti("math"),
};
// A list item's start tag closes the open one up to these: the special
// elements other than address, div and p.
constexpr std::uint64_t LI_SINIRI[] = {
    ad_ozeti("applet"),  ad_ozeti("article"), ad_ozeti("aside"),    ad_ozeti("blockquote"), ad_ozeti("button"),
    ad_ozeti("caption"), ad_ozeti("center"),  ad_ozeti("colgroup"), ad_ozeti("details"),    ad_ozeti("dir"),
    ad_ozeti("dl"),      ad_ozeti("fieldset"), ad_ozeti("figcaption"), ad_ozeti("figure"),  ad_ozeti("footer"),
    ad_ozeti("form"),    ad_ozeti("h1"),      ad_ozeti("h2"),       ad_ozeti("h3"),         ad_ozeti("h4"),
    ad_ozeti("h5"),      ad_ozeti("h6"),      ad_ozeti("header"),   ad_ozeti("hgroup"),     ad_ozeti("listing"),
    ad_ozeti("main"),    ad_ozeti("marquee"), ad_ozeti("menu"),     ad_ozeti("nav"),        ad_ozeti("object"),
    ad_ozeti("ol"),      ad_ozeti("pre"),     ad_ozeti("section"),  ad_ozeti("select"),     ad_ozeti("summary"),
    ad_ozeti("table"),   ad_ozeti("tbody"),   ad_ozeti("td"),       ad_ozeti("template"),   ad_ozeti("tfoot"),
    ad_ozeti("th"),      ad_ozeti("thead"),   ad_ozeti("tr"),       ad_ozeti("ul"),         ad_ozeti("xmp"),
    ad_ozeti("svg"),     ad_ozeti("math"),
};
// SVG and MathML elements whose content is HTML again.
constexpr std::uint64_t BUTUNLESME[] = {ad_ozeti("foreignobject"), ad_ozeti("desc"), ad_ozeti("title"),
                                        ad_ozeti("mi"), ad_ozeti("mo"), ad_ozeti("mn"), ad_ozeti("ms"),
                                        ad_ozeti("mtext"), ad_ozeti("annotation-xml")};
// HTML start tags that end SVG or MathML content.
constexpr std::uint64_t KACIS[] = {
    ad_ozeti("b"),    ad_ozeti("big"),   ad_ozeti("blockquote"), ad_ozeti("body"), ad_ozeti("br"),
    ad_ozeti("center"), ad_ozeti("code"), ad_ozeti("dd"),       ad_ozeti("div"),  ad_ozeti("dl"),
    ad_ozeti("dt"),   ad_ozeti("em"),    ad_ozeti("embed"),      ad_ozeti("h1"),   ad_ozeti("h2"),
    ad_ozeti("h3"),   ad_ozeti("h4"),    ad_ozeti("h5"),         ad_ozeti("h6"),   ad_ozeti("head"),
    ad_ozeti("hr"),   ad_ozeti("i"),     ad_ozeti("img"),        ad_ozeti("li"),   ad_ozeti("listing"),
    ad_ozeti("menu"), ad_ozeti("meta"),  ad_ozeti("nobr"),       ad_ozeti("ol"),   ad_ozeti("p"),
    ad_ozeti("pre"),  ad_ozeti("ruby"),  ad_ozeti("s"),          ad_ozeti("small"), ad_ozeti("span"),
    ad_ozeti("strong"), ad_ozeti("strike"), ad_ozeti("sub"),     ad_ozeti("sup"),  ad_ozeti("table"),
    ad_ozeti("tt"),   ad_ozeti("u"),     ad_ozeti("ul"),         ad_ozeti("var"),  ad_ozeti("font"),
};
// A bound for searches that should run down the whole stack; it holds one value because a C++
// array cannot be empty.
constexpr std::uint64_t HICBIRI[] = {0};
// Where an element's scope ends.
constexpr std::uint64_t KAPSAM[] = {ad_ozeti("applet"), CAPTION, TABLE, TD, TH, ad_ozeti("marquee"),
                                    ad_ozeti("object"), TEMPLATE, SVG, MATH};
// KAPSAM with button added: a block inside a button does not close a p that is open outside the
// button.
constexpr std::uint64_t DUGME_KAPSAMI[] = {ad_ozeti("applet"), CAPTION, TABLE, TD, TH, ad_ozeti("marquee"),
                                           ad_ozeti("object"), TEMPLATE, SVG, MATH, BUTTON};
// KAPSAM with the lists added: "</li>" in an inner list does not reach the item that holds the
// list.
constexpr std::uint64_t LISTE_KAPSAMI[] = {ad_ozeti("applet"), CAPTION, TABLE, TD, TH, ad_ozeti("marquee"),
                                           ad_ozeti("object"), TEMPLATE, SVG, MATH, UL, OL};
constexpr std::uint64_t TABLO_KAPSAMI[] = {TABLE, TEMPLATE};
// The row is a bound here, so a new cell closes a cell of its own row and never one further out.
constexpr std::uint64_t HUCRE_KAPSAMI[] = {TR, TABLE, TEMPLATE};
// Elements whose content is text up to their own end tag.
constexpr std::string_view HAM_METINLILER[] = {"script", "style",    "xmp",   "iframe",  "noembed",
                                               "noframes", "noscript", "textarea", "title"};
}  // namespace ad

template <std::size_t N>
constexpr bool icinde(std::uint64_t h, const std::uint64_t (&liste)[N]) {
    for (std::uint64_t x : liste)
        if (x == h) return true;
    return false;
}

bool etiket_bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// The stack of open elements as names only, with a count per hash bucket so
// that a name not on it is known absent without a search, and for each
// whether it is an SVG or MathML element.
class AcikOgeler {
public:
    // Every push goes through here and every removal through ust_at, which keeps the bucket counts
    // equal to the stack's contents.
    void it(std::uint64_t h, bool yabanci) {
        yigin_.push_back({h, yabanci});
        ++sayac_[h % SEPET];
        // This never goes down again, so it still holds the greatest depth after elements have
        // closed.
        en_derin_ = std::max(en_derin_, yigin_.size());
    }
    // False is certain; true may also come from another name that falls into the same bucket.
    bool var(std::uint64_t h) const { return sayac_[h % SEPET] > 0; }
    bool ustte(std::uint64_t h) const { return !yigin_.empty() && yigin_.back().ad == h; }
    template <std::size_t N>
    bool ustte_biri(const std::uint64_t (&adlar)[N]) const {
        return !yigin_.empty() && icinde(yigin_.back().ad, adlar);
    }
    // The current node is SVG or MathML, where tags follow other rules.
    bool yabancida() const {
        // An integration point on top, such as foreignobject, counts as HTML here although its
        // entry is marked foreign; ust_yabanci below looks at the mark alone.
        return !yigin_.empty() && yigin_.back().yabanci && !icinde(yigin_.back().ad, ad::BUTUNLESME);
    }
    bool ust_yabanci() const { return !yigin_.empty() && yigin_.back().yabanci; }
    // The stack must not be empty.
    void ust_at() {
        --sayac_[yigin_.back().ad % SEPET];
        yigin_.pop_back();
    }
    // The nearest element named one of `adlar` from the top, not past any
    // of `sinirlar`: it and everything above it are closed.
    template <std::size_t N, std::size_t M>
    void kapat(const std::uint64_t (&adlar)[N], const std::uint64_t (&sinirlar)[M]) {
        // When no sought name has a count, the stack is not searched, so a stray end tag costs
        // little even on a deep page.
        bool olasi = false;
        for (std::uint64_t a : adlar) olasi = olasi || var(a);
        if (!olasi) return;
        // The test comes before the decrement, so the unsigned index runs from the top entry to 0
        // without wrapping.
        for (std::size_t i = yigin_.size(); i-- > 0;) {
            const std::uint64_t h = yigin_[i].ad;
            // The names are tested before the bounds, so a name in both lists, such as table with
            // TABLO_KAPSAMI, is closed. For li on [ul, li, b] this removes b and li; on [ul, li,
            // ul] the inner ul is a bound and nothing closes.
            if (icinde(h, adlar)) {
                while (yigin_.size() > i) ust_at();
                return;
            }
            if (icinde(h, sinirlar)) return;
        }
    }
    template <std::size_t M>
    void kapat(std::uint64_t a, const std::uint64_t (&sinirlar)[M]) {
        const std::uint64_t adlar[] = {a};
        kapat(adlar, sinirlar);
    }
    // An end tag in SVG or MathML closes the nearest foreign element of its
    // name; false when an HTML element comes first.
    bool yabanci_kapat(std::uint64_t h) {
        // Stops at the first HTML entry, so a foreign end tag cannot close anything beyond the
        // HTML content it stands in.
        for (std::size_t i = yigin_.size(); i-- > 0 && yigin_[i].yabanci;) {
            if (yigin_[i].ad == h) {
                while (yigin_.size() > i) ust_at();
                return true;
            }
        }
        return false;
    }
    std::size_t en_derin() const { return en_derin_; }
    std::size_t derinlik() const { return yigin_.size(); }

private:
    struct Oge {
        std::uint64_t ad;
        bool yabanci;
    };
    static constexpr std::size_t SEPET = 1021;
    std::vector<Oge> yigin_;
    std::array<std::uint32_t, SEPET> sayac_{};
    std::size_t en_derin_ = 0;
};

// A start tag; true when it was read as HTML, so that raw text may follow.
bool baslangic(AcikOgeler& y, std::uint64_t h, bool kendinden_kapali) {
    using namespace ad;
    // Foreign content comes first, because the HTML rules below apply just where the current node
    // is HTML or an integration point.
    if (y.yabancida()) {
        if (!icinde(h, KACIS)) {
            // A self-closed foreign element has no content and adds no depth.
            if (!kendinden_kapali) y.it(h, true);
            return false;
        }
        // An HTML tag ends the SVG or MathML around it.
        while (y.yabancida()) y.ust_at();
    }
    if (y.ustte(COLGROUP) && h != COL) y.ust_at();  // it holds only col elements
    // Nothing is pushed, but the tag was still read as HTML, hence true.
    if (icinde(h, YIGINA_GIRMEZ)) return true;
    // Inside a list of choices the parser drops nearly every tag.
    if (y.var(SELECT)) {
        // A second select start tag closes the open one and opens none.
        if (h == SELECT) {
            y.kapat(SELECT, TABLO_KAPSAMI);
        } else if (h == OPTION || h == OPTGROUP) {
            // An optgroup closes an open option first and then the optgroup under it: [select,
            // optgroup, option] becomes [select, optgroup], with the new one on top.
            if (y.ustte(OPTION)) y.ust_at();
            if (h == OPTGROUP && y.ustte(OPTGROUP)) y.ust_at();
            y.it(h, false);
        }
        // Other tags are not pushed, yet true lets the caller skip the raw text of a script in the
        // list.
        return true;
    }
    if (icinde(h, TABLO_PARCALARI) && !y.var(TABLE) && !y.var(TEMPLATE)) return true;
    if (h == FORM && y.var(FORM)) return true;  // a form inside a form is ignored
    // Runs before the element's own rule below, so that a p left open inside an old item or cell
    // is gone first. In "<p>a<p>b<p>c" each p closes the one before, and the depth stays 1.
    if (icinde(h, P_KAPATANLAR)) y.kapat(P, DUGME_KAPSAMI);
    // Just a heading directly on top is closed: h2 after an open h1 replaces it, but with a span
    // between them both stay open.
    if (icinde(h, BASLIKLAR) && y.ustte_biri(BASLIKLAR)) y.ust_at();
    if (h == LI) {
        // "<ul><li>a<li>b" stays at depth 2, because the second li closes the first. A nested ul
        // stops the search, so real nesting is counted.
        y.kapat(LI, LI_SINIRI);
    } else if (h == DD || h == DT) {
        // dt and dd close each other, whichever of them is open.
        constexpr std::uint64_t tanimlar[] = {DD, DT};
        y.kapat(tanimlar, LI_SINIRI);
    } else if (h == A || h == NOBR) {
        // A link closes an open link unless a special element lies between: on [a, div] the div
        // stops the search, and the new link makes the depth 3.
        y.kapat(h, OZELLER);
    } else if (h == BUTTON) {
        y.kapat(BUTTON, KAPSAM);
    } else if (h == TABLE) {
        // In a cell the td is met first and stops the search, so a nested table stays inside the
        // outer one.
        y.kapat(TABLE, KAPSAM);
    } else if (h == CAPTION || h == COLGROUP) {
        y.kapat(CAPTION, TABLO_KAPSAMI);
    } else if (h == THEAD || h == TBODY || h == TFOOT) {
        y.kapat(CAPTION, TABLO_KAPSAMI);
        constexpr std::uint64_t govdeler[] = {THEAD, TBODY, TFOOT};
        // On [table, tbody, tr, td] a new tbody removes everything down to the old tbody, leaving
        // [table] before it is pushed.
        y.kapat(govdeler, TABLO_KAPSAMI);
    } else if (h == TR) {
        y.kapat(TR, TABLO_KAPSAMI);
    } else if (h == TD || h == TH) {
        constexpr std::uint64_t hucreler[] = {TD, TH};
        y.kapat(hucreler, HUCRE_KAPSAMI);
    } else if (h == OPTION || h == OPTGROUP) {
        if (y.ustte(OPTION)) y.ust_at();
    } else if (h == RB || h == RP || h == RT || h == RTC) {
        constexpr std::uint64_t yakut[] = {RB, RP, RT, RTC};
        // Ruby parts follow each other as siblings, so the one on top ends here.
        if (y.ustte_biri(yakut)) y.ust_at();
    }
    if (h == SVG || h == MATH) {
        // "/>" closes an element only in SVG and MathML, the svg or math tag included.
        if (!kendinden_kapali) y.it(h, true);
        // False keeps html_derinligi from looking for raw text: foreign elements such as an SVG
        // title hold markup, not plain text.
        return false;
    }
    y.it(h, false);
    return true;
}

void bitis(AcikOgeler& y, std::uint64_t h) {
    using namespace ad;
    // When no foreign entry of that name is found above the nearest HTML element, the tag goes on
    // to the HTML rules below.
    if (y.ust_yabanci() && y.yabanci_kapat(h)) return;
    if (icinde(h, YIGINA_GIRMEZ)) return;  // "</br>" is a br, the others are ignored
    if (h == P) {
        y.kapat(P, DUGME_KAPSAMI);
    } else if (h == LI) {
        y.kapat(LI, LISTE_KAPSAMI);
    } else if (h == TEMPLATE) {
        y.kapat(TEMPLATE, HICBIRI);
    } else if (icinde(h, BASLIKLAR)) {
        // The levels need not agree: "</h3>" closes an open h2.
        y.kapat(BASLIKLAR, KAPSAM);  // any heading
    } else if (icinde(h, TABLO_PARCALARI) || h == TABLE) {
        y.kapat(h, TABLO_KAPSAMI);
    } else if (icinde(h, OZELLER)) {
        // Block elements close through open formatting: "</div>" on [div, b] removes both.
        y.kapat(h, KAPSAM);
    } else {
        // Formatting and unknown names stop at special elements: "</b>" on [b, div] closes
        // nothing, so both stay counted.
        y.kapat(h, OZELLER);
    }
}

}  // namespace

// One pass over the text, without building a tree. It stops once more than `sinir` elements are
// open, so a result above `sinir` says that the limit was passed, not how deep the page really
// goes.
std::size_t html_derinligi(std::string_view s, std::size_t sinir) {
    AcikOgeler y;
    const std::size_t n = s.size();
    std::size_t i = 0;
    std::string ad_metni;
    const auto bul = [&](char c, std::size_t bas) {
        // The check of `bas` lets callers pass a position at or past the end; the answer is then
        // n, the same as for not found.
        const void* p = bas < n ? std::memchr(s.data() + bas, c, n - bas) : nullptr;
        return p == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(p) - s.data());
    };
    // After a tag's name: to its '>' outside quoted values; whether "/>" ends it.
    const auto etiket_sonu = [&](std::size_t j, bool& kendinden_kapali) {
        // The last character that was no blank, 0 at first. It decides whether a quote opens a
        // value and whether a slash stood before the '>'.
        char onceki = 0;
        while (j < n) {
            const char c = s[j];
            if (c == '>') {
                kendinden_kapali = onceki == '/';
                return j + 1;
            }
            // A quote counts just after '='. In <a title="x>y"> the '>' inside the value is jumped
            // over, while a stray quote elsewhere hides nothing.
            if ((c == '"' || c == '\'') && onceki == '=') {
                j = bul(c, j + 1);
                if (j == n) return n;
                onceki = c;
                ++j;
                continue;
            }
            if (!etiket_bosluk(c)) onceki = c;
            ++j;
        }
        return n;
    };
    // `i` is where the search for the next '<' starts, and each branch below must move it forward,
    // or the scan would never end.
    while ((i = bul('<', i)) < n && y.derinlik() <= sinir) {
        const std::size_t j = i + 1;
        if (j >= n) break;
        const auto harf_mi = [&](std::size_t k) {
            return k < n && ((s[k] >= 'a' && s[k] <= 'z') || (s[k] >= 'A' && s[k] <= 'Z'));
        };
        const char c = s[j];
        const bool harf = harf_mi(j);
        // An end tag needs a letter after the slash; "</>" and "</3>" fall through to the cases at
        // the bottom.
        const bool bitis_mi = c == '/' && harf_mi(j + 1);
        if (harf || bitis_mi) {
            std::size_t k = bitis_mi ? j + 1 : j;
            ad_metni.clear();
            while (k < n && !etiket_bosluk(s[k]) && s[k] != '/' && s[k] != '>') {
                const char a = s[k++];
                // Lower-cased so that the hash and the comparison with HAM_METINLILER both see the
                // names as the tables spell them.
                ad_metni.push_back((a >= 'A' && a <= 'Z') ? static_cast<char>(a + 32) : a);
            }
            bool kendinden_kapali = false;
            const std::size_t son = etiket_sonu(k, kendinden_kapali);
            if (son == n && (n == 0 || s[n - 1] != '>')) break;  // a tag cut by the end is dropped
            i = son;
            const std::uint64_t h = ad_ozeti(ad_metni);
            if (bitis_mi) {
                bitis(y, h);
                continue;
            }
            if (!baslangic(y, h, kendinden_kapali)) continue;
            if (h == ad::PLAINTEXT) break;  // the rest of the page is text
            // Tags inside such an element are text and must not be counted, as in a script that
            // writes "<div>" from a string.
            for (std::string_view ham : ad::HAM_METINLILER) {
                if (ad_metni != ham) continue;
                // Text up to "</name" followed by a delimiter.
                std::size_t p = i;
                while ((p = s.find("</", p)) != std::string_view::npos) {
                    std::size_t q = p + 2, m = 0;
                    while (m < ham.size() && q < n && ((s[q] | 0x20) == ham[m])) ++q, ++m;
                    // The delimiter matters: for title, "</titles>" does not end the text, but
                    // "</TITLE >" does.
                    if (m == ham.size() && (q == n || etiket_bosluk(s[q]) || s[q] == '/' || s[q] == '>')) break;
                    p += 2;
                }
                // Stops at the "</" itself, so the main loop reads the end tag and bitis closes
                // the element. Without one the rest of the page is text.
                i = p == std::string_view::npos ? n : p;
                break;
            }
            continue;
        }
        if (c == '!' && s.substr(j + 1).starts_with("--")) {
            // "<!-->" and "<!--->" end at once; otherwise "-->" or "--!>".
            const std::size_t bas = j + 3;
            if (s.substr(bas).starts_with(">")) { i = bas + 1; continue; }
            if (s.substr(bas).starts_with("->")) { i = bas + 2; continue; }
            std::size_t son = s.find("-->", bas);
            const std::size_t unlem = s.find("--!>", bas);
            std::size_t uzunluk = 3;
            // Whichever end comes first counts; "--!>" is one character longer, so the jump past
            // it is 4 instead of 3.
            if (unlem != std::string_view::npos && (son == std::string_view::npos || unlem < son)) {
                son = unlem;
                uzunluk = 4;
            }
            i = son == std::string_view::npos ? n : son + uzunluk;
            continue;
        }
        if (c == '!' || c == '?' || c == '/') {  // doctype, bogus comment, "</>"
            // Without a '>' this is n + 1, which bul answers with n, and the loop ends.
            i = bul('>', j) + 1;
            continue;
        }
        // Just the '<' is passed over, so in "<<b>" the second one still starts a tag.
        i = j;  // a '<' of text
    }
    return y.en_derin();
}

// A depth equal to the limit passes; the first level beyond it is refused, with a message that
// names the limit.
Sonuc<void> html_derinligi_denetle(std::string_view metin) {
    if (html_derinligi(metin) > HTML_DERINLIK_SINIRI)
        return hata(Hata::Ayristirma{fmt::format(
            "sayfa {} düzeyden derin iç içe öğeler içeriyor; ayrıştırılmadı", HTML_DERINLIK_SINIRI)});
    return {};
}

// The tree's original_tag pieces point into `metin`, and etiket_uyar reads them for unknown tags,
// so the text must live as long as the document is searched.
HtmlBelgesi::HtmlBelgesi(std::string_view metin) : ic_(std::make_unique<Ic>()) {
    ic_->secenekler.max_errors = 0;  // parse errors are of no use here
    ic_->cikti = gumbo_parse_with_options(&ic_->secenekler, metin.data(), metin.size());
}

HtmlBelgesi::~HtmlBelgesi() {
    // The null checks let a document without a tree be destroyed.
    if (ic_ && ic_->cikti != nullptr) gumbo_destroy_output(&ic_->secenekler, ic_->cikti);
}

// The document node is no element, so it has no attributes, but sec, ilk and metin work on it and
// cover the whole page.
HtmlOgesi HtmlBelgesi::belge() const { return HtmlOgesi(ic_->cikti->document); }

}  // namespace norvika
