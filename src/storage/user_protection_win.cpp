/*
 * Seals bytes for the current Windows user through the system's data protection, and wraps them
 * for files behind a plain version line. The file functions build on the two protection functions,
 * which share one lock around the system call. The purpose is passed as extra entropy, so opening
 * needs the same one that sealing used.
 */
#include "storage/user_protection_win.h"

#include <windows.h>
#include <dpapi.h>

#include <charconv>
#include <mutex>

namespace norvak {
namespace {

constexpr std::string_view kSealedPrefix = "norvak-sealed ";
constexpr std::string_view kSealedHeader = "norvak-sealed 1\n";

// One call at a time: the window's thread and the history's worker both
// open sealed files, and the system's protection is not known to take
// calls side by side everywhere.
std::mutex& ProtectionCalls() {
  // The lock covers calls within this process only.
  static std::mutex calls;
  return calls;
}

DATA_BLOB BlobOf(std::string_view bytes) {
  return DATA_BLOB{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

// The system allocates the result; it goes back with LocalFree on every path.
std::string TakeBlob(DATA_BLOB& blob) {
  std::string bytes(reinterpret_cast<const char*>(blob.pbData), blob.cbData);
  LocalFree(blob.pbData);
  return bytes;
}

}  // namespace

std::optional<std::string> ProtectForUser(std::string_view plain, std::string_view purpose) {
  // The blob's length field is a DWORD; this limit keeps the cast in BlobOf from cutting a size
  // short.
  if (plain.size() > MAXDWORD / 2) return std::nullopt;
  DATA_BLOB in = BlobOf(plain), entropy = BlobOf(purpose), out{};
  std::lock_guard lock(ProtectionCalls());
  // With UI forbidden, the call fails instead of showing a prompt, so it cannot hold the lock
  // while waiting for the user.
  if (!CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return std::nullopt;
  }
  return TakeBlob(out);
}

std::optional<std::string> UnprotectForUser(std::string_view sealed, std::string_view purpose) {
  if (sealed.empty() || sealed.size() > MAXDWORD / 2) return std::nullopt;
  DATA_BLOB in = BlobOf(sealed), entropy = BlobOf(purpose), out{};
  std::lock_guard lock(ProtectionCalls());
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
    return std::nullopt;
  }
  return TakeBlob(out);
}

std::optional<std::string> SealedFileBytes(std::string_view plain, std::string_view purpose) {
  std::optional<std::string> sealed = ProtectForUser(plain, purpose);
  if (!sealed) return std::nullopt;
  return std::string(kSealedHeader).append(*sealed);
}

// Writes to plain only when the result is Opened; otherwise the caller's string keeps its content.
SealedOpen OpenSealedFileBytes(std::string_view bytes, std::string_view purpose, std::string& plain) {
  if (!bytes.starts_with(kSealedHeader)) {
    const std::size_t lineEnd = bytes.find('\n');
    if (bytes.starts_with(kSealedPrefix) && lineEnd != std::string_view::npos) {
      const std::string_view version = bytes.substr(kSealedPrefix.size(), lineEnd - kSealedPrefix.size());
      int number = 0;
      auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
      // The whole version field must be a number above 1: "norvak-sealed 2" gives Newer, while
      // "norvak-sealed 2x" stops at the x and counts as Damaged, as does a number too large for
      // int.
      if (error == std::errc{} && end == version.data() + version.size() && number > 1) return SealedOpen::Newer;
    }
    return SealedOpen::Damaged;
  }
  std::optional<std::string> opened = UnprotectForUser(bytes.substr(kSealedHeader.size()), purpose);
  if (!opened) return SealedOpen::Damaged;
  plain = std::move(*opened);
  return SealedOpen::Opened;
}

}  // namespace norvak
