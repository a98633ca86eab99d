#pragma once
// The desktop lock: the desktop run and the background pass both update the
// seen lists, so whoever holds the lock on "masaustu.kilit" runs and the
// other keeps away. The lock is the open file; it goes with the object, or
// with the process, and the file itself is never written or deleted.

#include <filesystem>
#include <optional>
#include <string_view>

namespace norvika {

inline constexpr std::string_view MASAUSTU_KILIDI = "masaustu.kilit";

class KilitDosyasi {
public:
    explicit KilitDosyasi(int tanitici) : tanitici_(tanitici) {}
    KilitDosyasi(KilitDosyasi&& o) noexcept : tanitici_(o.tanitici_) { o.tanitici_ = -1; }
    KilitDosyasi& operator=(KilitDosyasi&& o) noexcept;
    KilitDosyasi(const KilitDosyasi&) = delete;
    KilitDosyasi& operator=(const KilitDosyasi&) = delete;
    ~KilitDosyasi();

private:
    int tanitici_;
};

// Creates the missing folders (a failure is ignored), opens or creates the
// file with mode 0600, and takes an exclusive lock without waiting. None
// when the file cannot be opened or anyone else holds the lock, in this
// process or another.
std::optional<KilitDosyasi> kilit_dosyasi_ac(const std::filesystem::path& yol);

// The lock on "masaustu.kilit" in the settings folder; none without a
// settings folder.
std::optional<KilitDosyasi> masaustu_kilidi_al();

}  // namespace norvika
