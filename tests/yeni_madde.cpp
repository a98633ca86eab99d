/*
 * Checks how newly arrived items are told apart from seen ones and announced. yeni_madde_bildir
 * gets the seen record, the items, their story groups, the check interval, the minimum score, the
 * system notification switch and a notifier. An empty record is only seeded. After that an item is
 * new if no link of its story was seen and its score suffices, and one notification covers the new
 * items together. Most tests fill the record through gorulen first, because otherwise they would
 * meet the silent seeding.
 */
#include "yeni_madde.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

// The default title contains the link, which lets a test tell from a notification's text which
// item was chosen. It reads m.baglanti since the parameter has been moved from.
Madde madde(std::string baglanti, std::uint8_t puan = 50, std::string baslik = "") {
    Madde m;
    m.baglanti = std::move(baglanti);
    m.puan = puan;
    m.baslik = baslik.empty() ? "Başlık " + m.baglanti : std::move(baslik);
    m.kaynak = "rss:aa";
    return m;
}

// Groups by hand: each inner list is one story, its first link the representative.
HaberGruplari gruplar(const std::vector<std::vector<std::string>>& hikayeler) {
    HaberGruplari g;
    for (const auto& h : hikayeler) {
        // Needs a non-empty inner list, as h[0] is read unchecked. The three containers must
        // agree: the representative also appears among its own members and maps to itself.
        g.temsilciler.insert(h[0]);
        g.uye_baglantilari[h[0]] = h;
        for (const auto& b : h) g.baglanti_temsilcisi[b] = h[0];
    }
    return g;
}

// Accepts only linked notifications and turns a plain one into a test failure. Calls are recorded
// before the optional error is returned, so failed attempts count as well.
class SayanBildirici : public Bildirici {
public:
    std::optional<Hata> hata;
    std::vector<std::vector<std::string>> cagrilar;
    Sonuc<void> bildir(std::string_view, std::string_view) override {
        ADD_FAILURE() << "bildir çağrılmamalı";
        return {};
    }
    Sonuc<void> bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view adres) override {
        cagrilar.push_back({std::string(baslik), std::string(govde), std::string(adres)});
        // The member hata hides the function of the same name, hence the qualified call.
        if (hata) return norvika::hata(*hata);
        return {};
    }
};

// Stores normalised keys, the form in which links are looked up. Give it at least one link, or the
// record stays empty and the next run only seeds it.
GorulenMaddeler gorulen(std::initializer_list<std::string_view> baglantilar) {
    GorulenMaddeler g;
    for (auto b : baglantilar) g.anahtar_ekle(baglanti_anahtari(b));
    return g;
}

std::vector<std::string> baglantilar(const std::vector<Madde>& v) {
    std::vector<std::string> r;
    for (const auto& m : v) r.push_back(m.baglanti);
    return r;
}

TEST(YeniMadde, IlkCalismaYalnizTohumlar) {
    std::vector<Madde> v;
    for (int i = 0; i < 12; ++i) v.push_back(madde("https://a.com/" + std::to_string(i)));
    GorulenMaddeler g;
    SayanBildirici b;
    // Interval, score and switch would all permit a notification here, so the silence comes from
    // the first run alone.
    const auto s = yeni_madde_bildir(g, v, ayni_haberleri_grupla(v), 15, 0, true, b);
    EXPECT_TRUE(s.yeni_maddeler.empty());
    EXPECT_EQ(s.eklenen, 12u);
    EXPECT_TRUE(s.tohumlama);
    EXPECT_FALSE(s.gonderilen || s.hata);
    EXPECT_TRUE(b.cagrilar.empty());
    EXPECT_EQ(g.sayi(), 12u);

    // An empty list touches nothing, seeded or not.
    GorulenMaddeler bos;
    const auto e = yeni_madde_bildir(bos, {}, HaberGruplari{}, 15, 0, true, b);
    EXPECT_FALSE(e.tohumlama);
    EXPECT_EQ(e.eklenen, 0u);
    EXPECT_EQ(bos.sayi(), 0u);
}

TEST(YeniMadde, GorulenVeAyniHikaye) {
    const std::vector<Madde> v = {
        madde("https://a.com/eski"),       // seen
        madde("https://a.com/kardes"),     // unseen, its story's other link was seen
        madde("https://a.com/yeni1", 60),  // two unseen links of one story: the first is new
        madde("https://a.com/yeni2", 90),
        madde("https://a.com/dusuk", 9),   // below the minimum score
        madde("https://a.com/tek"),
    };
    const auto gr = gruplar({{"https://a.com/onceki", "https://a.com/kardes"},
                             {"https://a.com/yeni2", "https://a.com/yeni1"},
                             {"https://a.com/eski"}, {"https://a.com/dusuk"}, {"https://a.com/tek"}});
    auto g = gorulen({"https://a.com/eski", "http://A.com/onceki/"});
    SayanBildirici b;
    const auto s = yeni_madde_bildir(g, v, gr, 15, 10, true, b);
    // Within a story the first item in list order wins, even though yeni2 has the higher score and
    // is the representative.
    EXPECT_EQ(baglantilar(s.yeni_maddeler), (std::vector<std::string>{"https://a.com/yeni1", "https://a.com/tek"}));
    EXPECT_EQ(s.yeni_maddeler[0], v[2]);
    // Six items minus the seen one. The low-scored item and the dropped siblings are recorded as
    // well, but "onceki", known only through its group, is not added.
    EXPECT_EQ(s.eklenen, 5u);  // every own link but the seen one; no group links
    EXPECT_FALSE(s.tohumlama);
    for (const auto& m : v) EXPECT_TRUE(g.iceriyor(baglanti_anahtari(m.baglanti)));
    EXPECT_FALSE(g.iceriyor("a.com/yeni2x"));
    ASSERT_EQ(b.cagrilar.size(), 1u);
    // Title and address come from the first new item itself, not from its story's representative.
    EXPECT_EQ(b.cagrilar[0], (std::vector<std::string>{"Norvika", "2 yeni madde · Başlık https://a.com/yeni1",
                                                       madde_baglantisi("https://a.com/yeni1")}));
    EXPECT_EQ(s.gonderilen, "2 yeni madde · Başlık https://a.com/yeni1");
    // An item's story key is that of its representative, so yeni1 at index 2 yields the key of
    // yeni2.
    EXPECT_EQ(madde_anahtarlari(v, gr)[2], "a.com/yeni2");

    // The low-scored item is never announced later, even with a lower minimum.
    const auto tekrar = yeni_madde_bildir(g, v, gr, 15, 0, true, b);
    EXPECT_TRUE(tekrar.yeni_maddeler.empty());
    EXPECT_EQ(tekrar.eklenen, 0u);
    EXPECT_EQ(b.cagrilar.size(), 1u);
}

TEST(YeniMadde, GercekGruplamaIle) {
    const std::vector<Madde> v = {
        madde("https://b.com/1", 50, "Merkez Bankası faiz kararını açıkladı"),
        madde("https://a.com/1", 50, "Merkez Bankası faiz kararı açıklandı"),
    };
    auto g = gorulen({"https://a.com/1"});
    SayanBildirici b;
    // The two titles differ only in their endings and are grouped as one story. The second link
    // was seen, so the first is not new, but its own link is still recorded.
    const auto s = yeni_madde_bildir(g, v, ayni_haberleri_grupla(v), 15, 0, true, b);
    EXPECT_TRUE(s.yeni_maddeler.empty());
    EXPECT_EQ(s.eklenen, 1u);
}

TEST(YeniMadde, AyarKapilari) {
    const std::vector<Madde> v = {madde("https://a.com/1"), madde("https://a.com/2")};
    struct Durum { std::uint32_t siklik; bool os; bool bildirir; };
    // A zero interval or a switched-off system setting suppresses only the sending. Items are
    // still reported as new and recorded, so turning notifications on later does not announce
    // them, and a closed gate is no error.
    const Durum durumlar[] = {{15, true, true}, {15, false, false}, {0, true, false}, {0, false, false}};
    for (const auto& d : durumlar) {
        auto g = gorulen({"https://a.com/0"});
        SayanBildirici b;
        // Empty groups leave each item as a story of its own, so both links count.
        const auto s = yeni_madde_bildir(g, v, HaberGruplari{}, d.siklik, 0, d.os, b);
        EXPECT_EQ(s.yeni_maddeler.size(), 2u);
        EXPECT_EQ(s.eklenen, 2u);
        EXPECT_EQ(b.cagrilar.size(), d.bildirir ? 1u : 0u);
        EXPECT_EQ(s.gonderilen.has_value(), d.bildirir);
        EXPECT_FALSE(s.hata.has_value());
    }
}

TEST(YeniMadde, BildiriciHatasi) {
    const std::vector<Madde> v = {madde("https://a.com/1")};
    auto g = gorulen({"https://a.com/0"});
    SayanBildirici b;
    b.hata = Hata::Bildirim{"powershell: erişim yok"};
    const auto s = yeni_madde_bildir(g, v, HaberGruplari{}, 15, 0, true, b);
    EXPECT_EQ(s.yeni_maddeler.size(), 1u);
    EXPECT_FALSE(s.gonderilen.has_value());
    EXPECT_EQ(s.hata, "bildirim gönderilemedi: powershell: erişim yok");
    // The link is recorded despite the failure, so a later run does not try the same item again.
    EXPECT_EQ(s.eklenen, 1u);
    EXPECT_EQ(b.cagrilar.size(), 1u);

    // The recording notifier holds what was sent.
    BellekBildirici bellek;
    auto g2 = gorulen({"https://a.com/0"});
    const auto s2 = yeni_madde_bildir(g2, v, HaberGruplari{}, 15, 0, true, bellek);
    EXPECT_EQ(bellek.son_bildirimi_al(), (KayitliBildirim{*s2.gonderilen, madde_baglantisi("https://a.com/1")}));
}

TEST(YeniMadde, Metin) {
    std::string on_dokuz;  // 109 two-byte characters
    for (int i = 0; i < 109; ++i) on_dokuz += "ş";
    struct Durum { std::size_t n; std::optional<std::string> baslik; std::string beklenen; };
    // The title is trimmed, then limited to 110 characters, counted as characters and not bytes:
    // 109 times "ş" already takes 218 bytes. At 111 the first 109 stay and the ellipsis becomes
    // the 110th. A blank or absent title drops the separator too, and a count of 0 reads as 1.
    const Durum durumlar[] = {
        {5, "  \t Vergi haberi \u00A0", "5 yeni madde · Vergi haberi"},
        {1, "   ", "1 yeni madde"},
        {0, std::nullopt, "1 yeni madde"},
        {1, "x", "1 yeni madde · x"},
        {12, std::nullopt, "12 yeni madde"},
        {2, on_dokuz + "a", "2 yeni madde · " + on_dokuz + "a"},        // 110: whole
        {2, on_dokuz + "ab", "2 yeni madde · " + on_dokuz + "…"},       // 111: cut
        {2, " " + on_dokuz + "a ", "2 yeni madde · " + on_dokuz + "a"},  // trimmed first
    };
    for (const auto& d : durumlar) {
        // The view points into the row's own string, which lives as long as the table.
        EXPECT_EQ(yeni_madde_metni(d.n, d.baslik ? std::optional<std::string_view>(*d.baslik) : std::nullopt),
                  d.beklenen);
    }
}

}  // namespace
}  // namespace norvika
