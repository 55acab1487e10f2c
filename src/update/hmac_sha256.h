#pragma once
// HMAC-SHA-256 (RFC 2104): a keyed digest, so a name made from an account
// cannot be made again, or reversed by trying accounts, without the key.
#include <string>
#include <string_view>

#include "update/sha256.h"

namespace norvak {

Sha256::Digest HmacSha256(std::string_view key, std::string_view message);

}  // namespace norvak
