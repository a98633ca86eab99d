/*
 * Turns the bytes of one feed into scored items. `besleme_maddeleri` parses the document, then for
 * each entry repairs the link, drops what is unusable, junk, off topic or from another day, and
 * scores the rest through `girdiden_madde`. Duplicates by link are removed at the end. Title
 * checks work on folded text, so the word tables must be written in folded form too.
 */
#include "besleme/maddeler.hpp"

#include <algorithm>
#include <array>

#include "metin.hpp"
#include "puan.hpp"
#include "tekillestirme.hpp"

namespace norvika {

namespace {

// Must equal the catalogue id exactly, or the topic filter silently stops applying.
constexpr std::string_view GIB_ARAMASI = "rss:google-gib";

// Folded forms of redirect, log-in and page-not-found texts.
constexpr std::array<std::string_view, 5> COP_IZLERI{
    "yonlendiriliyor", "login", "giris yap", "sayfa bulunamadi", "404",
};

constexpr std::array<std::string_view, 17> GIB_TERIMLERI{
    "gib", "gelir idaresi", "dijital vergi dairesi", "interaktif vergi dairesi", "genel tebligi", "sirkuler",
    "ozelge", "e-fatura", "e-arsiv", "e-defter", "e-belge", "e-irsaliye", "e-tebligat", "e-beyan",
    "beyanname", "vergi usul", "hazir beyan",
};

constexpr std::array<std::string_view, 5> GIB_DISI{
    "kontenjan", "kadro", "personel alim", "vietnam", "green card",
};

bool harf_mi(char32_t c) { return ascii_harf_mi(c) || alfabetik_mi(c); }
bool harf_ya_da_rakam_mi(char32_t c) { return harf_mi(c) || ascii_rakam_mi(c) || sayisal_mi(c); }

// Decides whether a term found at `yer` counts as a word there. "gib" is refused in "gibi" because
// a letter follows, but accepted in "gib'den".
bool terim_yeri_sayilir(std::string_view t, std::size_t yer, std::string_view terim) {
    if (yer > 0 && harf_ya_da_rakam_mi(utf8::onceki(t, yer))) return false;
    const std::size_t son = yer + terim.size();
    // A longer term may run on into a suffix (beyannamesi); "gib" must stand alone.
    if (son == t.size() || terim.size() > 3) return true;
    std::size_t i = son;
    return !harf_mi(utf8::sonraki(t, i));
}

}  // namespace

std::string_view site_koku(std::string_view adres) {
    const std::size_t sema = adres.find("://");
    if (sema == std::string_view::npos) return {};
    // Starts behind the "://" so that its slashes are not taken for the start of the path.
    const std::size_t bolu = adres.find('/', sema + 3);
    return bolu == std::string_view::npos ? adres : adres.substr(0, bolu);
}

std::string baglanti_duzelt(std::string_view baglanti, const Kaynak& kaynak) {
    if (baglanti.starts_with("http://") || baglanti.starts_with("https://")) return std::string(baglanti);
    // Tested before the single slash, which would match these links too and put the feed's own
    // host in front.
    if (baglanti.starts_with("//")) return "https://" + std::string(baglanti.substr(2));
    if (baglanti.starts_with("/")) {
        const std::string_view kok = site_koku(kaynak.adres);
        if (!kok.empty()) return std::string(kok) + std::string(baglanti);
    }
    return std::string(baglanti);
}

bool cop_girdi_mi(const BeslemeGirdisi& g) {
    // Without a publisher there is nothing to compare the title with, so the entry is kept.
    if (!g.yayinci) return false;
    const std::string t = katla(kirp(g.baslik));
    const std::string p = katla(kirp(*g.yayinci));
    const auto t_kelimeler = bosluklarla_bol(t);
    // Also catches an empty title, which would otherwise count as a prefix of every publisher.
    if (t_kelimeler.size() < 3) return true;
    if (t == p || std::string_view(p).starts_with(t)) return true;
    const auto p_kelimeler = bosluklarla_bol(p);
    // Word order is ignored: the title "Haber Son Dakika" from "Son Dakika Haber" consists of the
    // publisher's name alone.
    const bool hepsi_yayincinin = std::all_of(t_kelimeler.begin(), t_kelimeler.end(), [&](std::string_view k) {
        return std::find(p_kelimeler.begin(), p_kelimeler.end(), k) != p_kelimeler.end();
    });
    if (hepsi_yayincinin) return true;
    return std::any_of(COP_IZLERI.begin(), COP_IZLERI.end(),
                       [&](std::string_view iz) { return t.find(iz) != std::string::npos; });
}

bool gib_ilgili_mi(std::string_view baslik) {
    const std::string t = katla(baslik);
    bool bulundu = false;
    for (std::string_view terim : GIB_TERIMLERI) {
        // The search goes on one byte after a refused place, so "gibi" early in a title does not
        // hide a real "gib" later.
        for (std::size_t yer = t.find(terim); yer != std::string::npos && !bulundu; yer = t.find(terim, yer + 1))
            bulundu = terim_yeri_sayilir(t, yer, terim);
        if (bulundu) break;
    }
    if (!bulundu) return false;
    // One excluded word anywhere in the title outweighs any number of matching terms.
    return std::none_of(GIB_DISI.begin(), GIB_DISI.end(),
                        [&](std::string_view d) { return t.find(d) != std::string::npos; });
}

bool girdiyi_kabul_et(const Kaynak& kaynak, const BeslemeGirdisi& g) {
    if (kaynak.kimlik != GIB_ARAMASI) return true;
    if (g.yayinci && katla(*g.yayinci).find("vietnam") != std::string::npos) return false;
    return gib_ilgili_mi(g.baslik);
}

Madde girdiden_madde(const BeslemeGirdisi& g, const Kaynak& kaynak, Tarih bugun) {
    Madde m;
    m.baslik = g.baslik;
    m.baglanti = g.baglanti;
    m.kaynak = std::string(kaynak.kimlik);
    m.yayinci = g.yayinci;
    m.aciklama = g.aciklama;
    puani_uygula(m, madde_puanla(g.baslik, kaynak.kimlik, g.tarih, bugun));
    return m;
}

Sonuc<std::vector<Madde>> besleme_maddeleri(std::string_view baytlar, const Kaynak& kaynak, std::optional<Tarih> gun,
                                            Tarih bugun) {
    auto belge = besleme_ayristir(baytlar);
    if (!belge) return hata(std::move(belge.error()));
    std::vector<Madde> maddeler;
    for (BeslemeGirdisi& g : belge->girdiler) {
        // Comes first because both the address check and the removal of duplicates work on the
        // repaired link.
        g.baglanti = baglanti_duzelt(g.baglanti, kaynak);
        if (!http_adresi_mi(g.baglanti)) continue;
        if (cop_girdi_mi(g)) continue;
        if (!girdiyi_kabul_et(kaynak, g)) continue;
        // With a day given, an entry without a date is dropped as well, since an empty optional
        // never equals a set one.
        if (gun && g.tarih != gun) continue;
        maddeler.push_back(girdiden_madde(g, kaynak, bugun));
    }
    // Runs after the filters, so a rejected entry cannot displace an accepted one with the same
    // link.
    baglantiyla_tekillestir(maddeler);
    return maddeler;
}

Sonuc<std::vector<Madde>> besleme_maddeleri(std::string_view baytlar, const Kaynak& kaynak, std::optional<Tarih> gun) {
    return besleme_maddeleri(baytlar, kaynak, gun, norvika::bugun());
}

}  // namespace norvika
