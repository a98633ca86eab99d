/*
 * Drives the background worker through its command and result channels, against a fake web,
 * temporary cache and settings folders, a clock the test sets and a notifier that records what it
 * is shown. A test prepares addresses, caches and clock, sends commands, and compares the replies
 * with the log lines, the notifications and the count the context keeps. The digest's state lies
 * in gunluk-ozet.json, which the worker and the digest window both write, so several tests reload
 * it to see what was really saved. The last two tests cover how the worker ends: by a closed
 * window or by the loss of its last command sender.
 */
#include "isci/isci.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gunluk_ozet.hpp"
#include "masaustu/isci/isci_ortami.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"
#include "servis/sahte_web.hpp"

namespace norvika {
namespace {

using test::basarili;
using test::basarisiz;
using test::GUN1;
using test::GUN2;
using test::katalog_satiri;
using test::servis_verisi;
using test::turkiye_ani;

// The days after GUN2, 11 March. The digest test steps the clock through them to see one digest
// per day.
constexpr Tarih GUN3{2025, 3, 12};
constexpr Tarih GUN4{2025, 3, 13};

const std::string KDV_BAGLANTISI = "https://www.aa.com.tr/tr/ekonomi/kdv-yeni-donem/4001";

// A feed of the first day: one entry with a description long enough to be
// summarised, one without.
std::string aa_beslemesi() {
    // The description has three sentences, which the tests meet again as ozet->sayi 3. The second
    // entry's link is relative.
    return test::rss_belgesi({
        {"Katma değer vergisinde yeni uygulama dönemi başlıyor", KDV_BAGLANTISI, "Mon, 10 Mar 2025 10:00:00 +0300",
         "Gelir İdaresi yeni katma değer vergisi uygulamasının ayrıntılarını duyurdu. "
         "İşverenlerin sigorta prim yükü bu yılın ikinci yarısında azaltılacak. "
         "Mükellefler beyannamelerini elektronik ortamda ay sonuna kadar verebilecek."},
        {"İhracat şubat ayında yüzde 8 arttı", "/tr/ekonomi/ihracat-subatta-artti/4002", "Mon, 10 Mar 2025 11:20:00 +0300",
         std::nullopt},
    });
}

// Answers on the main address, on the fallback, nowhere.
std::vector<Kaynak> uc_besleme() {
    // The order counts: the statuses in a day reply and the sources in its log line follow it.
    return {katalog_satiri("rss:aa"), katalog_satiri("rss:bloomberght"), katalog_satiri("rss:muhasebetr")};
}

std::string muhasebetr_hatasi() {
    // web_kur sets no answer for these addresses, and the fake web then gives 404. The text ends
    // after "yedek 1", so it fits as long as the catalogue lists one fallback for this feed.
    const Kaynak& k = katalog_satiri("rss:muhasebetr");
    return fmt::format("ağ hatası: ana adres: {}: HTTP 404; yedek 1: {}: HTTP 404", k.adres,
                       k.yedekler[0]);
}

// The pointer leads into the caller's list and lives as long as that list does. One test relies on
// this and compares it with the address of each item.
const Madde* bul(const std::vector<Madde>& maddeler, std::string_view baglanti) {
    for (const Madde& m : maddeler)
        if (m.baglanti == baglanti) return &m;
    return nullptr;
}

class IsciTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty list of obligations keeps deadlines out of the digest text, so a test that
        // wants one writes its own file over this.
        test::dosya_yaz_test(ortam.ayar_dizini() / "takvim.json", R"({"yukumlulukler": []})");
    }

    void web_kur() {
        ortam.web.resmi_kaynaklari_kur();
        ortam.web.yanitla(katalog_satiri("rss:aa").adres, {.govde = aa_beslemesi()});
        // The 404 on the main address forces the step to the fallback, which the reply then
        // reports as Koken::YedekAdres.
        ortam.web.yanitla(katalog_satiri("rss:bloomberght").adres, {.durum = 404});
        ortam.web.dosyayla_yanitla(katalog_satiri("rss:bloomberght").yedekler[0], "bloomberght-arama.xml");
    }

    void gun1_onbellekte() {
        ASSERT_TRUE(sayfayi_onbellege_yaz(ortam.onbellek_dizini(), GUN1, servis_verisi("rg-20250310.htm")));
    }

    // Clock and notifier are shared with the test, not copied, so setting the time or refusing
    // toasts later on reaches a worker that is already running.
    IsciAraclari araclar() {
        return {bildirici, [s = saat] { return s->simdi(); }, test::uyumayan_zamanlayici()};
    }

    // Loads the file afresh, so it shows what was saved rather than what some object holds in
    // memory.
    std::optional<Tarih> dosyadaki_son_gun() { return GunlukOzetDurumu::yukle().son_gun; }

    test::IsciOrtami ortam;
    test::GunlukKaydi gunluk;
    std::shared_ptr<test::KayitBildirici> bildirici = std::make_shared<test::KayitBildirici>();
    // Before the digest hour unless a test moves it.
    std::shared_ptr<test::TestSaati> saat = std::make_shared<test::TestSaati>(turkiye_ani(GUN1, 8));
};

TEST_F(IsciTest, GunYanitiOzetleriVeGunSatiriyla) {
    web_kur();
    test::CalisanIsci isci(araclar());
    isci.gonder(IsciKomutu::Onizleme{GUN1, 6});  // empty caches: no reply, no line
    isci.gonder(IsciKomutu::Konular{uc_besleme()});
    isci.gonder(IsciKomutu::Gun{GUN1, 7, false});
    const auto sonuclar = isci.bitir();

    // Three commands but one reply: choosing feeds gives a log line and no result, and the preview
    // finds nothing on disk.
    ASSERT_EQ(sonuclar.size(), 1u);
    const GunYaniti* y = sonuclar[0].al<GunYaniti>();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->istek_no, 7u);
    EXPECT_FALSE(y->diskten);
    EXPECT_EQ(y->notu, std::nullopt);
    EXPECT_EQ(y->sonuc.gun, GUN1);
    // Official sources come first, then the feeds in the order chosen. A feed that fails keeps its
    // place with its error and does not spoil the day for the others.
    EXPECT_EQ(y->sonuc.durumlar,
              (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Ag), basarili("sgk", 3, Koken::Ag),
                                         basarili("rss:aa", 2, Koken::Ag),
                                         basarili("rss:bloomberght", 1, Koken::YedekAdres),
                                         basarisiz("rss:muhasebetr", muhasebetr_hatasi())}));
    const Madde* kdv = bul(y->sonuc.maddeler, KDV_BAGLANTISI);
    ASSERT_NE(kdv, nullptr);
    ASSERT_TRUE(kdv->ozet);
    EXPECT_EQ(kdv->ozet->sayi, 3u);
    // Compares addresses, so the summary must sit on that very item and on no other.
    for (const Madde& m : y->sonuc.maddeler) EXPECT_EQ(m.ozet.has_value(), &m == kdv) << m.baslik;

    // The log line just says that a source could not be fetched; the long reason stays in the
    // reply's statuses.
    EXPECT_EQ(gunluk.satirlar(),
              (std::vector<std::string>{
                  "konular · 3 besleme seçildi",
                  fmt::format("2025-03-10 · {} madde · Resmî Gazete 4 · ağ, SGK Duyuruları 3 · ağ, AA 2 · ağ, "
                              "BloombergHT 1 · yedek adres, MuhasebeTürk alınamadı",
                              y->sonuc.maddeler.size())}));
    // One reply, one request to repaint. Commands without a reply add nothing to the count.
    EXPECT_EQ(isci.baglam().hemen_sayisi(), 1);
    // The clock stands at 08:00, and without a saved choice the digest hour is 9.
    EXPECT_TRUE(bildirici->bildirimler().empty());
}

TEST_F(IsciTest, KomutlarGeldikleriSiraylaIslenirOnizlemeVeHafta) {
    web_kur();
    gun1_onbellekte();
    // Puts the feed on disk before the worker starts, so the preview has more than the gazette to
    // show.
    ASSERT_TRUE(beslemeyi_onbellege_yaz(ortam.onbellek_dizini(), "rss:aa", aa_beslemesi()));
    test::CalisanIsci isci(araclar());
    isci.gonder(IsciKomutu::Konular{uc_besleme()});
    isci.gonder(IsciKomutu::Onizleme{GUN2, 1});  // nothing of that day on disk: no reply
    isci.gonder(IsciKomutu::Onizleme{GUN1, 2});
    isci.gonder(IsciKomutu::Gun{GUN1, 3, false});
    isci.gonder(IsciKomutu::Hafta{{GUN1, GUN2}, false});
    const auto sonuclar = isci.bitir();

    ASSERT_EQ(sonuclar.size(), 3u);
    const GunYaniti* onizleme = sonuclar[0].al<GunYaniti>();
    ASSERT_NE(onizleme, nullptr);
    EXPECT_TRUE(onizleme->diskten);
    EXPECT_EQ(onizleme->istek_no, 2u);
    EXPECT_EQ(onizleme->notu, "kaydedilmiş liste gösteriliyor · kaynaklar tazeleniyor…");
    // The preview lists the sources it found on disk and says nothing of the rest: sources without
    // a cached copy are absent, not failed.
    EXPECT_EQ(onizleme->sonuc.durumlar, (std::vector<KaynakDurumu>{basarili("resmigazete", 4, Koken::Onbellek),
                                                                     basarili("rss:aa", 2, Koken::Onbellek)}));
    ASSERT_NE(bul(onizleme->sonuc.maddeler, KDV_BAGLANTISI), nullptr);
    EXPECT_TRUE(bul(onizleme->sonuc.maddeler, KDV_BAGLANTISI)->ozet);

    const GunYaniti* gun = sonuclar[1].al<GunYaniti>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->istek_no, 3u);
    EXPECT_FALSE(gun->diskten);

    const IsciSonucu::Hafta* hafta = sonuclar[2].al<IsciSonucu::Hafta>();
    ASSERT_NE(hafta, nullptr);
    ASSERT_EQ(hafta->gunler.size(), 2u);
    EXPECT_EQ(hafta->gunler[0].first, GUN1);
    EXPECT_EQ(hafta->gunler[1].first, GUN2);
    // Counted over both days, because the week's log line below gives the same total as "1 özet".
    std::size_t ozetli = 0;
    for (const auto& [_, s] : hafta->gunler)
        for (const Madde& m : s.maddeler) ozetli += m.ozet.has_value();
    EXPECT_EQ(ozetli, 1u);
    ASSERT_NE(bul(hafta->gunler[0].second.maddeler, KDV_BAGLANTISI), nullptr);
    EXPECT_TRUE(bul(hafta->gunler[0].second.maddeler, KDV_BAGLANTISI)->ozet);

    const auto satirlar = gunluk.satirlar();
    // Five commands give four lines, as the preview without a reply is not logged either.
    ASSERT_EQ(satirlar.size(), 4u);
    EXPECT_EQ(satirlar[0], "konular · 3 besleme seçildi");
    EXPECT_EQ(satirlar[1], fmt::format("ön görünüm · {} madde (disk)", onizleme->sonuc.maddeler.size()));
    EXPECT_TRUE(satirlar[2].starts_with(fmt::format("2025-03-10 · {} madde · ", gun->sonuc.maddeler.size())))
        << satirlar[2];
    EXPECT_EQ(satirlar[3], "haftalık özet · 2 gün · 1 özet");
    EXPECT_EQ(isci.baglam().hemen_sayisi(), 3);
}

TEST_F(IsciTest, AlinamayanGunYerineOnbellektekiEnYeniGun) {
    gun1_onbellekte();  // and nothing answers on the web
    // Noon is past the digest hour, so the same reply also has to bring the digest.
    saat->ayarla(turkiye_ani(GUN2, 12));
    test::CalisanIsci isci(araclar());
    isci.gonder(IsciKomutu::Konular{uc_besleme()});
    isci.gonder(IsciKomutu::Gun{GUN2, 5, true});
    const auto sonuclar = isci.bitir();

    ASSERT_EQ(sonuclar.size(), 1u);
    const GunYaniti* y = sonuclar[0].al<GunYaniti>();
    ASSERT_NE(y, nullptr);
    // The same sentence goes to the reply and to the end of the log line.
    const std::string not_metni = "11 Mart 2025 alınamadı; önbellekteki 10 Mart 2025 gösteriliyor";
    EXPECT_EQ(y->notu, not_metni);
    EXPECT_EQ(y->istek_no, 5u);
    EXPECT_FALSE(y->diskten);
    // The result carries the day actually shown, while istek_no still answers the request for
    // GUN2.
    EXPECT_EQ(y->sonuc.gun, GUN1);
    ASSERT_EQ(y->sonuc.durumlar.size(), 5u);
    EXPECT_EQ(y->sonuc.durumlar[0], basarili("resmigazete", 4, Koken::Onbellek));
    // The cached gazette page is the one source that answers; the others stay in the list as
    // failures.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(y->sonuc.durumlar[i].hata) << i;

    // The digest goes by the real day and takes the items shown, those of the cached day.
    ASSERT_EQ(bildirici->bildirimler().size(), 1u);
    EXPECT_EQ(bildirici->bildirimler()[0],
              (std::pair<std::string, std::string>{"Norvika · günlük özet",
                                                   fmt::format("4 madde · {}", y->sonuc.maddeler[0].baslik)}));
    // Saving the cached day here instead would make GUN2 look unsent, and the next reply would
    // bring a second digest.
    EXPECT_EQ(dosyadaki_son_gun(), GUN2);
    // The digest's line stands before the day's line, so the digest is dealt with first.
    EXPECT_EQ(gunluk.satirlar(),
              (std::vector<std::string>{"konular · 3 besleme seçildi", "günlük özet · gönderildi",
                                        "2025-03-10 · 4 madde · Resmî Gazete 4 · önbellek, SGK Duyuruları alınamadı, "
                                        "AA alınamadı, BloombergHT alınamadı, MuhasebeTürk alınamadı · " +
                                            not_metni}));
}

TEST_F(IsciTest, GunVerilemezseIlkHataninMetniIleHata) {
    saat->ayarla(turkiye_ani(GUN2, 12));
    // Compared as a prefix, because the errors of the other sources follow after the semicolon.
    const std::string ilk_hata =
        "11 Mart 2025 için veri alınamadı (ağ): hiçbir kaynaktan veri alınamadı (Resmî Gazete: ağ hatası: "
        "https://www.resmigazete.gov.tr/eskiler/2025/03/20250311.htm: HTTP 404; ";
    struct Durum {
        const char* ad;
        std::vector<std::pair<Tarih, std::string>> sayfalar;  // what the page cache holds
    };
    // Three ways to have no day to fall back on: no page at all, a page of the requested day
    // alone, and a page of an earlier day that holds nothing readable.
    const std::vector<Durum> durumlar{
        {"önbellek boş", {}},
        {"önbellekte yalnız istenen gün", {{GUN2, servis_verisi("rg-20250311.htm")}}},
        {"önbellekteki gün de okunamaz", {{GUN1, "<html><body><p>bozuk</p></body></html>"}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The cases share one folder, so a page left by the case before would change the outcome.
        std::filesystem::remove_all(ortam.onbellek_dizini());
        for (const auto& [gun, sayfa] : d.sayfalar) ASSERT_TRUE(sayfayi_onbellege_yaz(ortam.onbellek_dizini(), gun, sayfa));
        // A recorder for each case, so that its lines can be compared as a whole without those of
        // earlier cases.
        const test::GunlukKaydi kayit;
        test::CalisanIsci isci(araclar());
        isci.gonder(IsciKomutu::Konular{uc_besleme()});
        isci.gonder(IsciKomutu::Gun{GUN2, 9, true});
        const auto sonuclar = isci.bitir();

        ASSERT_EQ(sonuclar.size(), 1u);
        const IsciSonucu::Hata* h = sonuclar[0].al<IsciSonucu::Hata>();
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->mesaj.starts_with(ilk_hata)) << h->mesaj;
        // The user asked for GUN2, so the message must speak of that day and not of the attempt
        // with the cached one.
        EXPECT_FALSE(h->mesaj.contains("20250310")) << h->mesaj;  // nothing of the fallback's own failure
        EXPECT_EQ(h->gun, GUN2);
        EXPECT_EQ(h->istek_no, 9u);
        EXPECT_EQ(kayit.satirlar(),
                  (std::vector<std::string>{"konular · 3 besleme seçildi", "2025-03-11 · " + h->mesaj}));
        // An error is a reply like the others and asks for a repaint too.
        EXPECT_EQ(isci.baglam().hemen_sayisi(), 1);
    }
    // No digest for an error, though its hour has come.
    EXPECT_TRUE(bildirici->bildirimler().empty());
}

TEST_F(IsciTest, KurulumUyarilariOlduguGibiYazilir) {
    // Both files are cut off in the middle. The worker must start all the same and say so in the
    // log, in this order.
    test::dosya_yaz_test(ortam.ozet_ayar_dosyasi(), "{\"cumle_sayisi\": ");
    test::dosya_yaz_test(ortam.ayar_dizini() / "gunluk-ozet.json", "[1, 2");
    test::CalisanIsci isci(araclar());
    // No command was sent, so the warnings come from the start itself and not from handling a
    // request.
    EXPECT_TRUE(isci.bitir().empty());
    const auto satirlar = gunluk.satirlar();
    ASSERT_EQ(satirlar.size(), 2u);
    EXPECT_TRUE(satirlar[0].starts_with("ozet.json çözülemedi (")) << satirlar[0];
    EXPECT_TRUE(satirlar[0].ends_with(" — varsayılan ayar kullanılacak")) << satirlar[0];
    EXPECT_TRUE(satirlar[1].starts_with("gunluk-ozet.json okunamadı (")) << satirlar[1];
}

TEST_F(IsciTest, GunlukOzetGercekGundeBirKezHerGunYanitindaOnizlemedeAsla) {
    web_kur();
    gun1_onbellekte();
    // Due on the 26th of the month: 15 days away on 11 March and 14 on the 12th, which are the
    // numbers expected below.
    test::dosya_yaz_test(ortam.ayar_dizini() / "takvim.json",
                         R"({"yukumlulukler": [{"ad": "Muhtasar beyan", "kural": {"tur": "aylik_gun", "gun": 26}}]})");
    saat->ayarla(turkiye_ani(GUN2, 10));
    test::CalisanIsci isci(araclar());
    isci.gonder(IsciKomutu::Konular{uc_besleme()});
    std::uint64_t istek = 0;
    // The day reply of `gun`, with the digest toasts shown by then.
    auto gun_yaniti = [&](Tarih gun) -> GunYaniti {
        isci.gonder(IsciKomutu::Gun{gun, ++istek, false});
        // Waits for the reply before going on, so the test changes the clock, the notifier or the
        // state file between two commands and not during one. It also means that the toast must
        // have been shown by the time the reply arrives.
        std::optional<IsciSonucu> s = isci.al();
        if (!s || !s->al<GunYaniti>()) {
            ADD_FAILURE() << "gün yanıtı gelmedi";
            return {};
        }
        return std::move(*s->al<GunYaniti>());
    };
    auto govde = [](const GunYaniti& y, std::string_view son_tarih) {
        // Built from the reply itself, so the check holds for whatever items the day has; at(0)
        // throws if there are none.
        return std::pair<std::string, std::string>{
            "Norvika · günlük özet",
            fmt::format("{} madde · {} · {}", y.sonuc.maddeler.size(), y.sonuc.maddeler.at(0).baslik, son_tarih)};
    };

    isci.gonder(IsciKomutu::Onizleme{GUN1, ++istek});
    ASSERT_TRUE(isci.al());
    // It is 10:00, past the digest hour, so the silence comes from the reply being a preview. The
    // state file is not even created.
    EXPECT_TRUE(bildirici->bildirimler().empty());
    EXPECT_FALSE(std::filesystem::exists(ortam.ayar_dizini() / "gunluk-ozet.json"));

    // A reply for another day brings the digest of its own items.
    const GunYaniti g1 = gun_yaniti(GUN1);
    EXPECT_EQ(bildirici->bildirimler(), (std::vector{govde(g1, "15 gün kaldı: Muhtasar beyan")}));
    // The saved day is the clock's, though the items were those of GUN1. That is why the next
    // reply on the same day stays silent.
    EXPECT_EQ(dosyadaki_son_gun(), GUN2);
    gun_yaniti(GUN2);
    EXPECT_EQ(bildirici->bildirimler().size(), 1u);

    // The next day: the hour chosen in the digest window counts from the next reply.
    GunlukOzetDurumu pencere = GunlukOzetDurumu::yukle();
    // Written to the file while the worker is running. The worker has to read it again for each
    // day reply, or it would still go by 9 and send at 10:59.
    pencere.saat = 11;
    ASSERT_TRUE(pencere.kaydet());
    saat->ayarla(turkiye_ani(GUN3, 10, 59));
    gun_yaniti(GUN2);
    EXPECT_EQ(bildirici->bildirimler().size(), 1u);
    // A toast that cannot be shown is tried again with the next reply.
    saat->ayarla(turkiye_ani(GUN3, 11));
    // The refused toast is recorded as an attempt, hence the count of 2, but the saved day stays
    // GUN2. Marking the day in advance would lose the digest.
    bildirici->reddet(true);
    gun_yaniti(GUN2);
    EXPECT_EQ(bildirici->bildirimler().size(), 2u);
    EXPECT_EQ(dosyadaki_son_gun(), GUN2);
    bildirici->reddet(false);
    const GunYaniti g2 = gun_yaniti(GUN2);
    ASSERT_EQ(bildirici->bildirimler().size(), 3u);
    EXPECT_EQ(bildirici->bildirimler()[2], govde(g2, "14 gün kaldı: Muhtasar beyan"));
    EXPECT_EQ(dosyadaki_son_gun(), GUN3);

    // Sent by hand from the digest window: none follows that day.
    pencere = GunlukOzetDurumu::yukle();
    // Marks the day in the file without the worker taking part. The worker learns of it just by
    // reading the file before it decides.
    ASSERT_TRUE(pencere.gonderildi(GUN4));
    saat->ayarla(turkiye_ani(GUN4, 12));
    gun_yaniti(GUN1);
    EXPECT_EQ(bildirici->bildirimler().size(), 3u);

    std::size_t gonderildi = 0;
    for (const std::string& s : gunluk.satirlar()) gonderildi += s == "günlük özet · gönderildi";
    // The digests of GUN2 and GUN3. Neither the refused attempt nor the one marked by hand writes
    // this line.
    EXPECT_EQ(gonderildi, 2u);
}

TEST(GunlukOzetBildir, SaatGunVeMetinKurallari) {
    test::IsciOrtami ortam;
    Madde m;
    // The spaces at both ends must not reach the notification.
    m.baslik = "  Vergi usul tebliği yayımlandı ";
    const std::vector<Madde> bir_madde{m};
    struct Durum {
        const char* ad;
        std::optional<Tarih> son_gun;
        std::uint8_t saat;
        std::vector<Madde> maddeler;
        std::optional<OzetSonTarihi> en_yakin;
        bool reddet;
        std::optional<std::string> beklenen;
    };
    // With no file the hour is 9, so 8 is too early and 9 is already enough. A day already sent
    // stays silent however late it is. With no items the body starts at the deadline, without a
    // count or a separator, and with neither there is nothing to show. Zero days reads "bugün",
    // one day "yarın".
    const std::vector<Durum> durumlar{
        {"saatinden önce", std::nullopt, 8, bir_madde, std::nullopt, false, std::nullopt},
        {"saatinde", std::nullopt, 9, bir_madde, std::nullopt, false, "1 madde · Vergi usul tebliği yayımlandı"},
        {"bugün gönderilmiş", GUN2, 23, bir_madde, std::nullopt, false, std::nullopt},
        {"dün gönderilmiş", GUN1, 9, bir_madde, OzetSonTarihi{"KDV", 1}, false,
         "1 madde · Vergi usul tebliği yayımlandı · yarın: KDV"},
        {"söylenecek bir şey yok", std::nullopt, 12, {}, std::nullopt, false, std::nullopt},
        {"yalnız son tarih", std::nullopt, 12, {}, OzetSonTarihi{"KDV", 0}, false, "bugün: KDV"},
        {"bildirim gösterilemedi", std::nullopt, 12, bir_madde, std::nullopt, true, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        std::filesystem::remove(ortam.ayar_dizini() / "gunluk-ozet.json");
        GunlukOzetDurumu durum = GunlukOzetDurumu::yukle();
        // Set in memory and not saved, so the object and the file can be checked apart below.
        durum.son_gun = d.son_gun;
        test::KayitBildirici b;
        b.reddet(d.reddet);
        EXPECT_EQ(gunluk_ozet_bildir(durum, GUN2, d.saat, d.maddeler, d.en_yakin, b), d.beklenen);
        const bool gosterildi = d.beklenen.has_value();
        // A digest that was not shown must leave the object's day as it was, and the file without
        // one; otherwise the day would count as done.
        EXPECT_EQ(durum.son_gun, gosterildi ? std::optional(GUN2) : d.son_gun);
        EXPECT_EQ(GunlukOzetDurumu::yukle().son_gun, gosterildi ? std::optional(GUN2) : std::nullopt);
        if (gosterildi) {
            EXPECT_EQ(b.bildirimler().at(0).first, "Norvika · günlük özet");
        }
    }
}

TEST_F(IsciTest, IkiYaziciAyniDosyadaIkisininAlaniniKorur) {
    web_kur();
    saat->ayarla(turkiye_ani(GUN1, 10));
    // The digest window's copy, read before the worker sends.
    GunlukOzetDurumu pencere = GunlukOzetDurumu::yukle();
    // The window chooses another hour while the worker's toast is on screen,
    // i.e. between the worker's reading of the file and its save.
    bildirici->bir_dahaki_sefere([&] {
        // Runs while the worker is showing its toast. The worker has read the file by then and not
        // yet saved, so writing back its whole copy would undo this hour.
        pencere.saat = 14;
        EXPECT_TRUE(pencere.kaydet());
    });
    test::CalisanIsci isci(araclar());
    isci.gonder(IsciKomutu::Konular{uc_besleme()});
    isci.gonder(IsciKomutu::Gun{GUN1, 1, false});
    ASSERT_TRUE(isci.al());
    ASSERT_EQ(bildirici->bildirimler().size(), 1u);
    // Both writes have survived: the day from the worker and the hour from the window. Each save
    // must therefore take the other side's field from the file as it is now.
    GunlukOzetDurumu dosya = GunlukOzetDurumu::yukle();
    EXPECT_EQ(dosya.son_gun, GUN1);
    // The hour is a std::uint8_t, which a failed check would print as a character; as an int it
    // shows as a number.
    EXPECT_EQ(int{dosya.saat}, 14);

    // The window, whose copy never saw the worker's day, saves its hour again.
    pencere.saat = 15;
    // The same rule the other way round: this copy still has no day in it, and saving it must not
    // erase the one in the file.
    ASSERT_TRUE(pencere.kaydet());
    dosya = GunlukOzetDurumu::yukle();
    EXPECT_EQ(dosya.son_gun, GUN1);
    EXPECT_EQ(int{dosya.saat}, 15);
}

TEST_F(IsciTest, PencereKapanincaIsciBiter) {
    web_kur();
    {
        // While a refresh runs: the worker ends at its send, its commands still open.
        test::CalisanIsci isci(araclar());
        // The window closes while the page is being fetched, so the worker finishes its work and
        // finds no taker for the reply. The handler holds a reference to this isci and stays
        // registered afterwards, so the block below must not ask for this day.
        ortam.web.yanitla(rg_gun_adresi(GUN1), [&](const test::GelenIstek&) {
            isci.pencereyi_kapat();
            return test::SunucuYaniti{.govde = servis_verisi("rg-20250310.htm")};
        });
        isci.gonder(IsciKomutu::Gun{GUN1, 1, false});
        EXPECT_TRUE(isci.bitti_mi());
        // The reply was not delivered, so there is nothing to repaint.
        EXPECT_EQ(isci.baglam().hemen_sayisi(), 0);
    }
    {
        // Between commands: the next command ends it.
        test::CalisanIsci isci(araclar());
        isci.pencereyi_kapat();
        // This command brings no reply, so the worker cannot learn of the closed window from a
        // failed send; it has to look when it receives a command.
        isci.gonder(IsciKomutu::Konular{uc_besleme()});
        EXPECT_TRUE(isci.bitti_mi());
    }
}

TEST_F(IsciTest, AyrikIsParcacigindaCalisirKomutlarKapanincaBiter) {
    web_kur();
    auto [komut_g, komut_a] = kanal<IsciKomutu>();
    auto [sonuc_g, sonuc_a] = kanal<IsciSonucu>();
    auto baglam = std::make_shared<KayitBaglam>();
    // Both ends are moved, not shared. If the test kept a result sender, the last al below would
    // never see the channel close. The context is shared because the worker may outlive the test's
    // own use of it.
    isci_baslat(std::move(komut_a), std::move(sonuc_g), baglam, araclar());
    {
        // Takes the sender into this block, so that leaving the block drops it and closes the
        // command channel.
        auto gonderici = std::move(komut_g);
        EXPECT_TRUE(gonderici.gonder(IsciKomutu::Konular{{katalog_satiri("rss:aa")}}));
        EXPECT_TRUE(gonderici.gonder(IsciKomutu::Gun{GUN1, 4, false}));
        const std::optional<IsciSonucu> s = sonuc_a.al();
        ASSERT_TRUE(s);
        ASSERT_NE(s->al<GunYaniti>(), nullptr);
        EXPECT_EQ(s->al<GunYaniti>()->istek_no, 4u);
    }
    // Every command sender gone: the worker drops its end.
    EXPECT_FALSE(sonuc_a.al());
    // Read after the result channel has closed, when the worker can add nothing more.
    EXPECT_EQ(baglam->hemen_sayisi(), 1);
}

}  // namespace
}  // namespace norvika
