#include "update/release_statement.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// Published releases are signed over these exact bytes: changing them
// invalidates every signature already handed out.
TEST(ReleaseStatementTest, FixedBytesWithTheDigestInLowerCase) {
  Sha256 hash;
  hash.Update("abc");
  EXPECT_EQ(ReleaseStatement("2.4", hash.Finish()),
            "norvak-client-release/1\n"
            "version 2.4\n"
            "sha256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
}

}  // namespace
}  // namespace norvak
