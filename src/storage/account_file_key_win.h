#pragma once
// Names for an account's files that do not name the account: a keyed
// digest of the account under a random key of this Windows user, kept
// sealed for the user in the folder. A plain digest of a phone-number
// account is reversed by trying every number; this one needs the key.
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

enum class FileKeyOutcome { Made, Busy, Failed };

struct AccountFileKey {
  FileKeyOutcome outcome = FileKeyOutcome::Failed;
  std::string tag;  // 32 lower-case hex digits when Made
};

// Reads the user's key in `folder` (made on first use); Busy when its file
// is held by another program now. A key file that cannot be opened by this
// user is kept aside and a new key made.
AccountFileKey AccountFileKeyIn(const std::wstring& folder, std::string_view account);

// A key for sealing an account's records, drawn from the same user's key
// (32 bytes, in `bytes`) and differing per account and purpose.
struct AccountDataKey {
  FileKeyOutcome outcome = FileKeyOutcome::Failed;
  std::string bytes;
};
AccountDataKey AccountDataKeyIn(const std::wstring& folder, std::string_view account, std::string_view purpose);

}  // namespace norvak
