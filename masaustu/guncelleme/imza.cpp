/*
 * The signing side of the update: makes or reads a key pair, writes its halves as text and signs
 * manifests in the form `bildiriyi_dogrula` accepts. A pair carries only the 32-byte seed as its
 * secret; the longer signing key is derived from it on each use and wiped afterwards.
 */
#include "guncelleme/imza.hpp"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "metin.hpp"

namespace norvika {

namespace {

void hazirla() {
    // Thrown, so an empty result of `gizli_anahtardan` stands for bad text only.
    if (!sodyum_hazir()) throw std::runtime_error("libsodium başlatılamadı");
}

AnahtarCifti tohumdan(const std::array<unsigned char, 32>& tohum) {
    hazirla();
    AnahtarCifti cift;
    cift.tohum = tohum;
    unsigned char gizli[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(cift.acik.bayt.data(), gizli, tohum.data());
    // A plain memset on a buffer about to die may be optimised away; this call is not.
    sodium_memzero(gizli, sizeof gizli);
    return cift;
}

}  // namespace

AnahtarCifti anahtar_cifti_uret() {
    hazirla();
    std::array<unsigned char, 32> tohum;
    randombytes_buf(tohum.data(), tohum.size());
    auto cift = tohumdan(tohum);
    // Clears the local copy only; the returned pair still holds the seed.
    sodium_memzero(tohum.data(), tohum.size());
    return cift;
}

std::string gizli_anahtar_metni(const AnahtarCifti& cift) {
    return onaltilik(std::string_view(reinterpret_cast<const char*>(cift.tohum.data()), cift.tohum.size())) + "\n";
}

std::optional<AnahtarCifti> gizli_anahtardan(std::string_view metin) {
    const auto baytlar = onaltilik_coz(kirp(metin));
    if (!baytlar || baytlar->size() != 32) return std::nullopt;
    std::array<unsigned char, 32> tohum;
    std::ranges::copy(*baytlar, tohum.begin());
    return tohumdan(tohum);
}

std::string acik_anahtar_metni(const DogrulamaAnahtari& anahtar) {
    return onaltilik(std::string_view(reinterpret_cast<const char*>(anahtar.bayt.data()), anahtar.bayt.size()));
}

std::string bildiriyi_imzala(const AnahtarCifti& cift, std::string_view bildiri) {
    hazirla();
    unsigned char gizli[crypto_sign_SECRETKEYBYTES];
    unsigned char acik[crypto_sign_PUBLICKEYBYTES];
    // The public half is written because the call requires it; only `gizli` is used.
    crypto_sign_seed_keypair(acik, gizli, cift.tohum.data());
    std::string ileti;
    ileti.reserve(IMZA_ONEKI.size() + bildiri.size());
    // Prefix and order must match the verifier byte for byte, or no signature verifies.
    ileti += IMZA_ONEKI;
    ileti += bildiri;
    unsigned char imza[crypto_sign_BYTES];
    crypto_sign_detached(imza, nullptr, reinterpret_cast<const unsigned char*>(ileti.data()), ileti.size(), gizli);
    sodium_memzero(gizli, sizeof gizli);
    return onaltilik(std::string_view(reinterpret_cast<const char*>(imza), sizeof imza)) + "\n";
}

}  // namespace norvika
