#pragma once
// The scheduled task on Linux: a systemd user timer starting a oneshot
// service, its two unit files, and the `systemctl --user` calls.

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvika {

inline constexpr std::string_view GOREV_HIZMETI = "norvika-bildirim.service";
inline constexpr std::string_view GOREV_ZAMANLAYICISI = "norvika-bildirim.timer";

// XDG_CONFIG_HOME/systemd/user, else HOME/.config/systemd/user.
std::optional<std::filesystem::path> kullanici_birim_dizini();

// A user service does not inherit the session's environment: the variables
// that move the settings and cache folders travel in the unit. Those of
// XDG_CONFIG_HOME, XDG_CACHE_HOME and APPDATA that are set, in this order.
std::vector<std::pair<std::string, std::string>> gorev_ortami();

// The service running `uygulama` with "--arka-plan". systemd refuses an
// executable path holding a quote, a backslash or a control character, and
// a unit that is not UTF-8, so such a path (or such an environment value)
// is an error text instead of a unit that would never start.
std::expected<std::string, std::string> hizmet_birimi_metni(const std::filesystem::path& uygulama,
                                                           const std::vector<std::pair<std::string, std::string>>& ortam);
// Every 30 minutes. Without the [Install] section `enable` succeeds and
// enables nothing.
std::string zamanlayici_birimi_metni();

// Runs `systemctl` with the arguments, killed at `bitis`. Errors, with
// "systemctl" as the tool: "{} çalıştırılamadı: {}", "{}: zaman aşımı",
// "{}: {}" with its trimmed standard error.
std::expected<void, std::string> systemctl_calistir(const std::vector<std::string>& argumanlar,
                                                    std::chrono::steady_clock::time_point bitis);

}  // namespace norvika
