/*
 * Turns a path into an absolute file URI and passes it to the desktop's file manager in one D-Bus
 * call, reporting only whether a result came back.
 */
#include "platform/dosya_yoneticisi.hpp"

#include <gio/gio.h>

#include <string>

namespace norvika {

bool dosya_yoneticisinde_goster(OturumYolu& yol, const std::filesystem::path& dosya, std::chrono::milliseconds sure) {
    std::error_code e;
    const std::filesystem::path tam = std::filesystem::absolute(dosya, e);
    if (e) return false;
    // GLib refuses relative paths here, hence the absolute form above; the returned string is ours
    // to free.
    gchar* uri = g_filename_to_uri(tam.c_str(), nullptr, nullptr);
    if (!uri) return false;
    // The closing null tells "^as" where the list stops.
    const gchar* uriler[] = {uri, nullptr};
    auto sonuc = yol.cagir({.hedef = "org.freedesktop.FileManager1",
                            .nesne = "/org/freedesktop/FileManager1",
                            .arayuz = "org.freedesktop.FileManager1",
                            .yontem = "ShowItems",
                            .parametreler = varyant(g_variant_new("(^ass)", uriler, "")),
                            .yanit_turu = std::string("()"),
                            .sure = sure});
    g_free(uri);
    return sonuc.has_value();
}

}  // namespace norvika
