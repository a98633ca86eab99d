#include "depo.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <algorithm>
#include <map>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gunluk.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;

// Smallest record the store can handle. The order of the fields in kayit_tanimi is the order of
// the keys in the written text, which the byte-exact comparison in KlasoruKurarGeciciBirakmaz
// relies on.
struct Liste {
    std::uint32_t surum = 1;
    std::vector<std::string> kimlikler;
    static auto kayit_tanimi() {
        return kayit::tanim("Liste", kayit::alan("surum", &Liste::surum), kayit::alan("kimlikler", &Liste::kimlikler));
    }
};

using test::CalismaDiziniDegistir;
using test::GeciciDizin;

void dosyaya_yaz(const fs::path& p, std::string_view s) {
    std::ofstream f(p, std::ios::binary);
    f << s;
}

// A failed read becomes the text "<yok>", so a missing file shows up as an ordinary mismatch in
// EXPECT_EQ instead of an access to an empty optional.
std::string oku(const fs::path& p) { return dosya_baytlari_oku(p).value_or("<yok>"); }

// The names in a folder, sorted: what a save left behind.
std::vector<std::string> adlar(const fs::path& dizin) {
    std::vector<std::string> r;
    for (const auto& g : fs::directory_iterator(dizin)) r.push_back(g.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

fs::perms kip(const fs::path& p) { return fs::symlink_status(p).permissions(); }

using Ortam = std::map<std::string, std::string, std::less<>>;

// The lambda holds its own copy of the map, so the reader stays valid whatever happens to the
// argument. A name mapped to "" is returned as an empty string, which is distinct from nullopt for
// an absent name; the cases of DegiskenSirasi depend on that difference.
OrtamOkuyucu ortam_okuyucu(const Ortam& o) {
    return [o](std::string_view ad) -> std::optional<std::string> {
        auto it = o.find(ad);
        if (it == o.end()) return std::nullopt;
        return it->second;
    };
}

TEST(AyarDizini, DegiskenSirasi) {
    struct Durum { Ortam ortam; std::optional<std::string> beklenen; };
    // APPDATA wins over the other two, and it counts even when empty: the second case gives the
    // relative path "Norvika", not one under /h. An empty XDG_CONFIG_HOME is passed over instead,
    // so the fourth case falls through to /h/.config. With no variable at all there is no folder.
    const Durum durumlar[] = {
        {{{"APPDATA", "/a"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/a/Norvika"},
        {{{"APPDATA", ""}, {"HOME", "/h"}}, "Norvika"},
        {{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x/Norvika"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}}, "/h/.config/Norvika"},
        {{{"HOME", "/h"}}, "/h/.config/Norvika"},
        {{}, std::nullopt},
    };
    for (const auto& d : durumlar) {
        // Lives until the end of the loop body, so the path functions below are called while this
        // case's environment is in place.
        OrtamSahtesi sahte(ortam_okuyucu(d.ortam));
        const auto dizin = ayar_dizini();
        ASSERT_EQ(dizin.has_value(), d.beklenen.has_value());
        if (!d.beklenen) {
            // The chain is false just when none of the six paths has a value: without a settings
            // folder no path may fall back to a bare file name.
            EXPECT_FALSE(ayarlar_yolu() || uyarilar_yolu() || uyari_gorulenleri_yolu() || takvim_yolu() ||
                         takvim_gorulenleri_yolu() || gunluk_ozet_yolu());
            continue;
        }
        EXPECT_EQ(dizin->string(), *d.beklenen);
        EXPECT_EQ(ayarlar_yolu(), *dizin / "ayarlar.json");
        EXPECT_EQ(uyarilar_yolu(), *dizin / "uyarilar.json");
        EXPECT_EQ(uyari_gorulenleri_yolu(), *dizin / "uyarilar-gorulen.json");
        EXPECT_EQ(takvim_yolu(), *dizin / "takvim.json");
        EXPECT_EQ(takvim_gorulenleri_yolu(), *dizin / "takvim-gorulen.json");
        EXPECT_EQ(gunluk_ozet_yolu(), *dizin / "gunluk-ozet.json");
    }
}

TEST(DepoYaz, KlasoruKurarGeciciBirakmaz) {
    GeciciDizin g;
    const fs::path hedef = g.yol() / "a" / "b" / "liste.json";
    Liste l;
    l.kimlikler = {"x", "ğ"};
    ASSERT_TRUE(depo_yaz(hedef, l, "liste.json").has_value());
    EXPECT_EQ(oku(hedef), "{\n  \"surum\": 1,\n  \"kimlikler\": [\n    \"x\",\n    \"ğ\"\n  ]\n}");
    EXPECT_EQ(adlar(hedef.parent_path()), std::vector<std::string>{"liste.json"});
    EXPECT_EQ(gecici_yolu(hedef, YazmaKurali::Gecici::UzantiDegisir), g.yol() / "a" / "b" / "liste.gecici");
    EXPECT_EQ(gecici_yolu(hedef, YazmaKurali::Gecici::SonunaEklenir), g.yol() / "a" / "b" / "liste.json.gecici");

    // A bare name is written into the working directory.
    {
        CalismaDiziniDegistir cd(g.yol());
        EXPECT_TRUE(depo_yaz("yalin.json", l, "yalin.json").has_value());
    }
    EXPECT_TRUE(fs::is_regular_file(g.yol() / "yalin.json"));
}

// The stores hold a person's marks and alert words: files are the user's
// alone and so are the folders made for them, whatever the umask; a mode of
// its own holds too.
TEST(DepoYaz, DosyaVeKlasorKipleriUmaskaRagmen) {
    GeciciDizin g;
    fs::create_directories(g.yol() / "var");
    fs::permissions(g.yol() / "var", fs::perms(0755));
    const mode_t onceki = ::umask(0);
    auto s = dosya_yaz(g.yol() / "var" / "yeni" / "alt" / "l.json", "x");
    YazmaKurali acik;
    acik.dosya_kipi = 0644;
    auto t = dosya_yaz(g.yol() / "var" / "imza", "y", acik);
    ::umask(onceki);
    ASSERT_TRUE(s.has_value());
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(kip(g.yol() / "var"), fs::perms(0755));  // an existing folder is left as it is
    EXPECT_EQ(kip(g.yol() / "var" / "yeni"), fs::perms(0700));
    EXPECT_EQ(kip(g.yol() / "var" / "yeni" / "alt"), fs::perms(0700));
    EXPECT_EQ(kip(g.yol() / "var" / "yeni" / "alt" / "l.json"), fs::perms(0600));
    EXPECT_EQ(kip(g.yol() / "var" / "imza"), fs::perms(0644));

    // A strict umask does not take the owner's own bits.
    const mode_t siki = ::umask(0777);
    s = dosya_yaz(g.yol() / "siki" / "l.json", "x");
    ::umask(siki);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(kip(g.yol() / "siki"), fs::perms(0700));
    EXPECT_EQ(kip(g.yol() / "siki" / "l.json"), fs::perms(0600));

    // A ".bozuk" copy holds what the file held, so it has the same mode.
    dosyaya_yaz(g.yol() / "l.json", "{");
    fs::permissions(g.yol() / "l.json", fs::perms(0644));
    ASSERT_TRUE(depo_yaz(g.yol() / "l.json", Liste{}, "l").has_value());
    EXPECT_EQ(kip(g.yol() / "l.json"), fs::perms(0600));
    EXPECT_EQ(kip(g.yol() / "l.json.bozuk"), fs::perms(0600));
}

// A link planted at the name the temporary file once had is never written
// through, and the target stays a file of its own.
TEST(DepoYaz, GeciciAdindakiBagaDokunulmaz) {
    struct Durum { YazmaKurali::Gecici gecici; const char* hedef; const char* gecici_ad; };
    const Durum durumlar[] = {
        {YazmaKurali::Gecici::UzantiDegisir, "ayarlar.json", "ayarlar.gecici"},
        {YazmaKurali::Gecici::SonunaEklenir, "masaustu.kapi", "masaustu.kapi.gecici"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.gecici_ad);
        GeciciDizin g;
        const fs::path disari = g.yol() / "baskasinin";
        dosyaya_yaz(disari, "dokunulmamalı");
        fs::create_directories(g.yol() / "ayar");
        const fs::path hedef = g.yol() / "ayar" / d.hedef;
        fs::create_symlink(disari, g.yol() / "ayar" / d.gecici_ad);
        YazmaKurali k;
        k.gecici = d.gecici;
        for (const char* metin : {"bir", "iki"}) {
            ASSERT_TRUE(dosya_yaz(hedef, metin, k).has_value());
            EXPECT_EQ(oku(hedef), metin);
        }
        EXPECT_EQ(oku(disari), "dokunulmamalı");
        EXPECT_FALSE(fs::is_symlink(hedef));
        EXPECT_EQ(fs::read_symlink(g.yol() / "ayar" / d.gecici_ad), disari);
        std::vector<std::string> beklenen{d.gecici_ad, d.hedef};
        std::sort(beklenen.begin(), beklenen.end());
        EXPECT_EQ(adlar(g.yol() / "ayar"), beklenen);
    }
}

TEST(DepoYaz, HataTurleri) {
    GeciciDizin g;
    Liste l;
    // The byte FF cannot occur in UTF-8, so turning the record into text fails before there is
    // anything to write.
    l.kimlikler = {"\xFF"};
    auto s = depo_yaz(g.yol() / "l.json", l, "uyarilar.json");
    ASSERT_FALSE(s.has_value());
    ASSERT_TRUE(s.error().tur_mu<Hata::Ayristirma>());
    EXPECT_EQ(s.error().mesaj(), "uyarilar.json yazılamadı: metin geçerli UTF-8 değil");
    YazmaKurali dosya_hatali;
    // Same failure, other error kind: the rule turns it into a file error that carries the full
    // target path, while the first call names the label passed as third argument.
    dosya_hatali.serilestirme_dosya_hatasidir = true;
    s = depo_yaz(g.yol() / "l.json", l, "gorulenler", dosya_hatali);
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error().al<Hata::DosyaOkunamadi>()->yol, (g.yol() / "l.json").string());
    EXPECT_FALSE(fs::exists(g.yol() / "l.json"));

    // A file where the folder should be.
    dosyaya_yaz(g.yol() / "dosya", "x");
    // The path in the error is the folder that could not be created, dosya/alt, and not the target
    // below it.
    s = depo_yaz(g.yol() / "dosya" / "alt" / "l.json", Liste{}, "l");
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error().al<Hata::DosyaOkunamadi>()->yol, (g.yol() / "dosya" / "alt").string());
}

TEST(DepoYaz, TasinamayincaHedefKalirGeciciKalmaz) {
    for (const auto kural : {YazmaKurali::Gecici::UzantiDegisir, YazmaKurali::Gecici::SonunaEklenir}) {
        SCOPED_TRACE(static_cast<int>(kural));
        GeciciDizin g;
        // A folder in the target's place makes the rename fail, even for root.
        const fs::path hedef = g.yol() / "hedef.json";
        fs::create_directories(hedef);
        dosyaya_yaz(hedef / "icindeki", "eski");
        YazmaKurali k;
        k.gecici = kural;
        Liste l;
        l.kimlikler = {"yeni"};
        auto s = depo_yaz(hedef, l, "hedef.json", k);
        ASSERT_FALSE(s.has_value());
        const auto* h = s.error().al<Hata::DosyaOkunamadi>();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->yol, hedef.string());
        EXPECT_TRUE(h->yazma);
        EXPECT_TRUE(hata_goster(s.error()).starts_with("dosya yazılamadı: " + hedef.string() + ": "));
        EXPECT_EQ(oku(hedef / "icindeki"), "eski");
        EXPECT_EQ(adlar(g.yol()), std::vector<std::string>{"hedef.json"});
    }
}

// Runs `yaz` in a child that may write files of 4 KiB at most: 0 when the
// cut-short write was reported as a file error, 1 when it claimed success.
int dolu_diskte(const std::function<Sonuc<void>()>& yaz) {
    const pid_t p = ::fork();
    if (p < 0) return -1;
    if (p == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &r);
        auto s = yaz();
        ::_exit(s.has_value() ? 1 : (s.error().tur_mu<Hata::DosyaOkunamadi>() ? 0 : 2));
    }
    int durum = 0;
    if (::waitpid(p, &durum, 0) != p || !WIFEXITED(durum)) return -1;
    return WEXITSTATUS(durum);
}

TEST(DepoYaz, DiskDolunca) {
    // A write cut short (here by a file size limit) must be reported, and the
    // target must keep its content.
    GeciciDizin g;
    const fs::path hedef = g.yol() / "l.json";
    ASSERT_TRUE(depo_yaz(hedef, Liste{}, "l").has_value());
    const std::string onceki = oku(hedef);
    EXPECT_EQ(dolu_diskte([&] {
                  Liste l;
                  l.kimlikler.assign(2000, "bir anahtar daha");
                  return depo_yaz(hedef, l, "l");
              }),
              0);
    EXPECT_EQ(oku(hedef), onceki);
    EXPECT_EQ(adlar(g.yol()), std::vector<std::string>{"l.json"});
}

// Without the flushes a file is still replaced whole and a short write still
// reported: only surviving a crash is given up.
TEST(DepoYaz, DiskeYazmadanDeButunDosya) {
    GeciciDizin g;
    const fs::path hedef = g.yol() / "dokum.json";
    YazmaKurali kural;
    kural.diske_yaz = false;
    ASSERT_TRUE(dosya_yaz(hedef, "{\"kare\": 1}", kural).has_value());
    ASSERT_TRUE(dosya_yaz(hedef, "{\"kare\": 2}", kural).has_value());
    EXPECT_EQ(oku(hedef), "{\"kare\": 2}");
    EXPECT_EQ(dolu_diskte([&] { return dosya_yaz(hedef, std::string(10000, 'x'), kural); }), 0);
    EXPECT_EQ(oku(hedef), "{\"kare\": 2}");
    EXPECT_EQ(adlar(g.yol()), std::vector<std::string>{"dokum.json"});
}

TEST(DepoYaz, OldurulenYazimYarimDosyaBirakmaz) {
    // On a memory file system the flush is instant, so the kill mostly lands
    // inside the write itself, where a writer without the rename would leave
    // half a file.
    std::error_code ec;
    GeciciDizin g;
    fs::path dizin = g.yol();
    // The process id keeps test runs going on at the same time out of each other's folder.
    if (fs::is_directory("/dev/shm", ec)) dizin = fs::path("/dev/shm") / ("norvika-depo-" + std::to_string(::getpid()));
    fs::create_directories(dizin);
    // Removes the folder on any return, also the early one of a failed ASSERT. The error_code
    // overload keeps a failed removal from throwing out of the destructor. The children end by
    // SIGKILL and never get to run it.
    struct Sil {
        fs::path p;
        ~Sil() { std::error_code e; fs::remove_all(p, e); }
    } sil{dizin};
    const fs::path hedef = dizin / "l.json";
    Liste a, b;
    // The two lists use different letters, so a truncated text or a mixture of both equals neither
    // metin_a nor metin_b.
    a.kimlikler.assign(200000, "aaaaaaaaaaaaaaaaaaaaaaaa");
    b.kimlikler.assign(300000, "bbbbbbbbbbbbbbbb");
    ASSERT_TRUE(depo_yaz(hedef, a, "l").has_value());
    const std::string metin_a = *kayit::yaz(a), metin_b = *kayit::yaz(b);
    // The rounds share one target, so a round starts from what the previous kill left, possibly
    // including an unfinished temporary file.
    for (int tur = 0; tur < 10; ++tur) {
        const pid_t p = ::fork();
        ASSERT_GE(p, 0);
        if (p == 0) {
            // The texts are ready, so the loop spends its time in the writer.
            for (int i = 0;; ++i) dosya_yaz(hedef, i % 2 ? metin_a : metin_b);
        }
        // The delay grows from 30 ms in the first round to 93 ms in the tenth, so the kills land
        // at different points of the write. The child is reaped before the target is read, so
        // nothing is still writing then.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 7 * tur));
        ::kill(p, SIGKILL);
        ::waitpid(p, nullptr, 0);
        const std::string m = oku(hedef);
        EXPECT_TRUE(m == metin_a || m == metin_b) << "tur " << tur << ", " << m.size() << " bayt";
    }
}

TEST(DepoYaz, AyniYolaEszamanliKayit) {
    // Saves of one target from many threads: each succeeds and the file
    // read afterwards is one of them whole.
    GeciciDizin g;
    const fs::path hedef = g.yol() / "l.json";
    std::vector<std::thread> iplikler;
    std::atomic<int> basarisiz = 0;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below. Lists range from 500 to 1200
        // keys with a letter per thread, so overlapping writes would show as a damaged file.
        iplikler.emplace_back([&, t] {
            Liste l;
            l.kimlikler.assign(500 + t * 100, std::string(30, char('a' + t)));
            for (int i = 0; i < 20; ++i)
                if (!depo_yaz(hedef, l, "l")) ++basarisiz;
        });
    }
    for (auto& i : iplikler) i.join();
    EXPECT_EQ(basarisiz.load(), 0);
    // Which thread saves last is left open, so the check asks for a readable file and not for a
    // certain content.
    EXPECT_TRUE(depo_oku<Liste>(hedef).has_value());
}

TEST(DepoYaz, BozukDosyaYanindaSaklanir) {
    struct Durum { const char* ad; std::string icerik; };
    const Durum durumlar[] = {
        {"yarım JSON", "{\"kimlikler\": [\"a\""},
        {"başka kodlama", "{\"kimlikler\": [\"\xFC\"]}"},
        {"BOM", "\xEF\xBB\xBF{}"},
        {"yanlış tür", "{\"surum\": -1}"},
        {"sonda NUL ve artık", std::string("{}\0junk", 7)},
        {"sınırdan büyük", "{}" + std::string(DEPO_BOYUT_SINIRI - 1, ' ')},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GeciciDizin g;
        const fs::path hedef = g.yol() / "l.json";
        dosyaya_yaz(hedef, d.icerik);
        std::vector<std::string> satirlar;
        GunlukSahtesi gunluk([&](std::string_view alan, std::string_view m) {
            satirlar.push_back(std::string(alan) + " · " + std::string(m));
        });
        Liste l;
        l.kimlikler = {"yeni"};
        ASSERT_TRUE(depo_yaz(hedef, l, "l").has_value());
        EXPECT_EQ(oku(fs::path(hedef.string() + ".bozuk")), d.icerik);
        EXPECT_EQ(oku(hedef), *kayit::yaz(l));
        ASSERT_EQ(satirlar.size(), 1u);
        EXPECT_EQ(satirlar[0], "kayıt · " + hedef.string() + " okunamadı; kopyası " + hedef.string() +
                                   ".bozuk olarak saklandı");
        // The next save finds a readable file and copies nothing.
        l.kimlikler = {"daha yeni"};
        ASSERT_TRUE(depo_yaz(hedef, l, "l").has_value());
        EXPECT_EQ(oku(fs::path(hedef.string() + ".bozuk")), d.icerik);
        EXPECT_EQ(satirlar.size(), 1u);
    }
    // A readable file with unknown keys is replaced without a copy.
    GeciciDizin g;
    const fs::path hedef = g.yol() / "l.json";
    dosyaya_yaz(hedef, "{\"eski_alan\": 3}");
    ASSERT_TRUE(depo_yaz(hedef, Liste{}, "l").has_value());
    EXPECT_FALSE(fs::exists(hedef.string() + ".bozuk"));
}

// A store too large to read is copied aside without being read whole, with
// the mode the store's files get.
TEST(DepoYaz, BuyukBozukKopyaKipiyle) {
    GeciciDizin g;
    const fs::path hedef = g.yol() / "l.json";
    const std::string buyuk = "{}" + std::string(DEPO_BOYUT_SINIRI, ' ');
    dosyaya_yaz(hedef, buyuk);
    fs::permissions(hedef, fs::perms(0644));
    ASSERT_TRUE(depo_yaz(hedef, Liste{}, "l").has_value());
    const fs::path kopya = hedef.string() + ".bozuk";
    EXPECT_EQ(oku(kopya), buyuk);
    EXPECT_EQ(fs::status(kopya).permissions(), fs::perms(0600));
    EXPECT_EQ(adlar(g.yol()), (std::vector<std::string>{"l.json", "l.json.bozuk"}));
    EXPECT_EQ(oku(hedef), *kayit::yaz(Liste{}));
}

TEST(DepoOku, Durumlar) {
    GeciciDizin g;
    using T = DepoOkumaHatasi::Tur;
    struct Durum {
        const char* ad;
        std::optional<std::string> icerik;
        std::optional<T> hata;
        std::string mesaj;  // its beginning
    };
    const Durum durumlar[] = {
        {"yok", std::nullopt, T::Okunamadi, ""},
        {"geçersiz UTF-8", std::string("{\"kimlikler\": [\"\xFF\"]}"), T::Okunamadi, "metin geçerli UTF-8 değil"},
        {"yarım", std::string("{"), T::Ayristirilamadi, "struct Liste"},
        {"boş nesne", std::string("{}"), std::nullopt, ""},
        // A size no real store reaches is unreadable, even as valid JSON; it
        // was read whole, taking seconds and gigabytes at 200 MB.
        {"sınırda", "{}" + std::string(DEPO_BOYUT_SINIRI - 2, ' '), std::nullopt, ""},
        {"sınırdan büyük", "{}" + std::string(DEPO_BOYUT_SINIRI - 1, ' '), T::Okunamadi,
         "dosya 16 MiB sınırından büyük"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const fs::path p = g.yol() / "d.json";
        fs::remove(p);
        if (d.icerik) dosyaya_yaz(p, *d.icerik);
        auto o = depo_oku<Liste>(p);
        ASSERT_EQ(o.has_value(), !d.hata.has_value());
        if (d.hata) {
            EXPECT_EQ(o.error().tur, *d.hata);
            EXPECT_TRUE(o.error().mesaj.starts_with(d.mesaj)) << o.error().mesaj;
            EXPECT_EQ(o.error().mesaj.empty(), d.mesaj.empty()) << o.error().mesaj;
        }
    }
    // A folder is not a file.
    EXPECT_EQ(depo_oku<Liste>(g.yol()).error().tur, T::Okunamadi);
}

}  // namespace
}  // namespace norvika
