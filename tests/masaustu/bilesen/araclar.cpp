/*
 * Drives the Dear ImGui widgets and the frame harness that tests them, without a person at the
 * screen. A test describes its screen in a lambda, the harness draws it frame by frame with
 * simulated mouse and keyboard input, and the recorded items are then looked up by kind and label.
 * Much depends on frame timing: ImGui shows new windows, focus and measured sizes a frame late, so
 * the number of frames drawn before a check is part of the test. Records and widget answers
 * describe a single frame and are fetched again after drawing.
 */
#include "bilesen/araclar.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <cfloat>

#include "bilesen/kayit.hpp"
#include "masaustu/ortak/arayuz_kosumu.hpp"

namespace norvika {
namespace {

// A fixed window filling the screen: laid out from its first frame.
struct TamEkran {
    // Position and size have to be set before Begin, since they apply to the next window begun.
    // NoBringToFrontOnFocus keeps a click on this background from covering floating windows.
    TamEkran() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("ekran", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    }
    // ImGui wants End after Begin whatever Begin returned. Lambdas declare this object first, so
    // End runs after their widgets.
    ~TamEkran() { ImGui::End(); }
};

TEST(Kosum, TiklamaBirakildigiKaredeVeEtiketle) {
    test::ArayuzKosumu k;
    int tik = 0;
    bool deger = false;
    const auto ciz = [&] {
        TamEkran e;
        if (dugme("Tazele").tiklandi) ++tik;
        onay_kutusu("Yalnız okunmamışlar", deger);
    };
    // A click looks for its target among the items of the last frame, so at least one frame has to
    // be drawn first.
    EXPECT_FALSE(k.tikla("Tazele", ciz));  // nothing drawn yet
    k.kare(ciz);
    ASSERT_TRUE(k.tikla("Tazele", ciz));
    // Press and release fall into different frames and both run the lambda; the count of one shows
    // that just the release is reported.
    EXPECT_EQ(tik, 1);
    // Naming the kind as well as the label picks the checkbox and not some other item with the
    // same text.
    ASSERT_TRUE(k.tikla(OgeTuru::OnayKutusu, "Yalnız okunmamışlar", ciz));
    EXPECT_TRUE(deger);
    EXPECT_TRUE(k.bul(OgeTuru::OnayKutusu, "Yalnız okunmamışlar")->secili);
    // Outside a harness frame nothing is recorded and nothing is kept.
    EXPECT_FALSE(kayit_acik());
}

TEST(Kosum, AcilanPencereIkinciKaredeGorunur) {
    test::ArayuzKosumu k;
    bool acik = false;
    const auto ciz = [&] {
        {
            // The inner block closes the background window before the floating one begins.
            TamEkran e;
            // Asks for the typed character and not a key, because the key that gives '?' depends
            // on the keyboard layout.
            if (k.baglam().girdi().yazildi(U'?')) acik = !acik;
        }
        if (acik) {
            YuzenPencere p({.baslik = "Kısayollar ve kaynaklar", .genislik = 400}, &acik);
            if (p.icerik()) etiket("j / k: sonraki, önceki");
        }
    };
    k.kare(ciz);
    k.yaz("?");
    // The character flips the flag while this frame is being drawn, so the window's first frame is
    // this one and not the next.
    k.kare(ciz);
    const KayitliOge* p = k.bul(OgeTuru::Pencere, "Kısayollar ve kaynaklar");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->secili);  // ImGui hides a new window in its first frame
    k.kare(ciz);
    p = k.bul(OgeTuru::Pencere, "Kısayollar ve kaynaklar");
    ASSERT_TRUE(p);
    // For a window, secili in the record tells whether it was visible.
    EXPECT_TRUE(p->secili);
    EXPECT_FLOAT_EQ(p->genislik(), 400);
    ASSERT_TRUE(k.bul("j / k: sonraki, önceki"));
    EXPECT_EQ(k.bul("j / k: sonraki, önceki")->pencere, "Kısayollar ve kaynaklar");
}

TEST(Kosum, KareOncesiBasilipBirakilanTusOKarede) {
    test::ArayuzKosumu k;
    // One entry per drawn frame, so the lists show in which frame the key counted as pressed or
    // held.
    std::vector<bool> basildi, asagi;
    const auto ciz = [&] {
        TamEkran e;
        basildi.push_back(ImGui::IsKeyPressed(GLFW_KEY_ENTER));
        asagi.push_back(ImGui::IsKeyDown(GLFW_KEY_ENTER));
    };
    // Press and release both arrive before the frame starts. Taken literally, the key would
    // already be up and the tap lost; instead it counts as down for one full frame and is up in
    // the next.
    k.tusa_dokun(GLFW_KEY_ENTER);
    k.kare(ciz);
    EXPECT_TRUE(k.baglam().girdi().basildi(GLFW_KEY_ENTER));
    k.kare(ciz);
    EXPECT_FALSE(k.baglam().girdi().basildi(GLFW_KEY_ENTER));
    EXPECT_EQ(basildi, (std::vector<bool>{true, false}));
    EXPECT_EQ(asagi, (std::vector<bool>{true, false}));
    // A key held across frames stays down until released.
    k.tus_bas(GLFW_KEY_LEFT_SHIFT);
    // Two frames, to show that a held key is not let go after the first as a tap is.
    k.kareler(2, ciz);
    EXPECT_TRUE(ImGui::GetIO().KeyShift);
    k.tus_birak(GLFW_KEY_LEFT_SHIFT);
    k.kare(ciz);
    EXPECT_FALSE(ImGui::GetIO().KeyShift);
}

TEST(Kosum, MetinKutusuOdakYazmaVeEnter) {
    test::ArayuzKosumu k;
    std::string metin;
    bool odak_iste = true;
    Yanit son;
    const auto ciz = [&] {
        TamEkran e;
        son = metin_kutusu(metin, {.kimlik = "arama", .ipucu_metni = "ara…", .genislik = 200, .odak_iste = odak_iste});
        // The request is made once. Repeated in later frames it would take the focus back after
        // Enter has ended the edit.
        odak_iste = false;
    };
    k.kare(ciz);
    EXPECT_FALSE(son.odakta);  // a focus request acts in the next frame
    k.kare(ciz);
    EXPECT_TRUE(son.odakta);
    k.yaz("Ağ/ş");
    k.kare(ciz);
    // Letters of two bytes in UTF-8 arrive whole, and the entire text is taken within one frame.
    EXPECT_EQ(metin, "Ağ/ş");
    EXPECT_TRUE(son.degisti);
    // The box is recorded under its kimlik, not its hint text, with its content as the value.
    EXPECT_EQ(k.bul(OgeTuru::MetinKutusu, "arama")->deger, "Ağ/ş");
    EXPECT_TRUE(ImGui::GetIO().WantTextInput);

    // Enter ends the edit in the frame it was pressed in.
    k.tusa_dokun(GLFW_KEY_ENTER);
    k.kare(ciz);
    EXPECT_TRUE(son.odak_kaybetti);
    // The box does not swallow the key: the caller can still react to Enter in the frame that ends
    // the edit, with the text complete.
    EXPECT_TRUE(k.baglam().girdi().basildi(GLFW_KEY_ENTER));
    EXPECT_EQ(metin, "Ağ/ş");
}

TEST(Kosum, EscMetinKutusunuGeriAlmasinDiyeOnceBirakilir) {
    // ImGui answers Escape in an active text box by restoring the text from when editing began,
    // here the empty string. The first pass shows that loss, the second the way round it.
    for (bool birak : {false, true}) {
        SCOPED_TRACE(birak ? "bırakılarak" : "doğrudan");
        test::ArayuzKosumu k;
        std::string metin;
        bool odak_iste = true;
        const auto ciz = [&] {
            TamEkran e;
            // The box has to be let go before it is drawn in this frame; once the widget has seen
            // Escape, the typed text is gone.
            if (birak && k.baglam().girdi().basildi(GLFW_KEY_ESCAPE)) etkin_metin_kutusunu_birak();
            metin_kutusu(metin, {.kimlik = "arama", .odak_iste = odak_iste});
            odak_iste = false;
        };
        // One frame to take the focus request, one more for the box to be active before text is
        // typed.
        k.kareler(2, ciz);
        k.yaz("vergi usul");
        k.kare(ciz);
        ASSERT_EQ(metin, "vergi usul");
        k.tusa_dokun(GLFW_KEY_ESCAPE);
        k.kare(ciz);
        EXPECT_EQ(metin, birak ? "vergi usul" : "");
        // Either sign alone does not fail the check; the two together would mean that the box
        // still takes the keyboard.
        EXPECT_FALSE(ImGui::GetIO().WantTextInput && ImGui::GetActiveID() != 0);
    }
}

TEST(Kosum, AcilirKutudanSecim) {
    test::ArayuzKosumu k;
    const std::vector<std::string> secenekler = {"ilgili", "tümü", "yok"};
    std::size_t secili = 0;
    bool degisti = false;
    const auto ciz = [&] {
        TamEkran e;
        // The change is reported in a single frame and the click may draw more than one, so the
        // flag is collected instead of overwritten.
        if (acilir_kutu("mod", secili, secenekler, 150).degisti) degisti = true;
    };
    k.kare(ciz);
    ASSERT_TRUE(k.tikla(OgeTuru::AcilirKutu, "mod", ciz));
    k.kare(ciz);  // the list is a new window: it shows one frame later
    ASSERT_TRUE(k.bul(OgeTuru::Secilebilir, "tümü"));
    // The choices belong to the list's own window but are found by kind and label like other
    // items.
    ASSERT_TRUE(k.tikla(OgeTuru::Secilebilir, "tümü", ciz));
    EXPECT_EQ(secili, 1u);
    EXPECT_TRUE(degisti);
}

TEST(Kosum, IpucuSarilir) {
    test::ArayuzKosumu k;
    const std::string uzun(400, 'a');
    std::string metin = uzun;
    // Turns positions 9, 19 and so on up to 399 into blanks: forty words of nine letters, which
    // gives the wrapping places to break.
    for (std::size_t i = 9; i < metin.size(); i += 10) metin[i] = ' ';
    const auto ciz = [&] {
        TamEkran e;
        dugme("CSV").ipucu(metin);
    };
    k.kare(ciz);
    k.fareyi_gotur(k.bul("CSV")->orta());
    // The tip is a new window too, so it needs a second frame to show.
    k.kareler(2, ciz);
    const KayitliOge* ip = k.bul(OgeTuru::Ipucu, metin);
    ASSERT_TRUE(ip);
    // The limit is 28 times the 13-point text size, 364, with one point of slack. The height check
    // then proves that more than three lines were needed.
    EXPECT_LE(ip->genislik(), 13 * 28 + 1);
    EXPECT_GT(ip->yukseklik(), 13 * 3);
}

TEST(Kosum, PanellerPenceredenOyulurVeYuzenPencerelerUstte) {
    test::ArayuzKosumu k;
    bool bant = false;
    bool pencere = true;
    const auto ciz = [&] {
        // Each panel cuts its strip from what the earlier ones left, so the order of calls is the
        // layout: the side panel fits between top and bottom because it comes after them, and the
        // middle takes the rest.
        PanelYerlesimi y = PanelYerlesimi::tum_pencere();
        if (bant) y.ust("bant", {.dolgu = rgb(0xFCEBD0), .yatay = 18, .dikey = 6}, [] { etiket("Yeni sürüm"); });
        y.ust("ust", {.dolgu = rgb(0xFFFFFF), .yatay = 18, .dikey = 5, .golge = Golge{rgba(0x0000000E), {0, 1}, 6}},
              [] { etiket("Norvika", {.yazi = {Aile::Baslik, 20}}); });
        y.alt("alt", {.dolgu = rgb(0xFFFFFF), .yatay = 18, .dikey = 4}, [] { etiket("durum"); });
        y.sol("yan", 236, {.dolgu = rgb(0xFFFFFF), .yatay = 12, .dikey = 8}, [] { etiket("Kaynaklar"); });
        y.orta("orta", {.dolgu = rgb(0xF6F5F1), .yatay = 18, .dikey = 12}, [] { etiket("liste"); });
        if (pencere) {
            YuzenPencere p({.baslik = "Süzgeç", .genislik = 430}, &pencere);
            if (p.icerik()) etiket("süzgeç");
        }
    };
    // Panel heights follow their contents, so the layout gets a few frames to settle before it is
    // measured.
    k.kareler(3, ciz);
    const KayitliOge* ust = k.bul(OgeTuru::Panel, "ust");
    const KayitliOge* alt = k.bul(OgeTuru::Panel, "alt");
    const KayitliOge* yan = k.bul(OgeTuru::Panel, "yan");
    const KayitliOge* orta = k.bul(OgeTuru::Panel, "orta");
    ASSERT_TRUE(ust && alt && yan && orta);
    EXPECT_EQ(ust->sol_ust.y, 0);
    // The harness screen is 1180 by 860, so the right and bottom edges below are checked against
    // those numbers.
    EXPECT_FLOAT_EQ(ust->genislik(), 1180);
    // As high as the 20-point title and the margins.
    EXPECT_NEAR(ust->yukseklik(), 20 + 2 * 5, 2);
    EXPECT_FLOAT_EQ(alt->sag_alt.y, 860);
    // A 13-point line with 4 above and below gives 21, give or take the 2 points that a font's
    // line height may differ.
    EXPECT_NEAR(alt->yukseklik(), 13 + 2 * 4, 2);
    EXPECT_FLOAT_EQ(yan->sol_ust.y, ust->sag_alt.y);
    EXPECT_FLOAT_EQ(yan->sag_alt.y, alt->sol_ust.y);
    EXPECT_FLOAT_EQ(yan->genislik(), 236);
    EXPECT_FLOAT_EQ(orta->sol_ust.x, 236);
    EXPECT_FLOAT_EQ(orta->sag_alt.x, 1180);
    EXPECT_FLOAT_EQ(orta->sol_ust.y, ust->sag_alt.y);
    EXPECT_FLOAT_EQ(orta->sag_alt.y, alt->sol_ust.y);

    // A panel that appears later still goes behind the floating window.
    bant = true;
    k.kareler(3, ciz);
    ASSERT_TRUE(k.bul(OgeTuru::Panel, "bant"));
    // The band is cut off first, so the top panel now starts at its lower edge instead of at 0.
    EXPECT_FLOAT_EQ(k.bul(OgeTuru::Panel, "ust")->sol_ust.y, k.bul(OgeTuru::Panel, "bant")->sag_alt.y);
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // ImGui keeps its windows from back to front, so a higher index is nearer to the viewer. If
    // the floating window were missing it would give -1 and the comparisons would fail.
    const auto sira = [&](std::string_view ad) {
        for (int i = 0; i < g.Windows.Size; ++i) {
            if (ad == g.Windows[i]->Name) return i;
        }
        return -1;
    };
    for (const char* panel : {"bant", "ust", "alt", "yan", "orta"}) EXPECT_LT(sira(panel), sira("Süzgeç")) << panel;
    // A click on a panel does not bring it forward either.
    k.konuma_tikla(ImVec2(600, 500), ciz);
    EXPECT_LT(sira("orta"), sira("Süzgeç"));
}

TEST(Kosum, CerceveliAlanVeSariliSatir) {
    test::ArayuzKosumu k;
    ImVec2 cerceve_a, cerceve_b, ic_a, ic_b;
    std::vector<ImVec2> konumlar;
    const auto ciz = [&] {
        TamEkran e;
        // The child fixes the room at 300, so the wrapping does not depend on the screen.
        ImGui::BeginChild("dar", ImVec2(300, 500));
        {
            CerceveliAlan c({.dolgu = rgb(0xFFFFFF), .cerceve = rgb(0xE2E0D8), .yatay = 10, .dikey = 8, .yaricap = 8});
            etiket("kart");
            ic_a = ImGui::GetItemRectMin();
            ic_b = ImGui::GetItemRectMax();
        }
        // Leaving the block closes the framed area and makes it ImGui's last item, so the same two
        // calls now measure the frame and not the label in it.
        cerceve_a = ImGui::GetItemRectMin();
        cerceve_b = ImGui::GetItemRectMax();
        konumlar.clear();
        SariliSatir s;
        for (int i = 0; i < 5; ++i) {
            // Has to come before the item: it decides from the coming width whether to stay on the
            // row. The position is noted after that decision and before the item moves the cursor.
            s.oge(100);
            konumlar.push_back(ImGui::GetCursorScreenPos());
            ImGui::Dummy(ImVec2(100, 20));
        }
        ImGui::EndChild();
    };
    k.kare(ciz);
    // The inner margins, 10 sideways and 8 up and down, are checked on both corners, so the frame
    // fits its contents and does not stretch over the 300 available.
    EXPECT_FLOAT_EQ(ic_a.x - cerceve_a.x, 10);
    EXPECT_FLOAT_EQ(ic_a.y - cerceve_a.y, 8);
    EXPECT_FLOAT_EQ(cerceve_b.x - ic_b.x, 10);
    EXPECT_FLOAT_EQ(cerceve_b.y - ic_b.y, 8);
    // Two of 100 fit into 300 with the spacing; the third wraps.
    ASSERT_EQ(konumlar.size(), 5u);
    EXPECT_EQ(konumlar[1].y, konumlar[0].y);
    EXPECT_GT(konumlar[2].y, konumlar[1].y);
    EXPECT_EQ(konumlar[2].x, konumlar[0].x);
    // The new row has the same room as the first, so the fourth item joins the third.
    EXPECT_EQ(konumlar[3].y, konumlar[2].y);
}

TEST(Kosum, ZenginEtiketGenisliginIcindeSarilir) {
    test::ArayuzKosumu k;
    // Three runs of one sentence, the middle one on a background of its own as a search hit would
    // be. The wrapping has to treat them as one text.
    MetinDuzeni d = {
        {"Katma değer vergisi genel uygulama tebliğinde ", {Aile::Baslik, 15.5f}, rgb(0x15202B), std::nullopt},
        {"değişiklik", {Aile::Baslik, 15.5f}, rgb(0xFFFFFF), rgb(0x13294B)},
        {" yapılmasına dair tebliğ", {Aile::Baslik, 15.5f}, rgb(0x15202B), std::nullopt},
    };
    Yanit y;
    const auto ciz = [&] {
        TamEkran e;
        ImGui::BeginChild("dar", ImVec2(200, 500));
        y = zengin_etiket(d, true);
        ImGui::EndChild();
    };
    k.kare(ciz);
    EXPECT_LE(y.sag_alt.x - y.sol_ust.x, 200);
    // At least three lines of 15.5, or 46.5 points: proof that the text was wrapped and not cut
    // off at 200.
    EXPECT_GE(y.sag_alt.y - y.sol_ust.y, 15.5f * 3);
    // Though drawn in pieces, the text is recorded as one label holding the joined runs.
    const KayitliOge* o = k.bul(OgeTuru::Etiket, d[0].metin + d[1].metin + d[2].metin);
    ASSERT_TRUE(o);
    k.konuma_tikla(o->orta(), ciz);
    // y holds the answer of the last frame drawn, so the click has to end with the frame of the
    // release.
    EXPECT_TRUE(y.tiklandi);
}

TEST(Kosum, KaydirmaAlaniIcerigiKadarEnCokSiniri) {
    test::ArayuzKosumu k;
    int satir = 3;
    float yukseklik = 0;
    const auto ciz = [&] {
        TamEkran e;
        {
            KaydirmaAlani a("ayrinti", 180);
            for (int i = 0; i < satir; ++i) {
                // The rows have equal labels; the pushed number keeps their ImGui identities
                // apart.
                ImGui::PushID(i);
                etiket("satır");
                ImGui::PopID();
            }
        }
        yukseklik = ImGui::GetItemRectSize().y;
    };
    // The height depends on contents that are measured while drawing, so a change in the rows gets
    // a second frame to take effect.
    k.kareler(2, ciz);
    EXPECT_LT(yukseklik, 100);
    EXPECT_GT(yukseklik, 13 * 3);
    satir = 50;
    k.kareler(2, ciz);
    // Fifty rows of at least 13 points need 650 or more, so the height stops at the given limit of
    // 180 and the rest is scrolled.
    EXPECT_FLOAT_EQ(yukseklik, 180);
}

// A floating window opened while others are open starts clear of them; one
// opened alone comes back where it was left.
TEST(Kosum, YuzenPencereAcikOlanlarinUstundeAcilmaz) {
    test::ArayuzKosumu k;
    bool a = false, b = false, c = false;
    const auto ciz = [&] {
        for (auto [ad, acik] : {std::pair{"A", &a}, std::pair{"B", &b}, std::pair{"C", &c}}) {
            // A closed window is not submitted at all, as in a real screen, so reopening it goes
            // through the code that picks a place.
            if (!*acik) continue;
            YuzenPencere p({.baslik = ad, .genislik = 300}, acik);
            if (p.icerik()) etiket(ad);
        }
    };
    const auto konum = [&](std::string_view ad) {
        const KayitliOge* o = k.bul(OgeTuru::Pencere, ad);
        // A window that was not recorded gives a point off the screen, which matches none of the
        // places that yerinde expects.
        return o ? o->sol_ust : ImVec2(-1, -1);
    };
    const auto yerinde = [&](std::string_view ad, ImVec2 yer) {
        EXPECT_EQ(konum(ad).x, yer.x) << ad;
        EXPECT_EQ(konum(ad).y, yer.y) << ad;
    };
    // Down and right of the other, its title bar in sight.
    const auto altinda = [&](std::string_view ust, std::string_view alt) {
        EXPECT_GE(konum(alt).x - konum(ust).x, 20) << alt;
        EXPECT_GE(konum(alt).y - konum(ust).y, 20) << alt;
    };
    a = true;
    // One frame to create the window and one to show it; the same holds for each opening below.
    k.kareler(2, ciz);
    const ImVec2 ilk = konum("A");
    b = true;
    k.kareler(2, ciz);
    c = true;
    k.kareler(2, ciz);
    // An open window is left where it is.
    yerinde("A", ilk);
    altinda("A", "B");
    altinda("B", "C");
    // Reopened over the others, A takes its free place again.
    a = false;
    k.kareler(2, ciz);
    a = true;
    k.kareler(2, ciz);
    // B and C did not move while A was closed, so its old place is still clear of them and is not
    // shifted.
    yerinde("A", ilk);

    // Moved by the user, B reopens where it was left; A opens at its own place.
    ImGui::SetWindowPos("B", ImVec2(500, 400));
    k.kare(ciz);
    // With nothing else open there is nothing to avoid, so B returns to the place it was dragged
    // to.
    a = b = c = false;
    k.kareler(2, ciz);
    b = true;
    k.kareler(2, ciz);
    yerinde("B", ImVec2(500, 400));
    a = true;
    k.kareler(2, ciz);
    yerinde("A", ilk);
}

// Turkish capitals with their marks and letters below the line stay inside
// the outline also when the button has no vertical padding (the side panel's
// small buttons), at every text size.
TEST(Kosum, DugmeYazisiCercevesininIcinde) {
    test::ArayuzKosumu k;
    // A colour used by nothing else in the frame, so the vertices of the text can be told from
    // those of the outline and the background.
    constexpr ImU32 RENK = IM_COL32(0x12, 0x34, 0x56, 0xFF);
    for (const float dikey : {0.0f, 4.0f}) {
        for (const float boyut : {10.0f, 11.5f, 13.0f}) {
            for (const std::string_view metin : {"Yükümlülükler…", "Uyarılar…", "İĞÜŞÖÇ", "çağşy"}) {
                SCOPED_TRACE(fmt::format("{} {} {}", dikey, boyut, metin));
                Yanit y;
                // One frame is enough, because the background window is laid out in its first.
                k.kare([&] {
                    TamEkran e;
                    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(9, dikey));
                    y = dugme(metin, {.yazi = {Aile::Govde, boyut}, .metin_rengi = RENK});
                    ImGui::PopStyleVar();
                });
                // The limits start inverted: if no vertex has the colour, they stay that way and
                // the assertion below fails instead of passing on nothing.
                float ust = FLT_MAX, alt = -FLT_MAX;
                const ImDrawData* d = ImGui::GetDrawData();
                for (int i = 0; i < d->CmdListsCount; ++i) {
                    for (const ImDrawVert& v : d->CmdLists[i]->VtxBuffer) {
                        if (v.col != RENK) continue;
                        ust = std::min(ust, v.pos.y);
                        alt = std::max(alt, v.pos.y);
                    }
                }
                ASSERT_LT(ust, alt);
                // The glyphs have to stay a full point inside both edges, which leaves room for
                // the outline.
                EXPECT_GE(ust, y.sol_ust.y + 1);
                EXPECT_LE(alt, y.sag_alt.y - 1);
            }
        }
    }
}

}  // namespace
}  // namespace norvika
