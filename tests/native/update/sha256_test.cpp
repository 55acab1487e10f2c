/*
 * Checks the SHA-256 code against published digests, then checks that the way a message is cut
 * into Update calls does not change the result. Finish ends a hash and gives the digest, which
 * DigestHex turns into text and DigestMatchesHex compares with text.
 */
#include "update/sha256.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(Sha256Test, PublishedVectors) {
  // The 56-byte message matters for the padding: with the marker byte and the 8-byte length it
  // comes to 65 bytes and spills into a second block.
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    // Cut short so that a failure does not print a million letters.
    SCOPED_TRACE(c.message.substr(0, 20));
    EXPECT_EQ(Sha256Hex(c.message), c.digest);
  }
}

TEST(Sha256Test, PiecesOfAnyLengthGiveTheSameDigest) {
  std::string message;
  // Since 7 is odd, the low byte runs through all 256 values before it repeats.
  for (int i = 0; i < 1000; ++i) message += static_cast<char>(i * 7 + 3);
  const std::string whole = Sha256Hex(message);
  // 55 and 56 lie either side of the padding limit, 63 to 65 around the block size; the last piece
  // of a message may be shorter.
  for (std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 127u, 999u}) {
    SCOPED_TRACE(piece);
    Sha256 hash;
    for (std::size_t at = 0; at < message.size(); at += piece) {
      hash.Update(std::string_view(message).substr(at, piece));
    }
    EXPECT_EQ(DigestHex(hash.Finish()), whole);
  }
}

TEST(Sha256Test, EmptyPiecesBetweenPendingBytesChangeNothing) {
  Sha256 hash;
  // Two bytes stay pending here, and the empty pieces below must neither drop them nor count
  // towards the length.
  hash.Update("ab");
  hash.Update(std::span<const std::uint8_t>());
  hash.Update(std::string_view());
  hash.Update("c");
  EXPECT_EQ(DigestHex(hash.Finish()), Sha256Hex("abc"));
}

TEST(Sha256Test, HexComparisonIgnoresCaseAndRefusesAnythingElse) {
  Sha256 hash;
  hash.Update("abc");
  const Sha256::Digest digest = hash.Finish();
  const std::string lower = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  std::string upper = lower;
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(DigestMatchesHex(digest, lower));
  EXPECT_TRUE(DigestMatchesHex(digest, upper));
  EXPECT_FALSE(DigestMatchesHex(digest, ""));
  EXPECT_FALSE(DigestMatchesHex(digest, lower.substr(0, 63)));
  EXPECT_FALSE(DigestMatchesHex(digest, lower + "0"));
  EXPECT_FALSE(DigestMatchesHex(digest, "za" + lower.substr(2)));
  // Still 64 valid hex digits, but the first byte is 00 instead of ba, so only the comparison
  // itself can refuse it.
  EXPECT_FALSE(DigestMatchesHex(digest, "00" + lower.substr(2)));
}

}  // namespace
}  // namespace norvak
