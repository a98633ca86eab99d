// The source health window: its three states, the report's colours, and a
// check started, cancelled and reported through the worker's channels.

#include "pencereler/kaynak_sagligi_penceresi.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "bilesen/araclar.hpp"
#include "gorunus/tema.hpp"
#include "masaustu/pencereler/pencere_duzenegi.hpp"

namespace norvika {
namespace {

using test::GUN1;

// Expected colours: this one for healthy rows and a heading without problems, KOTU for problems,
// DIKKAT for warnings and the note on a partial result. They are written out here, so a change in
// the window's palette fails these tests.
constexpr ImU32 IYI = rgb(0x256A4D);
constexpr ImU32 KOTU = rgb(0x9E2B25);
constexpr ImU32 DIKKAT = rgb(0x7A4B05);

// Opens the source health window. The tests either place a state straight into u and look at what
// is drawn, or click the buttons, read the command with denetim and answer it as the worker would.
struct Saglik : test::PencereDuzenegi {
    Saglik() : test::PencereDuzenegi(kaynak_sagligi_penceresi) { u->saglik_acik = true; }
    // A missing label is recorded as a failure and gives 0, so the caller can compare colours
    // without a null check.
    ImU32 renk(std::string_view etiket) const {
        const KayitliOge* o = bul(OgeTuru::Etiket, etiket);
        EXPECT_TRUE(o) << etiket;
        return o ? o->renk : 0;
    }
    // The check the worker was asked for since the last call.
    std::optional<IsciKomutu::SaglikDenetimi> denetim() {
        // Reading empties the command queue: commands of other kinds are dropped, and a second
        // call gives nullopt unless a new check was requested in between.
        std::optional<IsciKomutu::SaglikDenetimi> d;
        for (IsciKomutu& k : o.komutlar())
            if (auto* s = k.al<IsciKomutu::SaglikDenetimi>()) d = *s;
        return d;
    }
};

// With the defaults this is a healthy row; problems and warnings are given separately because they
// colour the report differently.
KaynakSagligi satir(std::string ad, std::vector<std::string> sorunlar = {}, std::vector<std::string> uyarilar = {}) {
    return {"rss:" + ad, ad, "12 öğe", std::move(sorunlar), std::move(uyarilar)};
}

const std::string BASLIK = "10 Mart 2025 · kaynak sağlığı";

// Covers a window never used, a check running without a count yet, and one that has reported 3 of
// 10.
TEST(KaynakSagligiPenceresi, UcDurum) {
    {
        Saglik p;
        p.kareler(2);
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Henüz denenmedi."));
        ASSERT_TRUE(p.bul(OgeTuru::Dugme, "Dene"));
        EXPECT_TRUE(p.bul(OgeTuru::Dugme, "Dene")->etkin);
        EXPECT_FALSE(p.bul(OgeTuru::Dugme, "İptal"));
    }
    struct Durum {
        std::optional<std::pair<std::size_t, std::size_t>> ilerleme;
        std::string metin;
    };
    for (const Durum& d : {Durum{std::nullopt, "Kaynaklar deneniyor…"}, Durum{std::pair{3, 10}, "Deneniyor… 3/10"}}) {
        SCOPED_TRACE(d.metin);
        Saglik p;
        p.u->saglik_suruyor = true;
        p.u->saglik_ilerlemesi = d.ilerleme;
        // The last report waits behind the running check.
        p.u->saglik_raporu = SaglikRaporu{{satir("AA")}, GUN1, false};
        p.kareler(2);
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, d.metin));
        EXPECT_FALSE(p.k.hepsi(OgeTuru::DonenSimge).empty());
        ASSERT_TRUE(p.bul(OgeTuru::Dugme, "İptal"));
        // "Dene" stays in place but disabled during a check, while "İptal" is drawn only then.
        EXPECT_FALSE(p.bul(OgeTuru::Dugme, "Dene")->etkin);
        EXPECT_FALSE(p.bul(OgeTuru::Etiket, BASLIK));
        EXPECT_FALSE(p.bul(OgeTuru::Etiket, "Henüz denenmedi."));
        // The spinner turns: frames keep coming.
        p.k.baglam().temizle();
        p.kare();
        const auto g = p.k.baglam().gecikmeler();
        // The earlier delays were cleared, so this one was requested by the last frame. It is
        // searched for in the list because other parts of the frame may ask for delays too.
        EXPECT_NE(std::find(g.begin(), g.end(), DONEN_SIMGE_ARALIGI), g.end());
    }
}

// Only problems turn the heading to KOTU. A report with nothing but warnings keeps the IYI heading
// and its "ok" marks, with the warning lines in DIKKAT.
TEST(KaynakSagligiPenceresi, RaporunRenkleri) {
    struct Durum {
        std::string ad;
        SaglikRaporu rapor;
        ImU32 baslik;
        std::vector<std::pair<std::string, ImU32>> satirlar;  // text, colour
    };
    const Durum durumlar[] = {
        {"hepsi sağlam", {{satir("AA"), satir("BloombergHT")}, GUN1, false}, IYI, {{"ok", IYI}, {"AA", rgb(0x15202B)}}},
        {"yalnız uyarılar",
         {{satir("AA", {}, {"tarih okunamadı"}), satir("SGK", {}, {"12 öğeden 3'ü eski", "HTML varlığı kaldı"})}, GUN1,
          false},
         IYI,
         {{"ok", IYI}, {"    · tarih okunamadı", DIKKAT}, {"    · 12 öğeden 3'ü eski", DIKKAT},
          {"    · HTML varlığı kaldı", DIKKAT}}},
        {"bir sorun",
         {{satir("Resmî Gazete", {"hiç madde yok"}, {"tarih okunamadı"}), satir("AA")}, GUN1, false},
         KOTU,
         {{"!!", KOTU}, {"ok", IYI}, {"    · hiç madde yok", KOTU}, {"    · tarih okunamadı", DIKKAT}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Saglik p;
        p.u->saglik_raporu = d.rapor;
        p.kareler(2);
        EXPECT_EQ(p.renk(BASLIK), d.baslik);
        for (const auto& [metin, renk] : d.satirlar) EXPECT_EQ(p.renk(metin), renk) << metin;
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, "12 öğe"));
        // The note depends on the report's last field, which is false in all three cases.
        EXPECT_FALSE(p.bul(OgeTuru::Etiket, "denetim iptal edildi; sonuç kısmi"));
    }
    // The problems and warnings stand under their own row.
    Saglik p;
    p.u->saglik_raporu = durumlar[2].rapor;
    p.kareler(2);
    const std::vector<std::string> e = p.etiketler();
    // Gives a label's place in drawing order, so a smaller number means it was drawn earlier.
    const auto yer = [&](std::string_view s) { return std::find(e.begin(), e.end(), s) - e.begin(); };
    EXPECT_LT(yer("Resmî Gazete"), yer("    · hiç madde yok"));
    EXPECT_LT(yer("    · hiç madde yok"), yer("    · tarih okunamadı"));
    EXPECT_LT(yer("    · tarih okunamadı"), yer("AA"));
}

// Follows one check from the click through cancelling to its partial report, then starts another.
TEST(KaynakSagligiPenceresi, DeneIptalVeKismiRapor) {
    Saglik p;
    p.kareler(2);
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Dene"));
    std::optional<IsciKomutu::SaglikDenetimi> d = p.denetim();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gun, GUN1);
    EXPECT_EQ(d->kaynaklar, p.u->besleme_listesi_kur());
    // The flag is set by the click itself, before the worker answers; that is what blocks the
    // second start below.
    EXPECT_TRUE(p.u->saglik_suruyor);
    p.kare();
    EXPECT_FALSE(p.bul(OgeTuru::Dugme, "Dene")->etkin);
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Dene"));  // disabled
    // The first command was already taken from the queue, so nullopt means the disabled button
    // sent nothing.
    EXPECT_FALSE(p.denetim());

    // "Kaynakları dene" of the filter window while this one runs starts no
    // second check, so "İptal" still stops the check on screen.
    p.u->kaynak_denetimi_baslat();
    EXPECT_FALSE(p.denetim());

    // Cancelled while the Gazette is fetched: the row stays until the report.
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "İptal"));
    // The command taken earlier shares its flag with the window, so "İptal" reaches a check that
    // is already under way. The running state ends only with the report.
    EXPECT_TRUE(d->iptal->load());
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Kaynaklar deneniyor…"));

    // The last field marks the report as cancelled, which brings up the note on a partial result.
    p.o.gonder(SaglikRaporu{{satir("Resmî Gazete"), satir("SGK")}, GUN1, true});
    p.kare();
    EXPECT_FALSE(p.u->saglik_suruyor);
    // The frame before took in the report; this one draws the window from it.
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, BASLIK));
    EXPECT_EQ(p.renk("denetim iptal edildi; sonuç kısmi"), DIKKAT);
    EXPECT_TRUE(p.bul(OgeTuru::Dugme, "Dene")->etkin);

    // A new check has a flag of its own.
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Dene"));
    std::optional<IsciKomutu::SaglikDenetimi> yeni = p.denetim();
    ASSERT_TRUE(yeni);
    // Had the old flag been reused, it would still be true and the new check would begin already
    // cancelled.
    EXPECT_FALSE(yeni->iptal->load());
}

// Progress and reports are taken in by the frame even while the window is closed, so nothing is
// lost until it is reopened.
TEST(KaynakSagligiPenceresi, KapaliykenGelenRaporSonraGorunur) {
    Saglik p;
    p.kareler(2);
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Dene"));
    p.u->saglik_acik = false;
    p.o.gonder(IsciSonucu::SaglikIlerlemesi{1, 4});
    p.kare();
    EXPECT_FALSE(p.bul(OgeTuru::Pencere, "Kaynak sağlığı"));
    p.u->saglik_acik = true;
    p.kareler(2);
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "Deneniyor… 1/4"));

    p.u->saglik_acik = false;
    p.o.gonder(SaglikRaporu{{satir("AA")}, GUN1, false});
    p.kare();
    p.u->saglik_acik = true;
    p.kareler(2);
    // renk also fails if the heading is absent, so this shows that the report has replaced the
    // progress line.
    EXPECT_EQ(p.renk(BASLIK), IYI);
}

}  // namespace
}  // namespace norvika
