/*
 * Reads the contents page of one gazette day and turns it into scored, sorted items. Bytes are
 * decoded to text, the text is parsed into an index of titles, addresses, sections and
 * subheadings, and each entry is then scored, filtered and given a full link. Link handling has
 * two stages: frame-page addresses are unwrapped while the index is read, and relative ones are
 * joined to a base folder once the day is known. Failures travel back as error values, including
 * the case where the filters leave no item.
 */
#include "resmi_gazete.hpp"

#include <array>

#include <fmt/format.h>

#include "besleme/sunucular.hpp"
#include "html_agaci.hpp"
#include "metin.hpp"
#include "puan.hpp"
#include "sayi.hpp"
#include "tekillestirme.hpp"

namespace norvika {

namespace {

bool icerir(std::string_view s, std::string_view parca) { return s.find(parca) != std::string_view::npos; }

// "scheme://host" of an address; empty when it has none.
std::string_view koku(std::string_view adres) {
    // A separator at position 0 has no scheme before it and counts as none. With no path, query or
    // fragment `son` is npos, so `substr` returns the whole address.
    const auto ayirac = adres.find("://");
    if (ayirac == std::string_view::npos || ayirac == 0) return {};
    const auto son = adres.find_first_of("/?#", ayirac + 3);
    return adres.substr(0, son);
}

// Month and year are zero-padded: March 2024 ends in "/eskiler/2024/03/". The closing slash lets a
// relative link be appended directly.
std::string arsiv_klasoru(Tarih d) { return fmt::format("{}/eskiler/{:04}/{:02}/", rg_site_koku(), d.yil, d.ay); }

// Compares exact bytes at the very end, so the caller must pass a lower-case path with query and
// fragment already cut off.
bool belge_uzantisi_var(std::string_view yol) {
    for (std::string_view u : {".pdf", ".htm", ".html", ".xls", ".xlsx"})
        if (yol.ends_with(u)) return true;
    return false;
}

bool ascii_esit(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto k = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (k(a[i]) != k(b[i])) return false;
    }
    return true;
}

// -1 marks a character that is not a hex digit; 0 is a valid value, so callers must test for >= 0.
int onaltilik(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escapes of printable ASCII are undone, so an address written as
// "http%3A%2F%2F…" reads as one. The others stay: undoing them could bring
// control bytes or broken UTF-8 into the link, and "%25" would make new escapes.
std::string sorgu_degeri_coz(std::string_view d) {
    std::string r;
    r.reserve(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        // Both digits must lie inside the text: a cut-off "%3" at the end is copied as it stands.
        if (d[i] == '%' && i + 2 < d.size() && onaltilik(d[i + 1]) >= 0 && onaltilik(d[i + 2]) >= 0) {
            const int c = onaltilik(d[i + 1]) * 16 + onaltilik(d[i + 2]);
            // "%2F" gives 2*16+15 = 47, a slash, and is undone; "%20" gives 0x20, falls outside
            // the range and stays three characters.
            if (c > 0x20 && c < 0x7F && c != '%') {
                r.push_back(static_cast<char>(c));
                i += 2;
                continue;
            }
        }
        r.push_back(d[i]);
    }
    return r;
}

// The site's frame page, "…/main.aspx?home=<day>&main=<page>": the
// announcements are linked through it. The link of such an entry is the
// page of "main=", resolved against the frame page's own folder as the
// browser resolves it; absent when the link is another frame page (no
// "main=", or an empty one). Not a frame page: the link as it is.
std::optional<std::string> cerceve_disi_adres(std::string_view href) {
    const std::size_t yol_sonu = std::min(href.find_first_of("?#"), href.size());
    const std::string_view yol = href.substr(0, yol_sonu);
    // One past the last slash, so the folder part keeps its slash; 0 when there is none, which
    // leaves the folder empty.
    const std::size_t klasor_sonu = yol.rfind('/') == std::string_view::npos ? 0 : yol.rfind('/') + 1;
    if (!ascii_esit(yol.substr(klasor_sonu), "main.aspx")) return std::string(href);
    // The length test must come first, as it guards the index. A "#" here means a fragment without
    // any query.
    if (yol_sonu == href.size() || href[yol_sonu] != '?') return std::nullopt;
    std::string_view sorgu = href.substr(yol_sonu + 1);
    sorgu = sorgu.substr(0, std::min(sorgu.find('#'), sorgu.size()));
    std::optional<std::string> hedef;
    // The first "main" parameter ends the search, even with an empty value. The name is compared
    // without regard to ASCII case, and pairs without "=" are passed over.
    while (!hedef) {
        const std::size_t ve = std::min(sorgu.find('&'), sorgu.size());
        const std::string_view cift = sorgu.substr(0, ve);
        const std::size_t esit = cift.find('=');
        if (esit != std::string_view::npos && ascii_esit(cift.substr(0, esit), "main"))
            hedef = sorgu_degeri_coz(kirp(cift.substr(esit + 1)));
        if (ve == sorgu.size()) break;
        sorgu.remove_prefix(ve + 1);
    }
    if (!hedef || hedef->empty()) return std::nullopt;
    std::string_view h = *hedef;
    if (h.starts_with("http://") || h.starts_with("https://") || h.starts_with("//") || h.starts_with("#"))
        return hedef;
    const std::string_view klasor = yol.substr(0, klasor_sonu);
    // When the frame address has no origin of its own, the target stays root-relative and
    // `rg_baglanti_coz` later puts the base's origin before it.
    if (h.starts_with("/")) return koku(klasor).empty() ? std::move(hedef) : fmt::format("{}{}", koku(klasor), h);
    while (h.starts_with("./")) h.remove_prefix(2);
    // "/a/main.aspx?main=./b.htm" has folder "/a/" and, after the "./" is dropped, target "b.htm",
    // giving "/a/b.htm".
    return fmt::format("{}{}", klasor, h);
}

// The selectors are fixed texts, so this fails only if one of them is edited
// into something the selector reader refuses.
Sonuc<std::array<HtmlSecici, 4>> secicileri_kur() {
    std::array<HtmlSecici, 4> s;
    // The order is a contract: `rg_dizin_ayristir` unpacks the array by position as p, a, b, u.
    const std::array<std::string_view, 4> metinler{"p", "a", "b", "u"};
    for (std::size_t i = 0; i < metinler.size(); ++i) {
        auto k = html_secici_kur(metinler[i]);
        if (!k) return hata(Hata::Ayristirma{fmt::format("seçici kurulamadı: {:?}", metinler[i])});
        s[i] = std::move(*k);
    }
    return s;
}

}  // namespace

std::string rg_site_koku() { return fmt::format("https://{}", sunucular::RESMI_GAZETE); }

std::string rg_gun_adresi(Tarih gun) {
    return fmt::format("{}/eskiler/{:04}/{:02}/{}", rg_site_koku(), gun.yil, gun.ay, gun_dosya_adi(gun, "htm"));
}

// Without the word "bölümü" the heading is no section, and `rg_dizin_ayristir` takes it as a
// subheading. An unknown section still gets BOLUM_DIGER, so the entries under it are kept.
std::uint8_t rg_bolum_turu(std::string_view baslik) {
    const std::string k = turkce_kucuk(baslik);
    if (!icerir(k, "bölümü")) return BOLUM_YOK;
    if (icerir(k, "yasama")) return BOLUM_YASAMA;
    if (icerir(k, "yürütme")) return BOLUM_YURUTME;
    if (icerir(k, "yargı")) return BOLUM_YARGI;
    if (icerir(k, "ilan") || icerir(k, "ilân")) return BOLUM_ILAN;
    return BOLUM_DIGER;
}

// The order of tests decides, since the words overlap: "Cumhurbaşkanı Kararları" must reach the
// test for 1 before the plain "karar" test, which would give 2.
std::uint8_t belge_turu_alt_basliktan(const std::optional<std::string>& alt_baslik) {
    if (!alt_baslik) return BELGE_TURU_YOK;
    const std::string k = turkce_kucuk(*alt_baslik);
    if (icerir(k, "kanun")) return 0;
    if (icerir(k, "cumhurbaşkanı") && icerir(k, "karar")) return 1;
    if (icerir(k, "yönetmelik")) return 3;
    if (icerir(k, "tebliğ")) return 4;
    if (icerir(k, "genelge") || icerir(k, "sirküler")) return 5;
    if (icerir(k, "karar")) return 2;
    return BELGE_TURU_YOK;
}

// Used when the subheading decides nothing. "kanunu" usually cites a law by name, so "Gelir
// Vergisi Kanunu" alone gives no type, while a title ending in "Dair Kanun" gives 0 if "kanunu"
// occurs nowhere in it.
std::uint8_t belge_turu_basliktan(std::string_view baslik) {
    const std::string k = turkce_kucuk(baslik);
    if (icerir(k, "yönetmelik")) return 3;
    if (icerir(k, "tebliğ")) return 4;
    if (icerir(k, "karar sayısı")) return 2;
    if (icerir(k, "kanun") && !icerir(k, "kanunu")) return 0;
    return BELGE_TURU_YOK;
}

std::string rg_baglanti_coz(std::string_view taban, std::string_view href) {
    const std::string_view h = kirp(href);
    if (h.starts_with("http://") || h.starts_with("https://")) return std::string(h);
    const std::string_view t = kirp(taban);
    // Paths of the site go under its origin: appended to the day folder they
    // would repeat the archive path. "//host/x" keeps the base's scheme.
    if (h.starts_with("//")) {
        const std::string_view k = koku(t);
        const std::string_view sema = k.empty() ? std::string_view("https") : k.substr(0, k.find("://"));
        return fmt::format("{}:{}", sema, h);
    }
    if (h.starts_with("/")) return fmt::format("{}{}", koku(t), h);
    std::string sonuc(t);
    // The base may come with or without a closing slash: "b/2024" and "./1.htm" give
    // "b/2024/1.htm".
    if (!sonuc.ends_with('/')) sonuc.push_back('/');
    std::string_view geri = h;
    while (geri.starts_with("./")) geri.remove_prefix(2);
    sonuc += geri;
    return sonuc;
}

// Date and number are found independently, so either can be missing alone. "5 Mart 2024 Tarihli ve
// 32480 Sayılı" offers the three words before the marker as the date and the first word after it
// as the number.
std::pair<std::optional<Tarih>, std::optional<std::uint32_t>> rg_tarih_sayi_bul(std::string_view metin) {
    std::size_t konum = std::string_view::npos;
    std::size_t uzunluk = 0;
    for (std::string_view isaret : {"Tarihli ve", "TARİHLİ VE", "tarihli ve"}) {
        konum = metin.find(isaret);
        if (konum != std::string_view::npos) {
            uzunluk = isaret.size();
            break;
        }
    }
    if (konum == std::string_view::npos) return {std::nullopt, std::nullopt};

    std::optional<Tarih> tarih;
    const auto once = bosluklarla_bol(metin.substr(0, konum));
    if (once.size() >= 3) {
        const std::string uc = fmt::format("{} {} {}", once[once.size() - 3], once[once.size() - 2], once.back());
        tarih = tarih_coz_esnek(uc);
    }
    std::optional<std::uint32_t> sayi;
    const auto sonra = bosluklarla_bol(metin.substr(konum + uzunluk));
    if (!sonra.empty()) sayi = sayi_oku<std::uint32_t>(rakamlari_kirp(sonra.front()));
    return {tarih, sayi};
}

Sonuc<RgDizini> rg_dizin_ayristir(std::string_view metin) {
    if (kirp(metin).empty()) return hata(Hata::SayfaMetni{"ayrıştırılacak metin boş"});
    // Nesting depth is checked on the raw text, before the tree is built from it.
    if (auto d = html_derinligi_denetle(metin); !d) return hata(std::move(d.error()));
    const HtmlBelgesi belge(kirp(metin));
    const auto secici = secicileri_kur();
    if (!secici) return hata(secici.error());
    const auto& [p, a, b, u] = *secici;

    RgDizini dizin;
    std::tie(dizin.tarih, dizin.sayi) = rg_tarih_sayi_bul(bosluk_sadele(belge.belge().metin()));

    // `bolum` and `alt_baslik` carry over from one paragraph to the next: headings set them, and
    // each link entry takes their current values.
    std::uint8_t bolum = BOLUM_YOK;
    std::optional<std::string> alt_baslik;
    for (const HtmlOgesi& paragraf : belge.belge().sec(p)) {
        std::string t = bosluk_sadele(paragraf.metin());
        // A paragraph holding both bold and underlined text is a heading and never yields an
        // entry, even if it contains a link.
        if (paragraf.ilk(b) && paragraf.ilk(u)) {
            if (t.empty()) continue;
            const std::uint8_t k = rg_bolum_turu(t);
            if (k != BOLUM_YOK) {
                bolum = k;
                // A new section drops the old subheading; otherwise its first entries would
                // inherit a subheading, and so a document type, from the previous section.
                alt_baslik.reset();
            } else {
                alt_baslik = std::move(t);
            }
            continue;
        }
        // Links ahead of the first section heading are not entries.
        if (bolum == BOLUM_YOK) continue;
        const auto baglanti = paragraf.ilk(a);
        if (!baglanti) continue;
        const auto href_ozellik = baglanti->ozellik("href");
        if (!href_ozellik) continue;
        const auto adres = cerceve_disi_adres(kirp(*href_ozellik));
        if (!adres) continue;
        const std::string_view href = kirp(*adres);
        if (href.empty() || href.starts_with("main.aspx") || href.starts_with("#")) continue;
        // The lower-case copy serves the extension test alone; the entry stores the address with
        // its own letter case.
        std::string yol = turkce_kucuk(href);
        yol.resize(std::min(yol.size(), yol.find_first_of("?#")));
        if (!belge_uzantisi_var(yol)) continue;
        std::string baslik = bas_temizle(bosluk_sadele(baglanti->metin()));
        if (baslik.empty()) continue;
        dizin.girdiler.push_back(RgGirdisi{std::move(baslik), std::string(href), alt_baslik, bolum});
    }
    return dizin;
}

Sonuc<RgSonucu> rg_sayfasini_isle(std::string_view baytlar, std::optional<Tarih> gun, const RgAyar& ayar, Tarih bugun) {
    auto metin = sayfa_metni_coz(baytlar);
    if (!metin) return hata(std::move(metin.error()));
    return rg_metnini_isle(*metin, gun, ayar, bugun);
}

Sonuc<RgSonucu> rg_metnini_isle(std::string_view metin, std::optional<Tarih> gun, const RgAyar& ayar, Tarih bugun) {
    auto dizin = rg_dizin_ayristir(metin);
    if (!dizin) return hata(std::move(dizin.error()));
    if (dizin->girdiler.empty())
        return hata(Hata::MaddeYok{"içindekiler sayfasında hiç madde bağlantısı bulunamadı"});

    // The date printed on the page wins over `gun`. It picks the archive folder, goes into the
    // scoring and is returned. With `taban_url` set, both may be missing.
    const std::optional<Tarih> d = dizin->tarih ? dizin->tarih : gun;
    std::string taban;
    if (ayar.taban_url)
        taban = *ayar.taban_url;
    else if (d)
        taban = arsiv_klasoru(*d);
    else
        return hata(Hata::Ayristirma{"taban adres belirlenemedi: sayfada tarih yok, --taban-url verilmedi"});

    std::vector<Madde> maddeler;
    std::size_t atlanan_ilan = 0;
    for (RgGirdisi& g : dizin->girdiler) {
        if (g.bolum == BOLUM_ILAN && !ayar.ilan_goster) {
            ++atlanan_ilan;
            continue;
        }
        PuanSonucu puan = madde_puanla(g.baslik, KAYNAK_RESMI_GAZETE, d, bugun);
        // The limit is inclusive: a score equal to `en_az_puan` stays.
        if (puan.puan < ayar.en_az_puan) continue;
        Madde m;
        m.baglanti = rg_baglanti_coz(taban, g.adres);
        m.kaynak = std::string(KAYNAK_RESMI_GAZETE);
        puani_uygula(m, std::move(puan));
        m.bolum = g.bolum;
        std::uint8_t tur = belge_turu_alt_basliktan(g.alt_baslik);
        // The subheading has priority; the title is consulted when it gives no type, and 6 is
        // stored when neither does.
        if (tur == BELGE_TURU_YOK) tur = belge_turu_basliktan(g.baslik);
        m.belge_turu = tur == BELGE_TURU_YOK ? 6 : tur;
        // Moved last, because the scoring and the type lookup above still read the title and
        // subheading.
        m.baslik = std::move(g.baslik);
        m.alt_baslik = std::move(g.alt_baslik);
        maddeler.push_back(std::move(m));
    }
    // Runs after the links are resolved, so relative and absolute forms of one address have
    // already become the same text.
    baglantiyla_tekillestir(maddeler);
    maddeleri_sirala(maddeler);
    if (maddeler.empty()) {
        // One skipped notice is enough to choose this message, even if other entries fell to the
        // score limit.
        if (atlanan_ilan > 0)
            return hata(Hata::MaddeYok{
                fmt::format("{} madde yalnız ilân bölümündeydi; süzgeçlerden sonra madde kalmadı", atlanan_ilan)});
        return hata(Hata::MaddeYok{"süzgeçlerden sonra madde kalmadı (en_az_puan çok yüksek olabilir)"});
    }
    return RgSonucu{std::move(maddeler), dizin->sayi, d};
}

}  // namespace norvika
