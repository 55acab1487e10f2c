#pragma once
// Signs release statements the way the platform does for a published client,
// with OpenSSL; the simulator signs with the test keys below.
#include <optional>
#include <string>
#include <string_view>

namespace norvak::sim {

// The hex r || s (128 digits) of the ECDSA P-256 / SHA-256 signature of the
// release statement for `version` and the hex SHA-256 `sha256`; empty when
// the key cannot be read or `sha256` is not 64 hex digits.
std::optional<std::string> SignRelease(std::string_view privateKeyPem, std::string_view version,
                                       std::string_view sha256);

// Test keys only: the client's test builds know the public half of the
// first; nobody trusts the second, which stands for an attacker's key.
extern const char kTestReleaseKeyPem[];
extern const char kUntrustedTestKeyPem[];

}  // namespace norvak::sim
