#pragma once
// SHA-256 (FIPS 180-4), fed in pieces so a large file never sits in memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace norvak {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  void Update(std::span<const std::uint8_t> bytes);
  void Update(std::string_view bytes);
  // Ends the hash; the object must not be fed afterwards.
  Digest Finish();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pendingLength_ = 0;
  std::uint64_t totalLength_ = 0;
};

// Lower-case hex of the digest of `bytes`.
std::string Sha256Hex(std::string_view bytes);
std::string DigestHex(const Sha256::Digest& digest);

// True when `hexText` names `digest` (64 hex digits, either case).
bool DigestMatchesHex(const Sha256::Digest& digest, std::string_view hexText);

}  // namespace norvak
