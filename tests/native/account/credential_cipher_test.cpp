#include "account/credential_cipher.h"

#include <gtest/gtest.h>


namespace norvak {
namespace {

const DesBlock kStart{0x5A, 0x3C, 0x96, 0x1E, 0xC3, 0x69, 0xA5, 0x0F};
// GBK bytes of "账户Key#" and of "中文帐号" (two bytes per Chinese character).
const std::string kKeyText = "\xd5\xcb\xbb\xa7Key#";
const std::string kChineseAccount = "\xd6\xd0\xce\xc4\xd5\xca\xba\xc5";

TEST(CredentialCipher, RoundTripsTextsOfEveryLengthAroundTheBlockSize) {
  CredentialCipher cipher(kStart);
  struct Case {
    std::string text;
    std::size_t hexLength;
  };
  const Case cases[] = {
      {"", 0},          {"a", 16},         {"abcdefg", 16},      {"abcdefgh", 16},
      {"abcdefghi", 32}, {std::string(16, 'x'), 32}, {kChineseAccount, 16}, {kChineseAccount + "9", 32},
  };
  for (const auto& c : cases) {
    std::string hex = EncodeCredential(cipher, c.text, kKeyText);
    EXPECT_EQ(hex.size(), c.hexLength) << c.text;
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    EXPECT_EQ(DecodeCredential(cipher, hex, kKeyText), c.text);
  }
}

TEST(CredentialCipher, DifferentKeyTextsGiveDifferentStoredValues) {
  CredentialCipher cipher(kStart);
  EXPECT_NE(EncodeCredential(cipher, "account1", "key-one"), EncodeCredential(cipher, "account1", "key-two"));
  EXPECT_NE(DecodeCredential(cipher, EncodeCredential(cipher, "account1", "key-one"), "key-two"), "account1");
}

TEST(CredentialCipher, DecodeOfBrokenStoredValues) {
  CredentialCipher cipher(kStart);
  EXPECT_EQ(DecodeCredential(cipher, "", kKeyText), "");
  EXPECT_EQ(DecodeCredential(cipher, "ABC", kKeyText), "");  // odd length
  // Non-hex text still decodes to something (never an error), and stops at a zero byte.
  EXPECT_LE(DecodeCredential(cipher, "zzzzzzzzzzzzzzzz", kKeyText).size(), 8u);
}

TEST(CredentialCipher, LowerCaseHexDecodesLikeUpperCase) {
  CredentialCipher cipher(kStart);
  std::string hex = EncodeCredential(cipher, "secret99", kKeyText);
  std::string lower;
  for (char c : hex) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  EXPECT_EQ(DecodeCredential(cipher, lower, kKeyText), "secret99");
}

TEST(CredentialCipher, EncryptBytesPadsTheLastBlockWithZeros) {
  CredentialCipher cipher(kStart);
  DesBlock key = cipher.DeriveKey(kKeyText);
  EXPECT_EQ(cipher.EncryptBytes("", key), "");
  EXPECT_EQ(cipher.EncryptBytes("abc", key), cipher.EncryptBytes(std::string("abc\0\0\0\0\0", 8), key));
  EXPECT_EQ(cipher.DecryptBytes(cipher.EncryptBytes("abc", key), key), std::string("abc\0\0\0\0\0", 8));
}

TEST(CredentialCipher, HexPairValueTable) {
  struct Case {
    const char* pair;
    int value;
  };
  const Case cases[] = {
      {"00", 0},   {"0F", 15},  {"ff", 255}, {"A5", 165}, {"7e", 126},
      {"G0", 0},   {"0G", 0},   {"/0", 0},   {"0 ", 0},   {"zz", 0},
      {":0", 160},  // codes 58..64 count 10..16
      {"@@", 16 * 16 + 16}, {"9:", 9 * 16 + 10},
  };
  for (const auto& c : cases) EXPECT_EQ(CredentialCipher::HexPairValue(c.pair), c.value) << c.pair;
}

TEST(CredentialCipher, DeriveKeyFoldsEachByteIntoPositionIModEight) {
  CredentialCipher cipher(kStart);
  EXPECT_EQ(cipher.DeriveKey(""), kStart);
  // One byte at position 1: key[1] ^= ~(3) ^ byte.
  DesBlock expected = kStart;
  expected[1] ^= static_cast<std::uint8_t>(~3u) ^ 'A';
  EXPECT_EQ(cipher.DeriveKey("A"), expected);
  // Position 8 wraps to byte 0: ~(17) = 0xEE.
  expected = cipher.DeriveKey("AAAAAAA");
  expected[0] ^= 0xEE ^ 'A';
  EXPECT_EQ(cipher.DeriveKey("AAAAAAAA"), expected);
}

}  // namespace
}  // namespace norvak
