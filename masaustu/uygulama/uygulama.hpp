#pragma once
// The one application object of the desktop window. It belongs to the GUI
// thread and holds everything the window keeps from one frame to the next:
// the channel ends to the background threads, the live settings and the copy
// last saved, every loaded store, the shown day, the editor forms, the
// timers, the status message and the open flags of the windows. Background
// threads never touch it; they send messages and ask for a repaint.
//
// Every field is public: the panels and windows read and change the ones
// their parts of the frame own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arka_plan/kilit.hpp"
#include "arsiv.hpp"
#include "ayarlar.hpp"
#include "bildirim.hpp"
#include "bildirim/baglanti.hpp"
#include "bildirim/os_bildirici.hpp"
#include "gorulen.hpp"
#include "gorunum/bekleyen_kaynaklar.hpp"
#include "gorunum/durum_mesaji.hpp"
#include "gorunum/gorunen_liste.hpp"
#include "gorunum/yukleme_durumu.hpp"
#include "gruplama.hpp"
#include "guncelleme/guncelleme.hpp"
#include "gunluk_ozet.hpp"
#include "http.hpp"
#include "isci/mesajlar.hpp"
#include "kanal.hpp"
#include "onbellek/dosyalar.hpp"
#include "piyasa.hpp"
#include "platform/baglam.hpp"
#include "platform/pencere.hpp"
#include "servis.hpp"
#include "suzgec.hpp"
#include "takvim/kayitlar.hpp"
#include "tarih.hpp"
#include "tepsi/tepsi.hpp"
#include "uyari/uyari.hpp"
#include "uygulama/formlar.hpp"
#include "uygulama/kisayollar.hpp"
#include "uygulama/liste_bellegi.hpp"

namespace norvika {

// What start-up hands the application object.
struct BaslangicVerisi {
    Ayarlar ayarlar;
    std::optional<std::string> baslangic_mesaji;  // saving the tidied settings failed
    BaglantiSonucu etkinlestirme;                 // Yabanci without an activation address
    bool tepside = false;                         // start hidden in the tray
};

// Everything the object starts or asks of the world outside the frame; the
// defaults (`gercek`) are the real ones, tests replace them.
struct UygulamaAraclari {
    std::function<MonotonAn()> saat;   // the monotonic clock of the timers
    std::function<Zaman()> duvar_saati;  // Türkiye's today comes from it
    std::function<void(KanalAlici<IsciKomutu>, KanalGonderici<IsciSonucu>, BaglamPtr)> isci_baslat;
    std::function<void(KanalGonderici<IsciSonucu>, BaglamPtr)> piyasa_baslat;
    std::function<std::unique_ptr<Tepsi>(BaglamPtr, KanalGonderici<bool>)> tepsi_kur;
    // The single-instance door and the clicks of notices, both into this channel.
    std::function<void(BaglamPtr, KanalGonderici<std::string>)> kapi_ac;
    std::function<void(bool otomatik_baslat)> kayit_baslat;
    std::function<void()> zamanlayici_baslat;
    std::function<KanalAlici<BildirimSonucu>(std::string baslik, KayitliBildirim)> bildirim_goster;
    std::function<Sonuc<void>(std::string_view adres)> baglanti_ac;
    std::function<void(const std::filesystem::path&)> dosya_goster;
    std::function<Guncelleme()> guncelleme_kur;
    std::function<std::optional<KilitDosyasi>()> kilit_al;
    // Start-up's desktop lock; while it is empty the object tries to take
    // it at every logic step. None: no lock is kept at all.
    std::optional<KilitDosyasi>* kilit = nullptr;
    // Fonts and look are installed on the current ImGui context.
    bool gorunum = true;
    // Measurements: told when the font atlas is built ("atlas").
    std::function<void(std::string_view)> olcum;

    static UygulamaAraclari gercek();
};

// The shown day's items with the Gazette's issue number and page date.
struct GunMaddeleri {
    std::vector<Madde> maddeler;
    std::optional<std::uint32_t> rg_sayi;
    std::optional<Tarih> gun;
    bool operator==(const GunMaddeleri&) const = default;
};

// The close-to-tray notice, shown once.
inline constexpr std::string_view TEPSI_BILGISI =
    "Sistem tepsisinde çalışmaya devam ediyor; yeni haberleri bildireceğim. Kapatmak için simgeye sağ tıklayıp "
    "Çıkış'ı seçin.";
inline constexpr std::string_view BILDIRIM_BASLIGI = "Norvika";
inline constexpr std::string_view KAPALI_KANAL = "sending on a closed channel";

class Uygulama final : public PencereUygulamasi {
public:
    Uygulama(BaglamPtr baglam, BaslangicVerisi veri, UygulamaAraclari araclar = UygulamaAraclari::gercek());
    ~Uygulama() override;

    // The two steps the window loop calls every frame, in this order.
    void mantik(Baglam& b) override;
    void arayuz(Baglam& b) override;

    // Day requests and actions.
    void gunu_iste(Tarih gun, bool zorla);
    void son_yedi_gun_iste(bool zorla);
    void kaynak_denetimi_baslat();
    void piyasa_tazele();
    void ayarlari_kaydet(Baglam& b, bool kisitli);
    void takvimi_kaydet();
    void uyarilari_kaydet();
    void okundu_degistir(const Madde& madde);
    void yildiz_degistir(const Madde& madde);
    void csv_disa_aktar();
    void listeyi_kopyala(Baglam& b);
    std::vector<Kaynak> besleme_listesi_kur() const;

    // What the user sees, selects, exports and copies.
    GorunenListe gorunen_maddeler() const;
    // The same list kept from frame to frame as positions in `gun_maddeleri`
    // (the cards and the keys): made again only when what it is made from
    // changed.
    std::shared_ptr<const GorunenSira> gorunen_sira();
    // Called wherever `gun_maddeleri` is replaced or one of its items is
    // changed: what the frames keep of the day is made again from it.
    void maddeler_degisti();

    // The panel bodies that are members (the others are free functions of
    // their rooms), the shortcut block, and the restart after an update
    // (returns only when it failed, with the error text).
    void ust_panel(Baglam& b);
    void orta_panel(Baglam& b);
    void kisayollari_uygula(Baglam& b, const KisayolTuslari& tuslar, std::size_t n);
    std::string guncellemeyi_kur(Baglam& b, const Kurulum& kurulum);

    // A status message for `sure` from now.
    void durum(std::string_view metin, std::chrono::milliseconds sure);
    MonotonAn simdi() const { return araclar.saat(); }
    // Türkiye's today by the object's clock.
    Tarih bugunku_gun() const;

    // Channels and handles.
    KanalGonderici<IsciKomutu> komut_gonderici;
    KanalGonderici<IsciSonucu> sonuc_gonderici;
    BaglamPtr baglam;
    KanalAlici<IsciSonucu> sonuc_alici;
    KanalAlici<bool> tepsi_alici;
    KanalAlici<std::string> tekil_alici;
    std::optional<KanalAlici<BildirimSonucu>> bildirim_alici;
    std::unique_ptr<Tepsi> tepsi;
    Guncelleme guncelleme;
    IptalBayragi iptal_bayragi;
    BellekBildirici bellek_bildirici;

    // Settings and filter.
    Ayarlar ayarlar;
    Ayarlar kayitli_ayarlar;
    Suzgec suzgec;
    std::optional<std::string> uyari_suzgeci;
    std::optional<std::string> bekleyen_uyari_suzgeci;

    // Stores.
    GorulenMaddeler gorulenler;
    UyariDeposu uyarilar;
    UyariGorulenleri uyari_gorulenleri;
    TakvimDeposu takvim;
    TakvimGorulenleri takvim_gorulenleri;
    GunlukOzetDurumu gunluk_ozet;
    std::optional<std::filesystem::path> onbellek_dizini;

    // The shown day and its data.
    Tarih gosterilen_gun;
    YuklemeDurumu yukleme;
    std::uint64_t istek_no = 0;
    bool onizleme = false;
    std::optional<GunMaddeleri> gun_maddeleri;
    std::vector<KaynakDurumu> kaynak_durumlari;
    std::optional<std::pair<std::size_t, std::size_t>> kaynak_sayaci;
    std::set<std::string> bayat_kaynaklar;
    std::optional<std::string> hata_metni;
    std::optional<std::string> not_satiri;
    std::size_t secili_satir = 0;
    std::optional<std::size_t> uzerindeki_satir;
    bool secime_kaydir = false;
    std::optional<std::string> acik_madde;
    std::optional<std::string> bekleyen_etkinlestirme;
    mutable HaberGruplariOnbellegi haber_gruplari;
    std::vector<std::string> yeni_anahtarlar;
    std::vector<std::string> yeni_grup_anahtarlari;
    std::size_t yeni_sayisi = 0;

    // Other views.
    std::optional<std::vector<std::pair<Tarih, GunSonucu>>> hafta_sonuclari;
    mutable HaftaGruplari hafta_gruplari;
    std::optional<SaglikRaporu> saglik_raporu;
    std::optional<std::pair<std::size_t, std::size_t>> saglik_ilerlemesi;
    std::vector<PiyasaFiyati> piyasa;
    std::optional<std::string> piyasa_tarihi;
    std::optional<std::string> piyasa_hatasi;
    std::pair<std::int32_t, std::uint8_t> takvim_ayi{1970, 1};
    std::string takvim_tarih_metni;
    bool takvim_tarih_hatali = false;
    std::optional<Tarih> takvim_kontrol_gunu;
    UyariFormu uyari_formu;
    YukumlulukFormu yukumluluk_formu;
    std::string arsiv_sorgu;
    std::string arsiv_baslangic;
    std::string arsiv_bitis;
    std::optional<std::vector<ArsivIsabeti>> arsiv_sonuclari;
    BekleyenKaynaklar bekleyen_konular;
    DurumMesaji durum_mesaji;

    // Timers.
    MonotonAn son_kayit;
    MonotonAn son_istek;
    MonotonAn son_piyasa;
    std::optional<MonotonAn> kopyalandi;
    std::optional<MonotonAn> son_guncelleme;

    // Flags.
    bool arama_odagi = false;
    bool yardim_acik = false;
    bool ayarlar_degisti = false;
    bool takvim_acik = false;
    bool hafta_acik = false;
    bool hafta_bekleniyor = false;
    bool suzgec_acik = false;
    bool tanitim_acik = false;
    bool saglik_acik = false;
    bool saglik_suruyor = false;
    bool bos_kaynaklari_goster = false;
    bool uyarilar_acik = false;
    bool odakli_idi = true;
    bool yukumlulukler_acik = false;
    bool cikiliyor = false;
    bool gizli = false;
    bool arsiv_acik = false;
    bool arsiv_odagi = false;
    bool ozet_acik = false;

    // Beyond the table: the id of the timed silent refresh still awaited
    // (its failure and its reply are handled apart), and the window closing
    // for good in this frame (its settings are written at once).
    std::optional<std::uint64_t> sessiz_istek;
    bool kapaniyor = false;
    // The visible list and the cards' heights kept between frames (the list
    // draws only the cards in view).
    ListeBellegi liste_bellegi;
    // The side panel's alert counts, kept while the items and alerts stay.
    UyariSayimlari uyari_sayimlari;
    // Its upcoming deadlines, kept while the day and the calendar stay.
    YaklasanBellegi yaklasan_bellegi;
    // The calendar window's month as last read, and a count moved whenever
    // a day may have been cached (a day's or a week's result).
    TakvimPenceresiBellegi takvim_penceresi_bellegi;
    std::uint64_t onbellek_kusagi = 0;

    UygulamaAraclari araclar;

private:
    struct Kanallar;
    Uygulama(BaglamPtr baglam, BaslangicVerisi veri, UygulamaAraclari araclar, Kanallar kanallar);

    // The parts of the logic step.
    void tepsi_olaylari(Baglam& b);
    void tekil_mesajlari(Baglam& b);
    void kapatma(Baglam& b);
    void sonuclar(Baglam& b);
    void gun_yaniti(GunYaniti y);
    void gun_hatasi(IsciSonucu::Hata h);
    void piyasa_sonucu(IsciSonucu::Piyasa p);
    void yeni_madde_bildirimleri(const std::vector<Madde>& maddeler);
    void uyari_bildirimleri(const std::vector<Madde>& maddeler);
    void bildirim_sonucu();
    void takvim_bildirimleri();
    void gunu_izle();
    void sessiz_tazeleme(Baglam& b);
    void bekleyen_etkinlestirmeyi_uygula();
    void kilidi_dene();
    void goster(Baglam& b);
    void bildirimi_goster(KayitliBildirim bildirim);

    // The parts of the UI step that are not panels or windows.
    void odak_kenari(Baglam& b);
    void bekleyen_konulari_gonder(Baglam& b);
    void guncelleme_blogu(Baglam& b);
    void piyasa_zamanlayicisi(Baglam& b);
    void hafta_gruplarini_esle();
};

}  // namespace norvika
