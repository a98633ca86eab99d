#pragma once
// Desktop entries on Linux: the entry that registers the "norvika:" URL
// scheme and names the notification identity, the default-handler line of
// mimeapps.list, and the autostart entry.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvika {

inline constexpr std::string_view MASAUSTU_GIRDISI = "norvika.desktop";
inline constexpr std::string_view URL_SEMASI_TURU = "x-scheme-handler/norvika";

// XDG_DATA_HOME/applications/norvika.desktop, else under HOME/.local/share.
std::optional<std::filesystem::path> protokol_girdisi_yolu();
// XDG_CONFIG_HOME/mimeapps.list, else HOME/.config/mimeapps.list.
std::optional<std::filesystem::path> mimeapps_yolu();
// XDG_CONFIG_HOME/autostart/norvika.desktop, else under HOME/.config.
std::optional<std::filesystem::path> baslangic_girdisi_yolu();

// One argument of an Exec line: in double quotes with '"', '`', '$' and '\'
// escaped and '%' doubled, so neither the quoting nor the field codes read
// anything of it.
std::string exec_argumani(std::string_view arguman);
// A string value: '\', line feed, tab and carriage return escaped.
std::string girdi_degeri(std::string_view deger);

// The entry: Type, Name, Exec with the quoted path and "%u", Icon (when
// given: the value as it stands in the file), MimeType. A path that is not
// UTF-8 cannot stand in it: "uygulama yolu UTF-8 değil: {}".
std::expected<std::string, std::string> protokol_girdisi_metni(const std::filesystem::path& uygulama,
                                                              const std::optional<std::string>& simge);
// The autostart entry: Exec with the quoted path and "--tepside".
std::expected<std::string, std::string> baslangic_girdisi_metni(const std::filesystem::path& uygulama);

// The stored Icon value of an entry's text; none when it has none.
std::optional<std::string> simge_degeri(std::string_view girdi);
// The value of an icon file's path.
std::string simge_yolu_degeri(const std::filesystem::path& simge);

// mimeapps.list with `tur=girdi` as the default: the first
// [Default Applications] section gets the line in place of its first line
// for the type (or after its last line); other lines for the type in those
// sections go, since the last one read would win; every other line stays as
// it was. Without such a section one is appended.
std::string mimeapps_varsayilani_yaz(std::string_view eski, std::string_view tur, std::string_view girdi);

}  // namespace norvika
