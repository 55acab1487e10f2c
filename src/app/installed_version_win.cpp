/*
 * Brings the uninstall entry's version in line with the running program. The overload taking a
 * path opens the current user's key and passes it to the one taking an HKEY, which compares
 * folders before it looks at the version and writes only if the text differs. A missing key ends
 * the work quietly, and a failed write is not reported to the path overload's caller.
 */
#include "app/installed_version_win.h"

#include "update/unique_handle_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

struct RegistryKeyTraits {
  using Handle = HKEY;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { RegCloseKey(handle); }
};

// Empty stands for a missing value, one that is not text and one too long for the buffer alike.
std::wstring TextValue(HKEY key, const wchar_t* name) {
  wchar_t text[MAX_PATH * 2] = {};
  DWORD type = 0;
  DWORD bytes = sizeof(text) - sizeof(wchar_t);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return {};
  }
  // `bytes` may count a stored terminator: "1.2" kept with one is 8 bytes, 4 characters, and the
  // loop below trims it to 3.
  std::wstring value(text, bytes / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

std::wstring WithoutTrailingSeparators(std::wstring path) {
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace

bool FollowInstalledVersion(HKEY entry, const std::wstring& programPath, std::string_view version) {
  const std::wstring installed = WithoutTrailingSeparators(TextValue(entry, L"InstallLocation"));
  // An empty location must fail here, or it would equal the empty folder of a path that has no
  // separator.
  if (installed.empty() || !SamePath(installed, WithoutTrailingSeparators(FolderOf(programPath)))) return false;
  const std::wstring wanted = ToWideText(version);
  if (TextValue(entry, L"DisplayVersion") == wanted) return true;
  // The size is in bytes and includes the terminator, as REG_SZ requires.
  return RegSetValueExW(entry, L"DisplayVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(wanted.c_str()),
                        static_cast<DWORD>((wanted.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void FollowInstalledVersion(const std::wstring& programPath, std::string_view version) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallEntryKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) !=
      ERROR_SUCCESS) {
    return;
  }
  UniqueHandle<RegistryKeyTraits> entry(opened);
  FollowInstalledVersion(entry.Get(), programPath, version);
}

}  // namespace norvak
