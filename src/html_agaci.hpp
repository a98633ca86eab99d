#pragma once
// A thin layer over the HTML5 parser: the document tree, descendants in
// document order, "tag" and "tag.class" selectors, attributes and element text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hata.hpp"

namespace norvika {

// A type selector ("p") or a type selector with one class ("div.date-day").
struct HtmlSecici {
    std::string etiket;                // ASCII lower case
    std::optional<std::string> sinif;  // compared case-sensitively
};

// Reads "tag" or "tag.class"; anything else (empty parts, blanks, a second
// '.', other selector syntax) is refused with no value.
std::optional<HtmlSecici> html_secici_kur(std::string_view metin);

// A view of one element of an `HtmlBelgesi`; valid while the document lives.
class HtmlOgesi {
public:
    // Descendants (not the element itself) that match, in document order.
    std::vector<HtmlOgesi> sec(const HtmlSecici& secici) const;
    std::optional<HtmlOgesi> ilk(const HtmlSecici& secici) const;

    // The attribute's value as the parser decoded it; none when missing.
    std::optional<std::string_view> ozellik(std::string_view ad) const;

    // Every text piece below the element joined in document order, white-space
    // pieces included, so that blanks between inline elements survive.
    std::string metin() const;

private:
    friend class HtmlBelgesi;
    explicit HtmlOgesi(const void* dugum) : dugum_(dugum) {}
    const void* dugum_;
};

// The parser's time grows with the square of the nesting depth, so one
// hostile page could stall a refresh for minutes; real pages nest under 40.
inline constexpr std::size_t HTML_DERINLIK_SINIRI = 512;

// The depth of open elements the parser would reach, estimated in one
// linear pass over the tags (void elements, optional end tags and the usual
// implied closings followed, so it never runs far above the real depth);
// the count stops once it passes `sinir`.
std::size_t html_derinligi(std::string_view metin, std::size_t sinir = HTML_DERINLIK_SINIRI);

// `Hata::Ayristirma` for a page nested deeper than `HTML_DERINLIK_SINIRI`;
// called on outside pages before they are parsed.
Sonuc<void> html_derinligi_denetle(std::string_view metin);

// A parsed document. The text must be UTF-8 (the page-text decoder's output).
class HtmlBelgesi {
public:
    explicit HtmlBelgesi(std::string_view metin);
    ~HtmlBelgesi();
    HtmlBelgesi(const HtmlBelgesi&) = delete;
    HtmlBelgesi& operator=(const HtmlBelgesi&) = delete;

    // The document node: its descendants are every element of the page.
    HtmlOgesi belge() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

}  // namespace norvika
