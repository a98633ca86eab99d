// The executable itself, run as a child process.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arka_plan/kilit.hpp"
#include "ayarlar.hpp"
#include "besleme/katalog.hpp"
#include "gorulen.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "ortak/bildirim_sunucusu.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "ortak/gecici_dizin.hpp"
#include "servis/sahte_web.hpp"
#include "sgk.hpp"
#include "surec.hpp"
#include "tarih.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string PROGRAM = std::string(NORVIKA_IKILI_DIZIN) + "/norvika";

// The program with only the given environment; as nobody when `yetkisiz`
// and we are root, since root writes into any folder.
SurecSonucu calistir(const std::vector<std::string>& ortam, const std::vector<std::string>& argumanlar,
                     bool yetkisiz = false) {
    std::vector<std::string> a;
    if (yetkisiz && ::geteuid() == 0) a = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    a.insert(a.end(), {"env", "-i"});
    a.insert(a.end(), ortam.begin(), ortam.end());
    a.push_back(PROGRAM);
    a.insert(a.end(), argumanlar.begin(), argumanlar.end());
    auto s = surec_calistir({.argumanlar = a, .cikti_yakala = true, .sure_siniri = 60s});
    EXPECT_TRUE(s) << surec_hata_metni("norvika", s.error());
    if (!s) return SurecSonucu{.cikis_kodu = -1, .sinyal = std::nullopt, .cikti = {}, .hata_ciktisi = {}};
    return *s;
}

std::string katalog_satiri_adresi(std::string_view kimlik) { return std::string(test::katalog_satiri(kimlik).adres); }

// RSS with one item published at noon of Türkiye's today.
std::string bugunun_beslemesi() {
    static constexpr const char* GUNLER[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* AYLAR[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Tarih t = bugun();
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>BBC Türkçe</title>"
        "<item><title>Vergi beyannamelerinde yeni dönem başladı</title>"
        "<link>https://www.bbc.com/turkce/articles/deneme-bugun</link>"
        "<description>Gelir İdaresi beyanname takvimini açıkladı.</description>"
        "<pubDate>{}, {:02} {} {} 12:00:00 +0300</pubDate></item></channel></rss>",
        GUNLER[haftanin_gunu(t)], t.gun, AYLAR[t.ay], t.yil);
}

// Settings with background notices switched as asked, under HOME/.config.
void ayarlar_yaz(const fs::path& ev, bool arka_plan) {
    test::OrtamTablosu ortam({{"HOME", ev.string()}});
    Ayarlar a = Ayarlar::varsayilan();
    a.arka_plan_bildirimi = arka_plan;
    a.konular = {"genel"};
    ASSERT_TRUE(a.kaydet());
}

TEST(Program, ArkaPlanTuruCalisirVeSifirlaCikar) {
    test::GeciciDizin ev;
    ayarlar_yaz(ev.yol(), false);
    struct Durum { std::vector<std::string> argumanlar; };
    for (const auto& d : {Durum{{"--arka-plan"}}, Durum{{"--tepside", "--arka-plan", "norvika:ac"}}}) {
        const auto s = calistir({"HOME=" + ev.yol().string()}, d.argumanlar);
        EXPECT_EQ(s.cikis_kodu, 0);
        EXPECT_EQ(s.hata_ciktisi, "arka plan · ayarda kapalı; atlandı\n");
    }
    // Only this exact spelling: anything else is a desktop run, which without
    // a display ends with the window's error.
    const auto s = calistir({"HOME=" + ev.yol().string()}, {"--Arka-plan", "--arka-plan=1"});
    EXPECT_EQ(s.cikis_kodu, 1);
    EXPECT_TRUE(s.hata_ciktisi.starts_with("Error: pencere açılamadı: ")) << s.hata_ciktisi;
}

TEST(Program, KilitTutulurkenTurAtlanir) {
    test::GeciciDizin ev;
    ayarlar_yaz(ev.yol(), true);
    test::OrtamTablosu ortam({{"HOME", ev.yol().string()}});
    auto kilit = masaustu_kilidi_al();
    ASSERT_TRUE(kilit);
    const auto s = calistir({"HOME=" + ev.yol().string()}, {"--arka-plan"});
    EXPECT_EQ(s.cikis_kodu, 0);
    EXPECT_EQ(s.hata_ciktisi, "arka plan · masaüstü açık ya da başka tur sürüyor; atlandı\n");
}

TEST(Program, KilitDosyasiYaratilamazsaTurAtlanir) {
    // The settings folder exists but this user may not write into it.
    test::GeciciDizin ev;
    ayarlar_yaz(ev.yol(), true);
    const fs::path ayar = ev.yol() / ".config" / "Norvika";
    fs::permissions(ayar, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(ayar / "ayarlar.json", fs::perms::others_read, fs::perm_options::add);
    const auto s = calistir({"HOME=" + ev.yol().string()}, {"--arka-plan"}, true);
    fs::permissions(ayar, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(s.cikis_kodu, 0);
    EXPECT_EQ(s.hata_ciktisi, "arka plan · masaüstü açık ya da başka tur sürüyor; atlandı\n");
    EXPECT_FALSE(fs::exists(ayar / "masaustu.kilit"));
}

TEST(Program, ArkaPlanTuruSahteWebdenTazelerVeBildirir) {
    test::SahteWeb web;
    web.resmi_kaynaklari_kur();
    // Every general feed answers at its main address, so no fallback waits
    // out the real host spacing.
    for (const Kaynak& k : konulardan_kaynaklar({"genel"})) web.dosyayla_yanitla(k.adres, "bbcturkce.xml");
    // The program reads the real clock: one feed carries an item of today.
    web.yanitla(katalog_satiri_adresi("rss:bbcturkce"), {.govde = bugunun_beslemesi()});
    test::OzelOturumYolu bus;
    test::BildirimSunucusu sunucu(bus.adres(), {"body", "actions"});
    test::GeciciDizin ev;
    ayarlar_yaz(ev.yol(), true);
    // Seen lists that are not empty: what is new now gets its notice.
    GorulenMaddeler g;
    g.yol = ev.yol() / ".cache" / "Norvika" / "gorulenler.json";
    g.anahtar_ekle("https://ornek.invalid/dun");
    ASSERT_TRUE(g.kaydet());

    std::string baglan;
    for (const std::string& b : web.sunucu.baglan()) baglan += (baglan.empty() ? "" : ",") + b;
    const auto s = calistir({"HOME=" + ev.yol().string(), "NORVIKA_CA_DOSYASI=" + web.sunucu.ca_dosyasi(),
                             "NORVIKA_BAGLAN=" + baglan, "DBUS_SESSION_BUS_ADDRESS=" + bus.adres()},
                            {"--arka-plan"});
    EXPECT_EQ(s.cikis_kodu, 0);
    EXPECT_EQ(s.hata_ciktisi, "");
    EXPECT_EQ(web.istek_sayisi(sgk_sayfa_adresi(1)), 1u);
    const auto bildirimler = sunucu.bildirimler(1);
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_EQ(bildirimler[0].uygulama, "Norvika");
    EXPECT_THAT(bildirimler[0].govde, ::testing::HasSubstr("yeni madde"));
    EXPECT_GT(GorulenMaddeler::yukle(g.yol).sayi(), 1u);
}

}  // namespace
}  // namespace norvika
