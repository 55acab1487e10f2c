/*
 * Derives per-account file tags and data keys from one random 32-byte secret that is kept in a
 * folder, sealed for the Windows user. Both public functions first load that secret, creating or
 * replacing its file where needed, and then run HMAC-SHA256 over the account with it. The same
 * folder and account give the same result for as long as the key file survives; once it is
 * replaced, every tag and data key changes.
 */
#include "storage/account_file_key_win.h"

#include <windows.h>
#include <bcrypt.h>

#include "storage/user_protection_win.h"
#include "storage/whole_file_win.h"
#include "update/hmac_sha256.h"

namespace norvak {
namespace {

// Mixed in at both sealing and opening: with another value here, existing key files would no
// longer open and would be moved aside.
constexpr std::string_view kKeyPurpose = "norvak file names";
constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kLargestKeyFile = 4096;

std::wstring KeyPath(const std::wstring& folder) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  return path + L"names.key";
}

// Written only where no key file is: two clients starting together agree
// on the first one written.
bool WriteNewKey(const std::wstring& path) {
  std::string key(kKeyLength, '\0');
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(key.data()), static_cast<ULONG>(key.size()),
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return false;
  }
  const std::optional<std::string> sealed = ProtectForUser(key, kKeyPurpose);
  SecureZeroMemory(key.data(), key.size());
  if (!sealed) return false;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
  // An existing file counts as success, because the caller's loop reads the path again and takes
  // whichever key is there.
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  DWORD written = 0;
  const bool whole = WriteFile(file, sealed->data(), static_cast<DWORD>(sealed->size()), &written, nullptr) &&
                     written == sealed->size() && FlushFileBuffers(file);
  CloseHandle(file);
  // A partly written file would block CREATE_NEW and later read as damaged. It is deleted after
  // CloseHandle, since the handle was opened without sharing.
  if (!whole) DeleteFileW(path.c_str());
  return whole;
}

// Starts as Failed, so an early return needs no assignment, and wipes the secret when it goes out
// of scope.
struct UserKey {
  FileKeyOutcome outcome = FileKeyOutcome::Failed;
  std::string bytes;
  ~UserKey() { SecureZeroMemory(bytes.data(), bytes.size()); }
};

// Three attempts cover the longest repair: the first moves a damaged file aside, the second finds
// none and writes a new key, the third reads it back. If that is not enough, the outcome stays
// Failed.
void ReadUserKey(const std::wstring& folder, UserKey& key) {
  const std::wstring path = KeyPath(folder);
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string sealed;
    switch (ReadWholeFile(path, kLargestKeyFile, sealed)) {
      case FileRead::Read: break;
      case FileRead::Missing:
        if (!WriteNewKey(path)) return;
        continue;
      case FileRead::Busy: key.outcome = FileKeyOutcome::Busy; return;
      case FileRead::TooLarge:
      case FileRead::Failed: return;
    }
    std::optional<std::string> opened = UnprotectForUser(sealed, kKeyPurpose);
    if (!opened || opened->size() != kKeyLength) {
      // Sealed by someone else, or damaged: it names nothing of ours.
      if (!MoveFileAside(path, L".bad-", 3)) return;
      continue;
    }
    key.bytes = std::move(*opened);
    key.outcome = FileKeyOutcome::Made;
    return;
  }
}

}  // namespace

AccountFileKey AccountFileKeyIn(const std::wstring& folder, std::string_view account) {
  UserKey key;
  ReadUserKey(folder, key);
  if (key.outcome != FileKeyOutcome::Made) return {key.outcome, {}};
  // The digest's 64 hex digits are cut to 32, which keeps 128 bits for the tag.
  return {FileKeyOutcome::Made, DigestHex(HmacSha256(key.bytes, account)).substr(0, 32)};
}

// The line break after the purpose keeps the pairs "a" + "bc" and "ab" + "c" from giving the same
// input, provided that purposes hold no line break themselves.
AccountDataKey AccountDataKeyIn(const std::wstring& folder, std::string_view account, std::string_view purpose) {
  UserKey key;
  ReadUserKey(folder, key);
  if (key.outcome != FileKeyOutcome::Made) return {key.outcome, {}};
  // Names and data keys come from one secret under different labels, so
  // one never tells anything about the other.
  const Sha256::Digest digest =
      HmacSha256(key.bytes, std::string("data key\n").append(purpose).append("\n").append(account));
  return {FileKeyOutcome::Made, std::string(digest.begin(), digest.end())};
}

}  // namespace norvak
