/*
 * Turns the HTML of an SGK list page into announcements and then into the items of one day. The
 * bytes are decoded and checked for nesting depth, the cards are picked out with CSS selectors,
 * and each link is made absolute before duplicates are removed by link. sgk_maddeleri keeps the
 * cards of the wanted date and scores them. A page without a usable card is an error, while a page
 * without a card for that day is an empty success. No state is kept between calls.
 */
#include "sgk.hpp"

#include <array>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "besleme/sunucular.hpp"
#include "metin.hpp"
#include "sayi.hpp"
#include "puan.hpp"
#include "tekillestirme.hpp"

namespace norvika {

namespace {

constexpr std::string_view LISTE_YOLU = "/Duyuru/Index";
constexpr std::string_view KART_YOK =
    "SGK duyuru listesinde kart bulunamadı (sayfa yapısı değişmiş olabilir)";

// RFC 3986 scheme: a letter, then letters, digits, '+', '-' or '.', then ':'.
bool semasi_var(std::string_view s) {
    // "mailto:x" has a scheme; "Detay/a:b" has none, because the '/' before the colon is not
    // allowed in one.
    const auto ikinokta = s.find(':');
    if (ikinokta == std::string_view::npos || ikinokta == 0) return false;
    const auto harf = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!harf(s[0])) return false;
    for (std::size_t i = 1; i < ikinokta; ++i) {
        const char c = s[i];
        if (!harf(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// "." and ".." segments of an absolute path resolved.
std::string nokta_bolumlerini_coz(std::string_view yol) {
    std::vector<std::string_view> parcalar;
    bool sonda_egik = false;
    std::size_t i = 1;  // past the leading '/'
    // i may equal the length, so that a final '/' yields one last empty segment: "/a/" gives "a"
    // and "", which join to "/a/" again.
    while (i <= yol.size()) {
        std::size_t j = yol.find('/', i);
        if (j == std::string_view::npos) j = yol.size();
        const std::string_view p = yol.substr(i, j - i);
        const bool son = j == yol.size();
        if (p == ".") {
            sonda_egik = son;
        } else if (p == "..") {
            // A ".." with nothing left to remove is ignored, so a path cannot climb above the
            // root. As the last segment it leaves a slash: "/a/b/.." becomes "/a/".
            if (!parcalar.empty()) parcalar.pop_back();
            sonda_egik = son;
        } else {
            parcalar.push_back(p);
            sonda_egik = false;
        }
        i = j + 1;
    }
    std::string r;
    for (std::string_view p : parcalar) {
        r.push_back('/');
        r += p;
    }
    if (sonda_egik || r.empty()) r.push_back('/');
    return r;
}

// A link relative to the list page, resolved as a browser would.
std::string listeye_gore_coz(std::string_view baglanti) {
    // A bare query keeps the whole list path: "?page=2" gives "/Duyuru/Index?page=2", not an
    // address in the folder.
    if (baglanti.starts_with("?")) return fmt::format("{}{}{}", sgk_site_koku(), LISTE_YOLU, baglanti);
    // The query and fragment are cut off first, so that dots and slashes inside them are not
    // resolved as path segments.
    const auto kuyruk = baglanti.find_first_of("?#");
    const std::string_view yol = baglanti.substr(0, kuyruk);
    const std::string_view geri = kuyruk == std::string_view::npos ? std::string_view() : baglanti.substr(kuyruk);
    // The folder is "/Duyuru/", so "Detay/5" becomes "/Duyuru/Detay/5" and "../x" becomes "/x".
    const std::string_view klasor = LISTE_YOLU.substr(0, LISTE_YOLU.rfind('/') + 1);
    return fmt::format("{}{}{}", sgk_site_koku(), nokta_bolumlerini_coz(fmt::format("{}{}", klasor, yol)), geri);
}

struct Secici {
    HtmlSecici kart, baslik, gun, ay, yil, baglanti;
};

Sonuc<Secici> secicileri_kur() {
    // The order must match the fields of Secici, which are filled by position at the end.
    const std::array<std::string_view, 6> metinler{"a.announcement-card", "div.announcement-title", "div.date-day",
                                                   "div.date-month", "div.date-year", "div.announcement-link"};
    std::array<HtmlSecici, 6> s;
    for (std::size_t i = 0; i < metinler.size(); ++i) {
        auto k = html_secici_kur(metinler[i]);
        if (!k) return hata(Hata::Ayristirma{fmt::format("SGK seçicisi kurulamadı: {}", metinler[i])});
        s[i] = std::move(*k);
    }
    return Secici{s[0], s[1], s[2], s[3], s[4], s[5]};
}

}  // namespace

std::string sgk_site_koku() { return fmt::format("https://{}", sunucular::SGK); }

std::string sgk_sayfa_adresi(std::uint64_t sayfa) {
    const std::string liste = fmt::format("{}{}", sgk_site_koku(), LISTE_YOLU);
    if (sayfa <= 1) return liste;
    return fmt::format("{}?page={}", liste, sayfa);
}

std::string sgk_mutlak_baglanti(std::string_view baglanti) {
    const std::string_view b = kirp(baglanti);
    if (b.starts_with("http://") || b.starts_with("https://")) return std::string(b);
    // Must be tested before the single slash, which would also match and put the site root in
    // front of a link that names its own host.
    if (b.starts_with("//")) return fmt::format("https:{}", b);
    if (b.starts_with("/")) return fmt::format("{}{}", sgk_site_koku(), b);
    // Another scheme (javascript:, mailto:) or a bare fragment names no
    // announcement: left as it is, and the card is dropped for it.
    if (semasi_var(b) || b.starts_with("#")) return std::string(b);
    return listeye_gore_coz(b);
}

std::optional<Tarih> sgk_tarihi_coz(std::string_view gun, std::string_view ay, std::string_view yil) {
    const std::string g = bosluk_sadele(gun), a = bosluk_sadele(ay), y = bosluk_sadele(yil);
    if (g.empty() || a.empty() || y.empty()) return std::nullopt;
    // The flexible parser gets the three parts as one text. Only if it refuses them are they read
    // as plain numbers, such as "5", "3" and "2024".
    if (auto t = tarih_coz_esnek(fmt::format("{} {} {}", g, a, y))) return t;
    const auto gs = isaretli_sayi_oku<std::int32_t>(g), as = isaretli_sayi_oku<std::int32_t>(a), ys = isaretli_sayi_oku<std::int32_t>(y);
    // The ranges are checked before the casts to 8 bits, where a month of 257 would otherwise turn
    // into 1.
    if (!gs || !as || !ys || *gs < 1 || *gs > 31 || *as < 1 || *as > 12) return std::nullopt;
    auto t = tarih_olustur(*ys, static_cast<std::uint8_t>(*as), static_cast<std::uint8_t>(*gs));
    if (!t) return std::nullopt;
    return *t;
}

// Entities are decoded before the spaces are reduced and the text is tested, so the result is what
// a reader sees. A blank first match gives none, just like a missing one; later matches are not
// tried.
std::optional<std::string> secici_metni(const HtmlOgesi& oge, const HtmlSecici& secici) {
    const auto bulunan = oge.ilk(secici);
    if (!bulunan) return std::nullopt;
    std::string t = bosluk_sadele(html_varlik_coz(bulunan->metin()));
    if (t.empty()) return std::nullopt;
    return t;
}

Sonuc<std::vector<SgkDuyurusu>> sgk_duyurulari_ayristir(std::string_view baytlar) {
    auto metin = sayfa_metni_coz(baytlar);
    if (!metin) return hata(std::move(metin.error()));
    // The depth is checked on the text, before the tree is built, so that too deep a page is
    // refused without being parsed.
    if (auto d = html_derinligi_denetle(*metin); !d) return hata(std::move(d.error()));
    const HtmlBelgesi belge(*metin);
    const auto secici = secicileri_kur();
    if (!secici) return hata(secici.error());

    std::vector<SgkDuyurusu> duyurular;
    for (const HtmlOgesi& kart : belge.belge().sec(secici->kart)) {
        auto baslik = secici_metni(kart, secici->baslik);
        if (!baslik) continue;
        const auto href = kart.ozellik("href");
        if (!href) continue;
        // Used only for this test. An empty link or a bare "./" would otherwise resolve to the
        // folder "/Duyuru/" and pass as an announcement.
        std::string_view yol = kirp(*href);
        while (yol.starts_with("./")) yol.remove_prefix(2);
        if (yol.empty()) continue;
        std::string baglanti = sgk_mutlak_baglanti(*href);
        if (!http_adresi_mi(baglanti)) continue;
        // A date that cannot be read does not drop the card; it stays in the list with no date.
        const auto tarih = sgk_tarihi_coz(secici_metni(kart, secici->gun).value_or(""),
                                          secici_metni(kart, secici->ay).value_or(""),
                                          secici_metni(kart, secici->yil).value_or(""));
        duyurular.push_back(
            SgkDuyurusu{std::move(*baslik), std::move(baglanti), secici_metni(kart, secici->baglanti), tarih});
    }
    if (duyurular.empty()) return hata(Hata::MaddeYok{std::string(KART_YOK)});

    std::set<std::string> goruldu;
    std::vector<SgkDuyurusu> ilkler;
    // Of cards with the same link key the first on the page stays, and page order is kept.
    for (SgkDuyurusu& d : duyurular)
        if (goruldu.insert(baglanti_anahtari(d.baglanti)).second) ilkler.push_back(std::move(d));
    return ilkler;
}

Sonuc<std::vector<Madde>> sgk_maddeleri(std::string_view baytlar, Tarih gun, Tarih bugun) {
    auto duyurular = sgk_duyurulari_ayristir(baytlar);
    if (!duyurular) return hata(std::move(duyurular.error()));
    std::vector<Madde> maddeler;
    for (SgkDuyurusu& d : *duyurular) {
        // An empty optional differs from every date, so cards without a date are skipped here too.
        if (d.tarih != gun) continue;
        Madde m;
        // The score reads d.baslik, so it must be worked out before the title is moved away.
        puani_uygula(m, madde_puanla(d.baslik, KAYNAK_SGK, d.tarih, bugun));
        m.baslik = std::move(d.baslik);
        m.baglanti = std::move(d.baglanti);
        m.kaynak = std::string(KAYNAK_SGK);
        m.alt_baslik = std::move(d.baglanti_metni);
        m.bolum = 4;
        m.belge_turu = 6;
        maddeler.push_back(std::move(m));
    }
    baglantiyla_tekillestir(maddeler);
    return maddeler;
}

}  // namespace norvika
