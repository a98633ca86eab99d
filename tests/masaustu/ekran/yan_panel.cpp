// The side panel headless: the sources with their dots, counts and hover
// texts narrowing the list, the empty-sources switch, the filter button and
// its "etkin", the categories of the visible list, the next deadlines going to
// their day, the holiday note, the alerts with their counts narrowing the
// list, and the counts kept until the items or alerts change.

#include "ekran/yan_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>

#include "gorunus/tema.hpp"
#include "masaustu/ekran/cubuk_deneyi.hpp"
#include "takvim/gomulu.hpp"
#include "takvim/son_tarihler.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::CubukDeneyi;
using test::GUN1;
using test::YAN;

// One palette serves all the sections: a source, a deadline and an alert share these four dot
// colours. ETKISIZ is for rows that are not live: placeholder sources, example obligations and
// alerts switched off. The tests compare the packed values exactly.
const ImU32 IYI = rgb(0x256A4D), DIKKAT = rgb(0x7A4B05), HATA = rgb(0x9E2B25), ETKISIZ = rgb(0xD8D5CC);

// Tall enough that every section is drawn without scrolling.
const test::ArayuzKosumu::Ayar UZUN{.boyut = {1180, 2400}};

// The rows of one section: those drawn after the heading, up to the next one
// (copies: a frame drawn later replaces what was recorded).
std::vector<KayitliOge> bolum(const CubukDeneyi& g, std::string_view baslik) {
    // Walks the panel's items in the order they were recorded. Each heading switches the flag on
    // or off, so rows count only between the wanted heading and the next one. A missing heading
    // and a section without rows both give an empty vector.
    std::vector<KayitliOge> v;
    bool icinde = false;
    for (const KayitliOge* o : g.paneldekiler(YAN)) {
        // Headings are known by their font alone. Another label drawn in this same font would end
        // the section here.
        if (o->tur == OgeTuru::Etiket && o->yazi == YaziSecimi{Aile::Govde, 10, true}) {
            icinde = o->etiket == baslik;
            continue;
        }
        if (icinde && o->tur == OgeTuru::SecimSatiri) v.push_back(*o);
    }
    return v;
}
// Keeps the drawn order, so comparing the result with a vector checks the order of the rows as
// well as their names.
std::vector<std::string> adlar(const std::vector<KayitliOge>& v) {
    std::vector<std::string> s;
    for (const KayitliOge& o : v) s.push_back(o.etiket);
    return s;
}
// Looks only inside the given section and compares the label as drawn, so a name cut with "…" is
// not found under its full text. The result is a copy and outlives later frames.
std::optional<KayitliOge> satir(const CubukDeneyi& g, std::string_view baslik, std::string_view ad) {
    for (KayitliOge& o : bolum(g, baslik))
        if (o.etiket == ad) return o;
    return std::nullopt;
}
// Draws a frame first, so that the row's place matches the state the test has just set. A missing
// row gives false without clicking, which is why callers assert the result. Changes in state can
// be read straight after, but the look of the rows needs another g.kare().
bool satira_tikla(CubukDeneyi& g, std::string_view baslik, std::string_view ad) {
    g.kare();
    const std::optional<KayitliOge> o = satir(g, baslik, ad);
    if (!o) return false;
    g.k.konuma_tikla(o->orta(), g.ciz);
    return true;
}
// Has three outcomes: the hover text, nullopt for a row without one, and "(satır yok)" for a
// missing row, so a test expecting nullopt cannot pass on an absent row. The section is used only
// for that check; the hover itself goes by label over the whole panel.
std::optional<std::string> satir_ipucu(CubukDeneyi& g, std::string_view baslik, std::string_view ad) {
    if (!satir(g, baslik, ad)) return "(satır yok)";
    return g.ipucu(YAN, OgeTuru::SecimSatiri, ad);
}
// One button with two faces. The first is matched by its ending because the count stands before
// it, as in "5 boş kaynak · göster". The pointer is into the recorded frame, so fetch it again
// after each new frame.
const KayitliOge* bos_kaynak_dugmesi(const CubukDeneyi& g) {
    for (const KayitliOge* o : g.paneldekiler(YAN, OgeTuru::Dugme))
        if (o->etiket.ends_with("boş kaynak · göster") || o->etiket == "Yalnız dolu kaynaklar") return o;
    return nullptr;
}

TEST(YanPanel, IlkSonuctanOnceDortYerTutucu) {
    CubukDeneyi g(UZUN);
    g.kareler(2);
    const auto v = bolum(g, "KAYNAKLAR");
    EXPECT_EQ(adlar(v), (std::vector<std::string>{"Resmî Gazete", "SGK Duyuruları", "AA", "BloombergHT"}));
    for (const KayitliOge& o : v) {
        EXPECT_EQ(o.nokta, ETKISIZ);
        EXPECT_EQ(o.sayi, "");
        EXPECT_FALSE(o.secili);
    }
    EXPECT_FALSE(bos_kaynak_dugmesi(g));
    EXPECT_EQ(satir_ipucu(g, "KAYNAKLAR", "AA"), std::nullopt);
    // A row click that sets a filter puts secili_satir back to 0, as the tests below show.
    // Starting from 3 therefore proves that clicking a placeholder did nothing at all.
    g.u->secili_satir = 3;
    ASSERT_TRUE(satira_tikla(g, "KAYNAKLAR", "AA"));
    EXPECT_EQ(g.u->suzgec, Suzgec{});
    EXPECT_EQ(g.u->secili_satir, 3u);
}

TEST(YanPanel, BosKaynaklarDugmeyleGorunur) {
    GunSonucu s = test::dolu_gun();
    s.durumlar.clear();
    // Makes 35 sources: 0 to 29 have two items each, 30 to 32 answered with none, and 33 and 34
    // failed. The button counts the last two groups together, 3 + 2 = 5.
    for (int i = 0; i < 35; ++i) {
        const std::string id = fmt::format("rss:k{}", i);
        KaynakDurumu d{id, fmt::format("Kaynak {}", i), std::nullopt, i < 30 ? 2u : 0u, Koken::Ag};
        if (i >= 33) d.hata = "bağlanılamadı";
        s.durumlar.push_back(d);
    }
    CubukDeneyi g(UZUN);
    g.gun_ver(s);
    g.kare();
    EXPECT_EQ(bolum(g, "KAYNAKLAR").size(), 30u);
    ASSERT_TRUE(bos_kaynak_dugmesi(g));
    EXPECT_EQ(bos_kaynak_dugmesi(g)->etiket, "5 boş kaynak · göster");
    EXPECT_EQ(bos_kaynak_dugmesi(g)->renk, rgb(0x68707C));
    EXPECT_EQ(g.ipucu(YAN, OgeTuru::Dugme, "5 boş kaynak · göster"), "Bugün öğe getirmeyen kaynakları da listele");
    g.k.konuma_tikla(bos_kaynak_dugmesi(g)->orta(), g.ciz);
    // The flag changes with the click itself, while the rows and the button's label follow only in
    // the next frame.
    EXPECT_TRUE(g.u->bos_kaynaklari_goster);
    g.kare();
    EXPECT_EQ(bolum(g, "KAYNAKLAR").size(), 35u);
    EXPECT_EQ(bos_kaynak_dugmesi(g)->etiket, "Yalnız dolu kaynaklar");
    g.k.konuma_tikla(bos_kaynak_dugmesi(g)->orta(), g.ciz);
    g.kare();
    EXPECT_EQ(bolum(g, "KAYNAKLAR").size(), 30u);

    // Every source full: no button.
    s.durumlar.resize(30);
    // The resize cut off exactly the five sources without items, and the second click had already
    // turned the switch back off.
    g.gun_ver(s);
    g.kare();
    EXPECT_FALSE(bos_kaynak_dugmesi(g));
}

TEST(YanPanel, KaynakSatirlariNoktaSayiVeIpucu) {
    struct Durum {
        std::string ad;
        ImU32 nokta;
        std::string sayi;
        std::string ipucu;
    };
    // The count text joins the number of items with where the answer came from, one row for each
    // of the three origins. An empty answer still names its origin, but a failure replaces the
    // whole text with "alınamadı" and hovers its own error instead of the click hint.
    const Durum durumlar[] = {
        {"Resmî Gazete", IYI, "1 · ağ", "Tıklayınca yalnız bu kaynak"},
        {"SGK Duyuruları", IYI, "1 · önbellek", "Tıklayınca yalnız bu kaynak"},
        {"BloombergHT", IYI, "1 · son iyi kopya", "Tıklayınca yalnız bu kaynak"},
        {"Dünya", DIKKAT, "0 · ağ", "Bu güne ait öğe yok · tıklayınca yalnız bu kaynak"},
        {"Ekonomim", HATA, "alınamadı", "zaman aşımı (25 s)"},
    };
    CubukDeneyi g(UZUN);
    g.gun_ver();
    g.kare();
    // Only the full ones until the switch.
    EXPECT_EQ(adlar(bolum(g, "KAYNAKLAR")),
              (std::vector<std::string>{"Resmî Gazete", "SGK Duyuruları", "AA", "BloombergHT"}));
    EXPECT_EQ(bos_kaynak_dugmesi(g)->etiket, "2 boş kaynak · göster");
    // Dünya and Ekonomim have no items, so without the switch their rows would not be drawn and
    // the lookups below would fail.
    g.u->bos_kaynaklari_goster = true;
    g.kare();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const std::optional<KayitliOge> o = satir(g, "KAYNAKLAR", d.ad);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->nokta, d.nokta);
        EXPECT_EQ(o->sayi, d.sayi);
        EXPECT_EQ(satir_ipucu(g, "KAYNAKLAR", d.ad), d.ipucu);
    }
    // A failed source keeps its error as the hover text when it is the filter.
    g.u->suzgec.kaynak = "rss:ekonomim";
    g.kare();
    EXPECT_TRUE(satir(g, "KAYNAKLAR", "Ekonomim")->secili);
    EXPECT_EQ(satir_ipucu(g, "KAYNAKLAR", "Ekonomim"), "zaman aşımı (25 s)");
}

TEST(YanPanel, KaynagaTiklamakSuzgeciKurarDegistirirKaldirir) {
    CubukDeneyi g(UZUN);
    g.gun_ver();
    g.kare();
    struct Adim {
        std::string ad;
        std::optional<std::string> kaynak;
    };
    // The steps build on each other: AA sets the filter, SGK replaces it, and a second click on
    // SGK clears it. Reordering them changes what each click means.
    for (const Adim& a : {Adim{"AA", "rss:aa"}, Adim{"SGK Duyuruları", "sgk"}, Adim{"SGK Duyuruları", std::nullopt}}) {
        SCOPED_TRACE(a.ad);
        // Set again for every step, so that the return to 0 is seen each time, also when the
        // filter is being removed.
        g.u->secili_satir = 2;
        ASSERT_TRUE(satira_tikla(g, "KAYNAKLAR", a.ad));
        EXPECT_EQ(g.u->suzgec.kaynak, a.kaynak);
        EXPECT_EQ(g.u->secili_satir, 0u);
        g.kare();
        EXPECT_EQ(satir(g, "KAYNAKLAR", a.ad)->secili, a.kaynak.has_value());
        if (a.kaynak) {
            EXPECT_EQ(satir_ipucu(g, "KAYNAKLAR", a.ad), "Kaynak süzgecini kaldır");
        }
    }
}

TEST(YanPanel, SuzgecDugmesiVeEtkinSozcugu) {
    // Each entry moves one field of Suzgec away from its default, so the value chosen has to
    // differ from that default. A field added to the filter needs an entry here to be covered.
    std::vector<std::pair<const char*, std::function<void(Suzgec&)>>> degisiklikler = {
        {"arama", [](Suzgec& s) { s.arama = "vergi"; }},
        {"kaynak", [](Suzgec& s) { s.kaynak = "sgk"; }},
        {"kategori", [](Suzgec& s) { s.kategori = 2; }},
        {"ilan", [](Suzgec& s) { s.ilan_goster = true; }},
        {"yıldızlı", [](Suzgec& s) { s.sadece_yildizli = true; }},
        {"okunmamış", [](Suzgec& s) { s.sadece_okunmamis = true; }},
        {"puan", [](Suzgec& s) { s.en_az_puan = 1; }},
        {"eşik", [](Suzgec& s) { s.haber_esigi = 13; }},
        {"haberler", [](Suzgec& s) { s.haberler = HaberModu::Tumu; }},
    };
    CubukDeneyi g(UZUN);
    g.gun_ver();
    g.kare();
    EXPECT_FALSE(g.bul(YAN, OgeTuru::Etiket, "etkin"));
    for (const auto& [ad, degistir] : degisiklikler) {
        SCOPED_TRACE(ad);
        // Starting each time from a default filter makes the one changed field alone answer for
        // "etkin"; otherwise an earlier change could keep the word on screen.
        g.u->suzgec = Suzgec{};
        degistir(g.u->suzgec);
        g.kare();
        const KayitliOge* e = g.bul(YAN, OgeTuru::Etiket, "etkin");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->renk, rgb(0x13294B));
    }
    EXPECT_EQ(g.ipucu(YAN, OgeTuru::Dugme, "Süzgeç"), "Haber akışı, eşik, puan ve işaretler");
    ASSERT_TRUE(g.tikla(YAN, OgeTuru::Dugme, "Süzgeç"));
    EXPECT_TRUE(g.u->suzgec_acik);
    // It only opens.
    ASSERT_TRUE(g.tikla(YAN, OgeTuru::Dugme, "Süzgeç"));
    EXPECT_TRUE(g.u->suzgec_acik);
}

TEST(YanPanel, KategorilerGorunenListedenSayilir) {
    CubukDeneyi g(UZUN);
    g.gun_ver();
    g.kare();
    // Redraws nothing: it reads the last frame, so call g.kare() after a change and before this.
    const auto sayilar = [&] {
        std::vector<std::pair<std::string, std::string>> v;
        for (const KayitliOge& o : bolum(g, "KATEGORİLER")) v.emplace_back(o.etiket, o.sayi);
        return v;
    };
    using V = std::vector<std::pair<std::string, std::string>>;
    // The categories add up to 2 + 1 + 1 + 1 = 5 over 4 items, because an item may belong to more
    // than one. "Tümü" counts items and is not the sum of the rows below it.
    EXPECT_EQ(sayilar(), (V{{"Tümü", "4"},
                            {"SGK / Prim", "2"},
                            {"Çalışma / Asgari Ücret", "1"},
                            {"Gümrük / Dış Ticaret", "1"},
                            {"Vergi", "1"}}));
    EXPECT_TRUE(satir(g, "KATEGORİLER", "Tümü")->secili);
    EXPECT_FALSE(satir(g, "KATEGORİLER", "Tümü")->nokta);

    g.u->secili_satir = 1;
    ASSERT_TRUE(satira_tikla(g, "KATEGORİLER", "SGK / Prim"));
    EXPECT_EQ(g.u->suzgec.kategori, Kategori{1});
    EXPECT_EQ(g.u->secili_satir, 0u);
    g.kare();
    // Counted over the narrowed list.
    EXPECT_EQ(sayilar(), (V{{"Tümü", "2"}, {"SGK / Prim", "2"}, {"Çalışma / Asgari Ücret", "1"}}));
    EXPECT_TRUE(satir(g, "KATEGORİLER", "SGK / Prim")->secili);
    EXPECT_FALSE(satir(g, "KATEGORİLER", "Tümü")->secili);

    // With category 1 still set, the first click replaces it by 9 instead of adding to it, and the
    // second click on the same row clears it.
    ASSERT_TRUE(satira_tikla(g, "KATEGORİLER", "Çalışma / Asgari Ücret"));
    EXPECT_EQ(g.u->suzgec.kategori, Kategori{9});
    ASSERT_TRUE(satira_tikla(g, "KATEGORİLER", "Çalışma / Asgari Ücret"));
    EXPECT_FALSE(g.u->suzgec.kategori);
    // Put in directly so that "Tümü" has a category to clear.
    g.u->suzgec.kategori = 8;
    g.u->secili_satir = 1;
    g.kare();
    ASSERT_TRUE(satira_tikla(g, "KATEGORİLER", "Tümü"));
    EXPECT_FALSE(g.u->suzgec.kategori);
    EXPECT_EQ(g.u->secili_satir, 0u);
}

TakvimDeposu takvim() {
    TakvimDeposu t;
    // Without the built-in holidays, the due days rest only on the day numbers and the one
    // extension below.
    t.gomulu_tatiller = false;
    // Adds an obligation due on the given day of every month. The example flag changes the dot:
    // "Örnek yükümlülük" and "SGK prim ödemesi" are both due on the 14th, yet only the example is
    // grey.
    const auto ekle = [&](std::string ad, std::uint8_t gun, bool ornek = false) {
        Yukumluluk y = Yukumluluk::yeni(std::move(ad), "beyanname", Kural::AylikGun{gun}, "");
        y.ornek = ornek;
        t.yukumlulukler.push_back(std::move(y));
    };
    // GUN1 is Monday 10 March 2025.
    ekle("KDV beyannamesi", 10);
    ekle("Damga vergisi", 11);
    ekle("Muhtasar ve prim hizmet beyannamesi", 13);
    ekle("SGK prim ödemesi", 14);
    ekle("Örnek yükümlülük", 14, true);
    // The sixth by date, ten days off. It is there to be left out when the panel stops at five.
    ekle("Sonra gelen", 20);
    // Moves the stamp duty deadline from 11 to 12 March, so its row must say two days and not one,
    // and its hover must carry the announcement's name.
    t.uzatmalar = {{"Damga vergisi", "GİB duyurusu 2025/3", {2025, 3, 11}, {2025, 3, 12}}};
    return t;
}

TEST(YanPanel, YaklasanSonTarihler) {
    struct Durum {
        std::string etiket;
        ImU32 nokta;
        std::string sayi;
        bool kesik = false;  // too long for the row beside its count
    };
    // The dot follows the days left: red for today, amber at two and three days, green at four.
    // The extended deadline has an arrow before its name.
    const Durum durumlar[] = {
        {"KDV beyannamesi", HATA, "bugün"},
        {"↷ Damga vergisi", DIKKAT, "2 gün kaldı"},
        {"Muhtasar ve prim hizmet beyannamesi", DIKKAT, "3 gün kaldı", true},
        {"SGK prim ödemesi", IYI, "4 gün kaldı"},
        {"Örnek yükümlülük", ETKISIZ, "4 gün kaldı"},
    };
    CubukDeneyi g(UZUN);
    g.u->takvim = takvim();
    g.gun_ver();
    g.kare();
    // Supplies the dates, full names and notes for the hover texts, matched with the drawn rows by
    // position. Labels, dots and counts are checked against the hand-written table instead.
    const std::vector<SonTarihSatiri> satirlar = yaklasan_son_tarihler(g.u->takvim, GUN1, 5);
    const auto v = bolum(g, "YAKLAŞAN");
    // Five at most.
    ASSERT_EQ(v.size(), 5u);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Durum& d = durumlar[i];
        SCOPED_TRACE(d.etiket);
        const SonTarihSatiri& s = satirlar[i];
        if (d.kesik) {
            // Where the name is cut depends on the width, so only the form is checked: it ends in
            // "…", and what stands before that is a beginning of the full name. The ellipsis is
            // measured in bytes, three in UTF-8, because size() counts bytes.
            const std::string& e = v[i].etiket;
            ASSERT_TRUE(e.ends_with("…")) << e;
            EXPECT_TRUE(d.etiket.starts_with(e.substr(0, e.size() - std::string_view("…").size()))) << e;
        } else {
            EXPECT_EQ(v[i].etiket, d.etiket);
        }
        EXPECT_EQ(v[i].nokta, d.nokta);
        EXPECT_EQ(v[i].sayi, d.sayi);
        EXPECT_FALSE(v[i].secili);
        // Uses the full name, so the hover of a cut row still has to tell the whole of it.
        std::string ipucu = fmt::format("{} · beyanname · {}", tarih_uzun_yaz(s.tarih), s.ad);
        if (s.notu) ipucu += fmt::format(" · idari uzatma: {}", *s.notu);
        EXPECT_EQ(g.ipucu(YAN, OgeTuru::SecimSatiri, v[i].etiket), ipucu);
    }
    // Makes sure the loop did meet an extended deadline, so that the part of the hover text about
    // the extension was really compared.
    ASSERT_TRUE(satirlar[1].notu);

    // A deadline's day, asked for as an ordinary request.
    (void)g.o.komutlar();
    // Remembered before the click, because the click must raise the number by one and send the new
    // one along. Row 3 is the SGK premium, due on 14 March.
    const std::uint64_t no = g.u->istek_no;
    g.k.konuma_tikla(v[3].orta(), g.ciz);
    const std::vector<IsciKomutu> k = g.o.komutlar();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], IsciKomutu(IsciKomutu::Gun{{2025, 3, 14}, no + 1, false}));

    ASSERT_TRUE(g.tikla(YAN, OgeTuru::Dugme, "Yükümlülükler…"));
    EXPECT_TRUE(g.u->yukumlulukler_acik);
    EXPECT_EQ(g.ipucu(YAN, OgeTuru::Dugme, "Yükümlülükler…"), "Beyanname/vergi takvimi: ekle, düzenle, sil, aç/kapat");

    g.u->takvim.yukumlulukler.clear();
    g.kare();
    // The hint is a label and not a row, so the section itself counts as empty.
    EXPECT_TRUE(bolum(g, "YAKLAŞAN").empty());
    EXPECT_TRUE(g.bul(YAN, OgeTuru::Etiket, "Yükümlülük yok · Yükümlülükler… ile ekle"));
}

// The panel's small buttons have no vertical padding: their text, "Ü" and
// "ı" included, still stands inside the outline.
TEST(YanPanel, KucukDugmelerinYazisiCercevesinde) {
    CubukDeneyi g(UZUN);
    g.u->takvim = takvim();
    g.gun_ver();
    g.kare();
    for (const std::string_view ad : {"Yükümlülükler…", "Uyarılar…"}) {
        SCOPED_TRACE(ad);
        const KayitliOge* d = g.bul(YAN, OgeTuru::Dugme, ad);
        ASSERT_TRUE(d);
        // Measures the drawn text from the vertices of the finished frame. GetDrawData() is good
        // only until the next frame begins, so nothing may be drawn between g.kare() and this
        // loop. The limits start inside out so that the first match sets both.
        float ust = FLT_MAX, alt = -FLT_MAX;
        const ImDrawData* c = ImGui::GetDrawData();
        for (int i = 0; i < c->CmdListsCount; ++i) {
            for (const ImDrawVert& v : c->CmdLists[i]->VtxBuffer) {
                // Takes only vertices in the colour of the button's text, within its width. The 3
                // pixels of slack above and below let in glyphs that stick out; without them such
                // text would be skipped and the test would pass.
                if (v.col != d->renk || v.pos.x < d->sol_ust.x || v.pos.x > d->sag_alt.x ||
                    v.pos.y < d->sol_ust.y - 3 || v.pos.y > d->sag_alt.y + 3)
                    continue;
                ust = std::min(ust, v.pos.y);
                alt = std::max(alt, v.pos.y);
            }
        }
        // Fails if no vertex matched, since the limits are then still inside out.
        ASSERT_LT(ust, alt);
        // One pixel on each side is left for the outline.
        EXPECT_GE(ust, d->sol_ust.y + 1);
        EXPECT_LE(alt, d->sag_alt.y - 1);
    }
}

TEST(YanPanel, TatilNotu2030danItibaren) {
    // The two dates stand on either side of the turn of the year: the built-in holidays have no
    // note for the end of 2029 and have one from 2030.
    for (const auto& [gun, var] : {std::pair{Tarih{2029, 12, 31}, false}, std::pair{Tarih{2030, 1, 2}, true}}) {
        SCOPED_TRACE(gun.yil);
        CubukDeneyi g(UZUN);
        // The clock is set before the first frame, so the panel opens on that day. Each date gets
        // a harness of its own.
        g.o.dunya->duvar = test::turkiye_ani(gun, 12);
        g.kareler(2);
        const std::optional<std::string> not_metni = gomulu_tatil_notu(gun);
        ASSERT_EQ(not_metni.has_value(), var);
        if (!var) continue;
        const KayitliOge* o = g.bul(YAN, OgeTuru::Etiket, *not_metni);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->renk, DIKKAT);
        EXPECT_EQ(g.ipucu(YAN, OgeTuru::Etiket, *not_metni),
                  "Dinî bayram günleri takvim.json içindeki tatil_gunleri listesine elle eklenir");
    }
}

std::vector<Uyari> uyarilar() {
    // The keywords come as one string separated by commas: "asgari ücret, asgari" gives two, the
    // number the hover text shows.
    std::vector<Uyari> v = {Uyari::yeni("Asgari ücret", "asgari ücret, asgari"), Uyari::yeni("KDV", "katma değer"),
                            Uyari::yeni("Gümrük", "gümrük")};
    v[1].acik = false;
    v[2].min_puan = 50;  // the customs item scores 44
    return v;
}

TEST(YanPanel, UyarilarGununTumMaddelerindenSayilirListeyiDaraltir) {
    CubukDeneyi g(UZUN);
    g.kareler(2);
    // With no alerts at all, the section shows this hint in place of rows.
    EXPECT_TRUE(g.bul(YAN, OgeTuru::Etiket,
                      "Anahtar sözcüklerle kendi konularını kur; eşleşince masaüstü bildirimi gelir."));
    g.u->uyarilar.uyarilar = uyarilar();
    g.kare();
    // No day yet: every alert counts 0.
    for (const KayitliOge& o : bolum(g, "UYARILAR")) EXPECT_EQ(o.sayi, "0") << o.etiket;

    g.gun_ver();
    // The counts are over all the day's items, whatever the list shows.
    g.u->suzgec.en_az_puan = 90;
    g.kare();
    struct Durum {
        std::string ad;
        std::string sayi;
        ImU32 nokta;
        std::string ipucu;
    };
    // An alert counts items, not keyword hits: "asgari" is also inside "asgari ücret", yet the
    // count is 1. "Gümrük" is on and so green, but its only candidate falls short, 44 against 50.
    // An alert switched off counts 0 and its hover says so instead of giving the number of
    // keywords.
    const Durum durumlar[] = {
        {"Asgari ücret", "1", IYI, "2 anahtar sözcük · tıklayınca yalnız bu uyarı"},
        {"KDV", "0", ETKISIZ, "Uyarı kapalı · pencereden aç"},
        {"Gümrük", "0", IYI, "1 anahtar sözcük · tıklayınca yalnız bu uyarı"},
    };
    ASSERT_EQ(bolum(g, "UYARILAR").size(), 3u);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const std::optional<KayitliOge> o = satir(g, "UYARILAR", d.ad);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->sayi, d.sayi);
        EXPECT_EQ(o->nokta, d.nokta);
        EXPECT_EQ(satir_ipucu(g, "UYARILAR", d.ad), d.ipucu);
    }

    // The list is narrowed by score at this point, but the button belongs to the alert filter
    // alone.
    EXPECT_FALSE(g.bul(YAN, OgeTuru::Dugme, "Süzgeci kaldır"));
    g.u->suzgec = Suzgec{};
    g.u->secili_satir = 2;
    ASSERT_TRUE(satira_tikla(g, "UYARILAR", "Asgari ücret"));
    // The alert filter is kept by name, apart from Suzgec, so resetting one leaves the other as it
    // is.
    EXPECT_EQ(g.u->uyari_suzgeci, "Asgari ücret");
    EXPECT_EQ(g.u->secili_satir, 0u);
    g.kare();
    EXPECT_TRUE(satir(g, "UYARILAR", "Asgari ücret")->secili);
    // The list holds only its hit now.
    EXPECT_EQ(satir(g, "KATEGORİLER", "Tümü")->sayi, "1");
    ASSERT_TRUE(g.bul(YAN, OgeTuru::Dugme, "Süzgeci kaldır"));
    // Two hits, so that the list keeps row 1 selected.
    g.u->uyarilar.uyarilar[0].anahtar_kelimeler.push_back("prim");
    // Unlike a click on a row, this button leaves the selection where it was. Row 1 is chosen so
    // that a reset to 0 would show.
    g.u->secili_satir = 1;
    ASSERT_TRUE(g.tikla(YAN, OgeTuru::Dugme, "Süzgeci kaldır"));
    EXPECT_FALSE(g.u->uyari_suzgeci);
    EXPECT_EQ(g.u->secili_satir, 1u);
    g.kare();
    EXPECT_FALSE(g.bul(YAN, OgeTuru::Dugme, "Süzgeci kaldır"));

    // An alert that is switched off can still be set as the filter, and a second click clears it
    // like any other.
    ASSERT_TRUE(satira_tikla(g, "UYARILAR", "KDV"));
    EXPECT_EQ(g.u->uyari_suzgeci, "KDV");
    ASSERT_TRUE(satira_tikla(g, "UYARILAR", "KDV"));
    EXPECT_FALSE(g.u->uyari_suzgeci);

    EXPECT_EQ(g.ipucu(YAN, OgeTuru::Dugme, "Uyarılar…"), "Ekle, düzenle, sil; puan eşiği ve açık/kapalı");
    ASSERT_TRUE(g.tikla(YAN, OgeTuru::Dugme, "Uyarılar…"));
    EXPECT_TRUE(g.u->uyarilar_acik);
}

TEST(YanPanel, UyariSayilariMaddelerYaDaUyarilarDegisinceSayilir) {
    CubukDeneyi g(UZUN);
    g.u->uyarilar.uyarilar = uyarilar();
    g.gun_ver();
    g.kareler(5);
    // The counter goes up once for each recount. The first five frames let the counts settle; the
    // next five must reuse them.
    const std::uint64_t sayim = g.u->uyari_sayimlari.sayim;
    g.kareler(5);
    EXPECT_EQ(g.u->uyari_sayimlari.sayim, sayim);
    EXPECT_EQ(satir(g, "UYARILAR", "Asgari ücret")->sayi, "1");

    // Same number of items, one title changed.
    g.u->gun_maddeleri->maddeler[3].baslik = "Asgari ücret tespit komisyonu toplandı";
    // The items were edited in place, and this call announces it. The changes to the alerts
    // further down need no such call.
    g.u->maddeler_degisti();
    g.kare();
    EXPECT_EQ(satir(g, "UYARILAR", "Asgari ücret")->sayi, "2");
    // A score across the alert's minimum.
    g.u->gun_maddeleri->maddeler[3].baslik = "Gümrük vergisi oranlarında yeni düzenleme";
    // Exactly the alert's minimum of 50, which shows that the limit itself counts as a match.
    g.u->gun_maddeleri->maddeler[3].puan = 50;
    g.u->maddeler_degisti();
    g.kare();
    EXPECT_EQ(satir(g, "UYARILAR", "Gümrük")->sayi, "1");
    // An alert's keywords, and one switched on.
    g.u->uyarilar.uyarilar[0].anahtar_kelimeler = {"prim"};
    g.u->uyarilar.uyarilar[1].acik = true;
    g.kare();
    EXPECT_EQ(satir(g, "UYARILAR", "Asgari ücret")->sayi, "1");
    EXPECT_EQ(satir(g, "UYARILAR", "KDV")->sayi, "1");
    // Three recounts: the new title, the new title with its score, and the alerts. The two alert
    // edits share a frame and so cost one recount.
    EXPECT_EQ(g.u->uyari_sayimlari.sayim, sayim + 3);
}

// Every change the counts and the cards are kept over reaches both in the
// very next frame: they agree with the list made afresh.
TEST(YanPanel, SayilarVeKartlarAyniKaredeGuncellenir) {
    CubukDeneyi g(UZUN);
    g.u->uyarilar.uyarilar = {Uyari{"Vergi", {"vergi"}, true, std::nullopt}};
    // Builds the usual day with a summary on item 1 that carries that item's own link. Two days
    // made this way differ only in the summary's text until the test changes more.
    const auto ozetli = [](std::string metin) {
        GunSonucu s = test::dolu_gun();
        MaddeOzeti o;
        o.metin = std::move(metin);
        o.baglanti = s.maddeler[1].baglanti;
        o.sayi = 1;
        s.maddeler[1].ozet = std::move(o);
        return s;
    };
    g.gun_ver(ozetli("Başvurular haftaya başlıyor."));
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "Başvurular haftaya başlıyor."));
    // Compares the last drawn frame with values worked out anew from the state, so it must come
    // right after a g.kare(). The vectors are compared whole, which checks order as well as
    // content. The ASSERT inside leaves only this lambda, so the steps after it still run.
    const auto uyumlu = [&] {
        const GorunenListe l = g.u->gorunen_maddeler();
        std::vector<std::pair<std::string, std::string>> beklenen{{"Tümü", std::to_string(l.maddeler.size())}};
        for (const auto& [k, n] : kategori_sayimlari(l.maddeler))
            beklenen.emplace_back(kategori_etiketi(k), std::to_string(n));
        std::vector<std::pair<std::string, std::string>> cizilen;
        for (const KayitliOge& o : bolum(g, "KATEGORİLER")) cizilen.emplace_back(o.etiket, o.sayi);
        EXPECT_EQ(cizilen, beklenen);
        std::vector<std::string> kartlar, basliklar;
        for (const KayitliOge* o : g.k.hepsi(OgeTuru::Kart)) kartlar.push_back(o->etiket);
        for (const Madde& m : l.maddeler) basliklar.push_back(m.baslik);
        EXPECT_EQ(kartlar, basliklar);
        // The title inside each card, as its kept texts draw it.
        for (const Madde& m : l.maddeler) EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, m.baslik)) << m.baslik;
        for (const Uyari& a : g.u->uyarilar.uyarilar) {
            std::size_t n = 0;
            // Runs over all the day's items and not the visible list, since the alert counts
            // ignore the filters.
            for (const Madde& m : g.u->gun_maddeleri->maddeler) n += uyari_eslesir(a, m) ? 1 : 0;
            ASSERT_TRUE(satir(g, "UYARILAR", a.ad)) << a.ad;
            EXPECT_EQ(satir(g, "UYARILAR", a.ad)->sayi, std::to_string(n)) << a.ad;
        }
    };
    // Returns a copy, so the calls that change stars and read marks are not handed a reference
    // into the list they work on.
    const auto madde = [&](std::size_t i) { return g.u->gun_maddeleri->maddeler[i]; };
    GunSonucu yeni = ozetli("Başvurular ay sonunda kapanıyor.");
    // Item 1 keeps its place but gets another title and summary, and the day is one item shorter.
    // Texts or counts kept by position alone would show up as stale.
    yeni.maddeler[1].baslik = "SGK prim borcu yapılandırmasında son gün";
    yeni.maddeler.pop_back();

    struct Degisiklik {
        std::string ad;
        std::function<void()> yap;
    };
    // The steps add up: each starts from the state the last one left, and some need it. Stars are
    // changed while only starred items are shown, so that each change alters the visible list too.
    // Keep the order when adding one.
    const std::vector<Degisiklik> degisiklikler = {
        {"arama", [&] { g.u->suzgec.arama = "vergi"; }},
        {"arama kalkti", [&] { g.u->suzgec.arama.clear(); }},
        {"yalniz yildizlilar", [&] { g.u->suzgec.sadece_yildizli = true; }},
        {"yildiz", [&] { g.u->yildiz_degistir(madde(2)); }},
        {"ikinci yildiz", [&] { g.u->yildiz_degistir(madde(0)); }},
        {"yildiz kalkti", [&] { g.u->yildiz_degistir(madde(2)); }},
        {"yalniz okunmamislar", [&] {
             g.u->suzgec.sadece_yildizli = false;
             g.u->suzgec.sadece_okunmamis = true;
         }},
        {"okundu", [&] { g.u->okundu_degistir(madde(1)); }},
        {"uyari suzgeci", [&] { g.u->uyari_suzgeci = "Vergi"; }},
        {"uyarinin sozcukleri", [&] { g.u->uyarilar.uyarilar[0].anahtar_kelimeler = {"asgari", "gümrük"}; }},
        {"uyari kapandi", [&] { g.u->uyarilar.uyarilar[0].acik = false; }},
        {"uyari suzgeci kalkti", [&] {
             g.u->uyari_suzgeci.reset();
             g.u->uyarilar.uyarilar[0].acik = true;
         }},
        {"okunmamislar kalkti", [&] { g.u->suzgec.sadece_okunmamis = false; }},
        {"yeni gun", [&] { g.o.gonder(GunYaniti{yeni, {}, g.u->istek_no, false}); }},
        {"yeni gunde arama", [&] { g.u->suzgec.arama = "sgk"; }},
    };
    for (const Degisiklik& d : degisiklikler) {
        SCOPED_TRACE(d.ad);
        d.yap();
        g.kare();
        uyumlu();
    }
    // The new day's card shows its own summary, not the one kept for the old item there.
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "Başvurular ay sonunda kapanıyor."));
    EXPECT_FALSE(g.k.bul(OgeTuru::Etiket, "Başvurular haftaya başlıyor."));
}

TEST(YanPanel, Altbilgi) {
    CubukDeneyi g(UZUN);
    // No day is given here, so the footer has to stand without any result.
    g.kareler(2);
    for (std::string_view m : {"Kaynak: www.resmigazete.gov.tr", "Özet niteliğindedir; resmî metin esastır."}) {
        const KayitliOge* o = g.bul(YAN, OgeTuru::Etiket, m);
        ASSERT_TRUE(o) << m;
        EXPECT_EQ(o->renk, rgb(0x68707C));
        EXPECT_EQ(o->yazi, (YaziSecimi{Aile::Govde, 10}));
    }
}

}  // namespace
}  // namespace norvika
