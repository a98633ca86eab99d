/*
 * Covers takvim_bildir, which picks the rows due in three days or today, drops those already seen,
 * records the rest and sends one message for them. TakvimGorulenleri carries the memory between
 * calls, so a test that calls repeatedly must pass the same object. An unseeded memory only
 * records on its first call. BellekBildirici captures the message for inspection, while
 * HataliBildirici makes sending fail.
 */
#include "takvim/son_tarih_bildirimi.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "takvim/gomulu.hpp"
#include "takvim/yazdir.hpp"

namespace norvika {
namespace {

// Monday 1 June 2026 with no holidays: a yearly rule on day d of June is due d - 1 days later.
constexpr Tarih PAZARTESI{2026, 6, 1};

// Switches the built-in holidays off and leaves the holiday list empty, so only weekends can move
// a date.
TakvimDeposu depo(std::vector<std::pair<std::string, std::uint8_t>> haziran_gunleri) {
    TakvimDeposu d;
    d.gomulu_tatiller = false;
    for (auto& [ad, gun] : haziran_gunleri) d.yukumlulukler.push_back(Yukumluluk::yeni(ad, "vergi", Kural::Yillik{6, gun}, ""));
    return d;
}

// Starts past the silent first pass, so a due row leads to a message at once.
TakvimGorulenleri tohumlu() {
    TakvimGorulenleri g;
    g.tohumlandi = true;
    return g;
}

// Both methods fail, but only the one with a link counts its calls. A count of 1 therefore shows
// that takvim_bildir sends through bildir_baglantili.
class HataliBildirici final : public Bildirici {
public:
    Sonuc<void> bildir(std::string_view, std::string_view) override { return hata(Hata::Bildirim{"powershell: yok"}); }
    Sonuc<void> bildir_baglantili(std::string_view, std::string_view, std::string_view) override {
        ++cagri;
        return hata(Hata::Bildirim{"powershell: yok"});
    }
    int cagri = 0;
};

TEST(TakvimBildir, UcGunOnceVeGunundeBirerKez) {
    const auto d = depo({{"Beyan", 4}});
    auto g = tohumlu();
    BellekBildirici b;

    auto r = takvim_bildir(g, d, PAZARTESI, b);
    EXPECT_EQ(r.gonderilen, "Beyan: 3 gün kaldı");
    EXPECT_EQ(b.son_bildirimi_al(), (KayitliBildirim{"Beyan: 3 gün kaldı", "norvika:ac"}));
    EXPECT_EQ(r.yeni_satirlar, (std::vector<std::pair<std::string, std::int64_t>>{{"Beyan", 3}}));
    EXPECT_EQ(r.eklenen, 1u);
    EXPECT_FALSE(r.tohumlama);
    // The key is name, due date and days left. The reminder on the day itself ends in 0, so the
    // entry ending in 3 does not hold it back.
    EXPECT_TRUE(g.iceriyor("Beyan|2026-06-04|3"));

    r = takvim_bildir(g, d, PAZARTESI, b);  // the same day again
    EXPECT_EQ(r.eklenen, 0u);
    EXPECT_EQ(r.gonderilen, std::nullopt);
    // son_bildirimi_al also clears what it returns; the message read above is gone, so an empty
    // result means nothing new was sent.
    EXPECT_EQ(b.son_bildirimi_al(), std::nullopt);

    for (Tarih gun : {Tarih{2026, 6, 2}, Tarih{2026, 6, 3}}) {  // two days and one day before
        r = takvim_bildir(g, d, gun, b);
        EXPECT_EQ(r.eklenen, 0u);
        EXPECT_EQ(b.son_bildirimi_al(), std::nullopt);
    }

    r = takvim_bildir(g, d, {2026, 6, 4}, b);
    EXPECT_EQ(r.gonderilen, "Beyan: bugün");
    EXPECT_EQ(b.son_bildirimi_al(), (KayitliBildirim{"Beyan: bugün", "norvika:ac"}));
    EXPECT_TRUE(g.iceriyor("Beyan|2026-06-04|0"));
    EXPECT_EQ(takvim_bildir(g, d, {2026, 6, 4}, b).eklenen, 0u);
}

TEST(TakvimBildir, GovdeIlkUcSatiriAdlandirir) {
    auto g = tohumlu();
    BellekBildirici b;
    auto r = takvim_bildir(g, depo({{"Sonra", 4}, {"Bir", 1}, {"İki", 1}, {"Uzak", 6}}), PAZARTESI, b);
    // Rows are ordered by due date, then name, not by their place in the store. "Uzak" is due in
    // five days and takes no part.
    EXPECT_EQ(r.gonderilen, "3 yükümlülük · Bir: bugün · İki: bugün · Sonra: 3 gün kaldı");
    EXPECT_EQ(r.eklenen, 3u);

    g = tohumlu();
    r = takvim_bildir(g, depo({{"E", 4}, {"D", 4}, {"C", 1}, {"B", 1}, {"A", 1}}), PAZARTESI, b);
    // The count covers all five rows although the text names three; the two due on 4 June sort
    // last and go unnamed.
    EXPECT_EQ(r.gonderilen, "5 yükümlülük · A: bugün · B: bugün · C: bugün");
    EXPECT_EQ(r.yeni_satirlar.size(), 5u);
    EXPECT_EQ(takvim_bildirim_metni({}), std::nullopt);
}

TEST(TakvimBildir, TohumlanmamisListeYalnizKaydeder) {
    TakvimGorulenleri g;
    BellekBildirici b;
    auto r = takvim_bildir(g, depo({{"Bir", 1}, {"İki", 4}}), PAZARTESI, b);
    // Both rows are recorded as new, yet no message goes out, and the memory is marked as seeded
    // for later calls.
    EXPECT_TRUE(r.tohumlama);
    EXPECT_TRUE(g.tohumlandi);
    EXPECT_EQ(r.eklenen, 2u);
    EXPECT_EQ(r.yeni_satirlar.size(), 2u);
    EXPECT_EQ(r.gonderilen, std::nullopt);
    EXPECT_EQ(b.son_bildirimi_al(), std::nullopt);

    // Nothing due still seeds.
    TakvimGorulenleri bos;
    r = takvim_bildir(bos, depo({{"Uzak", 20}}), PAZARTESI, b);
    EXPECT_TRUE(r.tohumlama);
    EXPECT_TRUE(bos.tohumlandi);
    EXPECT_EQ(r.eklenen, 0u);
}

TEST(TakvimBildir, UzatilanSonTarihYeniAnahtarla) {
    auto d = depo({{"Beyan", 1}});
    auto g = tohumlu();
    BellekBildirici b;
    ASSERT_EQ(takvim_bildir(g, d, PAZARTESI, b).eklenen, 1u);
    // The due date is part of the key, so moving it from 1 June to 4 June makes an unseen row and
    // a second message on the same day.
    d.uzatmalar = {{"Beyan", "", {2026, 6, 1}, {2026, 6, 4}}};
    const auto r = takvim_bildir(g, d, PAZARTESI, b);
    EXPECT_EQ(r.gonderilen, "Beyan: 3 gün kaldı");
    EXPECT_TRUE(g.iceriyor("Beyan|2026-06-04|3"));
}

TEST(TakvimBildir, YirmiSatirdanSonrasiKesilir) {
    std::vector<std::pair<std::string, std::uint8_t>> gunler;
    // Twenty rows due today fill the limit, and "B", due three days later, sorts behind them. A
    // row that is cut is not recorded either, so it stays unseen.
    for (int i = 0; i < 20; ++i) gunler.emplace_back(fmt::format("A{:02}", i), 1);
    gunler.emplace_back("B", 4);
    auto g = tohumlu();
    BellekBildirici b;
    const auto r = takvim_bildir(g, depo(gunler), PAZARTESI, b);
    EXPECT_EQ(r.eklenen, 20u);
    EXPECT_EQ(r.gonderilen, "20 yükümlülük · A00: bugün · A01: bugün · A02: bugün");
    EXPECT_FALSE(g.iceriyor("B|2026-06-04|3"));
}

TEST(TakvimBildir, BildiriciHatasiSonucta) {
    auto g = tohumlu();
    HataliBildirici b;
    const auto r = takvim_bildir(g, depo({{"Beyan", 1}}), PAZARTESI, b);
    EXPECT_EQ(b.cagri, 1);
    EXPECT_EQ(r.hata, "bildirim gönderilemedi: powershell: yok");
    EXPECT_EQ(r.gonderilen, std::nullopt);
    // The row is recorded even though sending failed, so a failure does not leave it unseen; the
    // error text travels in r.hata.
    EXPECT_EQ(r.eklenen, 1u);
    EXPECT_TRUE(g.iceriyor("Beyan|2026-06-01|0"));
}

TEST(TakvimBildir, YilBasindaUzatilmisAralikSonTarihi) {
    TakvimDeposu d;
    d.yukumlulukler = gomulu_yukumlulukler();
    d.tatiller = gomulu_tatil_gunleri();
    d.uzatmalar = {{"Aylık KDV beyannamesi", "", {2026, 12, 28}, {2027, 1, 4}}};
    auto g = tohumlu();
    BellekBildirici b;
    // The rule day is 28 December 2026, but the extended date decides: 1 January is three days
    // before 4 January 2027, and both reminders use that date in their keys.
    EXPECT_EQ(takvim_bildir(g, d, {2027, 1, 1}, b).gonderilen, "Aylık KDV beyannamesi: 3 gün kaldı");
    EXPECT_EQ(takvim_bildir(g, d, {2027, 1, 4}, b).gonderilen, "Aylık KDV beyannamesi: bugün");
    EXPECT_TRUE(g.iceriyor("Aylık KDV beyannamesi|2027-01-04|3"));
    EXPECT_TRUE(g.iceriyor("Aylık KDV beyannamesi|2027-01-04|0"));
}

}  // namespace
}  // namespace norvika
