// The main view in a real window on a private X server, with a fixture day:
// read back from the screen in both looks, kept as PNG files under the build
// folder (ekran-goruntuleri/), and checked for the list at its place.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "bilesen/kayit.hpp"
#include "gorunus/tema.hpp"
#include "masaustu/ekran/ana_gorunum.hpp"
#include "masaustu/ekran/cubuk_deneyi.hpp"
#include "masaustu/ortak/xvfb_penceresi.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::alanda_renk_var;
using test::png_kaydet;
using test::yakin;

// The application as the window loop drives it, with the frame's items
// recorded (under `ortak.m`).
class Kabuk final : public PencereUygulamasi {
public:
    Kabuk(test::PencereOrtagi& o, std::vector<KayitliOge>& ogeler, std::unique_ptr<Uygulama> u)
        : o_(o), ogeler_(ogeler), u_(std::move(u)) {}

    void mantik(Baglam& b) override { u_->mantik(b); }

    void arayuz(Baglam& b) override {
        OgeKaydedici kayit;
        oge_kaydedici_kur(&kayit);
        u_->arayuz(b);
        oge_kaydedici_kur(nullptr);
        std::lock_guard k(o_.m);
        ogeler_ = std::move(kayit.ogeler);
    }

private:
    test::PencereOrtagi& o_;
    std::vector<KayitliOge>& ogeler_;
    std::unique_ptr<Uygulama> u_;
};

TEST(XvfbAnaGorunum, ListeIkiGorunumdeEkranda) {
    // At the default width and the narrowest the window allows, where the
    // title wraps beside the buttons.
    for (const int genislik : {1180, 720}) {
        SCOPED_TRACE(genislik);
        test::UygulamaOrtami o;
        std::vector<KayitliOge> ogeler;  // the last frame's
        test::XvfbPenceresi p;
        if (!p.hazir()) GTEST_SKIP() << p.ekran_hatasi();
        PencereAyarlari pa;
        pa.baslik = "Norvika 0.22.3";
        pa.boyut = {genislik, 860};
        p.baslat(pa, [&](const BaglamPtr& b) {
            Ayarlar a = Ayarlar::varsayilan();
            a.tanitim_gosterildi = true;
            a.konu_secimi_yapildi = true;
            UygulamaAraclari araclar = o.araclar();
            araclar.gorunum = true;  // the window's own fonts and look
            return std::make_unique<Kabuk>(p.ortak, ogeler,
                                           std::make_unique<Uygulama>(b, test::UygulamaOrtami::veri(a), std::move(araclar)));
        });
        ASSERT_TRUE(p.acildi()) << "pencere açılmadı";
        // The day arrives from the worker's side and the window is told.
        o.gonder(GunYaniti{test::ornek_gun(), {}, 1, false});
        // Prices of an earlier day: the strip names their day.
        o.gonder(IsciSonucu::Piyasa{test::piyasa_satirlari(), "2024-10-13 21:00:04", std::nullopt});
        p.baglam()->yeniden_ciz();
        const std::string baslik =
            "Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Cumhurbaşkanı Kararı";
        const auto kart_bul = [&]() -> std::optional<std::pair<KayitliOge, KayitliOge>> {
            std::optional<KayitliOge> kart, yazi;
            for (const KayitliOge& e : ogeler) {
                if (e.tur == OgeTuru::Kart && e.etiket == baslik) kart = e;
                if (e.tur == OgeTuru::Etiket && e.etiket == baslik) yazi = e;
            }
            if (!kart || !yazi) return std::nullopt;
            return std::pair{*kart, *yazi};
        };
        // The selected card's buttons and the strip's time label, in the same frame.
        const auto dugmeler_ve_saat = [&](const KayitliOge& kart) {
            std::pair<std::vector<KayitliOge>, std::optional<KayitliOge>> r;
            for (const KayitliOge& e : ogeler) {
                if (e.tur == OgeTuru::Dugme && e.sol_ust.x >= kart.sol_ust.x && e.sag_alt.x <= kart.sag_alt.x &&
                    e.sol_ust.y >= kart.sol_ust.y && e.sag_alt.y <= kart.sag_alt.y)
                    r.first.push_back(e);
                if (e.tur == OgeTuru::Etiket && e.etiket == "· 13 Eki 21:00") r.second = e;
            }
            return r;
        };
        ASSERT_TRUE(p.ortak.bekle([&] { return kart_bul().has_value(); })) << "liste çizilmedi";

        for (const bool koyu : {false, true}) {
            SCOPED_TRACE(koyu ? "koyu" : "açık");
            if (koyu) {
                ASSERT_TRUE(p.calistir([](Baglam& b) { temayi_cevir(b); }));
            }
            // Two frames more: the layout of the last one has settled.
            for (int i = 0; i < 2; ++i) {
                int kare;
                {
                    std::lock_guard k(p.ortak.m);
                    kare = p.ortak.kare;
                }
                p.baglam()->yeniden_ciz();
                ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.kare > kare || p.ortak.bitti; }));
            }
            // The card as laid out in the frame read back.
            std::optional<std::pair<KayitliOge, KayitliOge>> kart;
            std::pair<std::vector<KayitliOge>, std::optional<KayitliOge>> ekler;
            const auto okunan = p.goruntu_al([&] {
                kart = kart_bul();
                if (kart) ekler = dugmeler_ve_saat(kart->first);
            });
            ASSERT_TRUE(okunan);
            ASSERT_TRUE(kart) << "liste çizilmedi";
            const test::Goruntu& g = *okunan;
            png_kaydet(g, fmt::format("ana-gorunum{}-{}.png", genislik == 1180 ? "" : fmt::format("-{}", genislik),
                                      koyu ? "koyu" : "acik"));
            ASSERT_EQ(g.genislik, genislik);
            ASSERT_EQ(g.yukseklik, 860);
            const auto& [cerceve, yazi] = *kart;
            // The title in its colour where it was laid out, on the card's fill
            // inside the panel's.
            EXPECT_TRUE(alanda_renk_var(g, yazi.sol_ust, yazi.sag_alt, koyu ? rgb(0xE8ECF2) : rgb(0x15202B), 10));
            const ImU32 kart_dolgusu = koyu ? rgb(0x161E2A) : rgb(0xFFFFFF);
            const int x = static_cast<int>(cerceve.sol_ust.x) + 6;
            const int y = static_cast<int>((cerceve.sol_ust.y + cerceve.sag_alt.y) / 2);
            EXPECT_TRUE(yakin(g.piksel(x, y), kart_dolgusu, 3)) << std::hex << g.piksel(x, y);
            const ImU32 panel = koyu ? rgb(0x0E141C) : rgb(0xF6F5F1);
            const int altinda = static_cast<int>(cerceve.sag_alt.y) + 4;
            EXPECT_TRUE(yakin(g.piksel(x, altinda), panel, 3)) << std::hex << g.piksel(x, altinda);
            // The selected card's accent outline.
            const ImU32 vurgu = koyu ? rgb(0x96B6E4) : rgb(0x13294B);
            EXPECT_TRUE(alanda_renk_var(g, ImVec2(cerceve.sol_ust.x, y - 2.0f), ImVec2(cerceve.sol_ust.x + 2, y + 2.0f), vurgu, 40));
            // Its four buttons stand right of the title's lines.
            const auto& [dugmeler, saat] = ekler;
            EXPECT_EQ(dugmeler.size(), 4u);
            for (const KayitliOge& d : dugmeler) EXPECT_GT(d.sol_ust.x, yazi.sag_alt.x) << d.etiket;
            // The prices' day and time on the summary line, in the strip's colour.
            ASSERT_TRUE(saat);
            EXPECT_TRUE(alanda_renk_var(g, saat->sol_ust, saat->sag_alt, rgb(0xDDE5F0), 10));
        }
        const auto sonuc = p.bitir();
        EXPECT_TRUE(sonuc) << (sonuc ? "" : sonuc.error());
    }
}

}  // namespace
}  // namespace norvika
