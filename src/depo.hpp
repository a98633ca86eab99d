#pragma once
// The settings folder and the store files: where the user's JSON files live,
// how they are read, and the one writer that replaces them without ever
// leaving half a file behind.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "hata.hpp"
#include "kayit.hpp"

namespace norvika {

// The settings folder: APPDATA followed by "Norvika" when APPDATA is set (an
// empty value gives the relative folder "Norvika"), else XDG_CONFIG_HOME/Norvika,
// else HOME/.config/Norvika; none when none is set. Only computed.
std::optional<std::filesystem::path> ayar_dizini();

// A file of the settings folder; none without a settings folder.
std::optional<std::filesystem::path> ayar_dosyasi_yolu(std::string_view dosya_adi);
std::optional<std::filesystem::path> ayarlar_yolu();              // "ayarlar.json"
std::optional<std::filesystem::path> uyarilar_yolu();             // "uyarilar.json"
std::optional<std::filesystem::path> uyari_gorulenleri_yolu();    // "uyarilar-gorulen.json"
std::optional<std::filesystem::path> takvim_yolu();               // "takvim.json"
std::optional<std::filesystem::path> takvim_gorulenleri_yolu();   // "takvim-gorulen.json"
std::optional<std::filesystem::path> gunluk_ozet_yolu();          // "gunluk-ozet.json"

// The file's bytes; none when it is missing or cannot be read.
std::optional<std::string> dosya_baytlari_oku(const std::filesystem::path& yol);

// Far above any real store: a larger file would take seconds and gigabytes
// to load, so it is unreadable like a damaged one.
inline constexpr std::uintmax_t DEPO_BOYUT_SINIRI = 16u << 20;  // 16 MiB

// A store file as text; none when it is missing, cannot be read, is larger
// than `DEPO_BOYUT_SINIRI` or is not UTF-8.
std::optional<std::string> metin_dosyasi_oku(const std::filesystem::path& yol);
// The same with why there is none: empty when the file is missing, else the
// reason ("metin geçerli UTF-8 değil", ...).
std::expected<std::string, std::string> depo_metni_oku(const std::filesystem::path& yol);

// Why a store file gave no record.
struct DepoOkumaHatasi {
    enum class Tur {
        Okunamadi,        // missing, refused, too large or not UTF-8: defaults
        Ayristirilamadi,  // text that is not the record: defaults, some stores warn
    };
    Tur tur;
    // The reader's error text; for Okunamadi why a file that is there gave no
    // text, empty when there is none.
    std::string mesaj;
};

template <class T>
using DepoOkuma = std::expected<T, DepoOkumaHatasi>;

// Reads a store file by the reading rules of the record mechanism, starting
// from `varsayilan` for missing keys.
template <class T>
DepoOkuma<T> depo_oku(const std::filesystem::path& yol, T varsayilan = T{}) {
    auto metin = depo_metni_oku(yol);
    if (!metin) return std::unexpected(DepoOkumaHatasi{DepoOkumaHatasi::Tur::Okunamadi, std::move(metin.error())});
    auto k = kayit::coz<T>(*metin, std::move(varsayilan));
    if (!k) return std::unexpected(DepoOkumaHatasi{DepoOkumaHatasi::Tur::Ayristirilamadi, k.error().mesaj()});
    return std::move(*k);
}

// How a file is replaced.
struct YazmaKurali {
    // The temporary file's name, to which a part of its own is added before
    // ".gecici" so that each save creates a new one; it never outlives a
    // failed save.
    enum class Gecici {
        UzantiDegisir,  // ayarlar.json is written as ayarlar.<…>.gecici first
        SonunaEklenir,  // gorulenler.json is written as gorulenler.json.<…>.gecici first
    };
    Gecici gecici = Gecici::UzantiDegisir;
    // A serialisation failure is a file failure on the target (the seen items)
    // instead of a `Hata::Ayristirma` with the store's name.
    bool serilestirme_dosya_hatasidir = false;
    // When set, an existing target whose text this rejects (or that is not
    // text at all, or is larger than `DEPO_BOYUT_SINIRI`) is copied to its
    // name with ".bozuk" appended, and that is logged, before it is replaced.
    // `depo_yaz` sets it to the record's reader.
    std::function<bool(std::string_view metin)> gecerli_mi;
    // The file gets exactly this mode, whatever the umask, before any byte is
    // written: the stores and caches hold a person's marks and alert words.
    mode_t dosya_kipi = 0600;
    // False: neither the file nor its folder is flushed to the disk; the
    // rename still shows readers only whole files. For a file that need not
    // outlive a crash (the tests' frame dump, written every frame).
    bool diske_yaz = true;
};

// Holds the lock that every save of `hedef` in this process takes, so that a
// store can re-read its file and write it back with no other save of the path
// in between. Saves made on the same thread while it is held go ahead.
class DepoKilidi {
public:
    explicit DepoKilidi(const std::filesystem::path& hedef);
    ~DepoKilidi();
    DepoKilidi(const DepoKilidi&) = delete;
    DepoKilidi& operator=(const DepoKilidi&) = delete;

private:
    struct Tutucu;
    std::unique_ptr<Tutucu> tutucu_;
};

// The name a target's temporary files are made from under a rule.
std::filesystem::path gecici_yolu(const std::filesystem::path& hedef, YazmaKurali::Gecici kural);

// The parent folder of a target and every missing folder above it, each made
// with mode 0700; nothing for a bare file name. Failure: a write failure
// (`Hata::DosyaOkunamadi` with `yazma`) with the folder.
Sonuc<void> ust_dizini_olustur(const std::filesystem::path& hedef);

// Replaces `hedef` with `icerik`: creates the parent folder, writes the
// temporary file, checks the write, flushes it to disk and closes it, then
// renames it over the target in one step, so a reader or a crash sees the old
// file or the new one, never a mixture. One lock per target path serialises
// saves inside the process. Failures are write failures (`Hata::DosyaOkunamadi`
// with `yazma`) with the path of the folder, the temporary file, the ".bozuk"
// copy or the target; after a failure the target keeps its content and no
// temporary file remains.
Sonuc<void> dosya_yaz(const std::filesystem::path& hedef, std::string_view icerik, const YazmaKurali& kural = {});

// The store writer: serialises the record ("{store name} yazılamadı: {}" as
// `Hata::Ayristirma` when that fails), then replaces the file as `dosya_yaz`
// does, copying aside a target that is not a readable record of this type.
template <class T>
Sonuc<void> depo_yaz(const std::filesystem::path& hedef, const T& kayit, std::string_view depo_adi,
                     YazmaKurali kural = {}) {
    if (auto d = ust_dizini_olustur(hedef); !d) return d;
    auto metin = kayit::yaz(kayit);
    if (!metin) {
        if (kural.serilestirme_dosya_hatasidir) return hata(dosya_yazma_hatasi(hedef, metin.error().mesaj()));
        return hata(Hata::Ayristirma{std::string(depo_adi) + " yazılamadı: " + metin.error().mesaj()});
    }
    if (!kural.gecerli_mi)
        kural.gecerli_mi = [](std::string_view m) { return kayit::coz<T>(m).has_value(); };
    return dosya_yaz(hedef, *metin, kural);
}

}  // namespace norvika
