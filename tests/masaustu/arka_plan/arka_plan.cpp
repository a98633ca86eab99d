/*
 * Runs the background pass, arka_plan_turu, from start to end against a fixture web, temporary
 * folders, a fixed clock and a notifier that records. A pass takes the desktop lock, reads the
 * settings, raises the calendar notice, refreshes today's news and then raises notices for new
 * items and for alert hits. Each of the three kinds has its own seen list on disk, so a test
 * writes its settings and lists before it starts the pass. Results are read from log lines, notice
 * bodies, request counts and the identity of the saved files.
 */
#include "arka_plan/arka_plan.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "arka_plan/kilit.hpp"
#include "ayarlar.hpp"
#include "besleme/sunucular.hpp"
#include "gorulen.hpp"
#include "gunluk.hpp"
#include "masaustu/isci/isci_ortami.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "resmi_gazete.hpp"
#include "servis/sahte_web.hpp"
#include "takvim/kayitlar.hpp"
#include "takvim/son_tarih_bildirimi.hpp"
#include "uyari/uyari.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The same line serves two cases below, a lock held elsewhere and no settings folder at all.
const std::string ATLANDI = "arka plan · masaüstü açık ya da başka tur sürüyor; atlandı";
const std::string MUHTASAR = "Muhtasar ve prim hizmet beyannamesi";

// The file's identity: a save replaces the file, so a file that was not
// saved keeps its inode.
ino_t dugum(const fs::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::set<std::string> dosya_adlari(const fs::path& dizin) {
    std::set<std::string> r;
    // Folders are listed along with files, as paths relative to the start, so a comparison also
    // notices a folder that was newly created.
    for (const auto& g : fs::recursive_directory_iterator(dizin)) r.insert(fs::relative(g.path(), dizin).string());
    return r;
}

// Holds the surroundings of a pass and the helpers that prepare its files. Member order matters:
// web is a reference into ortam and has to be declared after it.
class ArkaPlanTest : public ::testing::Test {
protected:
    fs::path ayar() const { return ortam.ayar_dizini(); }
    fs::path onbellek() const { return ortam.onbellek_dizini(); }
    // Two levels above the settings folder, so a listing from here sees whatever the pass creates
    // there, not just the settings.
    fs::path kok() const { return ayar().parent_path().parent_path(); }

    ArkaPlanAraclari araclar() {
        ArkaPlanAraclari a;
        // Both functions capture the fixture and are called during the pass, so a test may still
        // change simdi before it starts one. The fixture must outlive the tools.
        a.saat = [this] { return simdi; };
        a.servis_kur = [this] { return test::test_servisi(web, onbellek(), {}); };
        return a;
    }

    // Background notices on, the general feeds and a slug that names no group.
    template <class F>
    void ayarlari_yaz(F duzenle) {
        // The edit runs after the defaults of the tests are set, so a test can overturn any of
        // them, as the one with notices turned off does.
        Ayarlar a = Ayarlar::varsayilan();
        a.arka_plan_bildirimi = true;
        a.konular = {"genel", "yok"};
        duzenle(a);
        ASSERT_TRUE(a.kaydet());
    }
    void ayarlari_yaz() {
        ayarlari_yaz([](Ayarlar&) {});
    }

    // A deadline three days ahead, every seen list already seeded, one alert.
    void kullanici_verisi() {
        // The seeded marks matter: a list that was not seeded is filled without a notice, so
        // without them the first pass would stay silent. The obligation falls on the 13th of the
        // month and the clock stands at 10 March, which makes it three days ahead.
        TakvimDeposu takvim;
        takvim.yol = ayar() / "takvim.json";
        takvim.yukumlulukler.push_back(Yukumluluk::yeni(MUHTASAR, "vergi", Kural(Kural::AylikGun{13}), ""));
        ASSERT_TRUE(takvim.kaydet());
        TakvimGorulenleri tg;
        tg.yol = ayar() / "takvim-gorulen.json";
        tg.tohumlandi = true;
        ASSERT_TRUE(tg.kaydet());
        GorulenMaddeler g;
        g.yol = onbellek() / "gorulenler.json";
        // The item list gets one key that matches nothing fetched, so the pass finds an existing
        // list and reports the fetched items as new.
        g.anahtar_ekle("https://ornek.invalid/dun");
        ASSERT_TRUE(g.kaydet());
        UyariDeposu ud;
        ud.yol = ayar() / "uyarilar.json";
        ASSERT_TRUE(ud.ekle(Uyari::yeni("Prim", "prim borcu")));
        ASSERT_TRUE(ud.kaydet());
        UyariGorulenleri ug;
        ug.yol = ayar() / "uyarilar-gorulen.json";
        ug.tohumlandi = true;
        ASSERT_TRUE(ug.kaydet());
    }

    void calistir() { arka_plan_turu(bildirici, araclar()); }

    // APPDATA and XDG_CACHE_HOME under a fresh folder, and the fixture web.
    test::IsciOrtami ortam;
    test::SahteWeb& web = ortam.web;
    Zaman simdi = test::turkiye_ani(test::GUN1, 12);
    test::KayitBildirici bildirici;
    test::GunlukKaydi gunluk_kaydi;
    std::vector<std::string> gunluk() const { return gunluk_kaydi.satirlar(); }
    // The bodies come in the order they were raised, and the tests rely on it: calendar first,
    // then new items, then alerts.
    std::vector<std::string> govdeler() const {
        std::vector<std::string> r;
        for (const auto& [baslik, govde] : bildirici.bildirimler()) r.push_back(govde);
        return r;
    }
};

TEST_F(ArkaPlanTest, TamTurUcBildirimVeDegisenGorulenler) {
    web.hepsini_kur();
    ayarlari_yaz();
    kullanici_verisi();
    // A fresh cached page of today: the pass fetches it again all the same.
    ASSERT_TRUE(sayfayi_onbellege_yaz(onbellek(), test::GUN1, test::servis_verisi("rg-20250310.htm")));
    // The file was stamped by the real clock while the pass runs on the fixed one; setting the
    // time one minute before simdi makes the page look fresh to the pass.
    test::dosya_zamani_ayarla(gun_sayfasi_yolu(onbellek(), test::GUN1), simdi - 1min);
    const std::string ayarlar_once = test::dosya_oku(ayar() / "ayarlar.json");
    const ino_t gorulen_once = dugum(onbellek() / "gorulenler.json");

    calistir();

    EXPECT_THAT(gunluk(), IsEmpty());
    ASSERT_EQ(govdeler().size(), 3u);
    EXPECT_EQ(govdeler()[0], takvim_bildirim_metni({{MUHTASAR, 3}}));
    EXPECT_THAT(govdeler()[1], HasSubstr("yeni madde"));
    EXPECT_THAT(govdeler()[2], HasSubstr("Prim"));
    // Exactly one request: the cached page did not stop the fetch, and the pass did not fetch the
    // day twice.
    EXPECT_EQ(web.istek_sayisi(rg_gun_adresi(test::GUN1)), 1u);
    // Only the general feeds: the unknown slug gave nothing, the Gazette and SGK came all the same.
    EXPECT_GT(web.sunucu.istek_sayisi(sunucular::BBC), 0u);
    EXPECT_EQ(web.sunucu.istek_sayisi(sunucular::AA), 0u);

    // The key joins the obligation, its due date and the days left, so a reminder at another
    // distance from the same date has a key of its own.
    EXPECT_TRUE(TakvimGorulenleri::yukle(ayar() / "takvim-gorulen.json").iceriyor(MUHTASAR + "|2025-03-13|3"));
    // A changed inode proves that the list was saved; the count alone would not tell a save from a
    // file left as it was.
    EXPECT_NE(dugum(onbellek() / "gorulenler.json"), gorulen_once);
    EXPECT_GT(GorulenMaddeler::yukle(onbellek() / "gorulenler.json").sayi(), 5u);
    EXPECT_GT(UyariGorulenleri::yukle(ayar() / "uyarilar-gorulen.json").sayi(), 0u);
    // No summaries, no digest, no settings.
    EXPECT_EQ(test::dosya_oku(ayar() / "ayarlar.json"), ayarlar_once);
    // The lock file stays behind after the pass lets go of the lock, so it belongs to the expected
    // names.
    EXPECT_EQ(dosya_adlari(ayar()), (std::set<std::string>{"ayarlar.json", "masaustu.kilit", "takvim.json",
                                                           "takvim-gorulen.json", "uyarilar.json",
                                                           "uyarilar-gorulen.json"}));
    for (const std::string& ad : dosya_adlari(onbellek())) EXPECT_THAT(ad, ::testing::Not(HasSubstr("ozet"))) << ad;

    // Nothing new the second time: no notice, no seen list saved.
    const ino_t takvim = dugum(ayar() / "takvim-gorulen.json");
    const ino_t maddeler = dugum(onbellek() / "gorulenler.json");
    const ino_t uyari = dugum(ayar() / "uyarilar-gorulen.json");
    // Same clock and same web, so each reminder, item and hit is already in its list. The three
    // inodes show that an unchanged list is not written again.
    calistir();
    EXPECT_THAT(gunluk(), IsEmpty());
    EXPECT_EQ(govdeler().size(), 3u);
    EXPECT_EQ(dugum(ayar() / "takvim-gorulen.json"), takvim);
    EXPECT_EQ(dugum(onbellek() / "gorulenler.json"), maddeler);
    EXPECT_EQ(dugum(ayar() / "uyarilar-gorulen.json"), uyari);
}

TEST_F(ArkaPlanTest, KilitBaskasindaysaHicbirSeyeDokunmaz) {
    web.hepsini_kur();
    ayarlari_yaz();
    kullanici_verisi();
    std::set<std::string> once;
    {
        // The lock is held by the test's own process, so it has to refuse a second holder there
        // too. The listing is taken after it, because taking the lock can create its file.
        auto kilit = masaustu_kilidi_al();
        ASSERT_TRUE(kilit);
        once = dosya_adlari(kok());
        calistir();
    }
    EXPECT_THAT(gunluk(), ElementsAre(ATLANDI));
    EXPECT_EQ(web.toplam_istek(), 0u);
    EXPECT_THAT(govdeler(), IsEmpty());
    EXPECT_EQ(dosya_adlari(kok()), once);
}

TEST_F(ArkaPlanTest, AyarKlasoruYoksaAtlanir) {
    // Puts an empty table in place of the folder variables for this scope. Without a settings
    // folder there is no place for the lock, so the pass ends with the same line as when the lock
    // is taken.
    test::OrtamTablosu bos({}, web.sunucu.ortam());
    calistir();
    EXPECT_THAT(gunluk(), ElementsAre(ATLANDI));
    EXPECT_EQ(web.toplam_istek(), 0u);
    EXPECT_THAT(dosya_adlari(kok()), IsEmpty());
}

TEST_F(ArkaPlanTest, AyardaKapaliysaAgaCikmazDosyaYazmaz) {
    web.hepsini_kur();
    ayarlari_yaz([](Ayarlar& a) { a.arka_plan_bildirimi = false; });
    calistir();
    EXPECT_THAT(gunluk(), ElementsAre("arka plan · ayarda kapalı; atlandı"));
    EXPECT_EQ(web.toplam_istek(), 0u);
    // The lock file is there because the lock comes before the settings are read. No cache folder
    // appears, so the pass ended before it reached the news.
    EXPECT_EQ(dosya_adlari(kok()), (std::set<std::string>{"ayar", "ayar/Norvika", "ayar/Norvika/ayarlar.json",
                                                              "ayar/Norvika/masaustu.kilit"}));
}

TEST_F(ArkaPlanTest, TakvimBildirimiKapaliysaTakvimGorulenleriOkunmazYazilmaz) {
    web.hepsini_kur();
    ayarlari_yaz([](Ayarlar& a) { a.takvim_bildirimi = false; });
    kullanici_verisi();
    // Unreadable: a read followed by a save would copy it aside.
    test::dosya_yaz_test(ayar() / "takvim-gorulen.json", "bozuk");
    calistir();
    EXPECT_THAT(gunluk(), IsEmpty());
    // The item and alert notices still come; turning the calendar off removes its notice alone.
    ASSERT_EQ(govdeler().size(), 2u);
    EXPECT_THAT(govdeler()[0], HasSubstr("yeni madde"));
    EXPECT_EQ(test::dosya_oku(ayar() / "takvim-gorulen.json"), "bozuk");
    EXPECT_FALSE(fs::exists(ayar() / "takvim-gorulen.json.bozuk"));
}

TEST_F(ArkaPlanTest, TazelemeBasarisizsaYalnizTakvimBildirimiOlur) {
    ayarlari_yaz();  // the server knows no address: every source fails
    kullanici_verisi();
    const ino_t maddeler = dugum(onbellek() / "gorulenler.json");
    const ino_t uyari = dugum(ayar() / "uyarilar-gorulen.json");
    calistir();
    // One line covers the whole failed refresh. The calendar notice is still raised because it
    // does not depend on the web and comes before the refresh.
    ASSERT_EQ(gunluk().size(), 1u);
    EXPECT_THAT(gunluk()[0], StartsWith("arka plan · veri alınamadı: ağ hatası: hiçbir kaynaktan veri alınamadı ("));
    ASSERT_EQ(govdeler().size(), 1u);
    EXPECT_EQ(govdeler()[0], takvim_bildirim_metni({{MUHTASAR, 3}}));
    EXPECT_EQ(dugum(onbellek() / "gorulenler.json"), maddeler);
    EXPECT_EQ(dugum(ayar() / "uyarilar-gorulen.json"), uyari);
}

TEST_F(ArkaPlanTest, BaskaGununSonucuBildirilmez) {
    web.hepsini_kur();
    ayarlari_yaz();
    kullanici_verisi();
    const ino_t maddeler = dugum(onbellek() / "gorulenler.json");
    const ino_t uyari = dugum(ayar() / "uyarilar-gorulen.json");
    ArkaPlanAraclari a = araclar();
    // Runs the real refresh and then changes the day of the result, so the items are genuine and
    // the date is the one thing wrong. The pass must drop such a result without a notice, a saved
    // list or a log line.
    a.tazele = [](Servis& s, Tarih gun, Zaman an) {
        auto r = gunu_tazele(s, gun, true, an);
        if (r) r->gun = test::GUN2;
        return r;
    };
    arka_plan_turu(bildirici, a);
    EXPECT_THAT(gunluk(), IsEmpty());
    ASSERT_EQ(govdeler().size(), 1u);  // the calendar's, raised before the refresh
    EXPECT_EQ(dugum(onbellek() / "gorulenler.json"), maddeler);
    EXPECT_EQ(dugum(ayar() / "uyarilar-gorulen.json"), uyari);
}

TEST_F(ArkaPlanTest, IlkTurGorulenleriDoldururBildirmez) {
    web.hepsini_kur();
    ayarlari_yaz([](Ayarlar& a) { a.takvim_bildirimi = false; });
    // There is no item list on disk yet. The pass takes what it fetched as already known and saves
    // it, so the user is not told of a whole day at once.
    calistir();
    EXPECT_THAT(gunluk(), IsEmpty());
    EXPECT_THAT(govdeler(), IsEmpty());
    EXPECT_GT(GorulenMaddeler::yukle(onbellek() / "gorulenler.json").sayi(), 5u);
    // No alert: their seen list is neither read nor written.
    EXPECT_FALSE(fs::exists(ayar() / "uyarilar-gorulen.json"));
}

// Before: a first round that seeded without adding a key saved nothing, so
// the next round seeded again and its first real reminder or hit was lost.
TEST_F(ArkaPlanTest, AnahtarEklemeyenTohumlamaDaSaklanir) {
    web.hepsini_kur();
    ayarlari_yaz();
    TakvimDeposu takvim;
    takvim.yol = ayar() / "takvim.json";
    ASSERT_TRUE(takvim.kaydet());  // no obligation: nothing falls due
    UyariDeposu ud;
    ud.yol = ayar() / "uyarilar.json";
    // The alert has to exist, as its seen list is not touched without one, but its phrase must
    // match no headline so that the list gets no key.
    ASSERT_TRUE(ud.ekle(Uyari::yeni("Hiç", "hiçbir başlıkta geçmeyen söz")));
    ASSERT_TRUE(ud.kaydet());
    calistir();
    EXPECT_THAT(govdeler(), IsEmpty());
    // Reading the files back shows that the mark reached the disk though both lists had nothing to
    // add.
    EXPECT_TRUE(TakvimGorulenleri::yukle(ayar() / "takvim-gorulen.json").tohumlandi);
    EXPECT_TRUE(UyariGorulenleri::yukle(ayar() / "uyarilar-gorulen.json").tohumlandi);
}

TEST_F(ArkaPlanTest, BildirimHatalariGunlugeYazilir) {
    web.hepsini_kur();
    ayarlari_yaz();
    kullanici_verisi();
    // The notifier now refuses each notice. All three kinds are still attempted, and each refusal
    // is logged under its own heading, so one failure does not end the pass.
    bildirici.reddet(true);
    calistir();
    const std::string neden = hata_goster(Hata::Bildirim{"gösterilemedi"});
    EXPECT_THAT(gunluk(), ElementsAre("arka plan · takvim bildirimi: " + neden, "arka plan · bildirim: " + neden,
                                    "arka plan · uyarı bildirimi: " + neden));
}

TEST_F(ArkaPlanTest, YazilamayanGorulenlerGunlugeYazilirTurSurer) {
    web.hepsini_kur();
    ayarlari_yaz();
    kullanici_verisi();
    // A folder where each seen list belongs: it cannot be replaced, root or not.
    for (const fs::path& p : {ayar() / "takvim-gorulen.json", onbellek() / "gorulenler.json",
                              ayar() / "uyarilar-gorulen.json"}) {
        fs::remove(p);
        // The inner folder keeps the outer one from being empty, and a folder with content cannot
        // be replaced by renaming a file over it.
        fs::create_directories(p / "dolu");
    }
    calistir();
    // One line for each list, in the order of the pass: a failed save is logged and the next kind
    // still runs.
    ASSERT_EQ(gunluk().size(), 3u);
    EXPECT_THAT(gunluk()[0], StartsWith("arka plan · takvim görülenleri yazılamadı: "));
    EXPECT_THAT(gunluk()[1], StartsWith("arka plan · görülenler yazılamadı: "));
    EXPECT_THAT(gunluk()[2], StartsWith("arka plan · uyarı görülenleri yazılamadı: "));
    EXPECT_TRUE(fs::is_directory(onbellek() / "gorulenler.json" / "dolu"));
}

}  // namespace
}  // namespace norvika
