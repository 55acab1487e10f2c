#pragma once
// The statement the release key signs for each published client: it binds a
// version to the SHA-256 of its program file, so neither can be swapped on
// the way. Shared by the client, which checks it, and the signing side.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "update/sha256.h"

namespace norvak {

// ECDSA P-256 in the fixed-size form r || s, 32 bytes each, big-endian.
using ReleaseSignature = std::array<std::uint8_t, 64>;
// An uncompressed P-256 public key without its 0x04 prefix: X || Y.
using ReleasePublicKey = std::array<std::uint8_t, 64>;

// The bytes signed: a fixed first line that keeps these signatures apart
// from anything else the key might sign, then the version and the digest in
// lower-case hex, each line ending in LF.
std::string ReleaseStatement(std::string_view version, const Sha256::Digest& digest);

}  // namespace norvak
