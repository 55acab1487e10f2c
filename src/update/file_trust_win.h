#pragma once
// Whether a downloaded program may be run: downloaded code is never started
// unchecked.
#include <optional>
#include <string>
#include <string_view>

#include "update/sha256.h"

namespace norvak {

// The SHA-256 of the file's bytes; empty when the file cannot be read.
std::optional<Sha256::Digest> FileSha256(const std::wstring& path);

// The file carries an Authenticode signature that Windows accepts.
bool HasValidSignature(const std::wstring& path);

// With a hash announced, the file's SHA-256 must match it; without one, the
// file must be validly signed.
bool IsTrustedDownload(const std::wstring& path, std::string_view expectedSha256Hex);

}  // namespace norvak
