/*
 * Checks the market-price fetch end to end: the thread body runs against the fixture web, and its
 * message, log line and repaint requests are compared with expected values. The rates are asked
 * for first and decide the outcome, so a failure there gives an empty list with an error text,
 * while a failed index only shortens the list. The fixture's helper joins the thread before
 * reading the channel, which lets the tests look without waiting. The last two tests handle the
 * channel themselves, one with the receiver already gone and one with a detached thread.
 */
#include "isci/piyasa_getir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "masaustu/isci/isci_ortami.hpp"
#include "ortak/gecici_dizin.hpp"

namespace norvika {

// Found by GoogleTest through the argument's namespace, so a failed comparison shows the fields.
// The int conversion makes the direction print as a number, and a missing change prints as "-".
void PrintTo(const PiyasaFiyati& f, std::ostream* os) {
    *os << "{" << f.ad << ", " << f.fiyat << ", " << f.degisim.value_or("-") << ", " << int{f.yon} << "}";
}

namespace {

std::string piyasa_verisi(std::string_view ad) {
    return test::dosya_oku(std::filesystem::path(NORVIKA_TEST_VERI) / "piyasa" / std::string(ad));
}

// What kurlar.json must parse to, in list order. The gold row fixes an edge: a change of 0,00
// counts as a rise, not as a fall.
const std::vector<PiyasaFiyati> KURLAR{
    {"Dolar", "38,4512", "-0,45", YON_DUSUS},
    {"Euro", "36,7020", "1,20", YON_ARTIS},
    {"Gram altın", "2.985,40", "0,00", YON_ARTIS},
};
const PiyasaFiyati BIST{"BIST 100", "9.876,50", "1,03", YON_ARTIS};

class PiyasaTest : public ::testing::Test {
protected:
    // The thread's body on a thread of the test; the message it sent.
    std::optional<IsciSonucu> getir() {
        // The sender moves into the thread, so the channel is disconnected once the body returns.
        // Joining first means both dene calls see the final state: the first takes the message and
        // the second must report Koptu. If nothing was sent, the optional comes back empty and the
        // caller's ASSERT_TRUE stops the test.
        auto [g, a] = kanal<IsciSonucu>();
        std::thread(piyasa_is_parcacigi, std::move(g), baglam).join();
        Alim<IsciSonucu> s = a.dene();
        EXPECT_TRUE(a.dene().durum == AlimDurumu::Koptu) << "tek mesaj bekleniyordu";
        return std::move(s.deger);
    }

    test::IsciOrtami ortam;
    test::GunlukKaydi gunluk;
    std::shared_ptr<KayitBaglam> baglam = std::make_shared<KayitBaglam>();
};

TEST_F(PiyasaTest, KurlarVeEndeksSirayla) {
    ortam.web.yanitla(piyasa_kur_adresi(), {.govde = piyasa_verisi("kurlar.json")});
    ortam.web.yanitla(piyasa_grafik_adresi(), {.govde = piyasa_verisi("grafik.json")});
    const auto s = getir();
    ASSERT_TRUE(s);
    // The index goes after the three rates, which gives the 4 prices of the log line.
    std::vector<PiyasaFiyati> hepsi = KURLAR;
    hepsi.push_back(BIST);
    EXPECT_EQ(*s, IsciSonucu(IsciSonucu::Piyasa{hepsi, "2025-01-05 15:30:02", std::nullopt}));
    EXPECT_EQ(gunluk.satirlar(), std::vector<std::string>{"piyasa · 4 fiyat"});
    EXPECT_EQ(baglam->hemen_sayisi(), 1);
    EXPECT_EQ(ortam.web.istek_sayisi(piyasa_grafik_adresi()), 1u);
}

TEST_F(PiyasaTest, EndeksAlinamazsaYalnizKurlar) {
    ortam.web.yanitla(piyasa_kur_adresi(), {.govde = piyasa_verisi("kurlar.json")});
    // Three ways to lose the index: an HTTP error, a body that is not JSON, and valid JSON with no
    // price in it. In each the message still has its source date and no error text.
    const std::vector<std::pair<const char*, test::SunucuYaniti>> durumlar{
        {"grafik yok", {.durum = 404}},
        {"grafik JSON değil", {.govde = "<html>bakım</html>"}},
        {"grafikte fiyat yok", {.govde = R"({"chart": {"result": [{"meta": {}}]}})"}},
    };
    for (const auto& [ad, yanit] : durumlar) {
        SCOPED_TRACE(ad);
        ortam.web.yanitla(piyasa_grafik_adresi(), yanit);
        // A catcher for each case, so the exact comparison below sees one fetch's line and not
        // those of earlier cases.
        const test::GunlukKaydi kayit;
        const auto s = getir();
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, IsciSonucu(IsciSonucu::Piyasa{KURLAR, "2025-01-05 15:30:02", std::nullopt}));
        EXPECT_EQ(kayit.satirlar(), std::vector<std::string>{"piyasa · 3 fiyat"});
    }
}

TEST_F(PiyasaTest, KurlarAlinamazsaHataMetniyleBosListe) {
    // The index would answer properly here, so an empty list can only come from the rates.
    ortam.web.yanitla(piyasa_grafik_adresi(), {.govde = piyasa_verisi("grafik.json")});
    struct Durum {
        const char* ad;
        test::SunucuYaniti yanit;
        std::string hata;  // the message's text; for a broken document its start
    };
    const std::vector<Durum> durumlar{
        {"servis yok", {.durum = 404}, fmt::format("ağ hatası: {}: HTTP 404", piyasa_kur_adresi())},
        {"JSON değil", {.govde = "<html>bakım</html>"}, "ayrıştırma hatası: piyasa JSON okunamadı: "},
        {"kök nesne değil", {.govde = R"([{"USD": {"Satış": "38,45"}}])"}, "ayrıştırma hatası: piyasa JSON kökü nesne değil"},
        {"beklenen alan yok", {.govde = R"({"GBP": {"Satış": "44,30"}, "Update_Date": "2025-01-05"})"},
         "ayrıştırma hatası: piyasa JSON içinde beklenen alan yok"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ortam.web.yanitla(piyasa_kur_adresi(), d.yanit);
        // The fixture web counts requests across all the cases, so the check below compares with
        // the count before this fetch.
        const std::size_t grafik_istekleri = ortam.web.istek_sayisi(piyasa_grafik_adresi());
        const test::GunlukKaydi kayit;
        auto s = getir();
        ASSERT_TRUE(s);
        IsciSonucu::Piyasa* p = s->al<IsciSonucu::Piyasa>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->fiyatlar.empty());
        EXPECT_EQ(p->kaynak_tarihi, std::nullopt);
        ASSERT_TRUE(p->hata);
        // Only the start is compared, because the text for a broken document goes on with the
        // parser's own detail.
        EXPECT_TRUE(p->hata->starts_with(d.hata)) << *p->hata;
        EXPECT_EQ(kayit.satirlar(), std::vector<std::string>{"piyasa · alınamadı: " + *p->hata});
        // The failure ends the fetch before the index is asked for.
        EXPECT_EQ(ortam.web.istek_sayisi(piyasa_grafik_adresi()), grafik_istekleri);
    }
}

TEST_F(PiyasaTest, PencereYoksaMesajBirakilir) {
    ortam.web.yanitla(piyasa_kur_adresi(), {.govde = piyasa_verisi("kurlar.json")});
    // The receiver is destroyed before the thread starts, so the send finds nobody. No repaint may
    // then be asked for, yet the log line is still written. It says 3 prices because no index
    // answer was set up.
    auto [g, a] = kanal<IsciSonucu>();
    { auto birak = std::move(a); }
    std::thread(piyasa_is_parcacigi, std::move(g), baglam).join();
    EXPECT_EQ(baglam->hemen_sayisi(), 0);
    EXPECT_EQ(gunluk.satirlar(), std::vector<std::string>{"piyasa · 3 fiyat"});
}

TEST_F(PiyasaTest, AyrikIsParcacigindaGelir) {
    ortam.web.yanitla(piyasa_kur_adresi(), {.govde = piyasa_verisi("kurlar.json")});
    auto [g, a] = kanal<IsciSonucu>();
    piyasa_baslat(std::move(g), baglam);
    // Nothing can be joined here, so al waits for the message. The second al, at the end, returns
    // empty only when the sender is gone, which also keeps the fixture alive until the thread has
    // finished with the channel.
    const std::optional<IsciSonucu> s = a.al();
    ASSERT_TRUE(s);
    ASSERT_NE(s->al<IsciSonucu::Piyasa>(), nullptr);
    EXPECT_EQ(s->al<IsciSonucu::Piyasa>()->fiyatlar, KURLAR);
    // The thread has dropped its sender once it is done.
    EXPECT_FALSE(a.al());
}

}  // namespace
}  // namespace norvika
