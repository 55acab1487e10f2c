/*
 * Computes a keyed digest by hashing twice: the padded key and message first, then the differently
 * padded key and that result.
 */
#include "update/hmac_sha256.h"

#include <array>

namespace norvak {

Sha256::Digest HmacSha256(std::string_view key, std::string_view message) {
  constexpr std::size_t kBlockSize = 64;
  std::array<std::uint8_t, kBlockSize> block{};
  // A key of exactly 64 bytes is used as it is; 65 bytes become a 32-byte digest, and zeros fill
  // the rest of the block.
  if (key.size() > kBlockSize) {
    Sha256 hashedKey;
    hashedKey.Update(key);
    const Sha256::Digest digest = hashedKey.Finish();
    std::copy(digest.begin(), digest.end(), block.begin());
  } else {
    std::copy(key.begin(), key.end(), block.begin());
  }
  std::array<std::uint8_t, kBlockSize> inner{}, outer{};
  for (std::size_t i = 0; i < kBlockSize; ++i) {
    inner[i] = block[i] ^ 0x36;
    outer[i] = block[i] ^ 0x5c;
  }
  Sha256 innerHash;
  innerHash.Update(inner);
  innerHash.Update(message);
  const Sha256::Digest innerDigest = innerHash.Finish();
  Sha256 outerHash;
  outerHash.Update(outer);
  outerHash.Update(innerDigest);
  return outerHash.Finish();
}

}  // namespace norvak
