// The update channel's members that scripts/release printed, checked by the
// client's own verification (the one the update window runs on a downloaded
// file) with the release key of the test that made the release.
//   NORVAK_RELEASE_MEMBERS  the printed members: {"Version":..,"Sha256":..,"Signature":..}
//   NORVAK_RELEASE_PROGRAM  the published program file they describe
//   NORVAK_RELEASE_KEY_HEX  the public half of the test's release key (X || Y)
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/client_version.h"
#include "support/test_paths_win.h"
#include "update/file_trust_win.h"
#include "update/hex_bytes.h"
#include "update/release_key.h"

namespace norvak {
namespace {

struct Release {
  ReleaseClaim claim;
  std::wstring program;
  ReleasePublicKey key{};
};

Release ReleaseUnderTest() {
  Release release;
  auto members = nlohmann::json::parse(test::EnvironmentText("NORVAK_RELEASE_MEMBERS"));
  release.claim = {members.at("Version"), members.at("Sha256"), members.at("Signature")};
  release.program = test::WindowsPathOf(test::EnvironmentText("NORVAK_RELEASE_PROGRAM"));
  EXPECT_TRUE(BytesFromHex(test::EnvironmentText("NORVAK_RELEASE_KEY_HEX"), release.key));
  return release;
}

TEST(ReleaseMembers, TheClientRunsThePublishedFileForTheReleaseKeysSignature) {
  const Release release = ReleaseUnderTest();
  EXPECT_TRUE(IsSignedNewerRelease(release.claim, kClientVersion, release.key));
  EXPECT_TRUE(static_cast<bool>(OpenVerifiedProgram(release.program, release.claim, kClientVersion, release.key)));
}

TEST(ReleaseMembers, AnythingElseIsRefused) {
  const Release release = ReleaseUnderTest();
  ReleaseClaim otherVersion = release.claim;
  otherVersion.version += ".1";
  ReleaseClaim otherFile = release.claim;
  otherFile.sha256[0] = otherFile.sha256[0] == '0' ? '1' : '0';
  struct Case {
    const char* what;
    ReleaseClaim claim;
    ReleasePublicKey key;
  } cases[] = {
      {"signed for another version", otherVersion, release.key},
      {"another file's digest", otherFile, release.key},
      // The built-in key is the real release key, which never signs in a test.
      {"checked with the built-in key", release.claim, kReleasePublicKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(static_cast<bool>(OpenVerifiedProgram(release.program, c.claim, kClientVersion, c.key)));
  }
}

}  // namespace
}  // namespace norvak
