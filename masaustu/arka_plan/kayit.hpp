#pragma once
// The program's registration with the desktop, written again at every
// desktop start so that a moved or updated executable is found: the
// "norvika:" URL scheme and the notification identity (one desktop entry
// and its default-handler line), the notification icon file, and autostart.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvika {

inline constexpr std::string_view BILDIRIM_SIMGESI = "bildirim-simgesi.png";

// The icon file in the settings folder, written only when missing or of
// another length than the stored picture; none without a settings folder
// or when the write failed.
std::optional<std::filesystem::path> bildirim_simgesi_yaz();

// The desktop entry for the URL scheme, with the icon (or, when the icon
// could not be had, the icon it named before), then the default handler in
// mimeapps.list. Errors: "uygulama yolu bulunamadı: {}", "protokol yazılamadı: {}".
std::expected<void, std::string> protokol_kaydi_yaz();

// True writes the autostart entry that starts the program hidden in the
// tray; false deletes it, and a missing entry is success. Errors:
// "uygulama yolu bulunamadı: {}", "başlangıç ayarı yazılamadı: {}",
// "başlangıç ayarı silinemedi: {}".
std::expected<void, std::string> baslangic_ayari_yaz(bool etkin);

// The body of the registration thread: the scheme and identity, then
// autostart; each failure is logged as "kayıt · {}".
void windows_kaydi_is_parcacigi(bool otomatik_baslat);

}  // namespace norvika
