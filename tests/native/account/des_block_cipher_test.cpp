#include "account/des_block_cipher.h"

#include <gtest/gtest.h>

#include <string>

namespace norvak {
namespace {

DesBlock FromHex(const std::string& hex) {
  DesBlock block{};
  for (std::size_t i = 0; i < 8; ++i) block[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  return block;
}

struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published known-answer vectors: the textbook example, entries of the NBS
// variable-plaintext, variable-key and S-box tests.
constexpr KnownAnswer kKnownAnswers[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
};

TEST(DesBlockCipher, MatchesPublishedVectorsBothWays) {
  for (const auto& vector : kKnownAnswers) {
    DesBlockCipher des(FromHex(vector.key));
    EXPECT_EQ(des.Encrypt(FromHex(vector.plain)), FromHex(vector.cipher)) << vector.key;
    EXPECT_EQ(des.Decrypt(FromHex(vector.cipher)), FromHex(vector.plain)) << vector.key;
  }
}

TEST(DesBlockCipher, ParityBitsOfTheKeyAreIgnored) {
  DesBlock plain = FromHex("0123456789ABCDEF");
  EXPECT_EQ(DesBlockCipher(FromHex("133457799BBCDFF1")).Encrypt(plain),
            DesBlockCipher(FromHex("123456789ABCDEF0")).Encrypt(plain));
}

TEST(DesBlockCipher, WeakKeyEncryptionIsItsOwnInverse) {
  DesBlockCipher weak(FromHex("FEFEFEFEFEFEFEFE"));
  DesBlock plain = FromHex("0011223344556677");
  EXPECT_NE(weak.Encrypt(plain), plain);
  EXPECT_EQ(weak.Encrypt(weak.Encrypt(plain)), plain);
}

}  // namespace
}  // namespace norvak
