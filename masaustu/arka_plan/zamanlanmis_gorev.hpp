#pragma once
// The scheduled task that starts the background pass every 30 minutes: a
// systemd user timer, created, replaced and deleted here.

#include <chrono>
#include <expected>
#include <string>

namespace norvika {

// Everything one creation or deletion runs shares this much time.
inline constexpr std::chrono::milliseconds GOREV_SURE_SINIRI{15000};

// Writes the service and the timer for the running executable, reloads the
// user manager and enables and starts the timer. Creating again replaces
// both files, so there is always one timer.
std::expected<void, std::string> zamanlanmis_gorev_kur(std::chrono::milliseconds sinir = GOREV_SURE_SINIRI);

// Stops and disables the timer, removes both files and reloads. With
// neither file present there is no task, and that is success.
std::expected<void, std::string> zamanlanmis_gorev_sil(std::chrono::milliseconds sinir = GOREV_SURE_SINIRI);

// The body of the refresher thread started at every desktop start while
// background notifications are on; logs a failure and ends.
void zamanlayici_tazeleme_is_parcacigi();

}  // namespace norvika
