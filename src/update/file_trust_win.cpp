#include "update/file_trust_win.h"

#include <windows.h>
#include <softpub.h>
#include <wintrust.h>

#include <vector>

#include "update/unique_handle_win.h"

namespace norvak {

std::optional<Sha256::Digest> FileSha256(const std::wstring& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::nullopt;
  Sha256 hash;
  std::vector<std::uint8_t> buffer(1 << 20);
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) return std::nullopt;
    if (count == 0) break;
    hash.Update(std::span<const std::uint8_t>(buffer.data(), count));
  }
  return hash.Finish();
}

bool HasValidSignature(const std::wstring& path) {
  WINTRUST_FILE_INFO fileInfo{};
  fileInfo.cbStruct = sizeof(fileInfo);
  fileInfo.pcwszFilePath = path.c_str();
  WINTRUST_DATA data{};
  data.cbStruct = sizeof(data);
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &fileInfo;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  LONG result = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  // The verify step leaves state behind that only a close step releases.
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return result == ERROR_SUCCESS;
}

bool IsTrustedDownload(const std::wstring& path, std::string_view expectedSha256Hex) {
  if (expectedSha256Hex.empty()) return HasValidSignature(path);
  std::optional<Sha256::Digest> digest = FileSha256(path);
  return digest && DigestMatchesHex(*digest, expectedSha256Hex);
}

}  // namespace norvak
