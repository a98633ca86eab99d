// The frame dump the whole-program test reads: every recorded widget with
// its label, place and state, valid JSON whatever bytes a feed title holds.

#include "ekran/arayuz_dokumu.hpp"

#include <gtest/gtest.h>

#include "kayit.hpp"

namespace norvika {
namespace {

TEST(ArayuzDokumu, OgelerVeDurum) {
    KayitliOge dugme;
    dugme.tur = OgeTuru::Dugme;
    dugme.etiket = "Şimdi gönder";
    dugme.sol_ust = {10, 20};
    dugme.sag_alt = {110, 44};
    dugme.etkin = false;
    dugme.pencere = "Günün özeti";
    KayitliOge kutu;
    kutu.tur = OgeTuru::MetinKutusu;
    kutu.etiket = "arsiv_sorgu";
    // Only this element has a value; for the button, which has none, the key must be left out
    // altogether.
    kutu.deger = "vergi";
    kutu.secili = true;
    KayitliOge bozuk;
    // \xC3 opens a two-byte UTF-8 sequence that the space then breaks. The space also ends the
    // escape, as a "b" right after it would be read as another hex digit.
    bozuk.etiket = "Kırık \xC3 başlık";

    // koyu and fare_basili are not set and must come out false. Parsing throws on invalid JSON, so
    // the broken title is tested here too.
    const kayit::Json j = kayit::Json::parse(arayuz_dokumu_metni({.kare = 7, .gizli = true, .odakli = true, .fare_x = 3, .fare_y = 4}, {dugme, kutu, bozuk}));
    EXPECT_EQ(j["kare"], 7);
    EXPECT_EQ(j["gizli"], true);
    EXPECT_EQ(j["koyu"], false);
    EXPECT_EQ(j["odakli"], true);
    EXPECT_EQ(j["fare"], kayit::Json::array({3, 4}));
    EXPECT_EQ(j["fare_basili"], false);
    ASSERT_EQ(j["ogeler"].size(), 3u);
    const auto& d = j["ogeler"][0];
    EXPECT_EQ(d["tur"], "Dugme");
    EXPECT_EQ(d["etiket"], "Şimdi gönder");
    EXPECT_EQ(d["x0"], 10);
    EXPECT_EQ(d["y1"], 44);
    EXPECT_EQ(d["etkin"], false);
    EXPECT_EQ(d["pencere"], "Günün özeti");
    EXPECT_FALSE(d.contains("deger"));
    EXPECT_EQ(j["ogeler"][1]["deger"], "vergi");
    EXPECT_EQ(j["ogeler"][1]["secili"], true);
    // The stray byte becomes U+FFFD and the text around it survives.
    EXPECT_EQ(j["ogeler"][2]["etiket"], "Kırık \xEF\xBF\xBD başlık");
}

}  // namespace
}  // namespace norvika
