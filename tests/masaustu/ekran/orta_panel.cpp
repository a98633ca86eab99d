// The central panel over the headless harness with a fixture day: the
// header row, the cards, the item detail, the three screens, and the list
// drawing only the cards in view.

#include "ekran/orta_panel.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "ekran/madde_ayrintisi.hpp"
#include "masaustu/ekran/ana_gorunum.hpp"
#include "metin/utf8.hpp"
#include "ortak/https_sunucu.hpp"
#include "ortak/ingilizce.hpp"
#include "ozet/bilgi.hpp"
#include "ozet/ozetleyici.hpp"
#include "servis/sahte_web.hpp"
#include "servis/tazele.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::AnaGorunum;
using test::GUN1;
using test::madde;

const std::string RG_BASLIK =
    "Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Cumhurbaşkanı Kararı";
const std::string ASGARI_BASLIK = "Asgari ücret desteği 2025 yılında da sürecek";
const std::string CALISMA_BASLIK = "Çalışma İzni Yönetmeliğinde değişiklik";
const std::string BAYAT_BASLIK = "Döviz kurlarında haftanın ilk işlem günü";

float genislik(std::string_view s, YaziSecimi y) {
    const BulunanYazi f = yazi_bul(y);
    return f.yazi->CalcTextSizeA(y.boyut, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
}

// The horizontal extent of the vertices of that colour inside the rectangle
// (grown by 2 points), in the frame just drawn.
std::optional<std::pair<float, float>> renk_araligi(ImU32 renk, ImVec2 a, ImVec2 b) {
    std::optional<std::pair<float, float>> r;
    const ImDrawData* d = ImGui::GetDrawData();
    for (int i = 0; i < d->CmdListsCount; ++i) {
        for (const ImDrawVert& v : d->CmdLists[i]->VtxBuffer) {
            if (v.col != renk || v.pos.x < a.x - 2 || v.pos.x > b.x + 2 || v.pos.y < a.y - 2 || v.pos.y > b.y + 2)
                continue;
            if (!r) r = std::pair{v.pos.x, v.pos.x};
            r->first = std::min(r->first, v.pos.x);
            r->second = std::max(r->second, v.pos.x);
        }
    }
    return r;
}

TEST(AnaListe, KartlarRozetKaynakKategoriVeIsaretleriyle) {
    AnaGorunum g;
    g.gun_ver();
    // Six listed: the two reports of one story show as one card.
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "6 madde  Sayı 32840"));
    EXPECT_EQ(g.k.hepsi(OgeTuru::Kart).size(), 6u);

    struct Rozet {
        std::string baslik;
        std::string metin;
        ImU32 dolgu;
        ImU32 sayi;
    };
    const Rozet rozetler[] = {
        {RG_BASLIK, "64", rgb(0x13294B), rgb(0xFFFFFF)},
        {ASGARI_BASLIK, "41", rgb(0xFCEBD0), rgb(0x7A4B05)},
        {CALISMA_BASLIK, "24", rgb(0xEEF1F5), rgb(0x3F4A58)},
        {"Atama kararları", "–", rgb(0xEEF1F5), rgb(0x3F4A58)},
    };
    for (const Rozet& r : rozetler) {
        const KayitliOge* o = g.karttaki(r.baslik, r.metin);
        ASSERT_TRUE(o) << r.baslik;
        EXPECT_EQ(o->dolgu, r.dolgu) << r.baslik;
        EXPECT_EQ(o->renk, r.sayi) << r.baslik;
        EXPECT_FLOAT_EQ(o->genislik(), 38);
    }

    // The meta row: source, document type (Gazette only), story count, chips.
    const ImU32 vurgu = rgb(0x13294B), cip = rgb(0xEEF1F5);
    const KayitliOge* rg = g.karttaki(RG_BASLIK, "Resmî Gazete");
    ASSERT_TRUE(rg);
    EXPECT_EQ(rg->renk, vurgu);
    EXPECT_TRUE(rg->yazi.kalin);
    EXPECT_TRUE(g.karttaki(RG_BASLIK, "Cumhurbaşkanı Kararı"));
    EXPECT_EQ(g.karttaki(RG_BASLIK, "Vergi")->dolgu, cip);
    EXPECT_FALSE(g.karttaki(RG_BASLIK, "Diğer"));
    EXPECT_TRUE(g.karttaki(CALISMA_BASLIK, "Yönetmelik"));
    // A publisher named by the entry stands in for the feed's label.
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "Dünya Gazetesi"));
    EXPECT_FALSE(g.karttaki(ASGARI_BASLIK, "Dünya"));
    const KayitliOge* kaynak = g.karttaki(ASGARI_BASLIK, "2 kaynak");
    ASSERT_TRUE(kaynak);
    EXPECT_EQ(kaynak->renk, vurgu);
    EXPECT_EQ(kaynak->dolgu, cip);
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "Çalışma / Asgari Ücret"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "SGK / Prim"));
    EXPECT_FALSE(g.karttaki(CALISMA_BASLIK, "1 kaynak"));
    // A feed item never shows a document type, whatever its field holds.
    EXPECT_FALSE(g.karttaki(BAYAT_BASLIK, "Diğer"));
    const KayitliOge* bayat = g.karttaki(BAYAT_BASLIK, " bayat ");
    ASSERT_TRUE(bayat);
    EXPECT_EQ(bayat->renk, rgb(0x7A4B05));
    EXPECT_EQ(bayat->dolgu, rgb(0xFCEBD0));
    EXPECT_FALSE(g.karttaki(ASGARI_BASLIK, " bayat "));

    g.uzerine_gel(*bayat);
    EXPECT_TRUE(g.k.bul(OgeTuru::Ipucu, "Bu kaynağa şu an ulaşılamadı; son başarılı indirmeden gösteriliyor."));
    g.uzerine_gel(*g.karttaki(ASGARI_BASLIK, "2 kaynak"));
    // The story's sources in the grouping's order.
    EXPECT_TRUE(g.k.bul(OgeTuru::Ipucu, "AA · Dünya Gazetesi"));
}

TEST(AnaListe, SeciliVeUzerindekiKartinDugmeleri) {
    AnaGorunum g;
    g.gun_ver();
    // The selected card: accent outline and the three extra buttons.
    const KayitliOge* ilk = g.kart(RG_BASLIK);
    ASSERT_TRUE(ilk);
    EXPECT_TRUE(ilk->secili);
    EXPECT_EQ(ilk->cerceve, rgb(0x13294B));
    EXPECT_EQ(ilk->dolgu, rgb(0xFFFFFF));
    EXPECT_EQ(g.karttaki_dugmeler(RG_BASLIK), 4u);
    EXPECT_EQ(g.karttaki_dugmeler(ASGARI_BASLIK), 1u);
    EXPECT_EQ(g.kart(ASGARI_BASLIK)->cerceve, rgb(0xE2E0D8));

    // Under the pointer: the hover fill and the buttons, from the next frame.
    g.uzerine_gel(*g.kart(ASGARI_BASLIK));
    const KayitliOge* kart = g.kart(ASGARI_BASLIK);
    EXPECT_EQ(kart->dolgu, rgb(0xFAF9F6));
    EXPECT_EQ(g.u->uzerindeki_satir, 1u);
    ASSERT_TRUE(g.karttaki(ASGARI_BASLIK, "☆"));
    ASSERT_TRUE(g.karttaki(ASGARI_BASLIK, "●"));
    ASSERT_TRUE(g.karttaki(ASGARI_BASLIK, "+"));
    // Right to left: "Aç ↗", detail, star, read.
    const float ac = g.karttaki(ASGARI_BASLIK, "Aç ↗")->sol_ust.x;
    const float arti = g.karttaki(ASGARI_BASLIK, "+")->sol_ust.x;
    const float yildiz = g.karttaki(ASGARI_BASLIK, "☆")->sol_ust.x;
    const float okundu = g.karttaki(ASGARI_BASLIK, "●")->sol_ust.x;
    EXPECT_LT(arti, ac);
    EXPECT_LT(yildiz, arti);
    EXPECT_LT(okundu, yildiz);

    // The marks are the settings' keys, saved in the frame of the click.
    g.k.konuma_tikla(g.karttaki(ASGARI_BASLIK, "☆")->orta(), g.ciz);
    EXPECT_TRUE(g.u->ayarlar.yildizlar.contains(madde_baglanti_anahtari(madde("", test::ASGARI_DUNYA, 0))));
    EXPECT_TRUE(Ayarlar::yukle().first.yildizlar.contains(baglanti_anahtari(test::ASGARI_DUNYA)));
    g.k.konuma_tikla(g.karttaki(ASGARI_BASLIK, "●")->orta(), g.ciz);
    EXPECT_TRUE(Ayarlar::yukle().first.okunanlar.contains(baglanti_anahtari(test::ASGARI_DUNYA)));
    g.kare();
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "★"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "○"));
    g.uzerine_gel(*g.karttaki(ASGARI_BASLIK, "★"));
    EXPECT_TRUE(g.k.bul(OgeTuru::Ipucu, "Yıldızı kaldır"));

    // Away from every card: the plain card has only "Aç ↗".
    g.k.fareyi_gotur({5, 5});
    g.kareler(2);
    EXPECT_FALSE(g.u->uzerindeki_satir);
    EXPECT_FALSE(g.karttaki(ASGARI_BASLIK, "★"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "Aç ↗"));
}

bool kesisir(const KayitliOge& a, const KayitliOge& b) {
    return a.sol_ust.x < b.sag_alt.x && b.sol_ust.x < a.sag_alt.x && a.sol_ust.y < b.sag_alt.y &&
           b.sol_ust.y < a.sag_alt.y;
}

// Long titles on a selected, a hovered, an open and a plain card: at every
// window width the title's rectangle stays clear of the card's buttons, whose
// column stands where the reserve says.
TEST(AnaListe, UzunBaslikDugmelereDegmez) {
    const std::string basliklar[] = {
        "Vergi Usul Kanunu Genel Tebliğinde Değişiklik Yapılmasına Dair Tebliğ ile Elektronik Belge Düzenlenmesi, "
        "Saklanması ve İbrazı Hakkında Usul ve Esaslar ile Bunlara İlişkin Geçiş Hükümlerinin Uygulanması",
        "Sosyal Sigortalar ve Genel Sağlık Sigortası Kanunu Kapsamında Prim Borçlarının Yapılandırılmasına İlişkin "
        "Başvuru Süresi Uzatıldı; İşverenlerin Bildirge ve Ödeme Yükümlülüklerinde Değişiklik Yapıldı",
        "Gümrük Yönetmeliğinde Değişiklik Yapılmasına Dair Yönetmelik ve İhracat Rejimi Kararına İlişkin Tebliğde "
        "Değişiklik Hakkında Duyuru: Dahilde İşleme İzin Belgelerinin Süreleri ve Teminat Oranları",
        "Şirketlerin Kâr Dağıtımına İlişkin Geçici Vergi Beyannamelerinde Uygulanacak Oranlar ve Düzeltme Esasları "
        "Hakkında Açıklama ile Enflasyon Düzeltmesi Yapan Mükelleflerin Dikkat Etmesi Gereken Hususlar",
    };
    for (const float genislik : {720.0f, 980.0f, 1180.0f, 1600.0f}) {
        SCOPED_TRACE(genislik);
        AnaGorunum g({.boyut = {genislik, 860}});
        std::vector<Madde> v;
        for (std::size_t i = 0; i < std::size(basliklar); ++i)
            v.push_back(madde(basliklar[i], fmt::format("https://www.aa.com.tr/tr/ekonomi/uzun-{}", i),
                              static_cast<int>(70 - i * 10)));
        g.gun_ver(test::gun_sonucu(std::move(v)));
        g.u->acik_madde = fmt::format("https://www.aa.com.tr/tr/ekonomi/uzun-{}", 2);
        g.uzerine_gel(*g.kart(basliklar[1]));
        ASSERT_EQ(g.u->secili_satir, 0u);
        ASSERT_EQ(g.u->uzerindeki_satir, 1u);
        for (std::size_t i = 0; i < std::size(basliklar); ++i) {
            SCOPED_TRACE(i);
            const KayitliOge* kart = g.kart(basliklar[i]);
            const KayitliOge* baslik = g.karttaki(basliklar[i], basliklar[i]);
            ASSERT_TRUE(kart && baslik);
            // The title wraps: its first line runs beside the buttons.
            EXPECT_GE(baslik->yukseklik(), 2 * 15.5f);
            const bool vurgulu = i < 3;
            std::vector<const KayitliOge*> dugmeler;
            // The open card's detail has buttons of its own, lower down.
            for (const KayitliOge* d : g.k.hepsi(OgeTuru::Dugme))
                if (kesisir(*d, *kart) && d->sol_ust.y < baslik->sol_ust.y) dugmeler.push_back(d);
            ASSERT_EQ(dugmeler.size(), vurgulu ? 4u : 1u);
            float sol = kart->sag_alt.x;
            for (const KayitliOge* d : dugmeler) {
                EXPECT_FALSE(kesisir(*baslik, *d)) << d->etiket << " " << baslik->sag_alt.x << " > " << d->sol_ust.x;
                sol = std::min(sol, d->sol_ust.x);
            }
            // The reserve is the column as drawn and its gap.
            EXPECT_LE(baslik->sag_alt.x, sol - 8 + 0.5f);
            EXPECT_NEAR(kart->sag_alt.x - 12 - sol + 8, kart_dugme_payi(vurgulu), 1.0f);
        }
    }
}

TEST(AnaListe, BaslikTiklamasiSecer) {
    AnaGorunum g;
    g.gun_ver();
    ASSERT_TRUE(g.tikla(OgeTuru::Etiket, CALISMA_BASLIK));
    EXPECT_EQ(g.u->secili_satir, 3u);
    // The summary selects too.
    const std::string& ozet = g.u->gun_maddeleri->maddeler[1].ozet->metin;
    const KayitliOge* ozet_etiketi = nullptr;
    for (const KayitliOge& o : g.k.ogeler())
        if (o.tur == OgeTuru::Etiket && o.etiket.starts_with("Asgari ücret desteği bu yıl")) ozet_etiketi = &o;
    ASSERT_TRUE(ozet_etiketi) << ozet;
    g.k.konuma_tikla(ozet_etiketi->orta(), g.ciz);
    EXPECT_EQ(g.u->secili_satir, 1u);
    // The badge and the meta row do nothing.
    g.k.konuma_tikla(g.karttaki(CALISMA_BASLIK, "24")->orta(), g.ciz);
    g.k.konuma_tikla(g.karttaki(CALISMA_BASLIK, "Yönetmelik")->orta(), g.ciz);
    EXPECT_EQ(g.u->secili_satir, 1u);
}

TEST(AnaListe, OzetKesilirIpucuTamami) {
    AnaGorunum g;
    g.gun_ver();
    const KayitliOge* kart = g.kart(ASGARI_BASLIK);
    ASSERT_TRUE(kart);
    // The card is not highlighted: the content column leaves room for "Aç ↗".
    const float x = kart->sol_ust.x + 12 + 38 + 12;
    const float cw = std::max(kart->sag_alt.x - 12 - x - kart_dugme_payi(false), 140.0f);
    const std::string metin(test::OZET_METNI);
    const std::string kisa = ozet_kisalt(metin, static_cast<std::size_t>(cw / 5.3f));
    ASSERT_NE(kisa, metin);
    const KayitliOge* etiket = g.karttaki(ASGARI_BASLIK, kisa);
    ASSERT_TRUE(etiket);
    EXPECT_EQ(etiket->renk, rgb(0x3F4A58));
    EXPECT_FLOAT_EQ(etiket->yazi.boyut, 10.5f);
    const std::optional<std::string> etki = etki_cumlesi(fmt::format("{} {}", ASGARI_BASLIK, metin));
    ASSERT_TRUE(etki);
    const KayitliOge* neden = g.karttaki(ASGARI_BASLIK, fmt::format("Neden önemli: {}", *etki));
    ASSERT_TRUE(neden);
    EXPECT_EQ(neden->renk, rgb(0x68707C));

    g.uzerine_gel(*etiket);
    const std::optional<std::string> bilgi = bilgi_satiri(bilgi_cikar(metin));
    ASSERT_TRUE(bilgi);
    EXPECT_TRUE(g.k.bul(OgeTuru::Ipucu, fmt::format("{}\n\n{}\n\nNeden önemli: {}", metin, *bilgi, *etki)));
    // Highlighted now (under the pointer): room for all four buttons.
    const KayitliOge* genis = g.kart(ASGARI_BASLIK);
    const float cw2 = std::max(genis->sag_alt.x - 12 - x - kart_dugme_payi(true), 140.0f);
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, ozet_kisalt(metin, static_cast<std::size_t>(cw2 / 5.3f))));
}

// The search text is highlighted in the titles; the match's background
// starts and ends where its characters do, whatever their bytes.
TEST(AnaListe, AramaBasliklardaVurgulanir) {
    AnaGorunum g;
    g.gun_ver();
    struct Durum {
        std::string arama;
        std::string baslik;
        std::string once;      // the title's text before the match
        std::string eslesen;   // the matched characters as the title writes them
    };
    const Durum durumlar[] = {
        {"izni", CALISMA_BASLIK, "Çalışma ", "İzni"},
        {"calis", CALISMA_BASLIK, "", "Çalış"},
        {"DÖVİZ", BAYAT_BASLIK, "", "Döviz"},
        {"işlem", BAYAT_BASLIK, "Döviz kurlarında haftanın ilk ", "işlem"},
        {"meliğinde", CALISMA_BASLIK, "Çalışma İzni Yönet", "meliğinde"},
    };
    const YaziSecimi yazi{Aile::Baslik, 15.5f};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.arama);
        g.u->suzgec.arama = d.arama;
        g.kare();
        EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "1 madde  Sayı 32840"));
        const KayitliOge* baslik = g.k.bul(OgeTuru::Etiket, d.baslik);
        ASSERT_TRUE(baslik);
        const auto aralik = renk_araligi(rgb(0x13294B), baslik->sol_ust, baslik->sag_alt);
        ASSERT_TRUE(aralik);
        const float bas = baslik->sol_ust.x + genislik(d.once, yazi) - 1;
        EXPECT_NEAR(aralik->first, bas, 0.5f);
        EXPECT_NEAR(aralik->second, bas + genislik(d.eslesen, yazi) + 2, 0.5f);
    }
    // The box shows its clear button while it holds text.
    ASSERT_TRUE(g.tikla(OgeTuru::Dugme, "✕"));
    EXPECT_EQ(g.u->suzgec.arama, "");
    g.kare();
    EXPECT_FALSE(g.k.bul(OgeTuru::Dugme, "✕"));
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "6 madde  Sayı 32840"));
    const KayitliOge* baslik = g.k.bul(OgeTuru::Etiket, CALISMA_BASLIK);
    EXPECT_FALSE(renk_araligi(rgb(0x13294B), baslik->sol_ust, baslik->sag_alt));
}

TEST(AnaListe, AramaKutusunaYazilanListeyiAyniKaredeSuzer) {
    AnaGorunum g;
    g.gun_ver();
    const KayitliOge* kutu = g.k.bul(OgeTuru::MetinKutusu, "arama");
    ASSERT_TRUE(kutu);
    g.k.konuma_tikla(kutu->orta(), g.ciz);
    g.k.yaz("döviz");
    g.kare();
    EXPECT_EQ(g.u->suzgec.arama, "döviz");
    // The cards follow in the frame of the typing (the count, drawn before
    // the box, in the next one).
    EXPECT_EQ(g.k.hepsi(OgeTuru::Kart).size(), 1u);
    // Typed keys are text, not shortcuts.
    EXPECT_FALSE(g.u->ozet_acik);
}

TEST(AnaListe, SecimListeyeSigdirilir) {
    AnaGorunum g;
    g.gun_ver();
    g.u->secili_satir = 9;
    g.kare();
    EXPECT_EQ(g.u->secili_satir, 5u);
    EXPECT_TRUE(g.kart("Atama kararları")->secili);
}

TEST(AnaListe, BosGunVeSuzgecleriTemizle) {
    AnaGorunum g;
    g.gun_ver(test::gun_sonucu({}));
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "0 madde  Sayı 32000"));
    EXPECT_FALSE(g.k.bul(OgeTuru::Dugme, "CSV")->etkin);
    EXPECT_FALSE(g.k.bul(OgeTuru::Dugme, "Kopyala")->etkin);
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "Bu gün için süzgeçlere uyan madde yok."));
    EXPECT_FALSE(g.k.bul(OgeTuru::Dugme, "Süzgeçleri temizle"));

    g.gun_ver();
    g.u->secili_satir = 3;
    g.u->suzgec.arama = "hiç olmayan";
    g.u->suzgec.haber_esigi = 30;
    g.u->suzgec.haberler = HaberModu::Tumu;
    g.kare();
    EXPECT_EQ(g.u->secili_satir, 0u);
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "0 madde  Sayı 32840"));
    ASSERT_TRUE(g.tikla(OgeTuru::Dugme, "Süzgeçleri temizle"));
    EXPECT_EQ(g.u->suzgec, Suzgec{});
    EXPECT_EQ(g.u->suzgec.haber_esigi, 12);
    g.kare();
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "6 madde  Sayı 32840"));
}

TEST(AnaListe, YukleniyorEkrani) {
    AnaGorunum g;
    g.kare();
    ASSERT_TRUE(g.u->yukleme.yukleniyor());
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "10 Mart 2025 getiriliyor…"));
    EXPECT_FALSE(g.k.hepsi(OgeTuru::DonenSimge).empty());
    EXPECT_TRUE(g.k.hepsi(OgeTuru::Kart).empty());
    // A day without the Gazette's number says only the count.
    GunSonucu s = test::gun_sonucu({madde("Bir haber", "https://a.example/1", 50, "sgk")});
    s.rg_sayi.reset();
    g.gun_ver(s);
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "1 madde"));
}

TEST(AnaListe, VeriHatasiEkraniVeYenidenDene) {
    struct Durum {
        std::size_t uzunluk;
        bool ayrinti;
    };
    for (const Durum d : {Durum{160, false}, Durum{161, true}}) {
        SCOPED_TRACE(d.uzunluk);
        AnaGorunum g;
        // Turkish letters: characters are counted, not bytes.
        std::string hata;
        for (std::size_t i = 0; i < d.uzunluk; ++i) hata += i % 2 ? "ş" : "a";
        g.o.gonder(IsciSonucu::Hata{hata, GUN1, g.u->istek_no});
        g.kareler(2);
        const KayitliOge* baslik = g.k.bul(OgeTuru::Etiket, "Veri alınamadı");
        ASSERT_TRUE(baslik);
        EXPECT_EQ(baslik->renk, rgb(0x9E2B25));
        const std::string kisa = d.ayrinti ? kisalt(hata, 160) : hata;
        EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, kisa));
        EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "Uydurma içerik gösterilmez."));
        EXPECT_EQ(g.k.bul(OgeTuru::KatlanirBolum, "Kaynak kaynak ayrıntı") != nullptr, d.ayrinti);
        if (d.ayrinti) {
            ASSERT_TRUE(g.tikla(OgeTuru::KatlanirBolum, "Kaynak kaynak ayrıntı"));
            g.kare();
            EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, hata));
        }

        (void)g.o.komutlar();
        const std::uint64_t no = g.u->istek_no;
        ASSERT_TRUE(g.tikla(OgeTuru::Dugme, "Yeniden dene"));
        EXPECT_EQ(g.o.komutlar(), std::vector<IsciKomutu>{IsciKomutu(IsciKomutu::Gun{GUN1, no + 1, true})});
        g.kare();
        EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "10 Mart 2025 getiriliyor…"));
    }
}

// With no connection the screen gives each source its reason, in Turkish.
TEST(AnaListe, BaglantiYoksaVeriHatasiTurkce) {
    AnaGorunum g;
    test::KapaliPort kapali;
    test::SahteWeb web;  // only its certificate authority: every request is refused
    Servis servis = test::test_servisi(web, std::nullopt,
                                       {test::katalog_satiri("rss:aa"), test::katalog_satiri("rss:dunya-finans")});
    servis.http.ajan.baglan = {fmt::format("::127.0.0.1:{}", kapali.port())};
    const auto sonuc = gunu_tazele(servis, GUN1, true, test::turkiye_ani(GUN1, 12));
    ASSERT_FALSE(sonuc);
    const std::string hata = gun_hatasi_metni(GUN1, sonuc.error());
    g.o.gonder(IsciSonucu::Hata{hata, GUN1, g.u->istek_no});
    g.kareler(2);
    ASSERT_TRUE(g.tikla(OgeTuru::KatlanirBolum, "Kaynak kaynak ayrıntı"));
    g.kare();
    ASSERT_TRUE(g.k.bul(OgeTuru::Etiket, hata)) << hata;
    for (const KayitliOge* o : g.k.hepsi(OgeTuru::Etiket))
        EXPECT_EQ(test::ingilizce_ifade(o->etiket), std::nullopt) << o->etiket;
    // One reason each for the Gazette, SGK and Dünya Finans, one per address of AA.
    std::size_t neden = 0;
    for (std::size_t i = hata.find("bağlantı reddedildi"); i != std::string::npos;
         i = hata.find("bağlantı reddedildi", i + 1))
        ++neden;
    EXPECT_EQ(neden, 5u) << hata;
}

TEST(AnaListe, IsParcacigiYoksaHataMetniDurumdan) {
    AnaGorunum g;
    g.o.dunya->komutlar.reset();  // the worker's end is gone
    g.u->gunu_iste(GUN1, true);
    g.kare();
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "Veri alınamadı"));
    EXPECT_TRUE(g.k.bul(OgeTuru::Etiket, "iş parçacığı kapandı: sending on a closed channel"));
}

TEST(AnaListe, AcDugmesiOkunduIsaretlerVeAcar) {
    AnaGorunum g;
    g.gun_ver();
    // The panel alone, so the flag is seen before the frame's save takes it.
    const auto orta = [&] {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({900, 800});
        ImGui::Begin("orta");
        g.u->orta_panel(g.k.baglam());
        ImGui::End();
    };
    g.k.kareler(2, orta);
    g.o.dunya->acilanlar.clear();
    g.k.konuma_tikla(g.karttaki(CALISMA_BASLIK, "Aç ↗")->orta(), orta);
    EXPECT_EQ(g.o.dunya->acilanlar, std::vector<std::string>{test::CALISMA});
    EXPECT_TRUE(g.u->ayarlar.okunanlar.contains(baglanti_anahtari(test::CALISMA)));
    EXPECT_TRUE(g.u->ayarlar_degisti);

    // Already read: opened again, the settings not marked changed.
    g.u->ayarlar_degisti = false;
    g.k.konuma_tikla(g.karttaki(CALISMA_BASLIK, "Aç ↗")->orta(), orta);
    EXPECT_EQ(g.o.dunya->acilanlar.size(), 2u);
    EXPECT_FALSE(g.u->ayarlar_degisti);

    // A browser that cannot be started says so.
    g.o.dunya->tarayici_yok = true;
    g.k.konuma_tikla(g.karttaki(CALISMA_BASLIK, "Aç ↗")->orta(), orta);
    EXPECT_EQ(g.u->durum_mesaji.metin, "bağlantı açılamadı: xdg-open yok");
}

// The card's detail button, after the pointer has made it appear.
void ayrintiyi_tikla(AnaGorunum& g, const std::string& baslik) {
    g.uzerine_gel(*g.kart(baslik));
    const KayitliOge* d = g.karttaki(baslik, "+");
    ASSERT_TRUE(d) << baslik;
    g.k.konuma_tikla(d->orta(), g.ciz);
    g.kare();
}

TEST(Ayrinti, PuanDokumuGrupVeKopyalama) {
    AnaGorunum g;
    g.gun_ver();
    ayrintiyi_tikla(g, RG_BASLIK);
    EXPECT_EQ(g.u->acik_madde, test::RG_KARAR);
    EXPECT_TRUE(g.karttaki(RG_BASLIK, "PUAN DÖKÜMÜ"));
    struct Satir {
        std::string sayi;
        ImU32 renk;
    };
    for (const Satir& s : {Satir{"+30", rgb(0x256A4D)}, Satir{"+22", rgb(0x256A4D)}, Satir{"±", rgb(0x68707C)},
                           Satir{"-3", rgb(0x9E2B25)}}) {
        const KayitliOge* o = g.karttaki(RG_BASLIK, s.sayi);
        ASSERT_TRUE(o) << s.sayi;
        EXPECT_EQ(o->renk, s.renk) << s.sayi;
    }
    // One right-aligned column of numbers.
    EXPECT_NEAR(g.karttaki(RG_BASLIK, "+30")->sag_alt.x, g.karttaki(RG_BASLIK, "-3")->sag_alt.x, 0.01f);
    EXPECT_EQ(g.karttaki(RG_BASLIK, "vergi konusu (kdv)")->renk, rgb(0x3F4A58));
    // A line of no points is left out; a capped line shows no number.
    EXPECT_FALSE(g.karttaki(RG_BASLIK, "yürürlük maddesi"));
    EXPECT_FALSE(g.karttaki(RG_BASLIK, "-5"));
    const KayitliOge* toplam = g.karttaki(RG_BASLIK, "Toplam 64");
    ASSERT_TRUE(toplam);
    EXPECT_EQ(toplam->renk, rgb(0x15202B));
    EXPECT_TRUE(toplam->yazi.kalin);
    EXPECT_FALSE(g.karttaki(RG_BASLIK, "AYNI HABERİ VERENLER"));
    EXPECT_TRUE(g.karttaki(RG_BASLIK, test::RG_KARAR));
    EXPECT_TRUE(g.karttaki(RG_BASLIK, "−"));

    g.k.konuma_tikla(g.karttaki(RG_BASLIK, "Bağlantıyı kopyala")->orta(), g.ciz);
    g.k.konuma_tikla(g.karttaki(RG_BASLIK, "Başlığı kopyala")->orta(), g.ciz);
    EXPECT_EQ(g.k.baglam().pano(), (std::vector<std::string>{test::RG_KARAR, RG_BASLIK}));
    // Only the clipboard: no message, and not the list copy's feedback.
    EXPECT_FALSE(g.u->kopyalandi);
    EXPECT_FALSE(g.u->durum_mesaji.metin);

    // Another card's detail closes this one.
    ayrintiyi_tikla(g, ASGARI_BASLIK);
    EXPECT_EQ(g.u->acik_madde, test::ASGARI_DUNYA);
    EXPECT_FALSE(g.karttaki(RG_BASLIK, "PUAN DÖKÜMÜ"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "Katkı dökümü yok (bu kayıt döküm eklenmeden üretilmiş)."));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "Toplam 41"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "kümede 35-41"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "AYNI HABERİ VERENLER"));
    EXPECT_TRUE(g.karttaki(ASGARI_BASLIK, "AA · Dünya Gazetesi"));
    g.k.konuma_tikla(g.karttaki(ASGARI_BASLIK, "−")->orta(), g.ciz);
    EXPECT_FALSE(g.u->acik_madde);
}

TEST(Ayrinti, RozetGrubunEnYuksegiToplamKendi) {
    AnaGorunum g;
    Madde a = madde("Asgari ücret desteği sürecek", "https://a.example/1", 64, "rss:aa");
    Madde b = madde("Asgari ücret desteği sürecek", "https://b.example/2", 30, "rss:dunya");
    b.puan_dokumu = {{"ücret", 30, false}};
    // Two reports of equal score: no range line.
    Madde c = madde("Gelir vergisi tarifesi açıklandı", "https://c.example/3", 41, "rss:aa");
    Madde d = madde("Gelir vergisi tarifesi açıklandı", "https://d.example/4", 41, "rss:ekonomim");
    d.puan_dokumu = {{"vergi", 0, false}, {"oran", 0, false}};
    g.u->ayarlar.okunanlar.insert(baglanti_anahtari(a.baglanti));
    g.u->suzgec.sadece_okunmamis = true;
    g.gun_ver(test::gun_sonucu({a, c, d, b}));
    const KayitliOge* rozet = g.karttaki(b.baslik, "64");
    ASSERT_TRUE(rozet);
    EXPECT_EQ(rozet->dolgu, rgb(0x13294B));
    ayrintiyi_tikla(g, b.baslik);
    EXPECT_TRUE(g.karttaki(b.baslik, "Toplam 30"));
    EXPECT_TRUE(g.karttaki(b.baslik, "kümede 30-64"));

    g.u->ayarlar.okunanlar.insert(baglanti_anahtari(b.baglanti));
    g.u->ayarlar.okunanlar.insert(baglanti_anahtari(c.baglanti));
    g.kare();
    ayrintiyi_tikla(g, d.baslik);
    EXPECT_TRUE(g.karttaki(d.baslik, "PUAN DÖKÜMÜ"));
    EXPECT_FALSE(g.karttaki(d.baslik, "Katkı dökümü yok (bu kayıt döküm eklenmeden üretilmiş)."));
    EXPECT_FALSE(g.karttaki(d.baslik, "oran"));
    EXPECT_TRUE(g.karttaki(d.baslik, "Toplam 41"));
    EXPECT_FALSE(g.karttaki(d.baslik, "kümede 41-41"));
    EXPECT_TRUE(g.karttaki(d.baslik, "AA · Ekonomim"));
}

TEST(Ayrinti, BaglantiSatiri72Karakter) {
    const std::string kok = "https://www.resmigazete.gov.tr/eskiler/2025/03/";
    for (const std::size_t n : {72u, 73u}) {
        SCOPED_TRACE(n);
        AnaGorunum g;
        // A Turkish letter at the cut: characters are counted.
        const std::string baglanti = kok + std::string(n - utf8::uzunluk(kok) - 5, 'a') + "ğ.htm";
        ASSERT_EQ(utf8::uzunluk(baglanti), n);
        const Madde m = madde("Uzun bağlantılı karar", baglanti, 50, "resmigazete");
        g.gun_ver(test::gun_sonucu({m}));
        ayrintiyi_tikla(g, m.baslik);
        const std::string gorunen = n == 72 ? baglanti : std::string(utf8::bas(baglanti, 72)) + "…";
        const KayitliOge* satir = g.karttaki(m.baslik, gorunen);
        ASSERT_TRUE(satir);
        EXPECT_EQ(satir->renk, rgb(0x68707C));
        g.uzerine_gel(*satir);
        EXPECT_TRUE(g.k.bul(OgeTuru::Ipucu, baglanti));
        g.k.konuma_tikla(g.karttaki(m.baslik, "Bağlantıyı kopyala")->orta(), g.ciz);
        EXPECT_EQ(g.k.baglam().pano(), std::vector<std::string>{baglanti});
    }
}

// A day long enough to scroll: items of one source with titles that share
// no story.
std::string kelime(std::size_t n) {
    // Its first five letters differ from every other's.
    std::string s;
    for (int i = 0; i < 6; ++i, n /= 26) s += static_cast<char>('a' + n % 26);
    return s;
}

std::string uzun_baslik(std::size_t i) {
    return fmt::format("Karar {} {} {}", kelime(i), kelime(i + 1000), kelime(i + 2000));
}

GunSonucu uzun_gun(std::size_t n) {
    std::vector<Madde> v;
    for (std::size_t i = 0; i < n; ++i) {
        Madde m = madde(uzun_baslik(i), fmt::format("https://k.example/{}", i),
                        static_cast<int>(90 - i * 80 / n), "resmigazete");
        m.kategoriler = {static_cast<Kategori>(i % 10)};
        v.push_back(std::move(m));
    }
    return test::gun_sonucu(std::move(v));
}

ImGuiWindow* liste_penceresi() {
    for (ImGuiWindow* w : GImGui->Windows)
        if (std::string_view(w->Name).find("##liste") != std::string_view::npos) return w;
    return nullptr;
}

TEST(AnaListe, YalnizGorunenKartlarCizilirYukseklikleriSaklanir) {
    AnaGorunum g;
    g.gun_ver(uzun_gun(300));
    ASSERT_TRUE(g.k.bul(OgeTuru::Etiket, "300 madde  Sayı 32000"));
    const std::size_t ilk = g.k.hepsi(OgeTuru::Kart).size();
    EXPECT_GT(ilk, 3u);
    EXPECT_LT(ilk, 20u);
    ImGuiWindow* w = liste_penceresi();
    ASSERT_TRUE(w);
    // The scroll area is as high as all cards: those drawn as measured, the
    // others by the measured mean.
    float toplam = 0;
    for (std::size_t i = 0; i < 300; ++i) toplam += g.u->liste_bellegi.yukseklik(i);
    EXPECT_NEAR(w->ContentSize.y, toplam + 2 + 16, 2.0f);
    EXPECT_TRUE(g.u->liste_bellegi.olculdu(0));
    EXPECT_FALSE(g.u->liste_bellegi.olculdu(200));

    // An activation scrolls to its card by the heights, in the middle.
    g.u->secili_satir = 150;
    g.u->secime_kaydir = true;
    g.k.baglam().temizle();
    g.kare();
    EXPECT_FALSE(g.u->secime_kaydir);
    const auto istenen = g.k.baglam().gecikmeler();
    EXPECT_NE(std::find(istenen.begin(), istenen.end(), 0ms), istenen.end());
    // The cards above it were measured on the way.
    for (std::size_t i = 0; i <= 150; ++i) ASSERT_TRUE(g.u->liste_bellegi.olculdu(i)) << i;
    g.kare();
    const KayitliOge* kart = g.kart(uzun_baslik(150));
    ASSERT_TRUE(kart);
    EXPECT_TRUE(kart->secili);
    const float orta = w->Pos.y + w->Size.y / 2;
    EXPECT_NEAR((kart->sol_ust.y + kart->sag_alt.y) / 2, orta, 2.0f);
    const float kart_ustu = kart->sol_ust.y;
    EXPECT_FALSE(g.kart(uzun_baslik(0)));
    EXPECT_LT(g.k.hepsi(OgeTuru::Kart).size(), 20u);

    // A card out of view is not under the pointer.
    g.u->uzerindeki_satir = 3;
    g.kare();
    EXPECT_FALSE(g.u->uzerindeki_satir);

    // The keys move the selection without scrolling.
    g.k.yaz("jjj");
    g.kare();
    g.kare();
    EXPECT_EQ(g.u->secili_satir, 151u);
    EXPECT_NEAR(g.kart(uzun_baslik(150))->sol_ust.y, kart_ustu, 0.5f);
}

TEST(AnaListe, KaydirmaIstegiListeCizilinceyeKadarBekler) {
    AnaGorunum g;
    g.u->secime_kaydir = true;
    g.kareler(2);
    ASSERT_TRUE(g.u->yukleme.yukleniyor());
    EXPECT_TRUE(g.u->secime_kaydir);
    g.gun_ver(test::gun_sonucu({}));
    EXPECT_TRUE(g.u->secime_kaydir);
    g.gun_ver(uzun_gun(40));
    EXPECT_FALSE(g.u->secime_kaydir);
}

// The list kept between frames is made again exactly when what it is made
// from changes, and is then the list the application copies out.
TEST(AnaListe, GorunenListeGirdileriDegisinceYenidenKurulur) {
    AnaGorunum g;
    g.gun_ver();
    Uygulama& u = *g.u;
    const auto kurulma = [&] { return u.liste_bellegi.kurulma_sayisi(); };
    const auto ayni_mi = [&] {
        const GorunenListe kopya = u.gorunen_maddeler();
        const std::shared_ptr<const GorunenSira> sira = u.gorunen_sira();
        std::vector<std::string> a, b;
        for (const Madde& m : kopya.maddeler) a.push_back(m.baglanti);
        for (std::size_t i : sira->sira) b.push_back(u.gun_maddeleri->maddeler[i].baglanti);
        return a == b;
    };
    std::uint64_t once = kurulma();
    g.kareler(3);
    EXPECT_EQ(kurulma(), once);

    struct Degisiklik {
        std::string ad;
        std::function<void()> yap;
        bool yeniden;
    };
    const std::vector<Degisiklik> degisiklikler = {
        {"arama", [&] { u.suzgec.arama = "asgari"; }, true},
        {"yildiz, suzgec bakmiyor", [&] { u.ayarlar.yildizlar.insert("x.example/1"); }, false},
        {"yalniz yildizlilar", [&] { u.suzgec.sadece_yildizli = true; }, true},
        {"yildiz, suzgec bakiyor", [&] { u.ayarlar.yildizlar.insert(baglanti_anahtari(test::ASGARI_DUNYA)); }, true},
        {"okunan, suzgec bakmiyor", [&] { u.ayarlar.okunanlar.insert("x.example/2"); }, false},
        {"suzgec varsayilan", [&] { u.suzgec = Suzgec{}; }, true},
        {"uyari suzgeci", [&] {
             u.uyarilar.uyarilar.push_back(Uyari{"SGK", {"sgk"}, true, std::nullopt});
             u.uyari_suzgeci = "SGK";
         }, true},
        {"uyari kapandi", [&] { u.uyarilar.uyarilar.back().acik = false; }, true},
        {"uyari suzgeci yok", [&] { u.uyari_suzgeci.reset(); }, true},
        // The day's items change only as a whole, and say so.
        {"bir maddenin kategorisi", [&] { u.gun_maddeleri->maddeler[3].kategoriler = {4}; u.maddeler_degisti(); }, true},
        {"bir maddenin bolumu", [&] { u.gun_maddeleri->maddeler[3].bolum = 3; u.maddeler_degisti(); }, true},
        {"bir maddenin ozeti", [&] { u.gun_maddeleri->maddeler[0].ozet.reset(); u.maddeler_degisti(); }, true},
    };
    for (const Degisiklik& d : degisiklikler) {
        SCOPED_TRACE(d.ad);
        once = kurulma();
        d.yap();
        g.kare();
        EXPECT_EQ(kurulma(), once + (d.yeniden ? 1 : 0));
        EXPECT_TRUE(ayni_mi());
        g.kare();
        EXPECT_EQ(kurulma(), once + (d.yeniden ? 1 : 0));
    }

    // Another day: the list and the measured heights start over.
    EXPECT_TRUE(u.liste_bellegi.olculdu(0));
    g.o.gonder(GunYaniti{uzun_gun(3), {}, u.istek_no, false});
    g.u->mantik(g.k.baglam());
    (void)u.gorunen_sira();
    EXPECT_FALSE(u.liste_bellegi.olculdu(0));
    g.kare();
    EXPECT_TRUE(ayni_mi());
    EXPECT_TRUE(u.liste_bellegi.olculdu(0));
}

}  // namespace
}  // namespace norvika
