// Start-up without a window: what the command line asks for and the window's options.

#include "uygulama/baslangic.hpp"

#include <gtest/gtest.h>

#include "madde.hpp"

namespace norvika {
namespace {

TEST(Baslangic, KomutSatiri) {
    const std::string madde = madde_baglantisi("https://www.aa.com.tr/tr/ekonomi/1");
    struct Durum {
        std::vector<std::string> argumanlar;
        BaslangicSecimi beklenen;
    };
    // Each row expects the address found, whether to start hidden, and the message for the door.
    // With no address the message is "goster", or "yokla" for a hidden start; with one, the
    // address itself is the message. The ordinary web address is passed over, and of two usable
    // addresses the first wins. Upper case is accepted and handed on unchanged.
    const Durum durumlar[] = {
        {{}, {std::nullopt, false, "goster"}},
        {{"--tepside"}, {std::nullopt, true, "yokla"}},
        // An address always shows the window.
        {{"--tepside", "norvika:ac"}, {"norvika:ac", false, "norvika:ac"}},
        {{"norvika:ac", "--tepside"}, {"norvika:ac", false, "norvika:ac"}},
        {{"https://www.aa.com.tr/", madde, "norvika:ac"}, {madde, false, madde}},
        {{"NORVIKA:AC"}, {"NORVIKA:AC", false, "NORVIKA:AC"}},
        // Only the exact switch hides the window.
        {{"--Tepside"}, {std::nullopt, false, "goster"}},
        {{"--tepside=1", "--tepside "}, {std::nullopt, false, "goster"}},
        {{"-tepside", "tepside", "--arka"}, {std::nullopt, false, "goster"}},
    };
    for (const Durum& d : durumlar) {
        const BaslangicSecimi s = baslangic_secimi(d.argumanlar);
        EXPECT_EQ(s, d.beklenen) << ::testing::PrintToString(d.argumanlar) << " → " << s.kapi_mesaji;
    }
}

TEST(Baslangic, PencereSecenekleri) {
    using Boyut = std::optional<std::pair<std::uint32_t, std::uint32_t>>;
    struct Durum {
        Boyut kayitli;
        PencereBoyutu beklenen;
    };
    // Without a saved size the default applies. A saved one is raised to the minimum side by side,
    // so 700 x 900 becomes 720 x 900 with its height untouched, and 0 x 0 becomes the minimum
    // itself.
    const Durum durumlar[] = {
        {std::nullopt, {1180, 860}},
        {Boyut{{500, 400}}, {720, 600}},
        {Boyut{{1600, 900}}, {1600, 900}},
        {Boyut{{700, 900}}, {720, 900}},
        {Boyut{{0, 0}}, {720, 600}},
    };
    for (const Durum& d : durumlar) {
        Ayarlar a = Ayarlar::varsayilan();
        a.pencere = d.kayitli;
        const PencereAyarlari p = pencere_ayarlari(a, false);
        EXPECT_EQ(p.boyut, d.beklenen);
        EXPECT_EQ(p.en_kucuk, (PencereBoyutu{720, 600}));
        EXPECT_EQ(p.baslik, "Norvika 0.22.3");
        EXPECT_TRUE(p.gorunur);
    }
    const PencereAyarlari gizli = pencere_ayarlari(Ayarlar::varsayilan(), true);
    EXPECT_FALSE(gizli.gorunur);
    EXPECT_EQ(gizli.simge.genislik, 256);
    EXPECT_EQ(gizli.simge.yukseklik, 256);
    // Four bytes a pixel, row after row, with alpha last.
    EXPECT_EQ(gizli.simge.rgba.size(), 256u * 256u * 4u);
    // The corner is transparent, the centre of the emblem is not.
    EXPECT_EQ(gizli.simge.rgba[3], 0);
    // Row 128, column 40: pixel 128 * 256 + 40 = 32808, whose alpha byte is at 32808 * 4 + 3 =
    // 131235.
    EXPECT_EQ(gizli.simge.rgba[(128 * 256 + 40) * 4 + 3], 255);
}

}  // namespace
}  // namespace norvika
