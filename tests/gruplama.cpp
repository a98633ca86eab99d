/*
 * Checks the grouping of news items into stories, from the title parsers up to the cached result.
 * Items are taken in link-key order; each joins the oldest story with a similarly titled member,
 * unless document numbers or acronyms on both sides disagree, and otherwise starts its own.
 * Results are keyed by the representative's link, the first member with the highest score. Small
 * cases fix each rule, and a second, plain version of the algorithm must then give equal results
 * on random lists, so a rule changed in the library must change in duz_gruplama too.
 */
#include "gruplama.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace norvika {
namespace {

using Kume = std::set<std::string>;
using Liste = std::vector<std::string>;

Madde madde(std::string baglanti, std::string baslik, std::uint8_t puan = 50, std::string kaynak = "rss:tcmb",
            std::optional<std::string> yayinci = std::nullopt) {
    Madde m;
    m.baglanti = std::move(baglanti);
    m.baslik = std::move(baslik);
    m.puan = puan;
    m.kaynak = std::move(kaynak);
    m.yayinci = std::move(yayinci);
    return m;
}

// The members of each story, by the representative's link.
std::map<std::string, Liste> hikayeler(const std::vector<Madde>& v) {
    const auto g = ayni_haberleri_grupla(v);
    return {g.uye_baglantilari.begin(), g.uye_baglantilari.end()};
}

TEST(Gruplama, BaslikKelimeleri) {
    struct Durum { const char* baslik; Kume beklenen; };
    // Words are lower-cased by Turkish rules, so IRMAK gives ırmak, and cut to five letters, as
    // ücretler gives ücret. Words under four letters are dropped, as abc is, unless they are known
    // acronyms such as kdv. Common words like için give nothing, so a title can end with an empty
    // set.
    const Durum durumlar[] = {
        {"Vergisi ücretler 2025 için", {"vergi", "ücret", "2025"}},
        {"KDV, ÖTV ve SGK'ya GİB: DPB", {"kdv", "ötv", "sgk", "gib", "dpb"}},
        {"İŞSİZLİK IRMAK", {"işsiz", "ırmak"}},
        {"Son dakika: işte yeni haberler!", {}},
        {"ab abc abcd", {"abcd"}},
        {"çalışma—bakanlığı…duyurusu", {"çalış", "bakan", "duyur"}},
        {"", {}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(baslik_kelimeleri(d.baslik), d.beklenen) << d.baslik;
    // The suffix after the apostrophe in SGK'ya is ignored, and kdvli adds no entry of its own.
    EXPECT_EQ(baslik_kisaltmalari("KDV ÖTV GİB SGK'ya kdvli"), (Kume{"kdv", "ötv", "gib", "sgk"}));
    EXPECT_TRUE(kisaltma_mi("ötv"));
    EXPECT_FALSE(kisaltma_mi("ÖTV"));
}

TEST(Gruplama, BelgeNumaralari) {
    struct Durum { const char* baslik; Kume beklenen; };
    // The year comes first, then a slash and more digits. 12/2024 has them the wrong way round,
    // 2024/15/3 has a second slash, and digits outside ASCII do not count. A letter after the
    // digits just ends the number: 2024/1a gives 2024/1.
    const Durum durumlar[] = {
        {"2024/15 sayılı genelge", {"2024/15"}},
        {"12/2024 tarihli", {}},
        {"2024/ ve /15", {}},
        {"2024/15/3 karar", {}},
        {"Tebliğ(2024/5)ve 2023/100", {"2024/5", "2023/100"}},
        {"no:2024/1a", {"2024/1"}},
        {"٢٠٢٤/١٥", {}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(belge_numaralari(d.baslik), d.beklenen) << d.baslik;
}

TEST(Gruplama, BosListe) {
    EXPECT_EQ(ayni_haberleri_grupla({}), HaberGruplari{});
}

TEST(Gruplama, BenzerlikVeVetolar) {
    struct Durum { const char* ad; std::vector<std::string> basliklar; bool birlikte; };
    // Two titles are alike when the words they share make up at least half of their distinct
    // words: the first case shares 2 of 4 and passes, the second 2 of 5 and fails. Numbers and
    // acronyms only veto, when both titles have some and share none; sharing one does not replace
    // the words. Empty word sets match nothing, so even two identical titles of common words stay
    // apart.
    const Durum durumlar[] = {
        {"tam yarı", {"alfa beta", "alfa beta gama delta"}, true},
        {"yarının altı", {"alfa beta gama", "alfa beta delta epsilon"}, false},
        {"belge numaraları ayrı", {"Tebliğ 2024/5 vergi indirimi", "Tebliğ 2024/7 vergi indirimi"}, false},
        {"belge numarası ortak", {"Tebliğ 2024/5 vergi indirimi", "2024/5 tebliğ vergi indirimi"}, true},
        {"belge numarası bir yanda", {"Tebliğ 2024/5 vergi indirimi", "Tebliğ vergi indirimi"}, true},
        {"kısaltmalar ayrı", {"KDV oranı değişikliği yürürlükte", "ÖTV oranı değişikliği yürürlükte"}, false},
        {"kısaltma bir yanda", {"KDV oranı değişikliği yürürlükte", "oranı değişikliği yürürlükte"}, true},
        {"yalnız belge numarası ortak", {"2024/5 alfa beta", "2024/5 gama delta"}, false},
        {"yalnız kısaltma ortak", {"SGK alfa beta", "SGK gama delta epsilon"}, false},
        {"boş kelime kümeleri", {"Son dakika!", "Son dakika!"}, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        std::vector<Madde> v;
        for (std::size_t i = 0; i < d.basliklar.size(); ++i)
            v.push_back(madde("https://a.com/" + std::to_string(i), d.basliklar[i]));
        const auto g = ayni_haberleri_grupla(v);
        EXPECT_EQ(g.temsilciler.size(), d.birlikte ? 1u : 2u);
        EXPECT_EQ(g.baglanti_temsilcisi.size(), 2u);
    }
}

TEST(Gruplama, ZincirVeEskiHikaye) {
    // C resembles B, B resembles A, C does not resemble A: one story.
    const auto z = hikayeler({madde("https://a.com/3", "gama delta"), madde("https://a.com/1", "alfa beta"),
                              madde("https://a.com/2", "alfa beta gama delta")});
    // Taken by link key, 1 starts the story, 2 joins it with 2 of 4 words, and 3 joins through 2,
    // though it shares no word with 1. The input order, 3 first, has no effect.
    EXPECT_EQ(z, (std::map<std::string, Liste>{{"https://a.com/1", {"https://a.com/1", "https://a.com/2", "https://a.com/3"}}}));

    // Z resembles both X and Y, which are two stories: it joins the older.
    const auto e = hikayeler({madde("https://a.com/z", "alfa beta gama delta"), madde("https://a.com/y", "gama delta"),
                              madde("https://a.com/x", "alfa beta")});
    // Older means the lower link key: x and y found their stories first, and z, alike to both at 2
    // of 4, stops at x. The two stories are not merged.
    EXPECT_EQ(e, (std::map<std::string, Liste>{{"https://a.com/x", {"https://a.com/x", "https://a.com/z"}},
                                               {"https://a.com/y", {"https://a.com/y"}}}));

    // A veto grows with the story: once a member brought 2024/5, an item
    // with only 2024/7 is refused even though it resembles the first member.
    const auto v = hikayeler({madde("https://a.com/1", "vergi indirimi"), madde("https://a.com/2", "vergi indirimi 2024/5"),
                              madde("https://a.com/3", "vergi indirimi 2024/7")});
    EXPECT_EQ(v.size(), 2u);
}

TEST(Gruplama, TemsilciKaynaklarVePuanlar) {
    // Given out of link-key order; in that order the scores are 40, 70, 70.
    const std::vector<Madde> v = {
        madde("https://a.com/3", "merkez bankası faiz kararı", 70, "rss:haber", std::string("Yayıncı B")),
        madde("https://a.com/1", "merkez bankası faiz kararı", 40, "rss:tcmb"),
        madde("https://a.com/2", "merkez bankası faiz kararı açıklandı", 70, "rss:haber", std::string("Yayıncı A")),
        madde("https://a.com/4", "merkez bankası faiz", 10, "rss:tcmb"),
    };
    const auto g = ayni_haberleri_grupla(v);
    const std::string r = "https://a.com/2";
    EXPECT_EQ(g.temsilciler, (std::set<std::string, std::less<>>{r}));
    EXPECT_EQ(g.puan_araliklari.at(r), (std::pair<std::uint8_t, std::uint8_t>{10, 70}));
    EXPECT_EQ(g.kaynak_sayilari.at(r), 2u);
    // One label per source, taken from its first member in link-key order: item 2 gives Yayıncı A
    // for rss:haber, so Yayıncı B of item 3 is not listed. Without a publisher the label comes
    // from the source key.
    EXPECT_EQ(g.kaynak_etiketleri.at(r), (Liste{kaynak_etiketi("rss:tcmb"), "Yayıncı A"}));
    EXPECT_EQ(g.uye_baglantilari.at(r), (Liste{"https://a.com/1", "https://a.com/2", "https://a.com/3", "https://a.com/4"}));
    for (const auto& m : v) EXPECT_EQ(g.baglanti_temsilcisi.at(m.baglanti), r);

    // Queries go through the representative.
    EXPECT_EQ(g.ayni_haber_baglantilari("https://a.com/4").size(), 4u);
    EXPECT_EQ(g.ayni_haberi_verenler("https://a.com/3").size(), 2u);
    EXPECT_EQ(g.kaynak_sayisi("https://a.com/1"), 2u);
    EXPECT_EQ(g.en_yuksek_puan("https://a.com/1"), 70);
    EXPECT_EQ(g.puan_araligi("https://a.com/4"), (std::pair<std::uint8_t, std::uint8_t>{10, 70}));
    // A link in no story.
    EXPECT_TRUE(g.ayni_haber_baglantilari("https://yok").empty());
    EXPECT_TRUE(g.ayni_haberi_verenler("https://yok").empty());
    EXPECT_EQ(g.kaynak_sayisi("https://yok"), 1u);
    EXPECT_FALSE(g.puan_araligi("https://yok").has_value());
    EXPECT_EQ(g.en_yuksek_puan("https://yok"), 0);

    // The first item of every story is kept.
    std::set<std::string> gorulen;
    // Item 3 marks the whole story as seen, so 1 and 2 are turned away; a link without a story
    // stands for itself.
    EXPECT_TRUE(goruldu_isaretle(gorulen, "https://a.com/3", g));
    EXPECT_FALSE(goruldu_isaretle(gorulen, "https://a.com/1", g));
    EXPECT_FALSE(goruldu_isaretle(gorulen, "https://a.com/2", g));
    EXPECT_TRUE(goruldu_isaretle(gorulen, "https://yok", g));
}

TEST(Gruplama, EsitPuandaIlkTemsilci) {
    const auto g = ayni_haberleri_grupla(std::vector<Madde>{madde("https://a.com/b", "alfa beta", 70),
                                                            madde("https://a.com/a", "alfa beta", 40),
                                                            madde("https://a.com/c", "alfa beta", 70)});
    // Item a comes first with 40, b takes over with 70, and c, equal at 70, does not replace it.
    EXPECT_EQ(g.temsilciler, (std::set<std::string, std::less<>>{"https://a.com/b"}));
    EXPECT_EQ(g.puan_araliklari.at("https://a.com/b"), (std::pair<std::uint8_t, std::uint8_t>{40, 70}));
}

TEST(Gruplama, Onbellek) {
    std::vector<Madde> v = {madde("https://a.com/1", "alfa beta", 10), madde("https://a.com/2", "gama delta", 20)};
    auto o = HaberGruplariOnbellegi::yeni();
    EXPECT_FALSE(o.parmak_izi.has_value());
    EXPECT_TRUE(o.gruplar->temsilciler.empty());
    const auto ilk = ayni_haberleri_grupla_onbellekli(o, v);
    EXPECT_EQ(ayni_haberleri_grupla_onbellekli(o, v).get(), ilk.get());
    EXPECT_EQ(*ilk, ayni_haberleri_grupla(v));

    using Degistir = void (*)(std::vector<Madde>&);
    // Each edit changes something the grouping reads: a field, the order or the length. The last
    // one moves alfa from the title to the end of the link; joined without a boundary, both lists
    // would give the same text.
    const Degistir degisiklikler[] = {
        [](std::vector<Madde>& m) { m[0].puan = 11; },
        [](std::vector<Madde>& m) { m[0].baslik = "alfa betb"; },
        [](std::vector<Madde>& m) { m[0].baglanti = "https://a.com/9"; },
        [](std::vector<Madde>& m) { m[0].kaynak = "sgk"; },
        [](std::vector<Madde>& m) { m[0].yayinci = ""; },
        [](std::vector<Madde>& m) { std::swap(m[0], m[1]); },
        [](std::vector<Madde>& m) { m.pop_back(); },
        // Fields that cannot run into one another.
        [](std::vector<Madde>& m) { m[0].baglanti += "alfa"; m[0].baslik = " beta"; },
    };
    const auto iz = gruplama_parmak_izi(v);
    for (const auto d : degisiklikler) {
        auto w = v;
        d(w);
        EXPECT_NE(gruplama_parmak_izi(w), iz);
        auto c = o;
        const auto yeni = ayni_haberleri_grupla_onbellekli(c, w);
        // ilk keeps the old result alive, so a new one cannot appear at the same address.
        EXPECT_NE(yeni.get(), ilk.get());
        EXPECT_EQ(*yeni, ayni_haberleri_grupla(w));
    }
    // Fields the grouping does not read leave the fingerprint alone.
    auto w = v;
    w[0].aciklama = "başka";
    w[0].kategoriler = {3};
    EXPECT_EQ(gruplama_parmak_izi(w), iz);
    // The old result outlives its replacement in the cell.
    auto c = o;
    ayni_haberleri_grupla_onbellekli(c, {});
    EXPECT_EQ(ilk->temsilciler.size(), 2u);
}

// The grouping as plainly as it can be said: every older story, every member.
// The library prunes the comparisons; it must still find the same stories.
HaberGruplari duz_gruplama(const std::vector<Madde>& v) {
    std::vector<const Madde*> s;
    for (const auto& m : v) s.push_back(&m);
    // The stable sort leaves items with equal link keys in input order, which settles who founds a
    // story and who wins a tie.
    std::stable_sort(s.begin(), s.end(), [](auto a, auto b) { return baglanti_anahtari(a->baglanti) < baglanti_anahtari(b->baglanti); });
    // belge and kisa are unions over all members, which is how a veto grows. uyeler and temsilci
    // point into v, which must outlive them.
    struct Hikaye { std::vector<Kume> kumeler; std::vector<const Madde*> uyeler; Kume belge, kisa; const Madde* temsilci; };
    std::vector<Hikaye> h;
    auto kesisir = [](const Kume& a, const Kume& b) {
        for (const auto& x : a) if (b.count(x)) return true;
        return false;
    };
    for (auto m : s) {
        const Kume k = baslik_kelimeleri(m->baslik), b = belge_numaralari(m->baslik), a = baslik_kisaltmalari(m->baslik);
        Hikaye* yer = nullptr;
        for (auto& x : h) {
            if (!x.belge.empty() && !b.empty() && !kesisir(x.belge, b)) continue;
            if (!x.kisa.empty() && !a.empty() && !kesisir(x.kisa, a)) continue;
            bool benzer = false;
            for (const auto& u : x.kumeler) {
                // Two empty sets would pass the test below as 0 >= 0, so they are skipped first.
                if (k.empty() || u.empty()) continue;
                std::size_t c = 0;
                for (const auto& w : k) c += u.count(w);
                // c counts the shared words and k + u - c the distinct ones, so this asks for at
                // least half without a division. With 2 and 4 words and 2 shared, 4 >= 4 passes;
                // with 3 and 4 words, 4 >= 5 fails.
                if (2 * c >= k.size() + u.size() - c) benzer = true;
            }
            if (benzer) { yer = &x; break; }
        }
        // yer is set only after push_back, which may move the stories, and the pointer is not kept
        // beyond this item.
        if (!yer) { h.push_back({}); yer = &h.back(); yer->temsilci = m; }
        yer->kumeler.push_back(k);
        yer->uyeler.push_back(m);
        yer->belge.insert(b.begin(), b.end());
        yer->kisa.insert(a.begin(), a.end());
        if (m->puan > yer->temsilci->puan) yer->temsilci = m;
    }
    HaberGruplari g;
    for (const auto& x : h) {
        const std::string r = x.temsilci->baglanti;
        g.temsilciler.insert(r);
        Kume kaynak;
        std::vector<std::string> etiket, baglanti;
        std::uint8_t en_az = 255;
        for (auto u : x.uyeler) {
            if (kaynak.insert(u->kaynak).second) etiket.push_back(u->yayinci ? *u->yayinci : kaynak_etiketi(u->kaynak));
            baglanti.push_back(u->baglanti);
            // When a link occurs in two stories, the later one overwrites the entry; the library
            // has to do the same for the results to be equal.
            g.baglanti_temsilcisi[u->baglanti] = r;
            en_az = std::min(en_az, u->puan);
        }
        g.kaynak_sayilari[r] = kaynak.size();
        g.kaynak_etiketleri[r] = etiket;
        g.uye_baglantilari[r] = baglanti;
        g.puan_araliklari[r] = {en_az, x.temsilci->puan};
    }
    return g;
}

TEST(Gruplama, DuzTanimlaAyni) {
    const char* kelimeler[] = {"vergi", "beyan", "süresi", "uzatıldı", "asgari", "ücret", "faiz", "kararı", "borsa",
                               "enflasyon", "kira", "artışı", "dolar", "altın", "kredi", "prim", "KDV", "ÖTV", "SGK",
                               "2024/5", "2024/7", "için", "ve", "yeni", "İstanbul", "ılık"};
    const char* kaynaklar[] = {"rss:aa", "rss:dunya", "sgk", "rss:google-haber"};
    // A fixed start makes every run draw from the same sequence. It must not be zero, which the
    // shifts and xors would leave at zero.
    std::uint64_t t = 88172645463325252ull;
    auto r = [&] { t ^= t << 13; t ^= t >> 7; t ^= t << 17; return t; };
    for (int tur = 0; tur < 20; ++tur) {
        std::vector<Madde> v;
        const std::size_t n = 50 + r() % 250;
        for (std::size_t i = 0; i < n; ++i) {
            std::string b;
            const std::size_t uzunluk = r() % 7;
            // The 26 must match the length of kelimeler; a larger number would read past its end.
            for (std::size_t j = 0; j < uzunluk; ++j) b += std::string(kelimeler[r() % 26]) + " ";
            std::optional<std::string> yayinci;
            if (r() % 4 == 0) yayinci = "Y" + std::to_string(r() % 3);
            // A few repeated links, which later stories overwrite in the maps.
            v.push_back(madde("https://a.com/" + std::to_string(r() % (n + 5)), b, std::uint8_t(r() % 101),
                              kaynaklar[r() % 4], yayinci));
        }
        ASSERT_EQ(ayni_haberleri_grupla(v), duz_gruplama(v)) << "tur " << tur;
    }
}

}  // namespace
}  // namespace norvika
