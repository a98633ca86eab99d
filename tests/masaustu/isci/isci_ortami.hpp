#pragma once
// What the worker, health-check and market tests share: a process
// environment of folders and the local fixture web, the log lines caught, a
// notifier that records, a clock the test sets, a worker run on a thread of
// the test, and small hand-made pages and feeds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bildirim.hpp"
#include "gunluk.hpp"
#include "isci/isci.hpp"
#include "isci/mesajlar.hpp"
#include "kanal.hpp"
#include "masaustu/ortak/gunluk_kaydi.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"
#include "platform/baglam.hpp"
#include "servis/sahte_web.hpp"

namespace norvika::test {

// APPDATA (settings), XDG_CACHE_HOME (caches) and NORVIKA_OZET under a fresh
// folder, and the fixture web's NORVIKA_CA_DOSYASI and NORVIKA_BAGLAN;
// nothing else is set. `onbellek` false leaves the program without a cache folder.
class IsciOrtami {
public:
    explicit IsciOrtami(bool onbellek = true)
        : sunucu_ortami_(web.sunucu.ortam()),
          ortam_([this, onbellek](std::string_view ad) -> std::optional<std::string> {
              if (ad == "APPDATA") return (kok_.yol() / "ayar").string();
              if (ad == "XDG_CACHE_HOME" && onbellek) return (kok_.yol() / "onbellek").string();
              if (ad == "NORVIKA_OZET") return ozet_ayar_dosyasi().string();
              return sunucu_ortami_(ad);
          }) {}

    std::filesystem::path ayar_dizini() const { return kok_.yol() / "ayar" / "Norvika"; }
    std::filesystem::path onbellek_dizini() const { return kok_.yol() / "onbellek" / "Norvika"; }
    std::filesystem::path ozet_ayar_dosyasi() const { return kok_.yol() / "ozet.json"; }

    SahteWeb web;

private:
    GeciciDizin kok_;
    OrtamOkuyucu sunucu_ortami_;
    OrtamSahtesi ortam_;
};

// Records every notice; can be made to refuse, and can run something while
// a notice is being shown (another writer acting meanwhile).
class KayitBildirici final : public Bildirici {
public:
    Sonuc<void> bildir(std::string_view baslik, std::string_view govde) override {
        std::function<void()> sirasinda;
        {
            std::lock_guard k(kilit_);
            bildirimler_.emplace_back(baslik, govde);
            sirasinda = std::exchange(sirasinda_, nullptr);
            if (reddet_) return hata(Hata::Bildirim{"gösterilemedi"});
        }
        if (sirasinda) sirasinda();
        return {};
    }
    Sonuc<void> bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view) override {
        return bildir(baslik, govde);
    }
    // (title, body) of every call, refused ones included.
    std::vector<std::pair<std::string, std::string>> bildirimler() const {
        std::lock_guard k(kilit_);
        return bildirimler_;
    }
    void reddet(bool r) {
        std::lock_guard k(kilit_);
        reddet_ = r;
    }
    // Runs once, during the next notice that is shown.
    void bir_dahaki_sefere(std::function<void()> f) {
        std::lock_guard k(kilit_);
        sirasinda_ = std::move(f);
    }

private:
    mutable std::mutex kilit_;
    std::vector<std::pair<std::string, std::string>> bildirimler_;
    bool reddet_ = false;
    std::function<void()> sirasinda_;
};

class TestSaati {
public:
    explicit TestSaati(Zaman an) : an_(an) {}
    void ayarla(Zaman an) {
        std::lock_guard k(kilit_);
        an_ = an;
    }
    Zaman simdi() const {
        std::lock_guard k(kilit_);
        return an_;
    }

private:
    mutable std::mutex kilit_;
    Zaman an_;
};

// Waits are computed but not slept.
inline Zamanlayici uyumayan_zamanlayici() {
    return {[] { return std::chrono::steady_clock::now(); }, [](Sure) {}};
}

inline constexpr std::chrono::seconds SONUC_BEKLEME{60};

// The worker on a thread of the test, with both channel ends held here.
class CalisanIsci {
public:
    explicit CalisanIsci(IsciAraclari araclar) : baglam_(std::make_shared<KayitBaglam>()) {
        auto [kg, ka] = kanal<IsciKomutu>();
        auto [sg, sa] = kanal<IsciSonucu>();
        komut_.emplace(std::move(kg));
        sonuc_.emplace(std::move(sa));
        bitti_ = bitis_.get_future();
        is_ = std::thread([this, ka = std::move(ka), sg = std::move(sg), araclar = std::move(araclar)]() mutable {
            isci_calistir(std::move(ka), std::move(sg), baglam_, std::move(araclar));
            bitis_.set_value();
        });
    }
    ~CalisanIsci() {
        komut_.reset();
        if (is_.joinable()) is_.join();
    }

    void gonder(IsciKomutu k) { EXPECT_TRUE(komut_->gonder(std::move(k))); }

    // The next result; none (and a failure) when none comes in time.
    std::optional<IsciSonucu> al() {
        Alim<IsciSonucu> a = sonuc_->bekle(SONUC_BEKLEME);
        if (a.durum != AlimDurumu::Geldi) {
            ADD_FAILURE() << "sonuç gelmedi";
            return std::nullopt;
        }
        return std::move(a.deger);
    }

    // Closes the command channel, waits for the worker to end and gives what
    // it sent and nobody took yet.
    std::vector<IsciSonucu> bitir() {
        komut_.reset();
        EXPECT_TRUE(bitti_mi());
        if (is_.joinable()) is_.join();
        std::vector<IsciSonucu> kalan;
        while (true) {
            Alim<IsciSonucu> a = sonuc_->dene();
            if (a.durum != AlimDurumu::Geldi) break;
            kalan.push_back(std::move(*a.deger));
        }
        return kalan;
    }

    bool bitti_mi() { return bitti_.wait_for(SONUC_BEKLEME) == std::future_status::ready; }

    // The window closes: its receiving end goes.
    void pencereyi_kapat() { sonuc_.reset(); }

    const KayitBaglam& baglam() const { return *baglam_; }

private:
    std::shared_ptr<KayitBaglam> baglam_;
    std::optional<KanalGonderici<IsciKomutu>> komut_;
    std::optional<KanalAlici<IsciSonucu>> sonuc_;
    std::promise<void> bitis_;
    std::future<void> bitti_;
    std::thread is_;
};

// Hand-made documents.

struct BeslemeOgesi {
    std::string baslik;
    std::string baglanti;
    std::optional<std::string> tarih;  // RFC 822 pubDate
    std::optional<std::string> aciklama;
};

inline std::string rss_belgesi(const std::vector<BeslemeOgesi>& ogeler) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Deneme</title>\n";
    for (const BeslemeOgesi& o : ogeler) {
        s += fmt::format("<item><title>{}</title><link>{}</link>", o.baslik, o.baglanti);
        if (o.tarih) s += fmt::format("<pubDate>{}</pubDate>", *o.tarih);
        if (o.aciklama) s += fmt::format("<description>{}</description>", *o.aciklama);
        s += "</item>\n";
    }
    return s + "</channel></rss>\n";
}

// A contents page: the dated header line ("" for none), then one link per
// (href, title) under the executive section.
inline std::string rg_sayfasi(std::string_view baslik_satiri, const std::vector<std::pair<std::string, std::string>>& baglantilar) {
    std::string s = "<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Resmî Gazete</title></head><body>\n";
    if (!baslik_satiri.empty()) s += fmt::format("<div class=\"baslik\"><p>{}</p></div>\n", baslik_satiri);
    s += "<div id=\"icindekiler\"><p align=\"center\"><b><u>YÜRÜTME VE İDARE BÖLÜMÜ</u></b></p>\n"
         "<p><b><u>YÖNETMELİKLER</u></b></p>\n";
    for (const auto& [href, baslik] : baglantilar) s += fmt::format("<p>–&nbsp;<a href=\"{}\">{}</a></p>\n", href, baslik);
    return s + "</div></body></html>\n";
}

struct SgkKarti {
    std::string baglanti;
    std::string baslik;
    std::optional<std::string> tarih;  // "10 Mart 2025"
};

inline std::string sgk_sayfasi(const std::vector<SgkKarti>& kartlar) {
    std::string s = "<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Duyurular</title></head><body>\n"
                    "<div class=\"announcement-list\">\n";
    for (const SgkKarti& k : kartlar) {
        s += fmt::format("<a class=\"announcement-card\" href=\"{}\">", k.baglanti);
        if (k.tarih) {
            const auto b1 = k.tarih->find(' ');
            const auto b2 = k.tarih->rfind(' ');
            s += fmt::format(
                "<div class=\"announcement-date\"><div class=\"date-day\">{}</div><div class=\"date-month\">{}</div>"
                "<div class=\"date-year\">{}</div></div>",
                k.tarih->substr(0, b1), k.tarih->substr(b1 + 1, b2 - b1 - 1), k.tarih->substr(b2 + 1));
        }
        s += fmt::format("<div class=\"announcement-title\">{}</div></a>\n", k.baslik);
    }
    return s + "</div></body></html>\n";
}

}  // namespace norvika::test
