// The filter and settings window: topics (never none), the re-check
// interval, the four switches (the background one through a stand-in
// systemctl, autostart through the autostart entry; a failing system call
// keeps the setting), the news mode with its threshold, the marks and their
// counts, the minimum score, the announcements box, and the two actions.

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "masaustu/ortak/sahte_program.hpp"
#include "masaustu/pencereler/pencere_deneyi.hpp"
#include "ortak/gecici_dizin.hpp"
#include "arka_plan/zamanlanmis_gorev.hpp"
#include "platform/uygulama_yolu.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::PencereDeneyi;
using Cagri = std::vector<std::string>;

const Cagri YENIDEN_YUKLE{"--user", "daemon-reload"};
const Cagri ETKINLESTIR{"--user", "enable", "--now", "norvika-bildirim.timer"};
const Cagri KAPAT{"--user", "disable", "--now", "norvika-bildirim.timer"};

// What the system switches reach: the user's config folder, the program's
// path and systemctl, all stand-ins.
struct Sistem {
    // The members already exist when this body runs, so the path handed to `yol` gets its file
    // only here: a small script, marked executable.
    Sistem() {
        fs::create_directories(program.parent_path());
        test::dosya_yaz_test(program, "#!/bin/sh\n");
        ::chmod(program.c_str(), 0755);
    }
    // Everything the switches write lands below this folder, because SuzgecDeneyi passes it on as
    // XDG_CONFIG_HOME.
    fs::path xdg() const { return kok.yol() / "xdg"; }
    fs::path baslangic_girdisi() const { return xdg() / "autostart" / "norvika.desktop"; }
    fs::path zamanlayici() const { return xdg() / "systemd" / "user" / "norvika-bildirim.timer"; }

    // Declared first on purpose: `program` is built from kok.yol(), and members are initialised in
    // the order of declaration and destroyed in reverse, so the folder outlives what refers to it.
    test::GeciciDizin kok;
    const fs::path program = kok.yol() / "bin" / "norvika";
    UygulamaYoluSahtesi yol{program};
    test::SahteProgram systemctl{"systemctl"};
};

struct SuzgecDeneyi : Sistem, PencereDeneyi {
    explicit SuzgecDeneyi(Ayarlar a = test::hazir_ayarlar())
        : PencereDeneyi({.ayarlar = std::move(a), .ortam = {{"XDG_CONFIG_HOME", xdg().string()}}}) {
        // The window is opened and drawn here, so a test can look items up at once without asking
        // for a frame first.
        u->suzgec_acik = true;
        kareler(2);
    }
    // Looks only at the last drawn frame and gives null when no box there has exactly this label.
    // After a click, a test draws a frame before it reads the box's new state.
    const KayitliOge* kutu(std::string_view etiket) const { return bul(OgeTuru::OnayKutusu, etiket); }
    // True means that the box was found and clicked, not that its value changed: a click on an
    // inert box gives true as well.
    [[nodiscard]] bool kutuya_tikla(std::string_view etiket) { return tikla(OgeTuru::OnayKutusu, etiket); }
    // Loads the settings afresh instead of reading u->ayarlar, so a test can tell a value that was
    // saved from one that changed only in memory.
    Ayarlar kayitli() const { return Ayarlar::yukle().first; }
    // Taking the commands empties the queue, also of those that are not looked at here. A later
    // call therefore sees only what was sent since this one.
    bool konular_gonderildi() {
        for (const IsciKomutu& c : o.komutlar())
            if (c.al<IsciKomutu::Konular>()) return true;
        return false;
    }
};

// Lookups compare the whole label, count included, so adding or removing a feed means changing
// these texts and the sums in the tests.
constexpr std::string_view EKONOMI = "Ekonomi · 14 kaynak";
constexpr std::string_view IS_DUNYASI = "İş dünyası · 7 kaynak";
constexpr std::string_view MUHASEBE = "Vergi ve muhasebe · 8 kaynak";
constexpr std::string_view GENEL = "Genel haber · 6 kaynak";
constexpr std::string_view ARKA_PLAN = "Tamamen kapalıyken de bildir";
constexpr std::string_view TEPSI = "Kapatınca sistem tepsisinde çalışmaya devam et";
constexpr std::string_view BASLAT = "Bilgisayar açılınca başlat";
constexpr std::string_view MASAUSTU = "Masaüstü bildirimi göster";

TEST(SuzgecPenceresi, BolumlerKonularVeIpuclari) {
    SuzgecDeneyi d;
    ASSERT_TRUE(d.var(OgeTuru::Pencere, "Süzgeç"));
    EXPECT_FLOAT_EQ(d.bul(OgeTuru::Pencere, "Süzgeç")->genislik(), 430);
    for (std::string_view b : {"HABER KONULARI", "YENİ YAYIN", "HABER AKIŞI", "İŞARETLER", "PUAN"})
        EXPECT_TRUE(d.var(OgeTuru::Etiket, b)) << b;
    // The default choice is economy and accounting; the other two topics start unticked.
    EXPECT_TRUE(d.kutu(EKONOMI)->secili);
    EXPECT_FALSE(d.kutu(IS_DUNYASI)->secili);
    EXPECT_TRUE(d.kutu(MUHASEBE)->secili);
    EXPECT_FALSE(d.kutu(GENEL)->secili);
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, IS_DUNYASI), "şirketler, sektörler, yatırım, istihdam");
    const std::string not_metni = "Haberlerde eşik: Süzgeç'teki \"en az puan\".";
    // size() counts bytes, not letters: the text has 42 characters, and ş, ü and ç take two bytes
    // each in UTF-8, which gives 45.
    EXPECT_EQ(not_metni.size(), 45u);
    EXPECT_TRUE(d.var(OgeTuru::Etiket, not_metni));
    // The Linux wording of the tray and autostart switches.
    EXPECT_TRUE(d.kutu(TEPSI)->secili);
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, TEPSI),
              "Pencereyi kapatınca uygulama sistem tepsisindeki simgede kalır, haberleri denetleyip bildirir. Tamamen "
              "kapatmak için simgeye sağ tıklayıp Çıkış'ı seçin.");
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, BASLAT),
              "Oturum açılınca pencere açmadan sistem tepsisinde başlar ve haberleri denetlemeye başlar.");
    EXPECT_EQ(d.ipucu(OgeTuru::OnayKutusu, ARKA_PLAN),
              "İşletim sistemi 30 dakikada bir sessizce denetler: yeni yayın, uyarılar ve beyanname son günleri");
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Kaynakları dene"), "Kaynakların yapısı bozulmamış mı?");
}

// With a single topic chosen, the click that would empty the set is refused: the set, the box and
// the feed list stay as they are, and the user is told why.
TEST(SuzgecPenceresi, SonKonuKaldirilamaz) {
    Ayarlar a = test::hazir_ayarlar();
    a.konular = {"ekonomi"};
    SuzgecDeneyi d(a);
    ASSERT_TRUE(d.kutuya_tikla(EKONOMI));
    EXPECT_EQ(d.u->ayarlar.konular, (std::set<std::string>{"ekonomi"}));
    // Asks for the window itself, because the same sentence is also the status message and a
    // search by label alone could find it in the status bar.
    EXPECT_TRUE(d.pencerede("Süzgeç", OgeTuru::Etiket, "En az bir konu seçili kalmalı."));
    EXPECT_EQ(d.durum(), "En az bir konu seçili kalmalı.");
    EXPECT_EQ(d.durum_suresi(), 3s);
    EXPECT_FALSE(d.u->bekleyen_konular.kaynaklar);
    // 600 ms is past the half second after which a changed topic list would be sent, so silence
    // here means that nothing was waiting.
    d.o.ilerle(600ms);
    d.kare();
    EXPECT_FALSE(d.konular_gonderildi());
    EXPECT_TRUE(d.kutu(EKONOMI)->secili);
    // The note in the window is gone by now, although the status message was set to last 3 s.
    EXPECT_FALSE(d.pencerede("Süzgeç", OgeTuru::Etiket, "En az bir konu seçili kalmalı."));
}

// Saving happens at each click, but the feed list goes out only after half a second without
// another change, so several quick clicks cause one request.
TEST(SuzgecPenceresi, KonuDegisinceKaydedilirListeYarimSaniyeSonraGider) {
    SuzgecDeneyi d;
    ASSERT_TRUE(d.kutuya_tikla(GENEL));
    EXPECT_EQ(d.u->ayarlar.konular, (std::set<std::string>{"ekonomi", "genel", "muhasebe"}));
    EXPECT_EQ(d.kayitli().konular, d.u->ayarlar.konular);
    d.o.ilerle(300ms);
    ASSERT_TRUE(d.kutuya_tikla(EKONOMI));
    EXPECT_EQ(d.kayitli().konular, (std::set<std::string>{"genel", "muhasebe"}));
    // Now 700 ms after the first click but only 400 ms after the second. Nothing may be sent yet,
    // which shows that the second click restarted the wait.
    d.o.ilerle(400ms);
    d.kare();
    EXPECT_FALSE(d.konular_gonderildi());
    // Brings the time since the second click to exactly 500 ms, and the next frame sends the list.
    d.o.ilerle(100ms);
    d.kare();
    const std::vector<IsciKomutu> k = d.o.komutlar();
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k[0], IsciKomutu(IsciKomutu::Konular{d.u->besleme_listesi_kur()}));
    // General news and accounting together: 6 + 8 = 14. Economy alone has 14 too, so the number
    // does not tell the topics apart; the saved set checked above does.
    EXPECT_EQ(d.u->besleme_listesi_kur().size(), 14u);
}

TEST(SuzgecPenceresi, DenetimAraligi) {
    SuzgecDeneyi d;
    EXPECT_TRUE(d.bul(OgeTuru::Dugme, "5 dk")->secili);
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "bildirim yok"),
              "İşletim sistemi bildirimi kapalı; bülten yine 30 dakikada bir tazelenir");
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "30 dk"), "Yeni Resmî Gazete/haber çıkınca rozet ve bildirim");
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "15 dk"));
    EXPECT_EQ(d.u->ayarlar.bildirim_sikligi, 15u);
    EXPECT_EQ(d.kayitli().bildirim_sikligi, 15u);
    // Items show the state they were drawn with, so another frame is needed before the buttons can
    // be read again.
    d.kare();
    EXPECT_TRUE(d.bul(OgeTuru::Dugme, "15 dk")->secili);
    EXPECT_FALSE(d.bul(OgeTuru::Dugme, "5 dk")->secili);

    // No notices at all: the desktop switch is inert and keeps its value.
    EXPECT_TRUE(d.kutu(MASAUSTU)->etkin);
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "bildirim yok"));
    // An interval of 0 stands for "no notices".
    EXPECT_EQ(d.kayitli().bildirim_sikligi, 0u);
    d.kare();
    EXPECT_FALSE(d.kutu(MASAUSTU)->etkin);
    // The click lands on the inert box and returns true; the next line checks that the setting did
    // not move.
    ASSERT_TRUE(d.kutuya_tikla(MASAUSTU));
    EXPECT_TRUE(d.u->ayarlar.os_bildirimi);
    // With an interval chosen again the same click does switch the setting off, so the box was
    // inert only because of the 0.
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "30 dk"));
    d.kare();
    ASSERT_TRUE(d.kutuya_tikla(MASAUSTU));
    EXPECT_FALSE(d.u->ayarlar.os_bildirimi);
    EXPECT_FALSE(d.kayitli().os_bildirimi);
}

// Switching on writes the timer file, reloads systemd and then enables the timer. Switching off
// disables it first and reloads afterwards, when the file is gone.
TEST(SuzgecPenceresi, ArkaPlanBildirimiZamanlayiciyiKurarVeSiler) {
    SuzgecDeneyi d;
    ASSERT_TRUE(d.kutuya_tikla(ARKA_PLAN));
    EXPECT_EQ(d.systemctl.cagrilar(), (std::vector<Cagri>{YENIDEN_YUKLE, ETKINLESTIR}));
    EXPECT_TRUE(fs::exists(d.zamanlayici()));
    EXPECT_TRUE(d.u->ayarlar.arka_plan_bildirimi);
    EXPECT_TRUE(d.kayitli().arka_plan_bildirimi);
    // Success stays quiet: a status message appears only when the system call fails.
    EXPECT_FALSE(d.durum());
    // The notes of the alert and obligation windows follow the switch.
    d.u->uyarilar_acik = true;
    d.kareler(2);
    EXPECT_TRUE(d.yazili("Bildirim uygulama kapalıyken de 30 dakikada bir gelir"));
    d.u->uyarilar_acik = false;

    ASSERT_TRUE(d.kutuya_tikla(ARKA_PLAN));
    EXPECT_EQ(d.systemctl.cagrilar(), (std::vector<Cagri>{YENIDEN_YUKLE, ETKINLESTIR, KAPAT, YENIDEN_YUKLE}));
    EXPECT_FALSE(fs::exists(d.zamanlayici()));
    EXPECT_FALSE(d.kayitli().arka_plan_bildirimi);
}

TEST(SuzgecPenceresi, ArkaPlanBildirimiKurulamazsaAyarKalir) {
    SuzgecDeneyi d;
    // From here on systemctl fails with this error text. The status message below carries it
    // without the final line break.
    d.systemctl.basarisiz("Failed to connect to bus: No medium found\n");
    ASSERT_TRUE(d.kutuya_tikla(ARKA_PLAN));
    EXPECT_EQ(d.durum(), "arka plan bildirimi ayarlanamadı: systemctl: Failed to connect to bus: No medium found");
    EXPECT_EQ(d.durum_suresi(), 10s);
    // The setting changes only after the system call has succeeded, so neither the live nor the
    // saved value claims a timer that does not run.
    EXPECT_FALSE(d.u->ayarlar.arka_plan_bildirimi);
    EXPECT_FALSE(d.kayitli().arka_plan_bildirimi);
    d.kare();
    EXPECT_FALSE(d.kutu(ARKA_PLAN)->secili);

}

TEST(SuzgecPenceresi, ArkaPlanBildirimiKapatilamazsaAcikKalir) {
    Ayarlar a = test::hazir_ayarlar();
    a.arka_plan_bildirimi = true;
    SuzgecDeneyi d(a);
    // Installed directly, so that there is a timer to remove. It has to come after `d`, which sets
    // up the folders, and before systemctl is made to fail.
    ASSERT_TRUE(zamanlanmis_gorev_kur());
    d.systemctl.basarisiz("Access denied\n");
    ASSERT_TRUE(d.kutuya_tikla(ARKA_PLAN));
    EXPECT_EQ(d.durum(), "arka plan bildirimi ayarlanamadı: systemctl: Access denied");
    EXPECT_TRUE(d.u->ayarlar.arka_plan_bildirimi);
    // A failed disable leaves the timer file in place, so file, setting and box still agree that
    // the notices are on.
    EXPECT_TRUE(fs::exists(d.zamanlayici()));
    d.kare();
    EXPECT_TRUE(d.kutu(ARKA_PLAN)->secili);
}

TEST(SuzgecPenceresi, TepsideKal) {
    SuzgecDeneyi d;
    ASSERT_TRUE(d.kutuya_tikla(TEPSI));
    EXPECT_FALSE(d.u->ayarlar.tepside_kal);
    EXPECT_FALSE(d.kayitli().tepside_kal);
    // Staying in the tray is purely a setting of the application; the system is not called for it.
    EXPECT_TRUE(d.systemctl.cagrilar().empty());
}

TEST(SuzgecPenceresi, OtomatikBaslatGirdiyiYazarVeSiler) {
    SuzgecDeneyi d;
    // The switch starts on, so the three clicks below go off, on, off. The entry file is checked
    // after the second and the third.
    ASSERT_TRUE(d.u->ayarlar.otomatik_baslat);
    ASSERT_TRUE(d.kutuya_tikla(BASLAT));
    EXPECT_FALSE(d.u->ayarlar.otomatik_baslat);
    EXPECT_FALSE(d.kayitli().otomatik_baslat);
    ASSERT_TRUE(d.kutuya_tikla(BASLAT));
    EXPECT_TRUE(fs::exists(d.baslangic_girdisi()));
    EXPECT_TRUE(d.kayitli().otomatik_baslat);
    ASSERT_TRUE(d.kutuya_tikla(BASLAT));
    EXPECT_FALSE(fs::exists(d.baslangic_girdisi()));
    EXPECT_FALSE(d.kayitli().otomatik_baslat);

    // Where the folder should be, a file stands: the error itself, and the setting stays.
    fs::remove_all(d.xdg() / "autostart");
    // A plain file now holds the name of the folder, so the folder cannot be created. The switch
    // is off at this point, which makes the next click an attempt to turn it on.
    test::dosya_yaz_test(d.xdg() / "autostart", "dosya");
    ASSERT_TRUE(d.kutuya_tikla(BASLAT));
    ASSERT_TRUE(d.durum());
    // Only the beginning is compared, since the rest is the error reported for the failed write.
    EXPECT_TRUE(d.durum()->starts_with("başlangıç ayarı yazılamadı: ")) << *d.durum();
    EXPECT_EQ(d.durum_suresi(), 10s);
    EXPECT_FALSE(d.u->ayarlar.otomatik_baslat);
    d.kare();
    EXPECT_FALSE(d.kutu(BASLAT)->secili);
}

TEST(SuzgecPenceresi, OtomatikBaslatSilinemezseAcikKalir) {
    SuzgecDeneyi d;
    // Puts a folder with a file in it where the entry should be. A folder that is not empty cannot
    // be removed as a single entry, so switching off fails and the setting stays on.
    test::dosya_yaz_test(d.baslangic_girdisi() / "dolu", "");
    ASSERT_TRUE(d.kutuya_tikla(BASLAT));
    EXPECT_EQ(d.durum(), "başlangıç ayarı silinemedi: " + d.baslangic_girdisi().string() + ": klasör boş değil");
    EXPECT_TRUE(d.u->ayarlar.otomatik_baslat);
}

TEST(SuzgecPenceresi, HaberModuEsikKaydiriciyiAyniKaredeGosterir) {
    SuzgecDeneyi d;
    // Both pointers refer to items of the last frame. They are read only up to the first `ipucu`
    // below, which draws new frames.
    const KayitliOge* ilgili = d.bul(OgeTuru::Dugme, "İlgili");
    const KayitliOge* gizli = d.bul(OgeTuru::Dugme, "Gizli");
    ASSERT_TRUE(ilgili && gizli);
    EXPECT_EQ(ilgili->renk, rgb(0x13294B));
    EXPECT_EQ(ilgili->dolgu, rgb(0xFFFFFF));
    EXPECT_EQ(ilgili->cerceve, rgb(0xE2E0D8));
    EXPECT_EQ(gizli->renk, rgb(0x3F4A58));
    // A mode that is not chosen has neither fill nor border, only its text; the chosen one has
    // both.
    EXPECT_FALSE(gizli->dolgu);
    EXPECT_FALSE(gizli->cerceve);
    EXPECT_FLOAT_EQ(gizli->genislik(), ilgili->genislik());
    EXPECT_GE(gizli->genislik(), 60);
    EXPECT_FLOAT_EQ(ilgili->yukseklik(), 24);
    EXPECT_EQ(d.ipucu(OgeTuru::Dugme, "Tümü"), "Bütün haberleri göster (puan süzgeci yine geçerli)");
    EXPECT_TRUE(d.var(OgeTuru::Kaydirici, "haber_esigi"));

    // The order matters: the window starts on "İlgili", so each click in this sequence picks a
    // different mode and has to reset the selected row. Starting with "İlgili" would change
    // nothing and leave the row at 3.
    for (auto [metin, mod, esik] : {std::tuple{"Gizli", HaberModu::Gizli, false}, {"İlgili", HaberModu::Ilgili, true},
                                    {"Tümü", HaberModu::Tumu, false}}) {
        SCOPED_TRACE(metin);
        d.u->secili_satir = 3;
        ASSERT_TRUE(d.tikla(OgeTuru::Dugme, metin));
        EXPECT_EQ(d.u->suzgec.haberler, mod);
        EXPECT_EQ(d.u->secili_satir, 0u);
        // No frame is requested after the click, so the slider has to appear or vanish within the
        // frames of the click itself.
        EXPECT_EQ(d.var(OgeTuru::Kaydirici, "haber_esigi"), esik);
        EXPECT_EQ(d.var(OgeTuru::Etiket, "Haber eşiği"), esik);
    }
    // The mode already chosen leaves the selection alone.
    d.u->secili_satir = 3;
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Tümü"));
    EXPECT_EQ(d.u->secili_satir, 3u);
}

// Ctrl-click turns a slider into a text field: what is typed there is
// clamped too.
void kaydiriciya_yaz(SuzgecDeneyi& d, std::string_view kimlik, std::string_view metin) {
    const KayitliOge* k = d.bul(OgeTuru::Kaydirici, kimlik);
    // A fatal check ends only this helper; the calling test goes on and then fails at its own
    // comparison.
    ASSERT_TRUE(k) << kimlik;
    // Ctrl has to be down before the click and is released before the typing, so that the
    // characters arrive as text and not as key combinations.
    d.k.tus_bas(GLFW_KEY_LEFT_CONTROL, GLFW_MOD_CONTROL);
    d.k.konuma_tikla(k->orta(), d.ciz);
    d.k.tus_birak(GLFW_KEY_LEFT_CONTROL);
    // Gives the slider a frame to become a text field; the text typed next needs a field that is
    // already open.
    d.kare();
    d.k.yaz(metin);
    d.kare();
    // Enter ends the editing and hands over the value; the two frames after it let the result
    // settle.
    d.k.tusa_dokun(GLFW_KEY_ENTER);
    d.kareler(2);
}

TEST(SuzgecPenceresi, KaydiricilarSinirdaKalirTemizleVarsayilanaDoner) {
    SuzgecDeneyi d;
    // The clear button exists only while the filter differs from its default. It is absent here,
    // present once the score is 1, and gone again at the end.
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Süzgeçleri temizle"));
    EXPECT_EQ(d.ipucu(OgeTuru::Kaydirici, "en_az_puan"), "Bu puanın altındaki maddeler gizlenir");
    kaydiriciya_yaz(d, "en_az_puan", "250");
    EXPECT_EQ(d.u->suzgec.en_az_puan, 100);
    // This slider is drawn only in the "İlgili" mode, so it has to be used before "Tümü" is
    // clicked below. Typing 180 ends at the upper limit of 100.
    kaydiriciya_yaz(d, "haber_esigi", "180");
    EXPECT_EQ(d.u->suzgec.haber_esigi, 100);
    kaydiriciya_yaz(d, "en_az_puan", "1");
    EXPECT_EQ(d.u->suzgec.en_az_puan, 1);
    ASSERT_TRUE(d.var(OgeTuru::Dugme, "Süzgeçleri temizle"));

    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Tümü"));
    ASSERT_TRUE(d.kutuya_tikla("Yalnız yıldızlı"));
    ASSERT_TRUE(d.kutuya_tikla("Yalnız okunmamış"));
    ASSERT_TRUE(d.kutuya_tikla("İlân bölümünü göster"));
    EXPECT_TRUE(d.u->suzgec.sadece_yildizli);
    EXPECT_TRUE(d.u->suzgec.sadece_okunmamis);
    EXPECT_TRUE(d.u->suzgec.ilan_goster);
    d.u->suzgec.arama = "kdv";
    d.u->suzgec.kaynak = "sgk";
    d.u->uyari_suzgeci = "KDV";
    d.u->secili_satir = 5;
    d.kare();
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Süzgeçleri temizle"));
    // Compares the whole filter with a default one, which covers the search text and the source
    // set directly above as well as what was clicked.
    EXPECT_EQ(d.u->suzgec, Suzgec{});
    EXPECT_EQ(d.u->secili_satir, 0u);
    // Only the live filter: the alert filter and the settings stay.
    EXPECT_EQ(d.u->uyari_suzgeci, "KDV");
    EXPECT_EQ(d.u->ayarlar.konular, (std::set<std::string>{"ekonomi", "muhasebe"}));
    d.kare();
    EXPECT_FALSE(d.var(OgeTuru::Dugme, "Süzgeçleri temizle"));
}

// Ten items with scores 0 to 90: 0, 4 and 9 are read, so 10 - 3 = 7 are unread; 4 and 7 are
// starred, which makes 2. Item 4 has both marks and counts as starred though it is read.
TEST(SuzgecPenceresi, YildizliVeOkunmamisSayilari) {
    SuzgecDeneyi d;
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "0 yıldızlı · 0 okunmamış"));
    GunMaddeleri g;
    for (int i = 0; i < 10; ++i) g.maddeler.push_back(test::madde(fmt::format("Madde {}", i), fmt::format("https://a.example/{}", i), 10 * i));
    for (int i : {0, 4, 9}) d.u->ayarlar.okunanlar.insert(madde_baglanti_anahtari(g.maddeler[i]));
    for (int i : {4, 7}) d.u->ayarlar.yildizlar.insert(madde_baglanti_anahtari(g.maddeler[i]));
    // Moved only after both loops have built their keys from `g`, which must not be read any more
    // from here on.
    d.u->gun_maddeleri = std::move(g);
    // Counted over the whole day, whatever the filter hides.
    d.u->suzgec.en_az_puan = 80;
    d.kare();
    EXPECT_TRUE(d.var(OgeTuru::Etiket, "2 yıldızlı · 7 okunmamış"));
}

TEST(SuzgecPenceresi, KaynaklariDeneDenetimiBaslatir) {
    SuzgecDeneyi d;
    ASSERT_TRUE(d.tikla(OgeTuru::Dugme, "Kaynakları dene"));
    EXPECT_TRUE(d.u->saglik_acik);
    EXPECT_TRUE(d.u->saglik_suruyor);
    const std::vector<IsciKomutu> k = d.o.komutlar();
    // Exactly one command: the button starts the check and asks for nothing else.
    ASSERT_EQ(k.size(), 1u);
    const auto* s = k[0].al<IsciKomutu::SaglikDenetimi>();
    // `al` gives null for a command of another kind, so this has to stop the test before `s` is
    // used.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kaynaklar, d.u->besleme_listesi_kur());
    // The health window opens beside the filter window, not over it.
    d.kareler(2);
    const KayitliOge* suzgec = d.bul(OgeTuru::Pencere, "Süzgeç");
    const KayitliOge* saglik = d.bul(OgeTuru::Pencere, "Kaynak sağlığı");
    ASSERT_TRUE(suzgec && saglik);
    // Both offsets must be at least 20, so the title and left edge of the filter window stay
    // visible when the health window opens.
    EXPECT_GE(saglik->sol_ust.x - suzgec->sol_ust.x, 20);
    EXPECT_GE(saglik->sol_ust.y - suzgec->sol_ust.y, 20);
}

}  // namespace
}  // namespace norvika
