#pragma once
// The maker's side of the manifest signature: key pairs and signatures, for
// the signing tool and the tests. The program itself only verifies.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "guncelleme/bildiri.hpp"

namespace norvika {

struct AnahtarCifti {
    std::array<unsigned char, 32> tohum{};  // the secret: the key pair is derived from it
    DogrulamaAnahtari acik;
};

// A fresh pair from the system's random source.
AnahtarCifti anahtar_cifti_uret();

// The text of the secret-key file: the seed in hexadecimal and a line feed.
std::string gizli_anahtar_metni(const AnahtarCifti& cift);
// That text (blanks around it allowed) back to the pair; nothing when it is
// not 64 hexadecimal characters.
std::optional<AnahtarCifti> gizli_anahtardan(std::string_view metin);

// The public key as the build setting takes it: 64 lower-case hexadecimal characters.
std::string acik_anahtar_metni(const DogrulamaAnahtari& anahtar);

// The ".imza" file's text for these manifest bytes: the signature over the
// prefix and the bytes, 128 hexadecimal characters and a line feed.
std::string bildiriyi_imzala(const AnahtarCifti& cift, std::string_view bildiri);

}  // namespace norvika
