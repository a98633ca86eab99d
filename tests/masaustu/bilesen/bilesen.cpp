#include "bilesen/bilesen.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <mutex>
#include <thread>

#include "gunluk.hpp"
#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "metin/utf8.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "platform/dosya_yoneticisi.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The limit counts characters, not bytes, and the ellipsis comes on top of it: five Turkish
// letters pass a limit of 5 although they take ten bytes. Blanks before the cut are dropped,
// no-break and ideographic spaces included, so "ab  cd" at 3 is cut to "ab " and becomes "ab…". An
// empty text gets no ellipsis even at 0, since nothing was cut.
TEST(Bilesen, Kisalt) {
    struct Durum {
        const char* metin;
        std::size_t n;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc…"},
        {"ab  cd", 3, "ab…"},
        {"ab\u00A0\u3000cd", 4, "ab…"},
        {"abcd", 0, "…"},
        {"", 0, ""},
        {"", 5, ""},
        {"çğışö", 5, "çğışö"},
        {"çğışöü", 5, "çğışö…"},
        {"   ", 2, "…"},
        {"Resmî Gazete", 6, "Resmî…"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(kisalt(d.metin, d.n), d.beklenen) << d.metin << " " << d.n;
}

// The right part is placed first and the left gets what remains after the gap: 300 less 100 gives
// 200 to 300, and less 12 more leaves 0 to 188. A right part that is too wide is held to the total
// less the gap, so it starts at 12 even when the left is empty. Negative values count as 0.
TEST(Bilesen, GenislikBol) {
    struct Durum {
        float toplam, bosluk, sag;
        Aralik sol_beklenen, sag_beklenen;
    };
    const Durum durumlar[] = {
        {300, 12, 100, {0, 188}, {200, 300}},
        {300, 12, 400, {0, 0}, {12, 300}},
        {50, 12, 100, {0, 0}, {12, 50}},
        {-10, 12, 5, {0, 0}, {0, 0}},
        {300, -4, 100, {0, 200}, {200, 300}},
        {300, 12, -5, {0, 288}, {300, 300}},
        {0, 0, 0, {0, 0}, {0, 0}},
    };
    for (const Durum& d : durumlar) {
        const auto [sol, sag] = genislik_bol(d.toplam, d.bosluk, d.sag);
        EXPECT_EQ(sol, d.sol_beklenen) << d.toplam << " " << d.bosluk << " " << d.sag;
        EXPECT_EQ(sag, d.sag_beklenen) << d.toplam << " " << d.bosluk << " " << d.sag;
    }
}

// The pieces joined together give the title back in its own spelling, while matching ignores case
// and Turkish marks. Matches may lie inside words and repeat, so "vergi" splits the third title
// into five pieces. Without a match there is one plain piece, also for an empty title, and not an
// empty list.
TEST(Bilesen, VurguluBaslikParcalari) {
    struct Parca {
        std::string metin;
        bool eslesme;
    };
    struct Durum {
        const char* baslik;
        const char* aranan;
        std::vector<Parca> beklenen;
    };
    const Durum durumlar[] = {
        {"Vergi usul kanunu", "", {{"Vergi usul kanunu", false}}},
        {"KDV", "kdv", {{"KDV", true}}},
        {"Gelir vergisi ve kurumlar vergisi", "vergi",
         {{"Gelir ", false}, {"vergi", true}, {"si ve kurumlar ", false}, {"vergi", true}, {"si", false}}},
        {"Çalışma Bakanlığı", "calisma", {{"Çalışma", true}, {" Bakanlığı", false}}},
        {"İŞKUR duyurusu", "işkur", {{"İŞKUR", true}, {" duyurusu", false}}},
        {"", "vergi", {{"", false}}},
        {"", "", {{"", false}}},
        {"SGK", "vergi", {{"SGK", false}}},
    };
    test::ArayuzKosumu k;
    for (const Durum& d : durumlar) {
        const MetinDuzeni duzen = vurgulu_baslik(d.baslik, d.aranan, 15.5f);
        // Asserted, not just expected, so that the loop's index stays within both lists.
        ASSERT_EQ(duzen.size(), d.beklenen.size()) << d.baslik << " / " << d.aranan;
        for (std::size_t i = 0; i < duzen.size(); ++i) {
            SCOPED_TRACE(testing::Message() << d.baslik << " #" << i);
            EXPECT_EQ(duzen[i].metin, d.beklenen[i].metin);
            EXPECT_EQ(duzen[i].yazi, (YaziSecimi{Aile::Baslik, 15.5f}));
            if (d.beklenen[i].eslesme) {
                EXPECT_EQ(duzen[i].renk, rgb(0xFFFFFF));
                EXPECT_EQ(duzen[i].zemin, rgb(0x13294B));
            } else {
                EXPECT_EQ(duzen[i].renk, rgb(0x15202B));
                EXPECT_FALSE(duzen[i].zemin);
            }
        }
    }
    // The colours are fixed while the title is being built, so the switch is on for that one call
    // and put back before the checks, which keeps later tests in light colours.
    KOYU_MOD = true;
    const MetinDuzeni koyu = vurgulu_baslik("KDV iadesi", "kdv", 11.5f);
    KOYU_MOD = false;
    EXPECT_EQ(koyu[0].zemin, rgb(0x96B6E4));
    EXPECT_EQ(koyu[1].renk, rgb(0xE8ECF2));
}

// metni_sigdir is given no text size; its limits are those measured at 12 points, so both have to
// change together.
TEST(Bilesen, MetinGenisligiVeSigdirma) {
    test::ArayuzKosumu k;
    const std::string metin = "Çalışma ve Sosyal Güvenlik Bakanlığı";
    const float tam = metin_genisligi(metin, 12);
    const float uc_nokta = metin_genisligi("…", 12);
    ASSERT_GT(tam, 100);
    ASSERT_GT(uc_nokta, 0);
    EXPECT_GT(metin_genisligi(metin, 14.5f), tam);
    EXPECT_EQ(metin_genisligi("", 12), 0);

    EXPECT_EQ(metni_sigdir(metin, 0), "");
    EXPECT_EQ(metni_sigdir(metin, -3), "");
    // Half a point too little even for the ellipsis gives nothing at all, so the result does not
    // exceed the room. An exact fit is accepted.
    EXPECT_EQ(metni_sigdir(metin, uc_nokta - 0.5f), "");
    EXPECT_EQ(metni_sigdir(metin, uc_nokta), "…");
    EXPECT_EQ(metni_sigdir(metin, tam), metin);
    EXPECT_EQ(metni_sigdir(metin, tam + 50), metin);
    // Two narrow widths, and one a single point short of the full text, where the cut is easiest
    // to get wrong.
    for (float g : {40.0f, 77.0f, tam - 1}) {
        const std::string s = metni_sigdir(metin, g);
        SCOPED_TRACE(s);
        ASSERT_TRUE(s.ends_with("…"));
        EXPECT_TRUE(utf8::gecerli(s));
        EXPECT_LE(metin_genisligi(s, 12), g);
        // One character more would not fit.
        const std::size_t k_ = utf8::uzunluk(s) - 1;
        const std::string bir_fazla = std::string(utf8::bas(metin, k_ + 1)) + "…";
        EXPECT_GT(metin_genisligi(bir_fazla, 12), g);
    }
}

// Draws `ciz` inside a child area exactly `genislik` wide.
void alanda(float genislik, const std::function<void()>& ciz) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(600, 400));
    ImGui::Begin("alan", nullptr, ImGuiWindowFlags_NoDecoration);
    // The outer window is wider than the widths asked for, so the child's width is what limits the
    // row.
    ImGui::BeginChild("dar", ImVec2(genislik, 300));
    ciz();
    ImGui::EndChild();
    ImGui::End();
}

TEST(Bilesen, SecimSatiri) {
    test::ArayuzKosumu k;
    const std::string etiket = "Resmî Gazete";
    float etiket_genisligi = 0;
    k.kare([&] {
        ImGui::Begin("o");
        // Measured inside a frame with the font and size of an unselected row and without
        // wrapping, so the widths below can be set a few points from the limit.
        const BulunanYazi f = yazi_bul({Aile::Govde, 12.5f});
        etiket_genisligi = f.yazi->CalcTextSizeA(12.5f, FLT_MAX, 0, etiket.c_str()).x;
        ImGui::End();
    });
    int tik = 0;
    const auto satir = [&](float genislik, std::string_view sayi, bool secili = false) {
        // Width, count and state are captured by value because the returned lambda runs after this
        // call has ended.
        return [&, genislik, sayi, secili] {
            alanda(genislik, [&] {
                ImGui::PushID(0);
                if (secim_satiri(secili, std::nullopt, etiket, sayi).tiklandi) ++tik;
                ImGui::PopID();
            });
        };
    };
    // The label's room: the width less 8 on the left, 8 on the right and the 12-point gap.
    k.kare(satir(etiket_genisligi + 29, ""));
    const KayitliOge* o = k.bul(OgeTuru::SecimSatiri, etiket);
    ASSERT_TRUE(o);
    // The margins and the gap need 28 points, so 29 leaves one to spare and the label is shown
    // whole.
    EXPECT_EQ(o->deger, etiket);
    EXPECT_EQ(o->yukseklik(), 27);
    EXPECT_FLOAT_EQ(o->genislik(), etiket_genisligi + 29);
    EXPECT_EQ(o->renk, rgb(0x15202B));
    EXPECT_FALSE(o->yazi.kalin);

    // Without a count the gap stays: 20 points more than the label is too little.
    k.kare(satir(etiket_genisligi + 20, ""));
    // Eight points short: the label loses its end but does not shrink to the ellipsis alone.
    EXPECT_TRUE(k.bul(OgeTuru::SecimSatiri, etiket)->deger.ends_with("…"));
    EXPECT_NE(k.bul(OgeTuru::SecimSatiri, etiket)->deger, "…");

    // Too narrow for any of it: "…" alone.
    k.kare(satir(20, "12"));
    // The margins take 16 of the 20 points and the gap more than the rest. Unlike metni_sigdir,
    // which gives an empty text here, the row keeps an ellipsis to show that there is a label.
    EXPECT_EQ(k.bul(OgeTuru::SecimSatiri, etiket)->deger, "…");

    k.kare(satir(236, "12", true));
    o = k.bul(OgeTuru::SecimSatiri, etiket);
    EXPECT_TRUE(o->secili);
    // The selected row is bold as well as coloured, so its label is wider than the one measured
    // above; 236 has room for it.
    EXPECT_TRUE(o->yazi.kalin);
    EXPECT_EQ(o->renk, rgb(0x13294B));

    ASSERT_TRUE(k.tikla(OgeTuru::SecimSatiri, etiket, satir(236, "12")));
    EXPECT_EQ(tik, 1);
}

TEST(Bilesen, RenkliDugmeVeDurumRenkleri) {
    test::ArayuzKosumu k;
    int tik = 0;
    const auto ciz = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("d", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
        if (renkli_dugme("+", 12).tiklandi) ++tik;
        dugme("Kaydet");
        dugme("Pasif", {.etkin = false});
        ImGui::End();
    };
    k.kareler(2, ciz);  // a new window is laid out in its second frame
    const KayitliOge* arti = k.bul(OgeTuru::Dugme, "+");
    ASSERT_TRUE(arti);
    EXPECT_GE(arti->genislik(), 24);
    EXPECT_EQ(arti->yukseklik(), 22);  // 12 + 2 × 4 raised to the minimum
    EXPECT_EQ(arti->renk, rgb(0x3F4A58));
    EXPECT_EQ(arti->cerceve, rgb(0xE2E0D8));
    EXPECT_EQ(arti->dolgu, rgb(0xFFFFFF));
    ASSERT_TRUE(k.bul("Kaydet"));
    ASSERT_TRUE(k.bul("Pasif"));
    EXPECT_EQ(k.bul("Kaydet")->renk, rgb(0x3F4A58));
    EXPECT_FALSE(k.bul("Pasif")->etkin);

    // Hovered: the helper's own outline; a fixed text colour stays.
    k.fareyi_gotur(arti->orta());
    // The first frame drawn after the mouse has moved already shows the hover colours; the record
    // is then fetched again because it describes one frame.
    k.kare(ciz);
    arti = k.bul(OgeTuru::Dugme, "+");
    EXPECT_EQ(arti->cerceve, rgb(0xC8C4B8));
    EXPECT_EQ(arti->dolgu, rgb(0xFAF9F6));
    EXPECT_EQ(arti->renk, rgb(0x3F4A58));
    k.fare_bas();
    k.kare(ciz);
    arti = k.bul(OgeTuru::Dugme, "+");
    // While held down, the button takes a third pair of outline and fill colours, distinct from
    // both rest and hover.
    EXPECT_EQ(arti->cerceve, rgb(0x13294B));
    EXPECT_EQ(arti->dolgu, rgb(0xEAE8E1));
    EXPECT_EQ(tik, 0);  // a click is the release
    k.fare_birak();
    k.kare(ciz);
    EXPECT_EQ(tik, 1);

    // A button without a colour of its own takes the state's text colour.
    k.fareyi_gotur(k.bul("Kaydet")->orta());
    k.kare(ciz);
    EXPECT_EQ(k.bul("Kaydet")->renk, rgb(0x15202B));
    // A disabled button cannot be clicked.
    EXPECT_TRUE(k.tikla("Pasif", ciz));
    EXPECT_EQ(tik, 1);
}

TEST(Bilesen, AmblemHalkalariYirmiSekizden) {
    test::ArayuzKosumu k;
    int kose[3] = {};
    // The lambda runs twice and its index starts again at 0, so the second frame, when the window
    // is laid out, overwrites the counts of the first.
    k.kareler(2, [&] {
        ImGui::Begin("a");
        ImDrawList* dl = ImGui::GetWindowDrawList();
        int i = 0;
        for (float kenar : {27.0f, 28.0f, 34.0f}) {
            // The growth of the vertex list during the call measures how much the emblem drew,
            // without looking at pixels.
            const int once = dl->VtxBuffer.Size;
            const Yanit y = amblem(kenar);
            kose[i++] = dl->VtxBuffer.Size - once;
            EXPECT_FLOAT_EQ(y.sag_alt.x - y.sol_ust.x, kenar);
            EXPECT_FLOAT_EQ(y.sag_alt.y - y.sol_ust.y, kenar);
        }
        ImGui::End();
    });
    // Two ring outlines are many vertices more; 28 and 34 draw the same parts.
    EXPECT_GT(kose[1], kose[0] + 40);
    EXPECT_EQ(kose[1], kose[2]);
    // Three and not six: the records are those of the last frame, not gathered over both.
    ASSERT_EQ(k.hepsi(OgeTuru::Amblem).size(), 3u);
}

// A stand-in for xdg-open first on PATH: each start leaves a file holding its
// arguments, one a line.
class XdgOpenSahtesi {
public:
    // The old PATH is kept behind the new folder, because the script itself needs dirname, mkdir
    // and mv.
    XdgOpenSahtesi() : onceki_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const fs::path betik = dizin_.yol() / "bin" / "xdg-open";
        // The arguments go to a file with a leading dot that is then renamed, so a reader does not
        // find a half-written one. The shell's process number gives simultaneous starts different
        // names.
        test::dosya_yaz_test(betik,
                             "#!/bin/sh\n"
                             "d=\"$(dirname \"$0\")/../cikti\"; mkdir -p \"$d\"\n"
                             "printf '%s\\n' \"$@\" > \"$d/.$$\"; mv \"$d/.$$\" \"$d/$$\"\n");
        fs::permissions(betik, fs::perms::owner_all);
        setenv("PATH", ((dizin_.yol() / "bin").string() + ":" + onceki_).c_str(), 1);
    }
    ~XdgOpenSahtesi() { setenv("PATH", onceki_.c_str(), 1); }
    // Waits until `n` starts have finished, then gives their arguments.
    std::vector<std::string> bekle(std::size_t n) {
        const fs::path c = dizin_.yol() / "cikti";
        // On a timeout the list is returned as it stands, shorter than asked, so callers check its
        // size before using it.
        const auto son = std::chrono::steady_clock::now() + 20s;
        std::vector<std::string> v;
        while (std::chrono::steady_clock::now() < son) {
            v.clear();
            // The output folder does not exist until the first start, and the error code makes
            // that an empty pass instead of an exception.
            std::error_code e;
            for (const auto& g : fs::directory_iterator(c, e)) {
                if (!g.path().filename().string().starts_with(".")) v.push_back(test::dosya_oku(g.path()));
            }
            if (v.size() >= n) break;
            std::this_thread::sleep_for(10ms);
        }
        return v;
    }
    const fs::path& yol() const { return dizin_.yol(); }

private:
    test::GeciciDizin dizin_;
    std::string onceki_;
};

TEST(Bilesen, BaglantiAcYalnizHttpVeTekArguman) {
    XdgOpenSahtesi sahte;
    std::vector<std::string> satirlar;
    GunlukSahtesi g([&](std::string_view alan, std::string_view m) {
        EXPECT_EQ(alan, "");  // a line of its own
        satirlar.emplace_back(m);
    });
    // Other schemes, a line break inside an otherwise good address, and blanks alone are refused
    // with an error that quotes the address unchanged.
    for (const char* adres : {"ftp://ornek.gov.tr/dosya", "javascript:alert(1)", "file:///etc/passwd",
                              "https://ornek.gov.tr/a\nb", "  "}) {
        const auto s = baglanti_ac(adres);
        ASSERT_FALSE(s) << adres;
        EXPECT_EQ(hata_goster(s.error()), fmt::format("açılmayan bağlantı (desteklenmeyen şema): {}", adres));
    }
    ASSERT_EQ(satirlar.size(), 5u);
    EXPECT_EQ(satirlar[0], "açılmayan bağlantı (desteklenmeyen şema): ftp://ornek.gov.tr/dosya");

    // Full of characters that a shell would act on. They have to arrive unchanged in one argument,
    // which shows that no shell takes part in the start.
    const std::string adres = "https://www.resmigazete.gov.tr/ara?q=a&b=%20c|d;$(id)`x`";
    ASSERT_TRUE(baglanti_ac("  " + adres + " "));
    const auto cikti = sahte.bekle(1);
    // Only the accepted address started anything, and as one argument.
    ASSERT_EQ(cikti.size(), 1u);
    // The newline comes from the script, which ends each argument with one; the blanks around the
    // address were trimmed.
    EXPECT_EQ(cikti[0], adres + "\n");
    EXPECT_EQ(satirlar.size(), 5u);
}

TEST(Bilesen, BaglantiAcilamazsaCagiranBilir) {
    test::GeciciDizin bos;
    const std::string onceki = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bos.yol().c_str(), 1);
    std::vector<std::string> satirlar;
    GunlukSahtesi g([&](std::string_view, std::string_view m) { satirlar.emplace_back(m); });
    const auto s = baglanti_ac("https://ornek.gov.tr/");
    // Put back before the assertion, which leaves the test when it fails and would otherwise keep
    // PATH empty for later tests.
    setenv("PATH", onceki.c_str(), 1);
    ASSERT_FALSE(s);
    EXPECT_EQ(hata_goster(s.error()), "bağlantı açılamadı (https://ornek.gov.tr/): dosya ya da klasör yok");
    // The same text goes to the caller and to the log, and it is logged once.
    EXPECT_EQ(satirlar, std::vector<std::string>{hata_goster(s.error())});
}

// The desktop's file manager on a private bus: records what ShowItems was given.
class DosyaYoneticisiSahtesi {
public:
    explicit DosyaYoneticisiSahtesi(const std::string& adres) : yol_(std::make_shared<OturumYolu>(adres)) {
        // The object is published before the well-known name is taken, so a client that sees the
        // name finds something to answer its call.
        auto n = yol_->nesne_yayinla("/org/freedesktop/FileManager1", R"(<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>)",
                                     [this](GelenCagri c) {
                                         GVariantIter* it = nullptr;
                                         const gchar* baslangic = nullptr;
                                         // The array comes as an iterator that has to be freed
                                         // here, while the strings are borrowed from the message
                                         // and are therefore copied into the list.
                                         g_variant_get(c.parametreler(), "(as&s)", &it, &baslangic);
                                         const gchar* uri = nullptr;
                                         // The call may be handled on another thread than the
                                         // test's, so the list is locked here and in uriler(),
                                         // which returns a copy.
                                         std::lock_guard k(kilit_);
                                         while (g_variant_iter_next(it, "&s", &uri)) uriler_.emplace_back(uri);
                                         g_variant_iter_free(it);
                                         // Answered after the addresses are stored, so once the
                                         // caller has its reply the test can read them.
                                         c.yanitla();
                                     });
        // Expectations and not assertions, because an assertion cannot return from a constructor;
        // the check that follows keeps a failed result from being used.
        EXPECT_TRUE(n);
        if (n) nesne_ = std::move(*n);
        auto a = yol_->ad_al("org.freedesktop.FileManager1");
        EXPECT_TRUE(a);
        if (a) ad_ = std::move(*a);
    }
    std::vector<std::string> uriler() {
        std::lock_guard k(kilit_);
        return uriler_;
    }

private:
    std::shared_ptr<OturumYolu> yol_;
    YolKaydi nesne_, ad_;
    std::mutex kilit_;
    std::vector<std::string> uriler_;
};

TEST(Bilesen, DosyayiGosterDosyaYoneticisiyle) {
    test::OzelOturumYolu bus;
    DosyaYoneticisiSahtesi yonetici(bus.adres());
    // Should the request fall back to xdg-open, this one is started and not the desktop's own.
    XdgOpenSahtesi sahte;
    OturumYolu istemci(bus.adres());
    // Atomic because the handler raises it on the background thread while the test polls it. It
    // goes up after the call has returned, so 1 means that the file manager has been served.
    std::atomic<int> biten = 0;
    dosya_gosterici_kur([&](const fs::path& p) {
        const bool r = dosya_yoneticisinde_goster(istemci, p, 5s);
        ++biten;
        return r;
    });
    const fs::path dosya = sahte.yol() / "İndirilenler" / "norvika 2025-01-02.csv";
    dosyayi_goster(dosya);
    // The request runs on a thread of its own: wait until it is over.
    ASSERT_TRUE(test::bekle_ki([&] { return biten == 1; }));
    // The path is sent as a file URI, encoded byte by byte: the capital İ is two bytes in UTF-8
    // and becomes %C4%B0, and the blank becomes %20.
    EXPECT_EQ(yonetici.uriler(),
              std::vector<std::string>{"file://" + sahte.yol().string() + "/%C4%B0ndirilenler/norvika%202025-01-02.csv"});
    // The handler refers to local variables of this test, so it is taken out before they go.
    dosya_gosterici_kur(nullptr);
}

TEST(Bilesen, DosyaYoneticisiYoksaKlasorAcilir) {
    test::OzelOturumYolu bus;  // no file manager on it
    XdgOpenSahtesi sahte;
    OturumYolu istemci(bus.adres());
    // With no file manager on the bus the handler returns false, and that sends the request on to
    // xdg-open.
    dosya_gosterici_kur([&](const fs::path& p) { return dosya_yoneticisinde_goster(istemci, p, 5s); });
    const fs::path dosya = sahte.yol() / "İndirilenler" / "norvika-2025-01-02.csv";
    dosyayi_goster(dosya);
    auto cikti = sahte.bekle(1);
    ASSERT_EQ(cikti.size(), 1u);
    // xdg-open gets the folder and not the file, since opening the file would start a program for
    // it instead of showing where it is.
    EXPECT_EQ(cikti[0], dosya.parent_path().string() + "\n");

    // A relative path reaches xdg-open absolute, never as something like an option.
    test::CalismaDiziniDegistir cd(sahte.yol());
    dosyayi_goster("-x/liste.csv");
    // Two, because the first start's file is still in the output folder and counts again.
    cikti = sahte.bekle(2);
    ASSERT_EQ(cikti.size(), 2u);
    const std::string beklenen = (sahte.yol() / "-x").string() + "\n";
    // The files are named after process numbers and read in no fixed order, so the new one may be
    // either.
    EXPECT_TRUE(cikti[0] == beklenen || cikti[1] == beklenen);
    dosya_gosterici_kur(nullptr);
}

TEST(Bilesen, DosyaGosterilemezseSatirYazilir) {
    test::OzelOturumYolu bus;
    OturumYolu istemci(bus.adres());
    test::GeciciDizin bos;
    const std::string onceki = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The log line comes from the background thread, so the list is guarded wherever it is
    // touched.
    std::mutex m;
    std::vector<std::string> satirlar;
    GunlukSahtesi g([&](std::string_view, std::string_view s) {
        std::lock_guard k(m);
        satirlar.emplace_back(s);
    });
    dosya_gosterici_kur([&](const fs::path& p) { return dosya_yoneticisinde_goster(istemci, p, 5s); });
    setenv("PATH", bos.yol().c_str(), 1);
    dosyayi_goster("/tmp/yok/liste.csv");
    // PATH has to stay empty until the background thread has tried xdg-open; put back earlier, it
    // could let the real program be found. Hence the wait for the log line first.
    const bool geldi = test::bekle_ki([&] {
        std::lock_guard k(m);
        return !satirlar.empty();
    });
    setenv("PATH", onceki.c_str(), 1);
    dosya_gosterici_kur(nullptr);
    // Asserted after PATH and the handler are restored, so a timeout leaves nothing behind, and
    // before the first line is read from a list that might be empty.
    ASSERT_TRUE(geldi);
    std::lock_guard k(m);
    EXPECT_EQ(satirlar[0], "dosya gösterilemedi (/tmp/yok/liste.csv): dosya ya da klasör yok");
}

}  // namespace
}  // namespace norvika
