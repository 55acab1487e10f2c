/*
 * Checks HmacSha256 against published test vectors, comparing the digests as lower-case hex.
 */
#include "update/hmac_sha256.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(HmacSha256Test, PublishedVectors) {
  // RFC 4231 cases 1, 2, 3 and 6 (a key longer than a block).
  struct Case {
    // Keys and messages are raw bytes held in strings. SHA-256 works on blocks of 64 bytes, so the
    // 131-byte key is hashed before use, while the keys of 4 and 20 bytes are padded with zeros.
    std::string key, message;
    const char* digest;
  } const cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) EXPECT_EQ(DigestHex(HmacSha256(c.key, c.message)), c.digest) << c.message;
}

}  // namespace
}  // namespace norvak
