// The application object's construction, its day requests and actions, and
// the visible list.

#include "uygulama/uygulama.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include <fmt/format.h>

#include "arka_plan/kayit.hpp"
#include "arka_plan/zamanlanmis_gorev.hpp"
#include "besleme/katalog.hpp"
#include "bildirim/bildirim_servisi.hpp"
#include "bilesen/bilesen.hpp"
#include "disa_aktar.hpp"
#include "gorunus/tema.hpp"
#include "gorunus/yazi_tipleri.hpp"
#include "isci/isci.hpp"
#include "isci/piyasa_getir.hpp"
#include "onbellek.hpp"
#include "platform/uygulama_yolu.hpp"
#include "tekil/tekil.hpp"

namespace norvika {

using namespace std::chrono_literals;

// Each entry forwards to a free function or constructor. Calls such as `norvika::isci_baslat` are
// qualified because inside this struct the plain name finds the field, not the function. `kilit`,
// `gorunum` and `olcum` keep their defaults: no lock pointer, look installed, nobody measuring.
UygulamaAraclari UygulamaAraclari::gercek() {
    UygulamaAraclari a;
    a.saat = [] { return std::chrono::steady_clock::now(); };
    a.duvar_saati = [] { return std::chrono::system_clock::now(); };
    a.isci_baslat = [](KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr b) {
        IsciAraclari ia;
        ia.bildirici = std::make_shared<OsBildirici>();
        norvika::isci_baslat(std::move(alici), std::move(gonderici), std::move(b), std::move(ia));
    };
    a.piyasa_baslat = [](KanalGonderici<IsciSonucu> g, BaglamPtr b) { norvika::piyasa_baslat(std::move(g), std::move(b)); };
    a.tepsi_kur = [](BaglamPtr b, KanalGonderici<bool> g) { return norvika::tepsi_kur(std::move(b), std::move(g)); };
    a.kapi_ac = [](BaglamPtr b, KanalGonderici<std::string> g) {
        // The door gets `b` and `g` as they are and the click binding then moves from them, so the
        // door has to come first.
        tekil_kapiyi_ac(b, g);
        bildirim_tiklamalarini_bagla(*BildirimServisi::ortak(), std::move(g), std::move(b));
    };
    // A thread that cannot be started ends the program (std::thread throws).
    a.kayit_baslat = [](bool otomatik) { std::thread(windows_kaydi_is_parcacigi, otomatik).detach(); };
    a.zamanlayici_baslat = [] { std::thread(zamanlayici_tazeleme_is_parcacigi).detach(); };
    a.bildirim_goster = [](std::string baslik, KayitliBildirim b) {
        return bildirim_is_parcacigi_baslat(std::move(baslik), std::move(b));
    };
    a.baglanti_ac = [](std::string_view adres) { return norvika::baglanti_ac(adres); };
    a.dosya_goster = [](const std::filesystem::path& yol) { dosyayi_goster(yol); };
    a.guncelleme_kur = [] { return Guncelleme::yeni(uygulama_yolu()); };
    a.kilit_al = [] { return masaustu_kilidi_al(); };
    return a;
}

// Both ends of the four channels, sender first, made together by `Kanallar{}`. The constructor
// keeps some ends as fields and hands the others to the threads, the tray and the door.
struct Uygulama::Kanallar {
    std::pair<KanalGonderici<IsciKomutu>, KanalAlici<IsciKomutu>> komut = kanal<IsciKomutu>();
    std::pair<KanalGonderici<IsciSonucu>, KanalAlici<IsciSonucu>> sonuc = kanal<IsciSonucu>();
    std::pair<KanalGonderici<bool>, KanalAlici<bool>> tepsi = kanal<bool>();
    std::pair<KanalGonderici<std::string>, KanalAlici<std::string>> tekil = kanal<std::string>();
};

// Delegates so that the channel pairs already exist as a named parameter when the fields are
// initialised; the ends the fields don't take are still in `k` for the constructor's body.
Uygulama::Uygulama(BaglamPtr b, BaslangicVerisi veri, UygulamaAraclari a)
    : Uygulama(std::move(b), std::move(veri), std::move(a), Kanallar{}) {}

Uygulama::Uygulama(BaglamPtr b, BaslangicVerisi veri, UygulamaAraclari a, Kanallar k)
    : komut_gonderici(std::move(k.komut.first)),
      sonuc_gonderici(std::move(k.sonuc.first)),
      baglam(std::move(b)),
      sonuc_alici(std::move(k.sonuc.second)),
      tepsi_alici(std::move(k.tepsi.second)),
      tekil_alici(std::move(k.tekil.second)),
      ayarlar(std::move(veri.ayarlar)),
      araclar(std::move(a)) {
    // Fonts and look.
    KOYU_MOD = ayarlar.koyu_tema;
    // Without a current ImGui context there is no IO or style to write to, so fonts and look are
    // skipped; the theme flag above is set either way.
    if (araclar.gorunum && ImGui::GetCurrentContext()) {
        yazi_tiplerini_kur(ImGui::GetIO(), baglam->olcek());
        gorunumu_kur(tema_renkleri());
        stil_kur();
    }
    if (araclar.olcum) araclar.olcum("atlas");

    // The command receiver moves out for good, while the result sender is passed on and kept:
    // `piyasa_tazele` hands the same sender to the price fetch.
    araclar.isci_baslat(std::move(k.komut.second), sonuc_gonderici, baglam);
    if (ayarlar.arka_plan_bildirimi) araclar.zamanlayici_baslat();
    tepsi = araclar.tepsi_kur(baglam, std::move(k.tepsi.first));
    araclar.kapi_ac(baglam, std::move(k.tekil.first));
    araclar.kayit_baslat(ayarlar.otomatik_baslat);

    const Tarih bugun = bugunku_gun();
    const MonotonAn an = simdi();
    suzgec = Suzgec::kayittan(ayarlar.suzgec);
    // The baseline `ayarlari_kaydet` compares with; a save that finds no difference from it writes
    // nothing.
    kayitli_ayarlar = ayarlar;
    son_kayit = an;
    onbellek_dizini = norvika::onbellek_dizini();
    son_istek = an;
    haber_gruplari = HaberGruplariOnbellegi::yeni();
    gorulenler = GorulenMaddeler::yukle();
    son_piyasa = an;
    iptal_bayragi = std::make_shared<std::atomic<bool>>(false);
    uyarilar = UyariDeposu::yukle();
    uyari_gorulenleri = UyariGorulenleri::yukle();
    uyari_formu = UyariFormu{};
    takvim = TakvimDeposu::yukle();
    takvim_gorulenleri = TakvimGorulenleri::yukle();
    yukumluluk_formu = YukumlulukFormu::varsayilan();
    guncelleme = araclar.guncelleme_kur();
    gunluk_ozet = GunlukOzetDurumu::yukle();

    gosterilen_gun = bugun;
    takvim_ayi = {bugun.yil, bugun.ay};
    tanitim_acik = !ayarlar.tanitim_gosterildi;

    (void)takvim.yoksa_yaz();

    (void)komut_gonderici.gonder(IsciKomutu::Konular{besleme_listesi_kur()});
    // The preview and the day share one id, so the preview is taken until a
    // newer request is made.
    (void)komut_gonderici.gonder(IsciKomutu::Onizleme{bugun, istek_no + 1});
    // `istek_no` is still 0 when the preview is sent with 0 + 1, and this call raises it to 1
    // before sending the day, so the two ids match. Sending in the other order would give the
    // preview id 2.
    gunu_iste(bugun, false);
    piyasa_tazele();

    // Only stored: no day's items have arrived yet in which the address could be looked up.
    if (const auto* m = std::get_if<BaglantiSonucu::Madde>(&veri.etkinlestirme.deger))
        bekleyen_etkinlestirme = m->baglanti;
    gizli = veri.tepside;
    if (veri.baslangic_mesaji) durum(*veri.baslangic_mesaji, 10s);
}

Uygulama::~Uygulama() = default;

// Uses the wall clock, since the monotonic one behind `simdi` carries no calendar date. The time
// is cut to whole seconds since the epoch before `bugun` turns it into a day.
Tarih Uygulama::bugunku_gun() const {
    return bugun(std::chrono::duration_cast<std::chrono::seconds>(araclar.duvar_saati().time_since_epoch()).count());
}

void Uygulama::durum(std::string_view metin, std::chrono::milliseconds sure) {
    durum_mesaji_ver(durum_mesaji, metin, simdi(), sure);
}

// Makes `gun` the shown day and sends a request under a new id, by which replies to earlier
// requests can be told apart. The items already in `gun_maddeleri` are not cleared here.
void Uygulama::gunu_iste(Tarih gun, bool zorla) {
    gosterilen_gun = gun;
    son_istek = simdi();
    hata_metni.reset();
    yukleme = YuklemeDurumu::Yukleniyor{gun};
    onizleme = false;
    ++istek_no;
    sessiz_istek.reset();
    // The state is already "loading"; if the command can't be sent no reply will end it, so it is
    // replaced by an error at once.
    if (!komut_gonderici.gonder(IsciKomutu::Gun{gun, istek_no, zorla}))
        yukleme = YuklemeDurumu::Hata{fmt::format("iş parçacığı kapandı: {}", KAPALI_KANAL), gun};
}

void Uygulama::son_yedi_gun_iste(bool zorla) {
    const std::int64_t bugun_no = gun_numarasi(bugunku_gun());
    std::vector<Tarih> gunler;
    // Newest first, today included. Counting in day numbers carries over month ends: from 2 March
    // in a common year the list runs back to 24 February.
    for (std::int64_t i = 0; i < 7; ++i) gunler.push_back(gunden_tarih(bugun_no - i));
    hafta_acik = true;
    hafta_bekleniyor = true;
    (void)komut_gonderici.gonder(IsciKomutu::Hafta{std::move(gunler), zorla});
}

void Uygulama::kaynak_denetimi_baslat() {
    saglik_acik = true;
    // One check at a time: the window's "İptal" then always cancels the one it shows.
    if (saglik_suruyor) return;
    saglik_suruyor = true;
    saglik_ilerlemesi.reset();
    // A new flag for each check, as the last one may still be true from a cancel. The command
    // carries the same shared pointer, so a value stored through this field is seen on the
    // worker's side.
    iptal_bayragi = std::make_shared<std::atomic<bool>>(false);
    (void)komut_gonderici.gonder(IsciKomutu::SaglikDenetimi{besleme_listesi_kur(), iptal_bayragi, gosterilen_gun});
}

void Uygulama::piyasa_tazele() {
    // Counted from the start of a fetch, not from its reply, so a failed fetch restarts the
    // interval too.
    son_piyasa = simdi();
    araclar.piyasa_baslat(sonuc_gonderici, baglam);
}

// Gathers the live filter, day, theme and window size into `ayarlar`, then writes only if that
// differs from the copy last saved. With `kisitli` a write also waits until 2 s after the previous
// one; nothing is lost, because the difference is still there on the next call.
void Uygulama::ayarlari_kaydet(Baglam& b, bool kisitli) {
    ayarlar.suzgeci_guncelle(suzgec);
    ayarlar.son_gunu_yaz(gosterilen_gun);
    ayarlar.koyu_tema = KOYU_MOD;
    if (const std::optional<PencereBoyutu> boyut = b.ic_boyut()) {
        const auto tam = [](float v) -> std::uint32_t {
            if (!(v > 0)) return 0;  // negative, and NaN
            const double r = std::round(static_cast<double>(v));
            constexpr double EN_COK = std::numeric_limits<std::uint32_t>::max();
            // Converting a double outside the target's range is undefined, so the cap is tested
            // before the cast; infinity ends here too. Within range the value is rounded: 719.5
            // gives 720, 719.4 gives 719.
            return r >= EN_COK ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(r);
        };
        const std::uint32_t g = tam(boyut->genislik);
        const std::uint32_t y = tam(boyut->yukseklik);
        // A minimised or shrunk window never overwrites the size.
        if (g >= 720 && y >= 600) ayarlar.pencere = std::pair{g, y};
    }
    if (ayarlar == kayitli_ayarlar) return;
    const MonotonAn an = simdi();
    if (kisitli && std::chrono::floor<std::chrono::seconds>(an - son_kayit) < 2s) return;
    if (auto s = ayarlar.kaydet(); !s) {
        durum(fmt::format("ayarlar kaydedilemedi: {}", s.error()), 8s);
        return;
    }
    // Reached only after a successful write. After a failure the old baseline stays, so the next
    // call finds the same difference and tries again.
    kayitli_ayarlar = ayarlar;
    son_kayit = an;
}

void Uygulama::takvimi_kaydet() {
    if (auto s = takvim.kaydet(); !s) durum(fmt::format("takvim yazılamadı: {}", s.error()), 8s);
}

void Uygulama::uyarilari_kaydet() {
    if (auto s = uyarilar.kaydet(); !s) durum(fmt::format("uyarılar yazılamadı: {}", s.error()), 8s);
}

namespace {
// Toggles the key: `erase` returns 0 when it wasn't in the set, and only then is it inserted.
// Items that share a link key change together.
void degistir(std::set<std::string>& kume, const Madde& m) {
    std::string anahtar = madde_baglanti_anahtari(m);
    if (!kume.erase(anahtar)) kume.insert(std::move(anahtar));
}
}  // namespace

void Uygulama::okundu_degistir(const Madde& madde) {
    degistir(ayarlar.okunanlar, madde);
    ayarlar_degisti = true;
}

void Uygulama::yildiz_degistir(const Madde& madde) {
    degistir(ayarlar.yildizlar, madde);
    ayarlar_degisti = true;
}

// Exports the visible list, not the whole day. An empty list ends it without a message, and the
// file is shown only once it has been written.
void Uygulama::csv_disa_aktar() {
    const GorunenListe liste = gorunen_maddeler();
    if (liste.maddeler.empty()) return;
    const std::optional<std::filesystem::path> klasor = indirilenler_dizini();
    if (!klasor) {
        durum("CSV: ev dizini bulunamadı", 8s);
        return;
    }
    const Sonuc<std::filesystem::path> yol = csv_yaz(liste.maddeler, *klasor, gosterilen_gun);
    if (!yol) {
        durum(fmt::format("CSV kaydedilemedi: {}", yol.error()), 10s);
        return;
    }
    durum(fmt::format("CSV kaydedildi: {}", yol->string()), 8s);
    araclar.dosya_goster(*yol);
}

void Uygulama::listeyi_kopyala(Baglam& b) {
    const GorunenListe liste = gorunen_maddeler();
    if (liste.maddeler.empty()) return;
    b.panoya_yaz(markdown_ozet(liste.maddeler, gosterilen_gun));
    kopyalandi = simdi();
}

std::vector<Kaynak> Uygulama::besleme_listesi_kur() const { return konulardan_kaynaklar(ayarlar.konular); }

void Uygulama::maddeler_degisti() { liste_bellegi.maddeler_degisti(gun_maddeleri ? &gun_maddeleri->maddeler : nullptr); }

// A null item list means that no day is loaded yet. `haber_gruplari` is mutable so that this const
// method can hand the grouping cache over for updating.
GorunenListe Uygulama::gorunen_maddeler() const {
    const Uyari* uyari = uyari_suzgeci ? uyarilar.bul(*uyari_suzgeci) : nullptr;
    return gorunen_liste_kur(gun_maddeleri ? &gun_maddeleri->maddeler : nullptr, haber_gruplari, suzgec,
                             ayarlar.yildizlar, ayarlar.okunanlar, uyari);
}

}  // namespace norvika
