/*
 * Checks whether each news source still delivers what the parsers expect, judging by item counts,
 * dates, link shape and markup left in titles. The three row functions take the same path: satir
 * names the row, a failed download or parse ends it through alinamadi, and otherwise findings are
 * added to sorunlar (problems) or uyarilar (warnings) beside a one-line summary.
 * kaynak_sagligi_denetle runs the Gazette first, then SGK, then the feeds in the order given, and
 * collects their rows in one report. A source that fails costs only its own row; the ones after it
 * are still checked.
 */
#include "isci/saglik.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "besleme/belge.hpp"
#include "besleme/maddeler.hpp"
#include "besleme/sunucular.hpp"
#include "madde.hpp"
#include "metin.hpp"
#include "resmi_gazete.hpp"
#include "servis/besleme_getir.hpp"
#include "sgk.hpp"

namespace norvika {
namespace {

// The domain a link must name: the host without its "www.".
std::string alan_adi(std::string_view sunucu) {
    if (sunucu.starts_with("www.")) sunucu.remove_prefix(4);
    return std::string(sunucu);
}

std::string ascii_kucuk(std::string_view s) {
    std::string r(s);
    // Adding 32 turns 'A' (65) into 'a' (97). The bytes of non-ASCII UTF-8 letters lie outside A
    // to Z and pass unchanged, so the text stays valid.
    std::ranges::transform(r, r.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return r;
}

bool mutlak_mi(std::string_view baglanti) {
    return baglanti.starts_with("http://") || baglanti.starts_with("https://");
}

bool html_kalmis_mi(std::string_view baslik) {
    // "&#" opens a numeric entity such as "&#39;" and "<" opens a tag. The test is on the raw
    // characters, so a title that really contains "<" is counted too.
    return baslik.find("&#") != std::string_view::npos || baslik.find('<') != std::string_view::npos;
}

// Text escaped twice reads "&amp;amp;" at the source, and decoding it once leaves "&amp;", which
// is what this looks for in the decoded title.
bool cift_kacisli_mi(std::string_view baslik) { return baslik.find("&amp;") != std::string_view::npos; }

KaynakSagligi satir(std::string_view kimlik) {
    KaynakSagligi s;
    s.kimlik = std::string(kimlik);
    s.ad = kaynak_etiketi(kimlik);
    return s;
}

// Takes the row by value and keeps its id and label. The problem list is replaced, not extended,
// so this belongs before the first finding is recorded.
KaynakSagligi alinamadi(KaynakSagligi s, const Hata& h) {
    s.ozet_satiri = "alınamadı";
    s.sorunlar = {hata_goster(h)};
    return s;
}

// A counted finding is written only when something was counted.
void say(std::vector<std::string>& liste, std::size_t n, std::string_view ne) {
    if (n > 0) liste.push_back(fmt::format("{} {}", n, ne));
}

template <class Dizi, class Sart>
std::size_t kac_tane(const Dizi& dizi, Sart sart) {
    // count_if returns a signed difference; the cast lets callers compare the count with size()
    // and subtract it without mixing signs.
    return static_cast<std::size_t>(std::ranges::count_if(dizi, sart));
}

std::string tarih_ya_da_okunamadi(const std::optional<Tarih>& t) {
    return t ? tarih_iso_yaz(*t) : std::string("okunamadı");
}

}  // namespace

KaynakSagligi rg_sagligi(const HttpIstemci& istemci, Tarih gun) {
    KaynakSagligi s = satir(KAYNAK_RESMI_GAZETE);
    const Sonuc<Baytlar> govde = http_getir(istemci, rg_gun_adresi(gun));
    if (!govde) return alinamadi(std::move(s), govde.error());
    const Sonuc<std::string> metin = sayfa_metni_coz(*govde);
    if (!metin) return alinamadi(std::move(s), metin.error());
    // The settings are fixed here instead of coming from the caller, so the user's own filter
    // choices are not passed into the check.
    const RgAyar ayar{.taban_url = std::nullopt, .ilan_goster = false, .en_az_puan = 0};
    const Sonuc<RgSonucu> sonuc = rg_metnini_isle(*metin, gun, ayar, gun);
    if (!sonuc) return alinamadi(std::move(s), sonuc.error());
    // The parse puts the expected day in place of a date the page lacks; the
    // check is about the page, so it reads the page's own date.
    std::optional<Tarih> sayfa_tarihi;
    // The same text is parsed a second time just for its date. A failure here does not end the
    // row: the date stays empty, shows as unreadable in the summary and is reported by the
    // comparison further down.
    if (const Sonuc<RgDizini> dizin = rg_dizin_ayristir(*metin)) sayfa_tarihi = dizin->tarih;

    const auto& maddeler = sonuc->maddeler;
    const std::size_t n = maddeler.size();
    s.ozet_satiri = fmt::format("{} madde · tarih {} · sayı {}", n, tarih_ya_da_okunamadi(sayfa_tarihi),
                                sonuc->sayi ? fmt::format("{}", *sonuc->sayi) : std::string("okunamadı"));
    // No items at all is a problem, 1 to 4 are a warning, and from 5 on nothing is reported.
    if (n == 0)
        s.sorunlar.emplace_back("hiç madde yok");
    else if (n < BEKLENEN_RG_MADDESI)
        s.uyarilar.push_back(fmt::format("beklenenden az madde ({} < {})", n, BEKLENEN_RG_MADDESI));
    // An empty optional never equals a day, so this catches a page without a readable date as well
    // as a page for another day.
    if (sayfa_tarihi != gun)
        s.sorunlar.push_back(fmt::format("sayfa tarihi beklenen gün değil (beklenen {})", tarih_iso_yaz(gun)));
    if (!sonuc->sayi) s.sorunlar.emplace_back("gazete sayısı okunamadı");
    const std::string alan = alan_adi(sunucular::RESMI_GAZETE);
    // Only the link is lowered; the domain is used as it stands in the constant, which must
    // therefore be in lower case for the search to match. This is a substring test, so a subdomain
    // passes as well.
    say(s.sorunlar, kac_tane(maddeler, [&](const Madde& m) { return !ascii_kucuk(m.baglanti).contains(alan); }),
        "bağlantı beklenen alan adında değil");
    say(s.sorunlar, kac_tane(maddeler, [](const Madde& m) { return !mutlak_mi(m.baglanti); }), "bağlantı mutlak değil");
    say(s.sorunlar, kac_tane(maddeler, [](const Madde& m) { return html_kalmis_mi(m.baslik); }),
        "başlıkta çözülmemiş HTML varlığı");
    say(s.uyarilar, kac_tane(maddeler, [](const Madde& m) { return cift_kacisli_mi(m.baslik); }),
        "başlıkta çift kaçışlı varlık");
    return s;
}

KaynakSagligi sgk_sagligi(const HttpIstemci& istemci) {
    KaynakSagligi s = satir(KAYNAK_SGK);
    const Sonuc<Baytlar> govde = http_getir(istemci, sgk_sayfa_adresi(1));
    if (!govde) return alinamadi(std::move(s), govde.error());
    const Sonuc<std::vector<SgkDuyurusu>> duyurular = sgk_duyurulari_ayristir(*govde);
    if (!duyurular) return alinamadi(std::move(s), duyurular.error());

    const std::size_t n = duyurular->size();
    const std::size_t d = kac_tane(*duyurular, [](const SgkDuyurusu& y) { return y.tarih.has_value(); });
    s.ozet_satiri = fmt::format("{} duyuru · {} tarihli", n, d);
    // A short list is only a warning, even when it is empty; the date check that follows is what
    // turns an empty list into a problem.
    if (n < BEKLENEN_SGK_DUYURUSU)
        s.uyarilar.push_back(fmt::format("beklenenden az duyuru ({} < {})", n, BEKLENEN_SGK_DUYURUSU));
    // With no announcements d is 0 too, so an empty list lands here in addition to the warning
    // above. With 10 announcements of which 7 are dated, the other branch warns about 3.
    if (d == 0)
        s.sorunlar.emplace_back("hiçbir duyuruda tarih okunamadı (gün/ay/yıl div'leri değişmiş olabilir)");
    else if (d < n)
        s.uyarilar.push_back(fmt::format("{} duyuruda tarih yok", n - d));
    // The site writes the path with capitals; hosts and this path are read without case.
    const std::string detay = alan_adi(sunucular::SGK) + "/duyuru/detay/";
    say(s.sorunlar,
        kac_tane(*duyurular, [&](const SgkDuyurusu& y) { return !ascii_kucuk(y.baglanti).contains(detay); }),
        "bağlantı beklenen biçimde değil");
    say(s.sorunlar, kac_tane(*duyurular, [](const SgkDuyurusu& y) { return html_kalmis_mi(y.baslik); }),
        "başlıkta çözülmemiş HTML varlığı");
    say(s.uyarilar, kac_tane(*duyurular, [](const SgkDuyurusu& y) { return cift_kacisli_mi(y.baslik); }),
        "başlıkta çift kaçışlı varlık");
    return s;
}

KaynakSagligi besleme_sagligi(const HttpIstemci& istemci, const Kaynak& kaynak) {
    KaynakSagligi s = satir(kaynak.kimlik);
    // This may fetch from a fallback address; the result carries the address that answered, which
    // is compared with the main one below.
    const Sonuc<BeslemeIndirmesi> indirme = besleme_indir_yedekli(istemci, kaynak);
    if (!indirme) return alinamadi(std::move(s), indirme.error());
    const Sonuc<BeslemeBelgesi> belge = besleme_ayristir(indirme->govde);
    if (!belge) return alinamadi(std::move(s), belge.error());

    const auto& girdiler = belge->girdiler;
    const std::size_t n = girdiler.size();
    const std::size_t d = kac_tane(girdiler, [](const BeslemeGirdisi& g) { return g.tarih.has_value(); });
    s.ozet_satiri = fmt::format("{} öğe ({}) · {} tarihli", n, besleme_turu_adi(belge->tur), d);
    if (indirme->adres != kaynak.adres)
        s.uyarilar.push_back(fmt::format("ana adres çalışmadı, yedek kullanıldı: {}", indirme->adres));
    if (n < BEKLENEN_BESLEME_OGESI)
        s.uyarilar.push_back(fmt::format("beklenenden az öğe ({} < {})", n, BEKLENEN_BESLEME_OGESI));
    // Unlike the SGK check, this asks for n > 0, since an empty feed says nothing about the date
    // format. For n = 0 the second branch is false as well (0 < 0), which leaves only the
    // low-count warning.
    if (n > 0 && d == 0)
        s.sorunlar.emplace_back("hiçbir öğede tarih okunamadı (pubDate/updated biçimi değişmiş olabilir)");
    else if (d < n)
        s.uyarilar.push_back(fmt::format("{} öğede tarih yok", n - d));
    // Links are completed as the refresh completes them before they are judged.
    say(s.sorunlar,
        kac_tane(girdiler, [&](const BeslemeGirdisi& g) { return !mutlak_mi(baglanti_duzelt(g.baglanti, kaynak)); }),
        "bağlantı mutlak http(s) değil");
    say(s.sorunlar, kac_tane(girdiler, [](const BeslemeGirdisi& g) { return html_kalmis_mi(g.baslik); }),
        "başlıkta etiket/varlık kaldı");
    say(s.uyarilar, kac_tane(girdiler, [](const BeslemeGirdisi& g) { return cift_kacisli_mi(g.baslik); }),
        "başlıkta çift kaçışlı varlık");
    return s;
}

SaglikRaporu kaynak_sagligi_denetle(const HttpIstemci& istemci, Tarih gun, const std::vector<Kaynak>& kaynaklar,
                                    const KanalGonderici<IsciSonucu>& gonderici, const BaglamPtr& baglam,
                                    const IptalBayragi& iptal) {
    SaglikRaporu rapor;
    rapor.gun = gun;
    // The two extra places are for the Gazette and SGK rows, which come before the feeds and are
    // not part of the progress count.
    rapor.satirlar.reserve(kaynaklar.size() + 2);
    rapor.satirlar.push_back(rg_sagligi(istemci, gun));
    rapor.satirlar.push_back(sgk_sagligi(istemci));
    // The number sent is that of the feeds already finished: with 3 feeds the receiver sees 0, 1
    // and 2 of 3, and the report itself marks the end.
    for (std::size_t i = 0; i < kaynaklar.size(); ++i) {
        // A progress nobody receives is dropped; the worker learns of the
        // closed window when it sends the report.
        if (gonderici.gonder(IsciSonucu::SaglikIlerlemesi{i, kaynaklar.size()}) && baglam) baglam->yeniden_ciz();
        // A null flag means the run cannot be cancelled. The flag is read only between feeds, so a
        // request under way finishes first, and a cancelled report still holds the Gazette and SGK
        // rows and those of the feeds done so far.
        if (iptal && iptal->load()) {
            rapor.yarida_kesildi = true;
            return rapor;
        }
        rapor.satirlar.push_back(besleme_sagligi(istemci, kaynaklar[i]));
    }
    return rapor;
}

}  // namespace norvika
