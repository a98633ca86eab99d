/*
 * Implements the fake web of the service tests: addresses are split into host and path, answers
 * are registered on a local server under them, and the server's request log is counted afterwards.
 * test_servisi builds a service that talks to this server and does not sleep between requests. The
 * setup methods give each source a fixed fate, such as a good answer, a fallback or a failure, and
 * the tests' expected rows depend on these. Later answers replace earlier ones for the same
 * address, so a test overrides single addresses after calling the setup methods.
 */
#include "servis/sahte_web.hpp"

#include <stdexcept>

#include "besleme/sunucular.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"
#include "sgk.hpp"

namespace norvika::test {

namespace {

// Host and path with query of an absolute address.
std::pair<std::string, std::string> bol(std::string_view adres) {
    const auto bas = adres.find("://");
    // A relative address is a mistake in the test itself, so it throws at once instead of
    // registering an answer that no request would reach.
    if (bas == std::string_view::npos) throw std::invalid_argument("mutlak adres değil");
    const std::string_view kalan = adres.substr(bas + 3);
    const auto yol = kalan.find('/');
    // An address that ends after the host means the root path, the form in which the request
    // arrives.
    if (yol == std::string_view::npos) return {std::string(kalan), "/"};
    return {std::string(kalan.substr(0, yol)), std::string(kalan.substr(yol))};
}

}  // namespace

Zaman turkiye_ani(Tarih gun, int saat, int dakika) {
    using namespace std::chrono;
    const sys_days gunu = year{gun.yil} / month{gun.ay} / day{gun.gun};
    // Turkey is three hours ahead of UTC, so noon becomes 09:00 UTC. Hours below 3 go negative and
    // land on the previous UTC day, which is right: midnight is 21:00 the evening before.
    return gunu + hours{saat - 3} + minutes{dakika};
}

std::string servis_verisi(std::string_view ad) {
    const std::filesystem::path yol = std::filesystem::path(NORVIKA_TEST_VERI) / "servis" / std::string(ad);
    std::string s = dosya_oku(yol);
    // An empty result is treated as a missing file, so a typing error in a name fails loudly. It
    // also means that an empty file cannot serve as test data.
    if (s.empty()) throw std::runtime_error("veri dosyası yok: " + yol.string());
    return s;
}

std::vector<std::string> tum_sunucular() {
    namespace s = sunucular;
    std::vector<std::string> r;
    for (std::string_view h :
         {s::RESMI_GAZETE, s::SGK, s::AA, s::BLOOMBERGHT, s::DUNYA, s::EKONOMIM, s::HABERTURK, s::CNNTURK,
          s::EKONOMIST, s::SOZCU, s::TRT_HABER, s::MUHASEBETR, s::MUHASEBENEWS, s::BBC, s::EURONEWS_TR,
          s::CUMHURIYET, s::MYNET, s::MILLIYET, s::TCMB, s::GOOGLE_HABERLER, s::PIYASA_KURLARI, s::PIYASA_GRAFIGI})
        r.emplace_back(h);
    // Adds the TCMB host once more without the part up to its first dot.
    r.emplace_back(s::TCMB.substr(s::TCMB.find('.') + 1));
    return r;
}

const Kaynak& katalog_satiri(std::string_view kimlik) {
    // The reference returned points into the catalogue, not to a copy. An unknown id throws rather
    // than giving a caller something empty to work with.
    for (const Kaynak& k : kaynak_katalogu())
        if (k.kimlik == kimlik) return k;
    throw std::invalid_argument("katalogda yok: " + std::string(kimlik));
}

std::vector<Kaynak> oniki_besleme() {
    std::vector<Kaynak> r;
    // The order matters: the tests find rows of a refresh by index, and those follow this list.
    for (std::string_view id : {"rss:aa", "rss:bloomberght", "rss:dunya", "rss:dunya-finans", "rss:ekonomim",
                                "rss:haberturk", "rss:cnnturk", "rss:google-vergi", "rss:google-sgk", "rss:tcmb",
                                "rss:muhasebetr", "rss:bbcturkce"})
        r.push_back(katalog_satiri(id));
    return r;
}

SahteWeb::SahteWeb() : sunucu(tum_sunucular()) {}

void SahteWeb::yanitla(std::string_view adres, SunucuYaniti y) {
    const auto [host, yol] = bol(adres);
    sunucu.yanitla(host, yol, std::move(y));
}

void SahteWeb::sirayla_yanitla(std::string_view adres, std::vector<SunucuYaniti> y) {
    const auto [host, yol] = bol(adres);
    sunucu.sirayla_yanitla(host, yol, std::move(y));
}

void SahteWeb::yanitla(std::string_view adres, Isleyici isleyici) {
    const auto [host, yol] = bol(adres);
    sunucu.yanitla(host, yol, std::move(isleyici));
}

void SahteWeb::dosyayla_yanitla(std::string_view adres, std::string_view dosya) {
    // Only the body is set; the status stays at its default. The file is read here, so a wrong
    // name fails during setup and not at the request.
    yanitla(adres, {.govde = servis_verisi(dosya)});
}

std::size_t SahteWeb::istek_sayisi(std::string_view adres) const {
    const auto [host, yol] = bol(adres);
    std::size_t n = 0;
    // Path and query are logged apart and are joined again to match what bol returns. The
    // comparison adds 1 or 0, and repeated tries count one by one.
    for (const GelenIstek& g : sunucu.istekler())
        n += g.sunucu == host && (g.sorgu.empty() ? g.yol : g.yol + "?" + g.sorgu) == yol;
    return n;
}

std::size_t SahteWeb::besleme_istekleri() const {
    std::size_t n = 0;
    // Counts by exclusion: a request to any host other than the two official ones is taken as a
    // feed request.
    for (const GelenIstek& g : sunucu.istekler()) n += g.sunucu != sunucular::RESMI_GAZETE && g.sunucu != sunucular::SGK;
    return n;
}

std::size_t SahteWeb::toplam_istek() const { return sunucu.istekler().size(); }

void SahteWeb::resmi_kaynaklari_kur() {
    dosyayla_yanitla(rg_gun_adresi(GUN1), "rg-20250310.htm");
    dosyayla_yanitla(rg_gun_adresi(GUN2), "rg-20250311.htm");
    dosyayla_yanitla(sgk_sayfa_adresi(1), "sgk-1.htm");
    dosyayla_yanitla(sgk_sayfa_adresi(2), "sgk-2.htm");
}

void SahteWeb::beslemeleri_kur() {
    // Shared by several addresses below; each call takes its own copy.
    const SunucuYaniti yok{.durum = 404, .govde = "bulunamadı"};
    auto ana = [](std::string_view id) { return katalog_satiri(id).adres; };
    auto yedek = [](std::string_view id, std::size_t i) { return katalog_satiri(id).yedekler[i]; };

    dosyayla_yanitla(ana("rss:aa"), "aa.xml");
    yanitla(ana("rss:bloomberght"), yok);
    dosyayla_yanitla(yedek("rss:bloomberght", 0), "bloomberght-arama.xml");
    dosyayla_yanitla(ana("rss:dunya"), "dunya.xml");
    // A reply that arrives but is no feed. With no fallback set up here, this source ends with the
    // parser's error.
    dosyayla_yanitla(ana("rss:dunya-finans"), "hata-sayfasi.html");
    dosyayla_yanitla(ana("rss:ekonomim"), "hata-sayfasi.html");
    dosyayla_yanitla(yedek("rss:ekonomim", 0), "ekonomim-arama.xml");
    yanitla(ana("rss:haberturk"), yok);
    // Both addresses fail, so the source depends on the copy written by son_iyi_kopyayi_koy.
    // Retry-After of 0 asks for no waiting before another try.
    yanitla(yedek("rss:haberturk", 0), {.durum = 503, .basliklar = {{"Retry-After", "0"}}});
    dosyayla_yanitla(ana("rss:cnnturk"), "cnnturk.atom");
    dosyayla_yanitla(ana("rss:google-vergi"), "google-vergi.xml");
    dosyayla_yanitla(ana("rss:google-sgk"), "google-sgk.xml");
    // Unlike the 404s, a server error is tried again, which is why the weekly test expects two
    // requests at this address before the fallback is used.
    yanitla(ana("rss:tcmb"), {.durum = 500});
    dosyayla_yanitla(yedek("rss:tcmb", 0), "tcmb.xml");
    dosyayla_yanitla(yedek("rss:tcmb", 1), "tcmb.xml");
    yanitla(ana("rss:muhasebetr"), yok);
    // With the main address and the fallback both gone and no copy on disk, this source fails with
    // an error that names both.
    yanitla(yedek("rss:muhasebetr", 0), yok);
    dosyayla_yanitla(ana("rss:bbcturkce"), "bbcturkce.xml");
}

void SahteWeb::hepsini_kur() {
    resmi_kaynaklari_kur();
    beslemeleri_kur();
}

Servis test_servisi(const SahteWeb& web, std::optional<std::filesystem::path> onbellek, std::vector<Kaynak> kaynaklar) {
    // The replaced environment must be in force while Servis::yeni runs, and only then. The lambda
    // ties its lifetime to that one call.
    Servis s = [&] {
        OrtamSahtesi ortam(web.sunucu.ortam());
        return Servis::yeni();
    }();
    // Real spacing and retry waits are computed but not slept.
    s.http.zamanlayici = Zamanlayici{[] { return std::chrono::steady_clock::now(); }, [](Sure) {}};
    // Set after construction, so these values win over whatever Servis::yeni chose. An empty
    // optional gives a service without a disk cache.
    s.onbellek_dizini = std::move(onbellek);
    s.kaynaklar = std::move(kaynaklar);
    return s;
}

void son_iyi_kopyayi_koy(const std::filesystem::path& onbellek) {
    if (!beslemeyi_onbellege_yaz(onbellek, "rss:haberturk", servis_verisi("haberturk-son-kopya.xml")))
        throw std::runtime_error("son iyi kopya yazılamadı");
}

void dosya_zamani_ayarla(const std::filesystem::path& yol, Zaman an) {
    // The file clock may count from another epoch than the system clock, so the time has to be
    // converted and not just copied.
    std::filesystem::last_write_time(yol, std::chrono::file_clock::from_sys(an));
}

// Expected row of a source that worked: no error, and an origin is required. The label is looked
// up, so comparisons cover it too.
KaynakDurumu basarili(std::string_view kimlik, std::size_t n, Koken k) {
    return {std::string(kimlik), kaynak_etiketi(kimlik), std::nullopt, n, k};
}

// Expected row of a failed source: the count is 0 and there is no origin.
KaynakDurumu basarisiz(std::string_view kimlik, std::string hata) {
    return {std::string(kimlik), kaynak_etiketi(kimlik), std::move(hata), 0, std::nullopt};
}

}  // namespace norvika::test

namespace norvika {

// GoogleTest finds this by the namespace of its argument, so it has to be in norvika and not in
// norvika::test. An error that is set but empty prints as a pair of quotes, a missing one as a
// dash, which keeps the two apart in failure messages.
void PrintTo(const KaynakDurumu& d, std::ostream* os) {
    *os << "{" << d.kimlik << ", " << d.ad << ", " << (d.hata ? "\"" + *d.hata + "\"" : std::string("-")) << ", "
        << d.madde_sayisi << ", " << (d.koken ? std::string(koken_metni(*d.koken)) : std::string("-")) << "}";
}

}  // namespace norvika
