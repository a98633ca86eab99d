// The update banner headless in each state of the driver, "Sonra" hiding it
// for the run, the action starting a download that fails and offers a retry;
// and the restart with stand-in programs in a temporary folder: the new
// executable started in place, the elevated route through the scripts (each
// in a child process that must end with exit code 0), and a start that fails
// leaving the program with its door and tray.

#include "ekran/guncelleme_bandi.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "depo.hpp"
#include "guncelleme/kurulum.hpp"
#include "masaustu/ekran/cubuk_deneyi.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "tekil/tekil.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::CubukDeneyi;
using test::BANT;
using test::dosya_oku;
using test::dosya_yaz_test;
using test::UST;

GuncellemeBilgisi bilgi(std::string notlar = "  Takvim düzeltmeleri\n") {
    GuncellemeBilgisi b;
    b.surum = "0.23.0";
    b.notlar = std::move(notlar);
    b.platform = "linux-x86_64";
    b.url = "https://indir.example/norvika-0.23.0";
    b.sha256 = std::string(64, '0');
    b.boyut = 4;
    return b;
}

// A driver whose requests can only reach a closed port on this machine.
void kapali_surucu(UygulamaAraclari& a) {
    a.guncelleme_kur = [] {
        GuncellemeOrtami o;
        o.kaynak.ajan.baglan = {"::127.0.0.1:1"};
        o.kaynak.ajan.baglanti_zaman_asimi = 5s;
        o.uygulama = std::unexpected(std::string("deneme"));
        o.gecici_dizin = sistem_gecici_dizini();
        o.saat = [] { return std::chrono::steady_clock::now(); };
        return Guncelleme::yeni(std::move(o));
    };
}

std::vector<std::string> bant(const CubukDeneyi& g, OgeTuru tur) { return g.etiketler(BANT, tur); }

TEST(GuncellemeBandi, SurucununHerDurumunda) {
    struct Durum {
        const char* ad;
        GuncellemeDurumu durum;
        std::vector<std::string> etiketler;
        std::vector<std::string> dugmeler;
        bool donen = false;
    };
    const Durum durumlar[] = {
        {"boş", GuncellemeDurumu::Bos{}, {}, {}},
        {"mevcut", GuncellemeDurumu::Mevcut{bilgi()}, {"Yeni sürüm hazır: 0.23.0", "şu an 0.22.3", "· notlar"},
         {"Güncelle ve yeniden başlat", "Sonra"}},
        // Notes of white space only count as none.
        {"notsuz", GuncellemeDurumu::Mevcut{bilgi(" \n\t ")}, {"Yeni sürüm hazır: 0.23.0", "şu an 0.22.3"},
         {"Güncelle ve yeniden başlat", "Sonra"}},
        // A download that does not end must not hold the banner: "Sonra" is there too.
        {"iniyor", GuncellemeDurumu::Indiriliyor{bilgi()},
         {"Yeni sürüm hazır: 0.23.0", "indiriliyor ve doğrulanıyor…", "· notlar"}, {"Sonra"}, true},
        {"başarısız", GuncellemeDurumu::Basarisiz{bilgi(), "indirilen dosyanın özeti (SHA-256) tutmuyor"},
         {"Yeni sürüm hazır: 0.23.0", "güncellenemedi: indirilen dosyanın özeti (SHA-256) tutmuyor", "· notlar"},
         {"Yeniden dene", "Sonra"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        CubukDeneyi g;
        g.u->guncelleme.durum = d.durum;
        g.kare();
        g.k.baglam().temizle();
        g.kare();
        const KayitliOge* panel = g.bul(BANT, OgeTuru::Panel, BANT);
        ASSERT_EQ(panel != nullptr, !d.durum.bos());
        const auto gecikmeler = g.k.baglam().gecikmeler();
        EXPECT_EQ(std::find(gecikmeler.begin(), gecikmeler.end(), 200ms) != gecikmeler.end(), d.donen);
        if (!panel) continue;
        EXPECT_EQ(bant(g, OgeTuru::Etiket), d.etiketler);
        EXPECT_EQ(bant(g, OgeTuru::Dugme), d.dugmeler);
        EXPECT_EQ(bant(g, OgeTuru::DonenSimge).size(), d.donen ? 1u : 0u);
        // Above the top bar, from the window's top edge.
        EXPECT_FLOAT_EQ(panel->sol_ust.y, 0);
        EXPECT_FLOAT_EQ(g.bul(UST, OgeTuru::Panel, UST)->sol_ust.y, panel->sag_alt.y);
        const KayitliOge* sonra = g.bul(BANT, OgeTuru::Dugme, "Sonra");
        ASSERT_TRUE(sonra);
        EXPECT_NEAR(sonra->sag_alt.x, 1180 - 18, 0.5f);
        EXPECT_EQ(g.ipucu(BANT, OgeTuru::Dugme, "Sonra"), "Bu oturumda gizle");
        if (d.donen) {
            EXPECT_LT(g.paneldekiler(BANT, OgeTuru::DonenSimge).at(0)->sag_alt.x, sonra->sol_ust.x);
        } else {
            const KayitliOge* eylem = g.bul(BANT, OgeTuru::Dugme, d.dugmeler[0]);
            EXPECT_LT(eylem->sag_alt.x, sonra->sol_ust.x);
            EXPECT_EQ(eylem->renk, rgb(0xFFFFFF));
            EXPECT_EQ(eylem->dolgu, rgb(0x13294B));
        }
        if (d.etiketler.size() == 3) {
            EXPECT_EQ(g.ipucu(BANT, OgeTuru::Etiket, "· notlar"), "Takvim düzeltmeleri");
        }
    }
}

TEST(GuncellemeBandi, AcikVeKoyuRenkler) {
    for (const bool koyu : {false, true}) {
        SCOPED_TRACE(koyu);
        CubukDeneyi g({.koyu = koyu});
        KOYU_MOD = koyu;
        g.u->guncelleme.durum = GuncellemeDurumu::Mevcut{bilgi()};
        g.kareler(2);
        EXPECT_EQ(g.bul(BANT, OgeTuru::Panel, BANT)->dolgu, koyu ? rgb(0x3A2A0E) : rgb(0xFCEBD0));
        const KayitliOge* baslik = g.bul(BANT, OgeTuru::Etiket, "Yeni sürüm hazır: 0.23.0");
        EXPECT_EQ(baslik->renk, koyu ? rgb(0xF2B44E) : rgb(0x7A4B05));
        EXPECT_EQ(baslik->yazi, (YaziSecimi{Aile::Govde, 12}));
        const KayitliOge* durum = g.bul(BANT, OgeTuru::Etiket, "şu an 0.22.3");
        EXPECT_EQ(durum->renk, koyu ? rgb(0xAAB4C2) : rgb(0x3F4A58));
        EXPECT_EQ(durum->yazi, (YaziSecimi{Aile::Govde, 11}));
        EXPECT_EQ(g.bul(BANT, OgeTuru::Dugme, "Güncelle ve yeniden başlat")->dolgu,
                  koyu ? rgb(0x2E4A75) : rgb(0x13294B));
    }
}

TEST(GuncellemeBandi, SonraBuOturumdaGizlerOlaylarYineAlinir) {
    CubukDeneyi g;
    g.u->guncelleme.durum = GuncellemeDurumu::Mevcut{bilgi()};
    g.kareler(2);
    ASSERT_TRUE(g.tikla(BANT, OgeTuru::Dugme, "Sonra"));
    EXPECT_TRUE(g.u->guncelleme.bant_gizli);
    EXPECT_EQ(g.u->guncelleme.durum, GuncellemeDurumu(GuncellemeDurumu::Mevcut{bilgi()}));
    g.kare();
    EXPECT_FALSE(g.bul(BANT, OgeTuru::Panel, BANT));

    // A download's outcome is still taken in, and still not shown.
    auto [gonderici, alici] = kanal<GuncellemeOlayi>();
    ASSERT_TRUE(gonderici.gonder(GuncellemeOlayi::Indirildi{std::unexpected(std::string("bağlanılamadı"))}));
    g.u->guncelleme.kanal = std::move(alici);
    g.u->guncelleme.durum = GuncellemeDurumu::Indiriliyor{bilgi()};
    g.k.baglam().temizle();
    g.kare();
    EXPECT_EQ(g.u->guncelleme.durum, GuncellemeDurumu(GuncellemeDurumu::Basarisiz{bilgi(), "bağlanılamadı"}));
    EXPECT_FALSE(g.bul(BANT, OgeTuru::Panel, BANT));
    const auto gecikmeler = g.k.baglam().gecikmeler();
    EXPECT_EQ(std::find(gecikmeler.begin(), gecikmeler.end(), 200ms), gecikmeler.end());
}

// "Sonra" while downloading hides the banner; the download goes on and its
// outcome is taken in, unseen.
TEST(GuncellemeBandi, IndirirkenSonraIndirmeSurer) {
    CubukDeneyi g;
    auto [gonderici, alici] = kanal<GuncellemeOlayi>();
    g.u->guncelleme.kanal = std::move(alici);
    g.u->guncelleme.durum = GuncellemeDurumu::Indiriliyor{bilgi()};
    g.kareler(2);
    ASSERT_TRUE(g.tikla(BANT, OgeTuru::Dugme, "Sonra"));
    EXPECT_TRUE(g.u->guncelleme.bant_gizli);
    g.kare();
    EXPECT_FALSE(g.bul(BANT, OgeTuru::Panel, BANT));
    EXPECT_TRUE(g.u->guncelleme.durum.indiriliyor());
    ASSERT_TRUE(gonderici.gonder(GuncellemeOlayi::Indirildi{std::unexpected(std::string("indirme 10 dakika içinde bitmedi"))}));
    g.kare();
    EXPECT_EQ(g.u->guncelleme.durum,
              GuncellemeDurumu(GuncellemeDurumu::Basarisiz{bilgi(), "indirme 10 dakika içinde bitmedi"}));
    EXPECT_FALSE(g.bul(BANT, OgeTuru::Panel, BANT));
}

TEST(GuncellemeBandi, GuncelleIndirmeyiBaslatirBasarisizlikYenidenDenetir) {
    CubukDeneyi g({}, test::gecmis_ayarlar(), true, kapali_surucu);
    g.u->guncelleme.durum = GuncellemeDurumu::Mevcut{bilgi()};
    g.kareler(2);
    ASSERT_TRUE(g.tikla(BANT, OgeTuru::Dugme, "Güncelle ve yeniden başlat"));
    ASSERT_TRUE(g.u->guncelleme.durum.indiriliyor());
    ASSERT_TRUE(test::bekle_ki([&] {
        g.kare();
        return !g.u->guncelleme.durum.indiriliyor();
    }));
    const std::string* hata = g.u->guncelleme.durum.hata();
    ASSERT_TRUE(hata);
    g.kare();
    EXPECT_TRUE(g.bul(BANT, OgeTuru::Etiket, "güncellenemedi: " + *hata));
    EXPECT_EQ(bant(g, OgeTuru::Dugme), (std::vector<std::string>{"Yeniden dene", "Sonra"}));
    // The retry downloads again.
    ASSERT_TRUE(g.tikla(BANT, OgeTuru::Dugme, "Yeniden dene"));
    EXPECT_TRUE(g.u->guncelleme.durum.indiriliyor());
    EXPECT_TRUE(test::bekle_ki([&] {
        g.kare();
        return !g.u->guncelleme.durum.indiriliyor();
    }));
}

// The restart runs when the frame takes the download's outcome.
void kurulum_bekliyor(Uygulama& u, Kurulum k) {
    auto [gonderici, alici] = kanal<GuncellemeOlayi>();
    (void)gonderici.gonder(GuncellemeOlayi::Indirildi{std::move(k)});
    u.guncelleme.kanal = std::move(alici);
    u.guncelleme.durum = GuncellemeDurumu::Indiriliyor{bilgi()};
}

// A stand-in program: appends `ad` and its argument count to `isaret`.
std::string isaretleyen(const fs::path& isaret, std::string_view ad) {
    return fmt::format("#!/bin/sh\necho {} $# >> {}\n", ad, sh_tirnakla(isaret.string()));
}

// Runs a frame in a child process, which must end by itself with exit code 0
// (a returning frame ends it with 3). The parent reaps it at once: a script
// waiting for it to end must not see a zombie.
int cocukta_kare(CubukDeneyi& g) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        g.kare();
        ::_exit(3);
    }
    int durum = 0;
    ::waitpid(pid, &durum, 0);
    return WIFEXITED(durum) ? WEXITSTATUS(durum) : 128 + WTERMSIG(durum);
}

// The real door, so that the restart can be seen to clear it and a later
// start to find it.
void gercek_kapi(UygulamaAraclari& a) {
    a.kapi_ac = [](BaglamPtr b, KanalGonderici<std::string> gonderici) {
        tekil_kapiyi_ac(std::move(b), std::move(gonderici));
    };
}

// Settings changed without being saved yet (the throttle holds them), a
// door to be cleared.
void yeniden_baslatmaya_hazirla(CubukDeneyi& g) {
    g.kareler(2);
    g.u->suzgec.en_az_puan = 40;
    g.kare();
    ASSERT_EQ(Ayarlar::yukle().first.suzgec.en_az_puan, 0);
    ASSERT_TRUE(fs::exists(*ayar_dosyasi_yolu("masaustu.kapi")));
}

// The door file and the socket it names are both gone.
void kapi_kalmadi(const std::string& kapi) {
    EXPECT_FALSE(fs::exists(*ayar_dosyasi_yolu("masaustu.kapi")));
    EXPECT_FALSE(fs::exists(fs::path(kapi.substr(0, kapi.rfind(' ')))));
}

TEST(GuncellemeyiKur, YerindeYeniProgramiBaslatirSifirlaCikar) {
    test::GeciciDizin dizin;
    const fs::path isaret = dizin.yol() / "baslatildi";
    const fs::path exe = dizin.yol() / "norvika";
    dosya_yaz_test(exe, isaretleyen(isaret, "yeni"));
    ::chmod(exe.c_str(), 0755);
    CubukDeneyi g({}, test::gecmis_ayarlar(), true, gercek_kapi);
    yeniden_baslatmaya_hazirla(g);
    const std::string kapi = dosya_oku(*ayar_dosyasi_yolu("masaustu.kapi"));
    kurulum_bekliyor(*g.u, Kurulum::Yerinde{exe});
    ASSERT_EQ(cocukta_kare(g), 0);
    ASSERT_TRUE(test::bekle_ki([&] { return fs::exists(isaret); }));
    // Started without arguments.
    EXPECT_EQ(dosya_oku(isaret), "yeni 0\n");
    EXPECT_EQ(Ayarlar::yukle().first.suzgec.en_az_puan, 40);
    kapi_kalmadi(kapi);
}

// PATH with a pkexec that runs its command as it is, for as long as it lives.
class PkexecSahtesi {
public:
    explicit PkexecSahtesi(const fs::path& bin) {
        fs::create_directories(bin);
        dosya_yaz_test(bin / "pkexec", "#!/bin/sh\nexec \"$@\"\n");
        ::chmod((bin / "pkexec").c_str(), 0755);
        const char* yol = std::getenv("PATH");
        onceki_ = yol ? yol : "";
        ::setenv("PATH", (bin.string() + ":" + onceki_).c_str(), 1);
    }
    ~PkexecSahtesi() { ::setenv("PATH", onceki_.c_str(), 1); }

private:
    std::string onceki_;
};

// The verified file in a private folder, to be copied over `hedef`.
Kurulum::YonetimGerekli yonetimli_kurulum(const fs::path& kok, const fs::path& hedef, const std::string& yeni) {
    const fs::path klasor = kok / "norvika-guncelleme.abc123";
    fs::create_directories(klasor);
    ::chmod(klasor.c_str(), 0700);
    dosya_yaz_test(klasor / "norvika-guncelleme", yeni);
    return {klasor / "norvika-guncelleme", hedef, sha256_onaltilik(yeni)};
}

TEST(GuncellemeyiKur, YonetimGerekliBetikBuSurecBitinceKopyalarVeBaslatir) {
    test::GeciciDizin dizin;
    const fs::path isaret = dizin.yol() / "baslatildi";
    const fs::path hedef = dizin.yol() / "kurulu" / "norvika";
    fs::create_directories(hedef.parent_path());
    dosya_yaz_test(hedef, isaretleyen(isaret, "eski"));
    ::chmod(hedef.c_str(), 0755);
    const std::string yeni = isaretleyen(isaret, "yeni");
    const Kurulum::YonetimGerekli k = yonetimli_kurulum(dizin.yol(), hedef, yeni);
    PkexecSahtesi pkexec(dizin.yol() / "bin");
    CubukDeneyi g({}, test::gecmis_ayarlar(), true, gercek_kapi);
    yeniden_baslatmaya_hazirla(g);
    const std::string kapi = dosya_oku(*ayar_dosyasi_yolu("masaustu.kapi"));
    kurulum_bekliyor(*g.u, k);
    ASSERT_EQ(cocukta_kare(g), 0);
    ASSERT_TRUE(test::bekle_ki([&] { return fs::exists(isaret); }));
    EXPECT_EQ(dosya_oku(isaret), "yeni 0\n");
    EXPECT_EQ(dosya_oku(hedef), yeni);
    EXPECT_FALSE(fs::exists(k.yeni.parent_path()));
    EXPECT_EQ(Ayarlar::yukle().first.suzgec.en_az_puan, 40);
    kapi_kalmadi(kapi);
}

bool gosterildi(CubukDeneyi& g) {
    const auto k = g.k.baglam().komutlar();
    return std::find(k.begin(), k.end(), PencereKomutu::Goster) != k.end();
}

TEST(GuncellemeyiKur, BaslatilamazsaKapiVeTepsiGeriGelirBantYenidenDenetir) {
    test::GeciciDizin dizin;
    const fs::path yerinde = dizin.yol() / "norvika";
    dosya_yaz_test(yerinde, "#!/bin/sh\n");
    ::chmod(yerinde.c_str(), 0644);  // not executable, for root too
    const fs::path bos = dizin.yol() / "bos";
    fs::create_directories(bos);
    struct Durum {
        const char* ad;
        std::function<Kurulum()> kurulum;
        std::string hata;
        std::string yol;  // PATH while the frame runs; empty: unchanged
    };
    const Durum durumlar[] = {
        {"yerinde", [&] { return Kurulum(Kurulum::Yerinde{yerinde}); }, "yeni sürüm başlatılamadı: erişim izni yok",
         ""},
        {"yönetim",
         [&] { return Kurulum(yonetimli_kurulum(dizin.yol(), dizin.yol() / "kurulu" / "norvika", "yeni")); },
         "güncelleme betiği başlatılamadı: pkexec bulunamadı (pkexec paketi kurulu olmalı)", bos.string()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        CubukDeneyi g({}, test::gecmis_ayarlar(), true, gercek_kapi);
        const fs::path kapi = *ayar_dosyasi_yolu("masaustu.kapi");
        ASSERT_TRUE(fs::exists(kapi));
        const std::string eski_kapi = dosya_oku(kapi);
        g.kareler(2);
        g.u->suzgec.en_az_puan = 40;
        kurulum_bekliyor(*g.u, d.kurulum());
        {
            const char* p = std::getenv("PATH");
            const std::string onceki = p ? p : "";
            if (!d.yol.empty()) ::setenv("PATH", d.yol.c_str(), 1);
            g.kare();
            ::setenv("PATH", onceki.c_str(), 1);
        }
        EXPECT_EQ(g.u->guncelleme.durum, GuncellemeDurumu(GuncellemeDurumu::Basarisiz{bilgi(), d.hata}));
        EXPECT_EQ(Ayarlar::yukle().first.suzgec.en_az_puan, 40);
        g.kare();
        EXPECT_TRUE(g.bul(BANT, OgeTuru::Etiket, "güncellenemedi: " + d.hata));
        EXPECT_TRUE(g.bul(BANT, OgeTuru::Dugme, "Yeniden dene"));

        // The door is open again under a new token and reaches the window.
        ASSERT_TRUE(fs::exists(kapi));
        EXPECT_NE(dosya_oku(kapi), eski_kapi);
        g.k.baglam().temizle();
        ASSERT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::Devredildi);
        EXPECT_TRUE(test::bekle_ki([&] {
            g.kare();
            return gosterildi(g);
        }));
        // The tray icon is back, and its clicks reach the window.
        EXPECT_EQ(g.o.dunya->tepsi_kuruldu, 2);
        ASSERT_TRUE(g.u->tepsi);
        g.k.baglam().temizle();
        ASSERT_TRUE(g.o.dunya->tepsi->gonder(false));
        g.kare();
        EXPECT_TRUE(gosterildi(g));
    }
}

}  // namespace
}  // namespace norvika
