// The logic step over scripted inputs: tray events, door messages, the close
// button, worker results, toast outcomes, the calendar, the day followed
// while hidden, the silent refresh and pending activations.

#include <gtest/gtest.h>

#include "arka_plan/kilit.hpp"
#include "bildirim/os_bildirici.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::GUN1;
using test::madde;
using test::UygulamaOrtami;

using Komutlar = std::vector<PencereKomutu>;
// The commands that bring the window back, in the order the step sends them. Tests compare the
// whole vector, so a missing, extra or reordered command fails.
const Komutlar GOSTER = {PencereKomutu::Goster, PencereKomutu::KucultmeyiKaldir, PencereKomutu::Odakla};

// One headline for several items with different addresses and sources. They group into one story,
// which lets the tests tell a count of stories from a count of items.
const std::string HIKAYE = "Asgari ücret desteği 2025 yılında da sürecek";

// Settings that start the window past its first-run windows.
Ayarlar ayarlar() {
    Ayarlar a = Ayarlar::varsayilan();
    a.tanitim_gosterildi = true;
    a.konu_secimi_yapildi = true;
    // Off so that a due obligation does not add a notice to the counts checked below. The calendar
    // test turns it back on.
    a.takvim_bildirimi = false;
    return a;
}

struct Kurulu {
    // Start-up queues commands for the worker. They are drained here, so a later look at them
    // shows what the test itself caused.
    explicit Kurulu(Ayarlar a = ayarlar(), bool tepsi = true, std::map<std::string, std::string, std::less<>> ek = {})
        : o(std::move(ek), {}), u(o.kur(UygulamaOrtami::veri(std::move(a)), tepsi)) {
        (void)o.komutlar();
    }
    // The clearing comes first, so the window commands and wake-up delays read afterwards belong
    // to this step alone. A close request set before the call survives it and is still seen by the
    // step.
    void adim() {
        o.baglam->temizle();
        u->mantik(*o.baglam);
    }
    // Delivers a day's list and runs the step that reads it. Without `no` the reply carries the
    // latest request id; one with an older id would be dropped. `diskten` marks a saved list,
    // which is shown as a preview until the real data comes.
    void gun(std::vector<Madde> maddeler, std::optional<std::uint64_t> no = std::nullopt, bool diskten = false,
             std::optional<std::string> notu = std::nullopt) {
        o.gonder(GunYaniti{test::gun_sonucu(std::move(maddeler)), std::move(notu), no.value_or(u->istek_no), diskten});
        adim();
    }
    UygulamaOrtami o;
    std::unique_ptr<Uygulama> u;
};

TEST(Mantik, TepsiOlaylari) {
    Kurulu k;
    k.u->gizli = true;
    // On the tray channel false asks for the window and true, further down, for the exit.
    ASSERT_TRUE(k.o.dunya->tepsi->gonder(false));
    k.adim();
    EXPECT_EQ(k.o.baglam->komutlar(), GOSTER);
    EXPECT_FALSE(k.u->gizli);

    // "Çıkış" while closing to the tray is on: the close is not turned into hiding.
    ASSERT_TRUE(k.o.dunya->tepsi->gonder(true));
    k.adim();
    EXPECT_TRUE(k.u->cikiliyor);
    EXPECT_EQ(k.o.baglam->komutlar(), Komutlar{PencereKomutu::Kapat});
    // The close request is seen a step after Kapat was sent, so `cikiliyor` has to outlast the
    // step that set it.
    k.o.baglam->kapatma_istendi_ver(true);
    k.adim();
    EXPECT_TRUE(k.o.baglam->komutlar().empty());
    EXPECT_FALSE(k.u->gizli);
}

TEST(Mantik, SonrakiBaslatmalarinMesajlari) {
    Kurulu k;
    const std::string adres1 = madde_baglantisi("https://www.aa.com.tr/tr/ekonomi/1");
    const std::string adres2 = madde_baglantisi("https://www.aa.com.tr/tr/ekonomi/2");
    // Two plain words, two item links and a word the application does not know. All five are
    // queued before the step, which has to empty the channel in one go.
    for (const std::string& m : {std::string("goster"), std::string("norvika:ac"), adres1, adres2, std::string("yabanci")})
        ASSERT_TRUE(k.o.dunya->kapi->gonder(m));
    k.u->gizli = true;
    k.adim();
    Komutlar beklenen;
    // Messages are not merged: five of them give five times three, that is 15 commands. The
    // unknown one shows the window too.
    for (int i = 0; i < 5; ++i) beklenen.insert(beklenen.end(), GOSTER.begin(), GOSTER.end());
    EXPECT_EQ(k.o.baglam->komutlar(), beklenen);
    EXPECT_FALSE(k.u->gizli);
    // The later address replaces the earlier; it waits for today's list.
    EXPECT_EQ(k.u->bekleyen_etkinlestirme, "https://www.aa.com.tr/tr/ekonomi/2");
}

TEST(Mantik, TepsisizGizliBaslangicGosterilir) {
    UygulamaOrtami o;
    BaslangicVerisi v = UygulamaOrtami::veri(ayarlar());
    v.tepside = true;
    // Asked to start in the tray, but there is none. A window left hidden would have no icon to
    // bring it back, so the first step shows it.
    auto u = o.kur(std::move(v), false);
    u->mantik(*o.baglam);
    EXPECT_EQ(o.baglam->komutlar(), GOSTER);
    EXPECT_FALSE(u->gizli);
}

TEST(Mantik, KapatmaTepsiyeVeyaGercekten) {
    struct Durum {
        bool tepsi;
        bool tepside_kal;
        bool gizlenir;
    };
    // Hiding needs both a tray and the setting. The last row has the setting on without a tray,
    // and there the close must be real, or the window would vanish with no way back.
    const Durum durumlar[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Durum& d : durumlar) {
        Ayarlar a = ayarlar();
        a.tepside_kal = d.tepside_kal;
        Kurulu k(a, d.tepsi);
        k.o.baglam->kapatma_istendi_ver(true);
        k.adim();
        if (d.gizlenir) {
            // Both commands are needed: without the first the window would still close, and
            // without the second it would stay on screen.
            EXPECT_EQ(k.o.baglam->komutlar(), (Komutlar{PencereKomutu::KapatmayiIptalEt, PencereKomutu::Gizle}));
            EXPECT_TRUE(k.u->gizli);
            EXPECT_FALSE(k.u->kapaniyor);
        } else {
            // A real close needs no command from the step. The request simply takes effect because
            // it is not cancelled.
            EXPECT_TRUE(k.o.baglam->komutlar().empty());
            EXPECT_FALSE(k.u->gizli);
            EXPECT_TRUE(k.u->kapaniyor);
        }
    }
}

TEST(Mantik, TepsiBilgisiBirKezGosterilirVeSaklanir) {
    Kurulu k;
    k.o.baglam->kapatma_istendi_ver(true);
    k.adim();
    ASSERT_EQ(k.o.dunya->bildirimler.size(), 1u);
    EXPECT_EQ(k.o.dunya->bildirimler[0].first, "Norvika");
    EXPECT_EQ(k.o.dunya->bildirimler[0].second,
              (KayitliBildirim{"Sistem tepsisinde çalışmaya devam ediyor; yeni haberleri bildireceğim. Kapatmak için "
                               "simgeye sağ tıklayıp Çıkış'ı seçin.",
                               "norvika:ac"}));
    // The receiving end is kept because the outcome of the notice comes later and is read by a
    // following step.
    EXPECT_TRUE(k.u->bildirim_alici);
    // Saved at once, inside the 2-s throttle.
    EXPECT_TRUE(Ayarlar::yukle().first.tepsi_bilgisi_verildi);
    k.u->gizli = false;
    k.adim();
    EXPECT_EQ(k.o.dunya->bildirimler.size(), 1u);

    // Without desktop notices the mark is set all the same, silently.
    Ayarlar a = ayarlar();
    a.os_bildirimi = false;
    Kurulu sessiz(a);
    sessiz.o.baglam->kapatma_istendi_ver(true);
    sessiz.adim();
    EXPECT_TRUE(sessiz.o.dunya->bildirimler.empty());
    EXPECT_TRUE(sessiz.u->ayarlar.tepsi_bilgisi_verildi);
}

TEST(Mantik, GercekKapanisAyarlariHemenYazar) {
    Kurulu k(ayarlar(), false);
    // This save starts the 2-second throttle. Only 500 ms pass before the close, so an ordinary
    // save would still be waiting, and the new search text can reach the disk only if closing
    // skips the wait.
    k.u->ayarlari_kaydet(*k.o.baglam, false);
    k.o.ilerle(500ms);
    k.u->suzgec.arama = "son değişiklik";
    k.o.baglam->kapatma_istendi_ver(true);
    k.adim();
    EXPECT_EQ(Ayarlar::yukle().first.suzgec.arama, "son değişiklik");
    // And "Çıkış" from the tray likewise.
    Kurulu t;
    t.u->ayarlari_kaydet(*t.o.baglam, false);
    t.u->suzgec.arama = "tepsiden";
    // Here no time passes at all after the first save, and the text must be on disk in the same
    // step that handles the exit.
    ASSERT_TRUE(t.o.dunya->tepsi->gonder(true));
    t.adim();
    EXPECT_EQ(Ayarlar::yukle().first.suzgec.arama, "tepsiden");
}

TEST(Mantik, YeniMaddelerTohumlamaBildirimVeRozet) {
    Kurulu k;
    test::GunlukKaydi g;
    // The seen list is still empty, so this first list is only recorded as seen. Otherwise a first
    // start would announce a whole day of old items.
    k.gun({madde("Vergi usul kanunu değişti", "https://a.example/1", 70)});
    EXPECT_EQ(g.alan("yenilik"), std::vector<std::string>{"yenilik · ilk açılış tohumlandı (1 madde)"});
    EXPECT_TRUE(k.o.dunya->bildirimler.empty());
    EXPECT_EQ(k.u->yeni_sayisi, 0u);
    EXPECT_EQ(GorulenMaddeler::yukle().sayi(), 1u);

    // Three unseen reports of one story and one new item of its own.
    k.gun({madde(HIKAYE, "https://a.example/2", 80), madde(HIKAYE, "https://b.example/3", 60, "rss:dunya"),
           madde("Vergi usul kanunu değişti", "https://a.example/1", 70),
           madde(HIKAYE, "https://c.example/4", 40, "rss:bloomberght"),
           madde("Gümrük vergisi oranları", "https://d.example/5", 50)});
    EXPECT_EQ(g.alan("yenilik").back(), "yenilik · 2 yeni");
    // Stories are counted, not items. Of the five, the tax item is already seen, the three reports
    // of HIKAYE make one story and the customs item another: 2 new, in one notice. The group keys
    // hold the addresses of all members, 3 + 1 = 4, and the seen list grows from 1 to 5.
    EXPECT_EQ(k.u->yeni_sayisi, 2u);
    EXPECT_EQ(k.u->yeni_anahtarlar.size(), 2u);
    EXPECT_EQ(k.u->yeni_grup_anahtarlari.size(), 4u);
    ASSERT_EQ(k.o.dunya->bildirimler.size(), 1u);
    EXPECT_EQ(k.o.dunya->bildirimler[0].first, "Norvika");
    EXPECT_TRUE(k.o.dunya->bildirimler[0].second.second);
    EXPECT_EQ(GorulenMaddeler::yukle().sayi(), 5u);

    // A preview or another day is no news.
    k.gun({madde("Başka", "https://e.example/6", 90)}, std::nullopt, true);
    // Still 2: a preview neither adds to the count nor resets it.
    EXPECT_EQ(k.u->yeni_sayisi, 2u);
    // The request id is the current one, so the reply is accepted. It is its day, the 9th, that
    // keeps it out of the news.
    k.o.gonder(GunYaniti{test::gun_sonucu({madde("Dün", "https://e.example/7", 90)}, {2025, 3, 9}), {}, k.u->istek_no,
                         false});
    k.adim();
    EXPECT_EQ(k.u->yeni_sayisi, 2u);
    EXPECT_EQ(k.o.dunya->bildirimler.size(), 1u);
}

TEST(Mantik, GorulenlerYazilamazsaMesaj) {
    Kurulu k;
    test::GeciciDizin d;
    test::dosya_yaz_test(d.yol() / "dosya", "");
    // The parent of this path is a regular file, so the write fails whatever rights the user
    // running the test has.
    k.u->gorulenler.yol = d.yol() / "dosya" / "gorulenler.json";
    k.gun({madde("Vergi", "https://a.example/1", 70)});
    ASSERT_TRUE(k.u->durum_mesaji.metin);
    EXPECT_TRUE(k.u->durum_mesaji.metin->starts_with("görülenler yazılamadı: ")) << *k.u->durum_mesaji.metin;
    EXPECT_EQ(k.u->durum_mesaji.bitis, test::BASLANGIC_ANI + 8s);
}

TEST(Mantik, UyariTurlari) {
    Kurulu k;
    // Seen items and seen alert hits are separate lists. A key in the first does not spare the
    // alerts their own seeding round below.
    k.u->gorulenler.anahtar_ekle("https://eski.example/");
    Uyari asgari = Uyari::yeni("Asgari", "asgari ücret");
    // Set after `yeni` so that the spaces stay in the stored name. The step must hand the name on
    // exactly as stored, not trimmed.
    asgari.ad = "  Asgari ";
    ASSERT_TRUE(k.u->uyarilar.ekle(asgari));
    ASSERT_TRUE(k.u->uyarilar.ekle(Uyari::yeni("Gümrük", "gümrük")));
    test::GunlukKaydi g;
    // Nothing matches: the seeding round adds no key and is still kept, so
    // the first real hit is not taken for seeding.
    k.gun({madde("Vergi usul kanunu değişti", "https://a.example/1", 70)});
    EXPECT_EQ(g.alan("uyarı"), std::vector<std::string>{"uyarı · ilk tur tohumlandı (0 kimlik)"});
    EXPECT_TRUE(UyariGorulenleri::yukle().tohumlandi);

    // A leftover name, to show that a new hit replaces it.
    k.u->bekleyen_uyari_suzgeci = "eski";
    k.gun({madde(HIKAYE, "https://a.example/2", 80), madde("Vergi usul kanunu değişti", "https://a.example/1", 70)});
    // The only new hit names its alert as stored.
    EXPECT_EQ(k.u->bekleyen_uyari_suzgeci, "  Asgari ");
    ASSERT_FALSE(k.o.dunya->bildirimler.empty());
    EXPECT_EQ(g.alan("uyarı").size(), 1u);

    k.gun({madde(HIKAYE, "https://a.example/2", 80), madde("Gümrük vergisi", "https://a.example/3", 60),
           madde("Gümrük kapıları", "https://a.example/4", 60)});
    // HIKAYE is already seen, which leaves two new hits. With more than one there is no single hit
    // to point to, even though both belong to the same alert, so the earlier name is cleared.
    EXPECT_EQ(k.u->bekleyen_uyari_suzgeci, std::nullopt);

    // The seen list cannot be written: a log line, no status message.
    test::GeciciDizin d;
    test::dosya_yaz_test(d.yol() / "dosya", "");
    k.u->uyari_gorulenleri.yol = d.yol() / "dosya" / "uyarilar-gorulen.json";
    k.u->durum_mesaji = {};
    k.gun({madde("Gümrük tarifesi", "https://a.example/5", 60)});
    ASSERT_FALSE(g.alan("uyarı").empty());
    EXPECT_TRUE(g.alan("uyarı").back().starts_with("uyarı · görülenler yazılamadı: ")) << g.alan("uyarı").back();
}

TEST(Mantik, TakvimBildirimleriGundeBirKez) {
    Ayarlar a = ayarlar();
    a.takvim_bildirimi = true;
    Kurulu k(a);
    test::GunlukKaydi g;
    // With no obligations the first check finds nothing, so the seeding round has no key to store.
    k.u->takvim.yukumlulukler.clear();
    k.adim();
    EXPECT_EQ(k.u->takvim_kontrol_gunu, GUN1);
    EXPECT_EQ(g.alan("takvim"), std::vector<std::string>{"takvim · ilk tur tohumlandı (0 kimlik)"});
    // Kept although no key was added.
    EXPECT_TRUE(TakvimGorulenleri::yukle().tohumlandi);

    // Due today, the list seeded: one notice; the rest of the day nothing more.
    k.u->takvim_kontrol_gunu = Tarih{2025, 3, 9};
    // The rule falls on 10 March, which is GUN1, the day on the test's clock. With the check day
    // set back to the 9th, the next step checks again and finds it due.
    ASSERT_TRUE(k.u->takvim.ekle(Yukumluluk::yeni("Deneme beyannamesi", "vergi", Kural::Yillik{3, 10}, "")));
    k.adim();
    ASSERT_EQ(k.o.dunya->bildirimler.size(), 1u);
    EXPECT_EQ(k.o.dunya->bildirimler[0].first, "Norvika");
    // The check day is GUN1 again, so this step does not look at the calendar at all.
    k.adim();
    EXPECT_EQ(k.o.dunya->bildirimler.size(), 1u);

    test::GeciciDizin d;
    test::dosya_yaz_test(d.yol() / "dosya", "");
    k.u->takvim_gorulenleri = {};
    k.u->takvim_gorulenleri.yol = d.yol() / "dosya" / "takvim-gorulen.json";
    // The day check follows the wall clock: 24 hours on it is the 11th, and the step runs a new
    // round that has to write the list.
    k.o.dunya->duvar += 24h;
    k.adim();
    // Index 1 is the second calendar line of the whole test. The round that gave the notice logged
    // nothing.
    EXPECT_TRUE(g.alan("takvim").at(1).starts_with("takvim · görülenler yazılamadı: ")) << g.alan("takvim").at(1);
}

TEST(Mantik, BildirimSonucuHerAdimdaOkunur) {
    Kurulu k;
    // What the real notifier gives on a bus without a notification service.
    test::OzelOturumYolu bos_yol;
    const BildirimSonucu servissiz =
        OsBildirici(std::make_shared<BildirimServisi>(std::make_shared<OturumYolu>(bos_yol.adres())))
            .bildir("Norvika", "x");
    struct Durum {
        std::optional<BildirimSonucu> sonuc;  // none: the thread ends without one
        std::optional<std::string> mesaj;
        std::chrono::seconds sure;
    };
    // Success says nothing. The Mesaj error has no introductory words of its own, so the step puts
    // them in front, and "sunucu yok" is shown as "bildirim gönderilemedi: sunucu yok".
    const Durum durumlar[] = {
        {BildirimSonucu{}, std::nullopt, 0s},
        // The notifier's text already carries the words; they are not said twice.
        {BildirimSonucu(hata(Hata::Bildirim{"zaman aşımı"})), "bildirim gönderilemedi: zaman aşımı", 10s},
        {servissiz, "bildirim gönderilemedi: bildirim servisi yok", 10s},
        {BildirimSonucu(hata(Hata::Mesaj{"sunucu yok"})), "bildirim gönderilemedi: sunucu yok", 10s},
        {std::nullopt, "bildirim iş parçacığı kapandı", 8s},
    };
    for (const Durum& d : durumlar) {
        k.u->durum_mesaji = {};
        auto [gonderici, alici] = kanal<BildirimSonucu>();
        k.u->bildirim_alici.emplace(std::move(alici));
        k.adim();
        EXPECT_TRUE(k.u->bildirim_alici);  // nothing yet
        if (d.sonuc) {
            ASSERT_TRUE(gonderici.gonder(*d.sonuc));
        }
        { auto birak = std::move(gonderici); }
        // The sender is gone by now in all rows. A result sent before that is still read first;
        // only the last row, with nothing queued, is reported as a closed thread, with its own
        // text and 8 s instead of 10.
        k.adim();
        EXPECT_FALSE(k.u->bildirim_alici);
        if (!d.mesaj) {
            EXPECT_EQ(k.u->durum_mesaji.metin, std::nullopt);
            continue;
        }
        ASSERT_TRUE(k.u->durum_mesaji.metin);
        EXPECT_EQ(*k.u->durum_mesaji.metin, *d.mesaj);
        EXPECT_EQ(*k.u->durum_mesaji.bitis - k.u->simdi(), d.sure);
    }
}

TEST(Mantik, PiyasaHaftaVeSaglikSonuclari) {
    Kurulu k;
    const PiyasaFiyati dolar{"Dolar", "36,50", "0,2", YON_ARTIS};
    const PiyasaFiyati euro{"Euro", "39,10", std::nullopt, YON_YOK};
    const PiyasaFiyati bist{"BIST 100", "9.800", "1,1", YON_DUSUS};
    k.o.gonder(IsciSonucu::Piyasa{{dolar, euro, bist}, "10.03.2025 12:00", std::nullopt});
    k.adim();
    EXPECT_EQ(k.u->piyasa, (std::vector<PiyasaFiyati>{dolar, euro, bist}));
    EXPECT_EQ(k.u->piyasa_tarihi, "10.03.2025 12:00");
    // A failed fetch keeps the last prices.
    k.o.gonder(IsciSonucu::Piyasa{{}, std::nullopt, "ağ hatası"});
    k.adim();
    EXPECT_EQ(k.u->piyasa.size(), 3u);
    EXPECT_EQ(k.u->piyasa_hatasi, "ağ hatası");
    EXPECT_EQ(k.u->piyasa_tarihi, "10.03.2025 12:00");
    // An instrument missing from a fetch keeps its earlier row, after the fetched ones.
    PiyasaFiyati yeni_dolar = dolar;
    yeni_dolar.fiyat = "36,60";
    k.o.gonder(IsciSonucu::Piyasa{{euro, yeni_dolar}, "10.03.2025 12:05", std::nullopt});
    k.adim();
    // Rows are matched by instrument and the order is that of the fetch: euro, then the dollar at
    // its new 36,60, then BIST 100 carried over. The successful fetch also clears the earlier
    // error.
    EXPECT_EQ(k.u->piyasa, (std::vector<PiyasaFiyati>{euro, yeni_dolar, bist}));
    EXPECT_EQ(k.u->piyasa_hatasi, std::nullopt);

    k.u->hafta_bekleniyor = true;
    k.o.gonder(IsciSonucu::Hafta{{{GUN1, test::gun_sonucu({})}}});
    k.u->saglik_suruyor = true;
    k.o.gonder(IsciSonucu::SaglikIlerlemesi{4, 24});
    // Both queued results are taken in one step.
    k.adim();
    EXPECT_FALSE(k.u->hafta_bekleniyor);
    ASSERT_TRUE(k.u->hafta_sonuclari);
    EXPECT_EQ(k.u->hafta_sonuclari->size(), 1u);
    EXPECT_EQ(k.u->saglik_ilerlemesi, (std::pair<std::size_t, std::size_t>(4, 24)));
    // A report ends the check even when it was cut short, so the running flag and the 4 of 24
    // progress must both go.
    k.o.gonder(SaglikRaporu{{}, GUN1, true});
    k.adim();
    EXPECT_FALSE(k.u->saglik_suruyor);
    EXPECT_EQ(k.u->saglik_ilerlemesi, std::nullopt);
    EXPECT_TRUE(k.u->saglik_raporu->yarida_kesildi);
}

TEST(Mantik, GunYanitiAlanlari) {
    Kurulu k;
    GunSonucu s = test::gun_sonucu({madde("Vergi", "https://a.example/1", 70)});
    s.durumlar.push_back({"rss:aa", "Anadolu Ajansı", std::nullopt, 3, Koken::SonIyiKopya});
    s.durumlar.push_back({"rss:dunya", "Dünya", std::string("HTTP 404"), 0, std::nullopt});
    s.gun = Tarih{2025, 3, 10};
    k.o.gonder(GunYaniti{s, "bir not", k.u->istek_no, false});
    k.o.ilerle(3s);
    k.adim();
    EXPECT_EQ(k.u->yukleme, YuklemeDurumu(YuklemeDurumu::Yuklendi{yuklenen_gun_ozeti(s, GUN1)}));
    // Four sources in all: the two rows added above and two that come with `gun_sonucu`.
    EXPECT_EQ(k.u->kaynak_sayaci, (std::pair<std::size_t, std::size_t>(2, 4)));
    // Stale means served from the last good copy. The source that failed with HTTP 404 gave no
    // items and is not listed here.
    EXPECT_EQ(k.u->bayat_kaynaklar, std::set<std::string>{"rss:aa"});
    EXPECT_EQ(k.u->kaynak_durumlari, s.durumlar);
    EXPECT_EQ(k.u->gun_maddeleri, (GunMaddeleri{s.maddeler, 32000, GUN1}));
    EXPECT_EQ(k.u->not_satiri, "bir not");
    // The reply was sent at the start and read 3 s later; the stamp is the time of reading.
    EXPECT_EQ(k.u->son_guncelleme, test::BASLANGIC_ANI + 3s);
    EXPECT_FALSE(k.u->onizleme);
}

TEST(Mantik, OnizlemeVeGercekVeri) {
    Kurulu k;
    const std::vector<Madde> gun = {madde("Vergi", "https://a.example/1", 70), madde("Gümrük", "https://a.example/2", 60)};
    // The preview and the real list both answer request 1. The shared id is what lets the second
    // take over the first without losing the selection.
    k.gun(gun, 1, true, "kaydedilmiş liste");
    EXPECT_TRUE(k.u->onizleme);
    // A saved list does not count as an update, so no time is shown for it.
    EXPECT_EQ(k.u->son_guncelleme, std::nullopt);
    // The selection made over the preview survives the real data.
    k.u->secili_satir = 1;
    k.u->acik_madde = "https://a.example/2";
    k.gun(gun, 1, false);
    EXPECT_FALSE(k.u->onizleme);
    EXPECT_EQ(k.u->secili_satir, 1u);
    EXPECT_EQ(k.u->acik_madde, "https://a.example/2");
    EXPECT_EQ(k.u->not_satiri, std::nullopt);
    // A later reply of a request of the user's starts at the top.
    k.u->gunu_iste(GUN1, true);
    // This answers the new request. The list is the same as before, yet the selection goes back to
    // the top: the request decides, not the content.
    k.gun(gun);
    EXPECT_EQ(k.u->secili_satir, 0u);
    EXPECT_EQ(k.u->acik_madde, std::nullopt);
}

TEST(Mantik, HatalarOnizlemeyleVeOnizlemesiz) {
    Kurulu k;
    const std::vector<Madde> gun = {madde("Vergi", "https://a.example/1", 70)};
    k.gun(gun, 1, true);
    k.o.gonder(IsciSonucu::Hata{"hiçbir kaynaktan veri alınamadı", GUN1, 1});
    k.adim();
    // The preview stays on screen and the error becomes its note, since an old list is more use
    // than an error page.
    EXPECT_EQ(k.u->not_satiri, "kaynaklar tazelenemedi: hiçbir kaynaktan veri alınamadı");
    EXPECT_TRUE(k.u->gun_maddeleri);
    EXPECT_TRUE(k.u->yukleme.mi<YuklemeDurumu::Yuklendi>());
    // The request is over and no real data will follow, so the list no longer counts as a preview.
    EXPECT_FALSE(k.u->onizleme);

    k.u->gunu_iste({2025, 3, 9}, false);
    k.o.gonder(IsciSonucu::Hata{"eski", GUN1, 1});  // older id: dropped
    k.o.gonder(IsciSonucu::Hata{"9 Mart 2025 alınamadı", {2025, 3, 9}, 2});
    k.adim();
    // No preview came for the 9th. Keeping the old list would show the items of GUN1 under another
    // day.
    EXPECT_EQ(k.u->gun_maddeleri, std::nullopt);
    EXPECT_TRUE(k.u->kaynak_durumlari.empty());
    EXPECT_EQ(k.u->yukleme, YuklemeDurumu(YuklemeDurumu::Hata{"9 Mart 2025 alınamadı", {2025, 3, 9}}));
    EXPECT_EQ(k.u->hata_metni, "9 Mart 2025 alınamadı");
}

TEST(Mantik, GizliykenGunIzlenir) {
    Kurulu k;
    k.u->gunu_iste({2025, 3, 9}, false);
    k.o.gonder(GunYaniti{test::gun_sonucu({}, {2025, 3, 9}), {}, k.u->istek_no, false});
    k.adim();
    ASSERT_EQ(k.u->gosterilen_gun, (Tarih{2025, 3, 9}));
    (void)k.o.komutlar();
    // Visible: a past day is left alone.
    k.adim();
    EXPECT_TRUE(k.o.komutlar().empty());
    // A hidden window has no reader of the past day, so the step goes back to today.
    k.u->gizli = true;
    k.adim();
    EXPECT_EQ(k.o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Gun{GUN1, k.u->istek_no, false}}));
    EXPECT_EQ(k.u->gosterilen_gun, GUN1);
    // Not again while it loads.
    k.u->gosterilen_gun = {2025, 3, 9};
    // The shown day is set back by hand, but the request for today is still loading. Without that
    // check a hidden window would send a new request at each step.
    k.adim();
    EXPECT_TRUE(k.o.komutlar().empty());
}

TEST(Mantik, SessizTazelemeAraligi) {
    Ayarlar a = ayarlar();
    a.bildirim_sikligi = 15;
    Kurulu k(a);
    k.gun({madde("Vergi", "https://a.example/1", 70)});
    k.o.ilerle(100s);
    k.adim();
    // 15 minutes are 900 s, of which 100 have passed. The step asks to be woken after the
    // remaining 800, as a hidden or idle window may draw no frame by itself.
    EXPECT_EQ(k.o.baglam->gecikmeler(), std::vector<std::chrono::milliseconds>{800s});
    EXPECT_TRUE(k.o.komutlar().empty());
    // The refresh key in between restarts the period.
    k.u->gunu_iste(GUN1, true);
    k.gun({madde("Vergi", "https://a.example/1", 70)});
    (void)k.o.komutlar();
    // Counted from the first request this is 999 s, past the 900. Nothing is sent because the
    // period now runs from the manual refresh, and one more second completes it.
    k.o.ilerle(899s);
    k.adim();
    EXPECT_TRUE(k.o.komutlar().empty());
    k.o.ilerle(1s);
    k.adim();
    const std::uint64_t no = k.u->istek_no;
    EXPECT_EQ(k.o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Gun{GUN1, no, true}}));
    // Neither the loading screen nor a cleared note.
    EXPECT_TRUE(k.u->yukleme.mi<YuklemeDurumu::Yuklendi>());
    EXPECT_EQ(k.u->son_istek, k.u->simdi());
    // The id is remembered so that the answer, or its error, can be told from one the user asked
    // for.
    EXPECT_EQ(k.u->sessiz_istek, no);
}

TEST(Mantik, SessizTazelemeHatasiListeyiBirakir) {
    Kurulu k;
    k.gun({madde("Vergi", "https://a.example/1", 70)});
    k.o.ilerle(300s);
    k.adim();
    // Also guards the dereference in the next line.
    ASSERT_TRUE(k.u->sessiz_istek);
    k.o.gonder(IsciSonucu::Hata{"hiçbir kaynaktan veri alınamadı", GUN1, *k.u->sessiz_istek});
    k.adim();
    EXPECT_TRUE(k.u->gun_maddeleri);
    EXPECT_TRUE(k.u->yukleme.mi<YuklemeDurumu::Yuklendi>());
    EXPECT_EQ(k.u->hata_metni, std::nullopt);
    // A silent refresh fails quietly: a passing status message, with the list, the loaded state
    // and the error text left as they were.
    EXPECT_EQ(k.u->durum_mesaji.metin, "kaynaklar tazelenemedi: hiçbir kaynaktan veri alınamadı");
    EXPECT_EQ(k.u->sessiz_istek, std::nullopt);
}

TEST(Mantik, SessizTazelemeSecimiKorur) {
    Kurulu k;
    k.gun({madde("Vergi", "https://a.example/1", 70), madde("Gümrük", "https://a.example/2", 60),
           madde("SGK", "https://a.example/3", 50)});
    k.u->secili_satir = 1;
    k.u->acik_madde = "https://a.example/3";
    k.o.ilerle(300s);
    k.adim();
    // A new item comes first: the selection follows its item.
    k.gun({madde("Yeni", "https://a.example/0", 90), madde("Vergi", "https://a.example/1", 70),
           madde("Gümrük", "https://a.example/2", 60), madde("SGK", "https://a.example/3", 50)});
    // "Gümrük" moved from row 1 to row 2. Keeping the bare row number would have selected "Vergi"
    // instead. The open item is tracked by its address, independently of the selected row.
    EXPECT_EQ(k.u->secili_satir, 2u);
    EXPECT_EQ(k.u->acik_madde, "https://a.example/3");
    // Items that are gone reset both.
    k.o.ilerle(300s);
    k.adim();
    k.gun({madde("Vergi", "https://a.example/1", 70)});
    EXPECT_EQ(k.u->secili_satir, 0u);
    EXPECT_EQ(k.u->acik_madde, std::nullopt);
}

TEST(Mantik, BekleyenEtkinlestirme) {
    const std::vector<Madde> gun = {madde("Vergi", "https://a.example/1", 70), madde(HIKAYE, "https://a.example/2", 60),
                                    madde(HIKAYE, "https://b.example/3", 50, "rss:dunya")};
    {
        // In the list, through another member of its story.
        Kurulu k;
        // The second report of HIKAYE, which has no row of its own in the list.
        k.u->bekleyen_etkinlestirme = "https://b.example/3";
        k.adim();
        EXPECT_TRUE(k.u->bekleyen_etkinlestirme);  // no list yet
        k.gun(gun, std::nullopt, true);
        EXPECT_EQ(k.u->bekleyen_etkinlestirme, std::nullopt);
        // The story is listed under a.example/2, with 60 points against 50, so that address is
        // opened instead of the one asked for. A preview is enough when the item is found in it.
        EXPECT_EQ(k.u->secili_satir, 1u);
        EXPECT_EQ(k.u->acik_madde, "https://a.example/2");
        EXPECT_TRUE(k.u->secime_kaydir);
    }
    {
        // Hidden by the filter: waits while the preview is shown, then the browser.
        Kurulu k;
        // Only "Vergi" with its 70 points passes; the story's 60 and 50 do not.
        k.u->suzgec.en_az_puan = 65;
        k.u->bekleyen_etkinlestirme = "https://b.example/3";
        k.gun(gun, std::nullopt, true);
        EXPECT_TRUE(k.u->bekleyen_etkinlestirme);
        // The real list has come and the item is still hidden, so there is nothing more to wait
        // for.
        k.gun(gun);
        EXPECT_EQ(k.o.dunya->acilanlar, std::vector<std::string>{"https://b.example/3"});
        EXPECT_EQ(k.u->durum_mesaji.metin, "haber şu anki süzgeçte görünmüyor; tarayıcıda açıldı");
        EXPECT_EQ(*k.u->durum_mesaji.bitis - k.u->simdi(), 6s);
        // A browser that cannot be started is said so instead.
        k.o.dunya->tarayici_yok = true;
        k.u->bekleyen_etkinlestirme = "https://b.example/3";
        k.adim();
        EXPECT_EQ(k.u->durum_mesaji.metin, "bağlantı açılamadı: xdg-open yok");
    }
    {
        // A past day is shown: today first; a failed day opens the browser.
        Kurulu k;
        k.u->gunu_iste({2025, 3, 9}, false);
        k.o.gonder(GunYaniti{test::gun_sonucu(gun, {2025, 3, 9}), {}, k.u->istek_no, false});
        k.adim();
        (void)k.o.komutlar();
        k.u->bekleyen_etkinlestirme = "https://a.example/1";
        k.adim();
        // The past day's list does hold this address, but an activation is looked up in today's
        // list, which has to be requested first.
        EXPECT_EQ(k.o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Gun{GUN1, k.u->istek_no, false}}));
        EXPECT_TRUE(k.u->bekleyen_etkinlestirme);
        // Without this way out the activation would wait for a list that is not coming. The
        // address is opened in the browser instead, so the click is not lost.
        k.o.gonder(IsciSonucu::Hata{"alınamadı", GUN1, k.u->istek_no});
        k.adim();
        EXPECT_EQ(k.u->bekleyen_etkinlestirme, std::nullopt);
        EXPECT_EQ(k.o.dunya->acilanlar, std::vector<std::string>{"https://a.example/1"});
    }
}

TEST(Mantik, KilitBosalincaAlinir) {
    test::GeciciDizin d;
    UygulamaOrtami o;
    std::optional<KilitDosyasi> yuva;
    // Another holder of the same lock file. While it lives, opening the file again gives nothing.
    std::optional<KilitDosyasi> baskasi = kilit_dosyasi_ac(d.yol() / "masaustu.kilit");
    ASSERT_TRUE(baskasi);
    o.dunya->kilit_al = [&] { return kilit_dosyasi_ac(d.yol() / "masaustu.kilit"); };
    UygulamaAraclari a = o.araclar();
    a.kilit = &yuva;
    // Built directly because the lock slot has to be passed in with the tools. `yuva` is declared
    // before the application and so outlives it.
    Uygulama u(o.baglam, UygulamaOrtami::veri(ayarlar()), std::move(a));
    u.mantik(*o.baglam);
    EXPECT_FALSE(yuva);
    baskasi.reset();  // the background pass is over
    // A failed attempt is not final: the next step tries again and fills the slot.
    u.mantik(*o.baglam);
    EXPECT_TRUE(yuva);
    const int deneme = o.dunya->kilit_denemesi;
    u.mantik(*o.baglam);
    // Once the slot is filled no further attempt is made.
    EXPECT_EQ(o.dunya->kilit_denemesi, deneme);
    // Proves that the lock is really held, not just that the slot has a value.
    EXPECT_FALSE(kilit_dosyasi_ac(d.yol() / "masaustu.kilit"));
}

}  // namespace
}  // namespace norvika
