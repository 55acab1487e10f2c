/*
 * Builds the exact bytes that get signed, so any change here invalidates existing signatures.
 */
#include "update/release_statement.h"

namespace norvak {

std::string ReleaseStatement(std::string_view version, const Sha256::Digest& digest) {
  return "norvak-client-release/1\nversion " + std::string(version) + "\nsha256 " + DigestHex(digest) + "\n";
}

}  // namespace norvak
