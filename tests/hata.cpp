/*
 * Pins the Turkish texts users see for errors, and the choice of the cache folder. Error values
 * are checked for their display text and equality, then system error codes are followed from their
 * number to the reason inside a file error. The last test replaces the environment with a small
 * map and checks which variable decides the folder.
 */
#include "hata.hpp"

#include <gtest/gtest.h>

#include "onbellek.hpp"
#include "ortam.hpp"

#include <cerrno>
#include <future>
#include <map>

namespace norvika {
namespace {

TEST(Hata, GosterimMetinleri) {
    struct Durum { Hata h; const char* beklenen; };
    const Durum durumlar[] = {
        {Hata::SayfaMetni{"sayfa baytları boş"}, "sayfa metne çevrilemedi: sayfa baytları boş"},
        {Hata::Ayristirma{"x"}, "ayrıştırma hatası: x"},
        {Hata::MaddeYok{"x"}, "sayfada madde bulunamadı (yapı değişmiş olabilir): x"},
        {Hata::GecersizArguman{"x"}, "geçersiz argüman: x"},
        {Hata::DosyaOkunamadi{"C:\\x\\a.xml", "Erişim engellendi."}, "dosya okunamadı: C:\\x\\a.xml: Erişim engellendi."},
        {dosya_yazma_hatasi("/a/b.json", "Disk dolu"), "dosya yazılamadı: /a/b.json: Disk dolu"},
        {Hata::Ag{"x"}, "ağ hatası: x"},
        {Hata::Bildirim{"x"}, "bildirim gönderilemedi: x"},
        {Hata::Mesaj{"abc"}, "abc"},
    };
    // The plain function and the fmt formatter must give the same text, so each row goes through
    // both.
    for (const auto& d : durumlar) {
        EXPECT_EQ(hata_goster(d.h), d.beklenen);
        EXPECT_EQ(fmt::format("{}", d.h), d.beklenen);
    }
}

TEST(Hata, Esitlik) {
    EXPECT_EQ(Hata(Hata::Ag{"a"}), Hata(Hata::Ag{"a"}));
    // Equality looks at the kind as well as the text: the same "a" in two kinds is two different
    // errors.
    EXPECT_NE(Hata(Hata::Ag{"a"}), Hata(Hata::Mesaj{"a"}));
    EXPECT_NE(Hata(Hata::DosyaOkunamadi{"y", "n"}), Hata(Hata::DosyaOkunamadi{"y", "m"}));
}

TEST(Hata, DosyaHatasiGecersizYolBaytlariniDegistirir) {
    // The byte FF cannot occur in UTF-8. It becomes U+FFFD, the three bytes EF BF BD, so the
    // stored path is valid text while the rest of it stays readable.
    const Hata h = dosya_hatasi(std::filesystem::path("/tmp/a\xFF.json"), std::make_error_code(std::errc::permission_denied));
    const auto* d = h.al<Hata::DosyaOkunamadi>();
    // al gives a null pointer when the error is of another kind, so this has to stop the test
    // before d is read.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->yol, "/tmp/a\xEF\xBF\xBD.json");
    EXPECT_EQ(d->neden, "erişim izni yok");
}

TEST(Hata, SistemNedenleriTurkce) {
    struct Durum { int no; const char* beklenen; };
    // Some codes share a text on purpose of the table: EACCES and EPERM read alike, and so do
    // EMFILE and ENFILE.
    const Durum durumlar[] = {
        {ENOENT, "dosya ya da klasör yok"},
        {EACCES, "erişim izni yok"},
        {EPERM, "erişim izni yok"},
        {EROFS, "salt okunur dosya sistemi"},
        {ENOSPC, "diskte yer kalmadı"},
        {EDQUOT, "disk kotası doldu"},
        {EISDIR, "bu bir klasör"},
        {ENOTDIR, "klasör değil"},
        {EMFILE, "çok fazla açık dosya"},
        {ENFILE, "çok fazla açık dosya"},
        {EEXIST, "zaten var"},
        {ENOTEMPTY, "klasör boş değil"},
        {EXDEV, "başka bir dosya sistemine taşınamaz"},
        {ENAMETOOLONG, "ad çok uzun"},
        {ELOOP, "çok fazla sembolik bağ"},
        {ETXTBSY, "dosya çalışırken değiştirilemez"},
        {ENOEXEC, "çalıştırılabilir bir dosya değil"},
        {EIO, "giriş/çıkış hatası"},
        {ENOMEM, "bellek yetmedi"},
        {EAGAIN, "kaynak şu an kullanılamıyor"},
        {EBUSY, "kaynak meşgul"},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(sistem_nedeni(d.no), d.beklenen) << d.no;
        // std::filesystem reports in the system category, <system_error> in the generic one.
        EXPECT_EQ(sistem_nedeni(std::error_code(d.no, std::system_category())), d.beklenen) << d.no;
        EXPECT_EQ(sistem_nedeni(std::error_code(d.no, std::generic_category())), d.beklenen) << d.no;
    }
    // Anything else keeps the C library's text.
    EXPECT_EQ(sistem_nedeni(EDOM), std::generic_category().message(EDOM));
    // The value of a future_errc is not an errno number. Looking it up by number alone would give
    // the reason of an unrelated system error, so the category has to be checked first.
    EXPECT_EQ(sistem_nedeni(std::make_error_code(std::future_errc::broken_promise)),
              std::make_error_code(std::future_errc::broken_promise).message());

    // Where the file steps meet it: a folder read as a file.
    const Hata h = dosya_hatasi("/tmp", std::error_code(EISDIR, std::system_category()));
    // The folder is not opened here; the code is passed in by hand, and the text joins the error
    // kind, the path and the translated reason.
    EXPECT_EQ(hata_goster(h), "dosya okunamadı: /tmp: bu bir klasör");
}

TEST(OnbellekDizini, DegiskenSirasi) {
    using Ortam = std::map<std::string, std::string, std::less<>>;
    struct Durum { Ortam ortam; std::optional<std::string> beklenen; };
    // The order is XDG_CACHE_HOME, then HOME with .cache added, then LOCALAPPDATA, then TEMP. A
    // variable set to an empty string is passed over as if it were unset, and with none of them
    // there is no folder.
    const Durum durumlar[] = {
        {{{"XDG_CACHE_HOME", "/x"}, {"HOME", "/h"}}, "/x/Norvika"},
        {{{"HOME", "/home/u"}, {"LOCALAPPDATA", "/l"}}, "/home/u/.cache/Norvika"},
        {{{"LOCALAPPDATA", "/l"}, {"TEMP", "/t"}}, "/l/Norvika"},
        {{{"TEMP", "/t"}}, "/t/Norvika"},
        {{{"XDG_CACHE_HOME", ""}, {"TEMP", "/t"}}, "/t/Norvika"},
        {{}, std::nullopt},
    };
    for (const auto& d : durumlar) {
        // Answers from the row alone, so the real HOME of the machine running the test cannot
        // decide the result. The fake is rebuilt for each row and must be alive when
        // onbellek_dizini is called.
        OrtamSahtesi sahte([&](std::string_view ad) -> std::optional<std::string> {
            // The map's std::less<> lets it be searched with a string_view without building a
            // string first.
            auto it = d.ortam.find(ad);
            if (it == d.ortam.end()) return std::nullopt;
            return it->second;
        });
        const auto dizin = onbellek_dizini();
        if (d.beklenen)
            EXPECT_EQ(dizin.value_or("yok").string(), *d.beklenen);
        else
            EXPECT_FALSE(dizin.has_value());
    }
}

}  // namespace
}  // namespace norvika
