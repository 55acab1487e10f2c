#pragma once
// DES (FIPS 46-3) on single 8-byte blocks. Bits are numbered from the most
// significant bit of the first byte, as in the standard.
#include <array>
#include <cstdint>

namespace norvak {

using DesBlock = std::array<std::uint8_t, 8>;

class DesBlockCipher {
 public:
  // The parity bits of the key are ignored, as the standard says.
  explicit DesBlockCipher(const DesBlock& key);

  DesBlock Encrypt(const DesBlock& block) const;
  DesBlock Decrypt(const DesBlock& block) const;

 private:
  DesBlock Crypt(const DesBlock& block, bool decrypt) const;

  std::array<std::uint64_t, 16> roundKeys_{};  // 48 bits each
};

}  // namespace norvak
