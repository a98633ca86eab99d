#include "html_agaci.hpp"

#include <gumbo.h>

#include <cstring>
#include <utility>

namespace norvika {

namespace {

const GumboNode* dugum(const void* p) { return static_cast<const GumboNode*>(p); }

bool ascii_bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

char ascii_kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ad_karakteri(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

const GumboVector* cocuklar(const GumboNode* d) {
    switch (d->type) {
        case GUMBO_NODE_DOCUMENT: return &d->v.document.children;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: return &d->v.element.children;
        default: return nullptr;
    }
}

bool oge_mi(const GumboNode* d) { return d->type == GUMBO_NODE_ELEMENT || d->type == GUMBO_NODE_TEMPLATE; }

bool etiket_uyar(const GumboElement& e, std::string_view etiket) {
    if (e.tag != GUMBO_TAG_UNKNOWN) return etiket == gumbo_normalized_tagname(e.tag);
    GumboStringPiece ad = e.original_tag;
    gumbo_tag_from_original_text(&ad);
    if (ad.length != etiket.size()) return false;
    for (std::size_t i = 0; i < ad.length; ++i)
        if (ascii_kucuk(ad.data[i]) != etiket[i]) return false;
    return true;
}

bool sinif_var(const GumboElement& e, std::string_view sinif) {
    const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "class");
    if (a == nullptr || a->value == nullptr) return false;
    std::string_view deger = a->value;
    std::size_t i = 0;
    while (i < deger.size()) {
        while (i < deger.size() && ascii_bosluk(deger[i])) ++i;
        std::size_t j = i;
        while (j < deger.size() && !ascii_bosluk(deger[j])) ++j;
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
    std::vector<std::pair<const GumboNode*, unsigned>> yigin;
    yigin.emplace_back(kok, 0);
    while (!yigin.empty()) {
        auto& [d, i] = yigin.back();
        const GumboVector* c = cocuklar(d);
        if (c == nullptr || i >= c->length) {
            yigin.pop_back();
            continue;
        }
        const GumboNode* cocuk = static_cast<const GumboNode*>(c->data[i++]);
        if (!f(cocuk)) return;
        yigin.emplace_back(cocuk, 0);
    }
}

}  // namespace

std::optional<HtmlSecici> html_secici_kur(std::string_view metin) {
    const auto nokta = metin.find('.');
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

std::vector<HtmlOgesi> HtmlOgesi::sec(const HtmlSecici& secici) const {
    std::vector<HtmlOgesi> sonuc;
    torunlari_gez(dugum(dugum_), [&](const GumboNode* d) {
        if (uyar(d, secici)) sonuc.push_back(HtmlOgesi(d));
        return true;
    });
    return sonuc;
}

std::optional<HtmlOgesi> HtmlOgesi::ilk(const HtmlSecici& secici) const {
    std::optional<HtmlOgesi> sonuc;
    torunlari_gez(dugum(dugum_), [&](const GumboNode* d) {
        if (!uyar(d, secici)) return true;
        sonuc = HtmlOgesi(d);
        return false;
    });
    return sonuc;
}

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

struct HtmlBelgesi::Ic {
    GumboOptions secenekler = kGumboDefaultOptions;
    GumboOutput* cikti = nullptr;
};

HtmlBelgesi::HtmlBelgesi(std::string_view metin) : ic_(std::make_unique<Ic>()) {
    ic_->secenekler.max_errors = 0;  // parse errors are of no use here
    ic_->cikti = gumbo_parse_with_options(&ic_->secenekler, metin.data(), metin.size());
}

HtmlBelgesi::~HtmlBelgesi() {
    if (ic_ && ic_->cikti != nullptr) gumbo_destroy_output(&ic_->secenekler, ic_->cikti);
}

HtmlOgesi HtmlBelgesi::belge() const { return HtmlOgesi(ic_->cikti->document); }

}  // namespace norvika
