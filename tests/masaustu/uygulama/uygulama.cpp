// The application object built without a window: its start values, the
// threads and first requests, and the actions the panels and keys call.

#include "uygulama/uygulama.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "disa_aktar.hpp"
#include "gorunus/tema.hpp"
#include "masaustu/isci/isci_ortami.hpp"
#include "masaustu/ortak/tepsi_sunucusu.hpp"
#include "masaustu/uygulama/ekransiz_uygulama.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "tepsi/tepsi.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::GUN1;
using test::madde;
using test::UygulamaOrtami;

// Every field is read straight after construction, before any logic step has run, so the values
// show what the constructor alone does. It takes the settings over, picks the store paths and
// already issues request number 1 for the day.
TEST(Uygulama, KurulunceAlanlarBaslangicDegerlerinde) {
    UygulamaOrtami o;
    Ayarlar a = Ayarlar::varsayilan();
    a.koyu_tema = true;
    a.suzgec.en_az_puan = 30;
    auto u = o.kur(UygulamaOrtami::veri(a));

    // The last saved copy starts equal to the live settings. Saving compares the two, so a fresh
    // start has nothing to write.
    EXPECT_EQ(u->ayarlar, a);
    EXPECT_EQ(u->kayitli_ayarlar, a);
    EXPECT_EQ(u->suzgec, Suzgec::kayittan(a.suzgec));
    // The theme lives in a global, not in the object. The constructor must copy koyu_tema into it,
    // or the saved theme would have no effect.
    EXPECT_TRUE(KOYU_MOD);
    EXPECT_EQ(u->uyari_suzgeci, std::nullopt);
    EXPECT_EQ(u->bekleyen_uyari_suzgeci, std::nullopt);
    EXPECT_EQ(u->onbellek_dizini, o.onbellek_dizini());
    // Only this list sits in the cache folder. The four stores below keep their files in the
    // settings folder.
    EXPECT_EQ(u->gorulenler.yol, o.onbellek_dizini() / "gorulenler.json");
    EXPECT_EQ(u->takvim.yol, o.ayar_dizini() / "takvim.json");
    EXPECT_EQ(u->uyari_gorulenleri.yol, o.ayar_dizini() / "uyarilar-gorulen.json");
    EXPECT_EQ(u->takvim_gorulenleri.yol, o.ayar_dizini() / "takvim-gorulen.json");
    EXPECT_EQ(u->gunluk_ozet.yol, o.ayar_dizini() / "gunluk-ozet.json");
    EXPECT_TRUE(u->uyarilar.uyarilar.empty());

    EXPECT_EQ(u->gosterilen_gun, GUN1);
    // Construction has already asked for the day, so the state is loading rather than idle, and
    // istek_no is 1, the number the first commands carry.
    EXPECT_EQ(u->yukleme, YuklemeDurumu(YuklemeDurumu::Yukleniyor{GUN1}));
    EXPECT_EQ(u->istek_no, 1u);
    EXPECT_FALSE(u->onizleme);
    EXPECT_EQ(u->gun_maddeleri, std::nullopt);
    EXPECT_TRUE(u->kaynak_durumlari.empty());
    EXPECT_EQ(u->kaynak_sayaci, std::nullopt);
    EXPECT_TRUE(u->bayat_kaynaklar.empty());
    EXPECT_EQ(u->hata_metni, std::nullopt);
    EXPECT_EQ(u->not_satiri, std::nullopt);
    EXPECT_EQ(u->secili_satir, 0u);
    EXPECT_EQ(u->uzerindeki_satir, std::nullopt);
    EXPECT_FALSE(u->secime_kaydir);
    EXPECT_EQ(u->acik_madde, std::nullopt);
    EXPECT_EQ(u->bekleyen_etkinlestirme, std::nullopt);
    EXPECT_TRUE(u->yeni_anahtarlar.empty());
    EXPECT_TRUE(u->yeni_grup_anahtarlari.empty());
    EXPECT_EQ(u->yeni_sayisi, 0u);

    EXPECT_EQ(u->hafta_sonuclari, std::nullopt);
    EXPECT_TRUE(u->hafta_gruplari.empty());
    EXPECT_EQ(u->saglik_raporu, std::nullopt);
    EXPECT_EQ(u->saglik_ilerlemesi, std::nullopt);
    // An assertion that stops the test, because the next line dereferences the flag.
    ASSERT_TRUE(u->iptal_bayragi);
    EXPECT_FALSE(*u->iptal_bayragi);
    // The market strip starts empty, without an error.
    EXPECT_TRUE(u->piyasa.empty());
    EXPECT_EQ(u->piyasa_tarihi, std::nullopt);
    EXPECT_EQ(u->piyasa_hatasi, std::nullopt);
    // The calendar opens on the month of the shown day: GUN1 is 10 March 2025, which gives the
    // pair 2025 and 3.
    EXPECT_EQ(u->takvim_ayi, (std::pair<std::int32_t, std::uint8_t>(2025, 3)));
    EXPECT_EQ(u->takvim_tarih_metni, "");
    EXPECT_FALSE(u->takvim_tarih_hatali);
    EXPECT_EQ(u->takvim_kontrol_gunu, std::nullopt);
    EXPECT_EQ(u->uyari_formu, UyariFormu{});
    EXPECT_TRUE(u->uyari_formu.acik);
    EXPECT_EQ(u->yukumluluk_formu, YukumlulukFormu::varsayilan());
    // The joined text is empty only when all three parts are, so one check covers the query and
    // both ends of the range.
    EXPECT_EQ(u->arsiv_sorgu + u->arsiv_baslangic + u->arsiv_bitis, "");
    EXPECT_EQ(u->arsiv_sonuclari, std::nullopt);
    EXPECT_EQ(u->bekleyen_konular, BekleyenKaynaklar{});
    EXPECT_EQ(u->durum_mesaji, DurumMesaji{});

    // The fixture's clock moves only when the test advances it, so exact times can be compared
    // here without a tolerance.
    EXPECT_EQ(u->son_kayit, test::BASLANGIC_ANI);
    EXPECT_EQ(u->son_istek, test::BASLANGIC_ANI);
    EXPECT_EQ(u->son_piyasa, test::BASLANGIC_ANI);
    EXPECT_EQ(u->kopyalandi, std::nullopt);
    EXPECT_EQ(u->son_guncelleme, std::nullopt);

    const bool kapali[] = {u->arama_odagi, u->yardim_acik, u->ayarlar_degisti, u->takvim_acik, u->hafta_acik,
                           u->hafta_bekleniyor, u->suzgec_acik, u->saglik_acik, u->saglik_suruyor,
                           u->bos_kaynaklari_goster, u->uyarilar_acik, u->yukumlulukler_acik, u->cikiliyor,
                           u->gizli, u->arsiv_acik, u->arsiv_odagi, u->ozet_acik};
    for (bool b : kapali) EXPECT_FALSE(b);
    EXPECT_TRUE(u->odakli_idi);
    // The first run greets the user.
    EXPECT_TRUE(u->tanitim_acik);
    EXPECT_TRUE(u->guncelleme.durum.bos());
    EXPECT_FALSE(u->guncelleme.anahtar_var);
    EXPECT_TRUE(u->tepsi);
    EXPECT_EQ(u->bildirim_alici, std::nullopt);
    // The global outlives the application object. Without this reset the dark theme would leak
    // into later tests in the same process.
    KOYU_MOD = false;
}

// The commands are checked as an ordered list: topics first, then the preview, then the full day.
TEST(Uygulama, IlkKomutlarVeIsParcaciklari) {
    UygulamaOrtami o;
    Ayarlar a = Ayarlar::varsayilan();
    a.konular = {"muhasebe", "ekonomi"};
    a.otomatik_baslat = false;
    {
        auto u = o.kur(UygulamaOrtami::veri(a));
        const std::vector<IsciKomutu> k = o.komutlar();
        // The size must hold before the elements are indexed below, so a wrong count stops the
        // test here.
        ASSERT_EQ(k.size(), 3u);
        ASSERT_TRUE(k[0].al<IsciKomutu::Konular>());
        // The topics are written here in the opposite order to the settings above, so the match
        // also shows that their order does not change the source list.
        EXPECT_EQ(k[0].al<IsciKomutu::Konular>()->kaynaklar, konulardan_kaynaklar({"ekonomi", "muhasebe"}));
        // The preview and the full day share request number 1, because both answer the same
        // request and replies are matched by that number.
        EXPECT_EQ(k[1], IsciKomutu(IsciKomutu::Onizleme{GUN1, 1}));
        EXPECT_EQ(k[2], IsciKomutu(IsciKomutu::Gun{GUN1, 1, false}));
        EXPECT_EQ(o.dunya->piyasa, 1);
        EXPECT_EQ(o.dunya->tepsi_kuruldu, 1);
        EXPECT_TRUE(o.dunya->kapi);
        // The autostart choice is passed on even when it is off: exactly one call, with false.
        EXPECT_EQ(o.dunya->kayit, std::vector<bool>{false});
        // The timer refresher only runs while background notices are on.
        EXPECT_EQ(o.dunya->zamanlayici, 0);
    }
    // The block above has destroyed the first application, so the second is built on the same
    // fixture with only these two settings changed. One starts the timer, the other keeps the
    // introduction closed.
    a.arka_plan_bildirimi = true;
    a.tanitim_gosterildi = true;
    auto u = o.kur(UygulamaOrtami::veri(a));
    EXPECT_EQ(o.dunya->zamanlayici, 1);
    EXPECT_FALSE(u->tanitim_acik);
}

// A missing calendar file is filled with the starting obligations, while an existing one is left
// as it is, even when its list is empty.
TEST(Uygulama, TakvimDosyasiIlkAcilistaYazilirSonraDokunulmaz) {
    UygulamaOrtami o;
    const auto yol = o.ayar_dizini() / "takvim.json";
    {
        auto u = o.kur();
        ASSERT_TRUE(std::filesystem::exists(yol));
        // The file is read back through the store's own loader, so the test covers a full round
        // trip and not just the file's existence.
        EXPECT_EQ(TakvimDeposu::yukle().yukumlulukler, u->takvim.yukumlulukler);
    }
    // Stands for a user who deleted every obligation. Were an empty list treated like a missing
    // file, the starting obligations would come back at the next launch.
    test::dosya_yaz_test(yol, R"({"surum": 1, "yukumlulukler": []})");
    auto u = o.kur();
    // Compared as raw text, so even rewriting the same content in another layout would fail.
    EXPECT_EQ(test::dosya_oku(yol), R"({"surum": 1, "yukumlulukler": []})");
    EXPECT_TRUE(u->takvim.yukumlulukler.empty());
}

TEST(Uygulama, BaslangicVerisininEtkinlestirmesiTepsisiVeMesaji) {
    UygulamaOrtami o;
    // Each row pairs start data with the expected result. Only an activation that carries an
    // item's address leaves something pending; the other two kinds leave it empty.
    struct Durum {
        BaglantiSonucu etkinlestirme;
        bool tepside;
        std::optional<std::string> mesaj;
        std::optional<std::string> bekleyen;
    };
    const Durum durumlar[] = {
        {BaglantiSonucu::Yabanci{}, true, std::nullopt, std::nullopt},
        {BaglantiSonucu::Maddesiz{}, false, std::nullopt, std::nullopt},
        {BaglantiSonucu::Madde{"https://www.aa.com.tr/tr/x"}, false, "ayarlar kaydedilemedi: disk dolu",
         "https://www.aa.com.tr/tr/x"},
    };
    for (const Durum& d : durumlar) {
        BaslangicVerisi v = UygulamaOrtami::veri();
        v.etkinlestirme = d.etkinlestirme;
        v.tepside = d.tepside;
        v.baslangic_mesaji = d.mesaj;
        // The start data is moved into the application, which is why it is built afresh in each
        // round.
        auto u = o.kur(std::move(v));
        EXPECT_EQ(u->gizli, d.tepside);
        EXPECT_EQ(u->bekleyen_etkinlestirme, d.bekleyen);
        EXPECT_EQ(u->durum_mesaji.metin, d.mesaj);
        if (d.mesaj) {
            // A start message stays for 10 s, counted from the fixture's start time. Without a
            // message the end time is not checked.
            EXPECT_EQ(u->durum_mesaji.bitis, test::BASLANGIC_ANI + 10s);
        }
    }
}

// With the real tray and a tray host that never answers, the window's first
// frame came only after the registration's 5 s limit, and without the icon.
TEST(Uygulama, YanitsizTepsiIzleyicisiIlkKareyiBekletmez) {
    // The tray host and the application's tray both connect to this bus, so the test does not
    // depend on a tray host in the desktop session.
    test::OzelOturumYolu bus;
    // Log lines can arrive from another thread while the test reads the list, so the callback and
    // the later count both take this lock. The lock and the list are declared before the log hook
    // that refers to them, and therefore outlive it.
    std::mutex kilit;
    std::vector<std::string> gunluk;
    GunlukSahtesi sahte([&](std::string_view alan, std::string_view m) {
        std::lock_guard k(kilit);
        gunluk.push_back(fmt::format("{} · {}", alan, m));
    });
    // Held by pointer so that the host can be ended in the middle of the test, which makes the
    // unanswered registration fail.
    auto izleyici = std::make_unique<test::TepsiSunucusu>(bus.adres(), true);
    auto yol = std::make_shared<OturumYolu>(bus.adres());
    // Measured from before construction, since a blocking registration could delay either the
    // build or the first frame.
    const auto bas = std::chrono::steady_clock::now();
    test::EkransizUygulama g({}, Ayarlar::varsayilan(), true, [&](UygulamaAraclari& a) {
        // The shared pointer is captured by value, so the bus connection lives as long as this
        // function does.
        a.tepsi_kur = [yol](BaglamPtr b, KanalGonderici<bool> gonderici) {
            return tepsi_kur(std::move(b), std::move(gonderici), yol);
        };
    });
    g.kare();
    // One second is well below the 5 s registration limit, so a start that waited for the host
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - bas, 1s);
    EXPECT_TRUE(g.u->tepsi);
    // Proves that the registration really reached the host. Otherwise the fast first frame could
    // simply mean that no registration was tried.
    ASSERT_TRUE(test::bekle_ki([&] { return izleyici->kayitlar().size() == 1; }));
    // The host gives up at last; that is only logged.
    izleyici.reset();
    // Waits for the failure line and wants exactly one, so a failed registration may not be logged
    // repeatedly.
    EXPECT_TRUE(test::bekle_ki([&] {
        std::lock_guard k(kilit);
        return std::ranges::count_if(gunluk, [](const std::string& s) { return s.starts_with("tepsi · simge kaydedilemedi: "); }) == 1;
    }));
}

// The real worker against the fixture web: the first requests are answered
// and the logic step applies the day.
TEST(Uygulama, GercekIsciyleIlkGunGelir) {
    test::SahteWeb web;
    web.hepsini_kur();
    test::GunlukKaydi gunluk;
    UygulamaOrtami o({}, web.sunucu.ortam());
    UygulamaAraclari a = o.araclar();
    // Swaps in the real worker but gives it a clock fixed at noon on GUN1, a recording notifier
    // and a timer that does not sleep, so the result does not depend on the real date.
    a.isci_baslat = [](KanalAlici<IsciKomutu> al, KanalGonderici<IsciSonucu> g, BaglamPtr b) {
        IsciAraclari ia;
        ia.bildirici = std::make_shared<test::KayitBildirici>();
        ia.saat = [] { return test::turkiye_ani(GUN1, 12); };
        ia.zamanlayici = test::uyumayan_zamanlayici();
        isci_baslat(std::move(al), std::move(g), std::move(b), std::move(ia));
    };
    Ayarlar ayarlar = Ayarlar::varsayilan();
    ayarlar.konular = {"genel"};
    auto u = std::make_unique<Uygulama>(o.baglam, UygulamaOrtami::veri(ayarlar), std::move(a));
    // A deadline on the real clock, because the worker runs in its own thread. If it passes, the
    // assertion after the loop prints the state that was reached.
    const auto son = std::chrono::steady_clock::now() + 60s;
    int cizim = 0;
    while (!u->yukleme.mi<YuklemeDurumu::Yuklendi>() && std::chrono::steady_clock::now() < son) {
        // A frame only when the worker asked for one, as the window would.
        if (o.baglam->hemen_sayisi() == cizim) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        // The counter is read before the logic step. A repaint asked for while the step runs then
        // leaves the counter ahead and causes another pass; read afterwards, that request would be
        // missed.
        cizim = o.baglam->hemen_sayisi();
        u->mantik(*o.baglam);
    }
    ASSERT_TRUE(u->yukleme.mi<YuklemeDurumu::Yuklendi>()) << u->yukleme.metin();
    ASSERT_TRUE(u->gun_maddeleri);
    EXPECT_FALSE(u->gun_maddeleri->maddeler.empty());
    EXPECT_EQ(u->gun_maddeleri->gun, GUN1);
    EXPECT_FALSE(u->kaynak_durumlari.empty());
    EXPECT_TRUE(u->son_guncelleme);
    EXPECT_GT(o.baglam->hemen_sayisi(), 0);
    // An empty seen store is only seeded.
    EXPECT_EQ(u->gorulenler.sayi(), u->gun_maddeleri->maddeler.size());
}

TEST(Uygulama, GunIstekleriVeIstekNumaralari) {
    UygulamaOrtami o;
    auto u = o.kur();
    (void)o.komutlar();
    o.ilerle(5s);
    // An old error and a preview are planted first, so the checks below show that a new request
    // clears both.
    u->hata_metni = "eski hata";
    u->onizleme = true;
    u->gunu_iste({2025, 3, 9}, false);
    u->gunu_iste({2025, 3, 8}, true);
    // Construction used number 1, so the two calls take 2 and 3. The later call also decides the
    // shown day.
    EXPECT_EQ(u->istek_no, 3u);
    EXPECT_EQ(u->gosterilen_gun, (Tarih{2025, 3, 8}));
    EXPECT_EQ(u->son_istek, test::BASLANGIC_ANI + 5s);
    EXPECT_EQ(u->hata_metni, std::nullopt);
    EXPECT_FALSE(u->onizleme);
    EXPECT_EQ(u->yukleme, YuklemeDurumu(YuklemeDurumu::Yukleniyor{{2025, 3, 8}}));
    // The first command is not withdrawn when the second is sent. Both reach the worker, and the
    // outdated one is dropped only when its reply comes in.
    EXPECT_EQ(o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Gun{{2025, 3, 9}, 2, false},
                                                     IsciKomutu::Gun{{2025, 3, 8}, 3, true}}));

    // Only the reply to the second is taken.
    o.gonder(GunYaniti{test::gun_sonucu({madde("Eski", "https://a.example/eski", 50)}, {2025, 3, 9}), {}, 2, false});
    // An error carrying number 2 must be ignored as well while istek_no is 3, or a late failure
    // would hide the load still under way.
    o.gonder(IsciSonucu::Hata{"eski", {2025, 3, 9}, 2});
    u->mantik(*o.baglam);
    EXPECT_EQ(u->gun_maddeleri, std::nullopt);
    EXPECT_TRUE(u->yukleme.yukleniyor());

    // The worker is gone: the request ends in the error state at once.
    o.dunya->komutlar.reset();
    // With the receiving end gone, the send itself fails. The state turns to error inside this
    // call, without a logic step, and keeps the day that was asked for.
    u->gunu_iste(GUN1, false);
    EXPECT_EQ(u->yukleme,
              YuklemeDurumu(YuklemeDurumu::Hata{"iş parçacığı kapandı: sending on a closed channel", GUN1}));
}

TEST(Uygulama, HaftaSaglikVePiyasaIstekleri) {
    UygulamaOrtami o;
    auto u = o.kur();
    (void)o.komutlar();
    u->son_yedi_gun_iste(true);
    EXPECT_TRUE(u->hafta_acik);
    EXPECT_TRUE(u->hafta_bekleniyor);
    // Seven days counted back from the shown day, newest first and including it: 10 March down to
    // 4 March.
    std::vector<Tarih> gunler = {{2025, 3, 10}, {2025, 3, 9}, {2025, 3, 8}, {2025, 3, 7},
                                 {2025, 3, 6},  {2025, 3, 5}, {2025, 3, 4}};
    EXPECT_EQ(o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Hafta{gunler, true}}));

    u->saglik_ilerlemesi = std::pair<std::size_t, std::size_t>{3, 9};
    // Keeps the old flag for comparison. Each new check gets its own flag, so cancelling an
    // earlier one cannot stop it.
    const IptalBayragi eski = u->iptal_bayragi;
    u->kaynak_denetimi_baslat();
    EXPECT_TRUE(u->saglik_acik);
    EXPECT_TRUE(u->saglik_suruyor);
    EXPECT_EQ(u->saglik_ilerlemesi, std::nullopt);
    EXPECT_NE(u->iptal_bayragi, eski);
    std::vector<IsciKomutu> k = o.komutlar();
    ASSERT_EQ(k.size(), 1u);
    const auto* d = k[0].al<IsciKomutu::SaglikDenetimi>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kaynaklar, u->besleme_listesi_kur());
    // The command must carry the very flag the application holds, as that is how a later cancel
    // reaches the running check.
    EXPECT_EQ(d->iptal, u->iptal_bayragi);
    EXPECT_EQ(d->gun, GUN1);

    // While it runs, a second start only opens its window: "İptal" stays the
    // cancel of the check it shows.
    u->saglik_acik = false;
    const IptalBayragi suren = u->iptal_bayragi;
    u->kaynak_denetimi_baslat();
    EXPECT_TRUE(u->saglik_acik);
    EXPECT_EQ(u->iptal_bayragi, suren);
    EXPECT_TRUE(o.komutlar().empty());
    // The report is what ends the running state, and only once the logic step has taken it. After
    // that a new start sends a command again.
    o.gonder(SaglikRaporu{{}, GUN1, false});
    u->mantik(*o.baglam);
    EXPECT_FALSE(u->saglik_suruyor);
    u->kaynak_denetimi_baslat();
    EXPECT_EQ(o.komutlar().size(), 1u);

    o.ilerle(40s);
    u->piyasa_tazele();
    // The first market request came from construction, so this refresh makes the count 2.
    EXPECT_EQ(o.dunya->piyasa, 2);
    EXPECT_EQ(u->son_piyasa, test::BASLANGIC_ANI + 40s);
}

TEST(Uygulama, BeslemeListesiKatalogSirasinda) {
    UygulamaOrtami o;
    Ayarlar a = Ayarlar::varsayilan();
    // Topics out of catalogue order plus one that the catalogue does not know. The unknown one
    // must add nothing and cause no failure.
    a.konular = {"muhasebe", "ekonomi", "bilinmeyen"};
    auto u = o.kur(UygulamaOrtami::veri(a));
    const std::vector<Kaynak> liste = u->besleme_listesi_kur();
    std::vector<Kaynak> beklenen;
    // The expected list is built by walking the catalogue, so its order is the catalogue's and not
    // that of the settings.
    for (const Kaynak& k : kaynak_katalogu())
        if (k.grup == GRUP_EKONOMI || k.grup == GRUP_MUHASEBE) beklenen.push_back(k);
    EXPECT_EQ(liste, beklenen);
}

// A day on screen, through the logic step.
void gun_goster(UygulamaOrtami& o, Uygulama& u, std::vector<Madde> maddeler) {
    // The reply must carry the current request number, or the logic step would drop it as outdated
    // and the list would stay empty.
    o.gonder(GunYaniti{test::gun_sonucu(std::move(maddeler)), {}, u.istek_no, false});
    u.mantik(*o.baglam);
}

TEST(Uygulama, CsvDisaAktarimVeMarkdownKopyasi) {
    UygulamaOrtami o;
    auto u = o.kur();
    // An empty list does nothing.
    u->csv_disa_aktar();
    u->listeyi_kopyala(*o.baglam);
    EXPECT_EQ(u->durum_mesaji, DurumMesaji{});
    EXPECT_TRUE(o.baglam->pano().empty());

    gun_goster(o, *u, {madde("Vergi usul kanunu değişti", "https://a.example/1", 70),
                       madde("Gümrük tarifesi", "https://a.example/2", 40)});
    // The target folder is created first, so the export below runs its success path.
    std::filesystem::create_directories(o.ev() / "Downloads");
    o.ilerle(1s);
    u->csv_disa_aktar();
    const auto yol = o.ev() / "Downloads" / "norvika-2025-03-10.csv";
    EXPECT_EQ(u->durum_mesaji.metin, "CSV kaydedildi: " + yol.string());
    // The clock stands at 1 s and the message lasts 8 s, which gives 9 s.
    EXPECT_EQ(u->durum_mesaji.bitis, test::BASLANGIC_ANI + 9s);
    EXPECT_EQ(o.dunya->gosterilenler, std::vector<std::filesystem::path>{yol});
    // The file starts with the UTF-8 byte order mark, which lets spreadsheet programs recognise
    // the encoding and show Turkish letters correctly.
    EXPECT_EQ(test::dosya_oku(yol), "\xEF\xBB\xBF" + csv_metni(u->gorunen_maddeler().maddeler));

    u->listeyi_kopyala(*o.baglam);
    // Exactly one clipboard entry, so the earlier copy of the empty list added none.
    EXPECT_EQ(o.baglam->pano(), std::vector<std::string>{markdown_ozet(u->gorunen_maddeler().maddeler, GUN1)});
    EXPECT_EQ(u->kopyalandi, test::BASLANGIC_ANI + 1s);
}

TEST(Uygulama, CsvHatalari) {
    {
        // No home folder at all.
        UygulamaOrtami o({{"HOME", ""}}, {});
        auto u = o.kur();
        gun_goster(o, *u, {madde("Vergi", "https://a.example/1", 70)});
        u->csv_disa_aktar();
        EXPECT_EQ(u->durum_mesaji.metin, "CSV: ev dizini bulunamadı");
        EXPECT_EQ(u->durum_mesaji.bitis, test::BASLANGIC_ANI + 8s);
    }
    test::GeciciDizin d;
    // The home path names an ordinary file, so no folder or file can exist below it and the write
    // fails whatever rights the test runs with.
    const auto dosya = d.yol() / "ev-dosya";
    test::dosya_yaz_test(dosya, "");
    UygulamaOrtami o({{"HOME", dosya.string()}}, {});
    auto u = o.kur();
    gun_goster(o, *u, {madde("Vergi", "https://a.example/1", 70)});
    u->csv_disa_aktar();
    ASSERT_TRUE(u->durum_mesaji.metin);
    EXPECT_TRUE(u->durum_mesaji.metin->starts_with("CSV kaydedilemedi: ")) << *u->durum_mesaji.metin;
    // A failed write is shown for 10 s, while the missing home folder above gets 8 s.
    EXPECT_EQ(u->durum_mesaji.bitis, test::BASLANGIC_ANI + 10s);
    // The file is shown to the user only after it was written, so a failed export must not record
    // a path.
    EXPECT_TRUE(o.dunya->gosterilenler.empty());
}

TEST(Uygulama, OkunduVeYildizIsaretleriKaydedilir) {
    UygulamaOrtami o;
    auto u = o.kur();
    // The address has capitals and a trailing slash on purpose: the sets must hold the key derived
    // from it, not the address as it was given.
    const Madde m = madde("Vergi", "HTTPS://A.example/1/", 70);
    u->yildiz_degistir(m);
    u->okundu_degistir(m);
    EXPECT_TRUE(u->ayarlar_degisti);
    EXPECT_EQ(u->ayarlar.yildizlar, std::set<std::string>{madde_baglanti_anahtari(m)});
    EXPECT_EQ(u->ayarlar.okunanlar, std::set<std::string>{madde_baglanti_anahtari(m)});
    u->ayarlari_kaydet(*o.baglam, false);
    EXPECT_EQ(Ayarlar::yukle().first.yildizlar, u->ayarlar.yildizlar);

    // Twice within a frame: marked changed, yet nothing differs to write.
    std::filesystem::remove(o.ayar_dizini() / "ayarlar.json");
    u->ayarlar_degisti = false;
    u->yildiz_degistir(m);
    // The second toggle undoes the first, so the settings equal the last saved copy although the
    // flag is set. The file was deleted beforehand, so its absence afterwards proves that nothing
    // was written.
    u->yildiz_degistir(m);
    EXPECT_TRUE(u->ayarlar_degisti);
    u->ayarlari_kaydet(*o.baglam, false);
    EXPECT_FALSE(std::filesystem::exists(o.ayar_dizini() / "ayarlar.json"));
}

TEST(Uygulama, AyarKaydiKisitlamasiVePencereBoyutu) {
    UygulamaOrtami o;
    auto u = o.kur();
    const auto yol = o.ayar_dizini() / "ayarlar.json";
    // One save attempt per row: how far the clock moves, the window size reported, whether the
    // throttle applies, and the size expected on disk afterwards.
    struct Adim {
        std::chrono::milliseconds ilerle;
        std::optional<PencereBoyutu> boyut;
        bool kisitli;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> kayitli;
    };
    // The size alone waits for the 2-s throttle; a click's change does not.
    const Adim adimlar[] = {
        {1000ms, PencereBoyutu{800, 650}, true, std::nullopt},
        {999ms, PencereBoyutu{800, 650}, true, std::nullopt},
        {1ms, PencereBoyutu{800, 650}, true, std::pair<std::uint32_t, std::uint32_t>{800, 650}},
        {500ms, PencereBoyutu{700, 900}, false, std::pair<std::uint32_t, std::uint32_t>{800, 650}},
        {500ms, PencereBoyutu{1600.4f, 900.6f}, false, std::pair<std::uint32_t, std::uint32_t>{1600, 901}},
        {500ms, std::nullopt, false, std::pair<std::uint32_t, std::uint32_t>{1600, 901}},
        {500ms, PencereBoyutu{-5, 1e12f}, false, std::pair<std::uint32_t, std::uint32_t>{1600, 901}},
    };
    // The clock adds up over the rows: 1000 ms and 1999 ms write nothing, exactly 2000 ms writes
    // 800 by 650. Later rows are not throttled. The 700 by 900 size is refused as a whole, 1600.4
    // by 900.6 is rounded to 1600 by 901, and a missing or impossible size keeps the last good
    // one.
    for (const Adim& a : adimlar) {
        o.ilerle(a.ilerle);
        o.baglam->boyut_ver(a.boyut);
        u->ayarlari_kaydet(*o.baglam, a.kisitli);
        // Reads the file rather than the live object. Before the first save there is no file,
        // which counts as no size.
        const auto disk = std::filesystem::exists(yol) ? Ayarlar::yukle().first.pencere : std::nullopt;
        EXPECT_EQ(disk, a.kayitli);
    }
    // The filter, the shown day and the theme go in with every save.
    u->suzgec.arama = "kdv";
    // The global is changed, not the settings field, to show that saving reads the theme from
    // there.
    KOYU_MOD = true;
    u->ayarlari_kaydet(*o.baglam, false);
    KOYU_MOD = false;
    const Ayarlar disk = Ayarlar::yukle().first;
    EXPECT_EQ(disk.suzgec.arama, "kdv");
    EXPECT_EQ(disk.son_gun, "2025-03-10");
    EXPECT_TRUE(disk.koyu_tema);
    EXPECT_EQ(u->kayitli_ayarlar, u->ayarlar);
}

TEST(Uygulama, HerDeponunKayitHatasiMesajOlur) {
    // The settings folder cannot be made: APPDATA names a file.
    test::GeciciDizin d;
    const auto dosya = d.yol() / "dosya";
    test::dosya_yaz_test(dosya, "");
    UygulamaOrtami o({{"APPDATA", dosya.string()}}, {});
    auto u = o.kur();

    // Something has to differ from the saved copy, otherwise the save would skip the write and no
    // error could appear.
    u->ayarlar.tanitim_gosterildi = true;
    u->ayarlari_kaydet(*o.baglam, false);
    ASSERT_TRUE(u->durum_mesaji.metin);
    EXPECT_TRUE(u->durum_mesaji.metin->starts_with("ayarlar kaydedilemedi: ")) << *u->durum_mesaji.metin;
    EXPECT_EQ(u->durum_mesaji.bitis, test::BASLANGIC_ANI + 8s);
    // After a failed write the saved copy keeps its old value, so the difference is still there
    // for a later save to write.
    EXPECT_NE(u->kayitli_ayarlar, u->ayarlar);

    struct Durum {
        std::function<void()> kaydet;
        std::string onek;
    };
    // Both stores are pointed below an ordinary file, where nothing can be created, so each save
    // is bound to fail.
    u->takvim.yol = dosya / "takvim.json";
    u->uyarilar.yol = dosya / "uyarilar.json";
    const Durum durumlar[] = {
        {[&] { u->takvimi_kaydet(); }, "takvim yazılamadı: "},
        {[&] { u->uyarilari_kaydet(); }, "uyarılar yazılamadı: "},
    };
    for (const Durum& k : durumlar) {
        // Cleared in each round, so a message left by the previous store cannot pass for this
        // one's.
        u->durum_mesaji = {};
        k.kaydet();
        ASSERT_TRUE(u->durum_mesaji.metin);
        EXPECT_TRUE(u->durum_mesaji.metin->starts_with(k.onek)) << *u->durum_mesaji.metin;
        EXPECT_EQ(u->durum_mesaji.bitis, test::BASLANGIC_ANI + 8s);
    }
    // Success says nothing.
    u->durum_mesaji = {};
    // The temporary folder itself exists, so the same call now succeeds and must leave the cleared
    // message alone.
    u->takvim.yol = d.yol() / "takvim.json";
    u->takvimi_kaydet();
    EXPECT_EQ(u->durum_mesaji, DurumMesaji{});
}

TEST(Uygulama, GorunenListeUyariSuzgeciyle) {
    UygulamaOrtami o;
    auto u = o.kur();
    gun_goster(o, *u, {madde("Katma değer vergisi oranı", "https://a.example/1", 70),
                       madde("Gümrük tarifesi", "https://a.example/2", 40)});
    // Only the first of the two items contains the alert's words, so an active filter shows one
    // item and an inactive one shows two.
    ASSERT_TRUE(u->uyarilar.ekle(Uyari::yeni("KDV", "katma değer")));
    struct Durum {
        std::optional<std::string> suzgec;
        std::size_t sayi;
    };
    // An alert renamed or deleted stops filtering without a word.
    const Durum durumlar[] = {{std::nullopt, 2}, {"KDV", 1}, {"kdv", 2}, {"Silinen", 2}};
    for (const Durum& d : durumlar) {
        // The name is matched exactly: "KDV" finds the alert and leaves 1 item, while "kdv" finds
        // none, so the filter drops out and both items stay.
        u->uyari_suzgeci = d.suzgec;
        EXPECT_EQ(u->gorunen_maddeler().maddeler.size(), d.sayi) << d.suzgec.value_or("-");
    }
    u->uyari_suzgeci = "KDV";
    // A switched-off alert still exists, so the filter keeps applying but matches nothing. The
    // list is empty here, unlike with a deleted alert, where it is shown in full.
    u->uyarilar.ac_kapa("KDV");
    EXPECT_TRUE(u->gorunen_maddeler().maddeler.empty());
}

}  // namespace
}  // namespace norvika
