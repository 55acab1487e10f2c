#include "account/settings_file_win.h"

#include <windows.h>

#include <vector>

#include "web/text_codec.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr DWORD kValueBufferSize = 10240;

// The profile calls take the path in the ANSI code page.
std::string AnsiPath(const std::wstring& path) { return FromWideText(path, CP_ACP); }

}  // namespace

std::wstring SettingsFile::DefaultPath() {
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  std::wstring path(folder, length < MAX_PATH ? length : 0);
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path + L"\\quillFox.ini";
}

std::string SettingsFile::Read(std::string_view key) const {
  std::vector<char> buffer(kValueBufferSize, '\0');
  std::string section = Utf8ToGbk(kSettingsSection);
  std::string gbkKey = Utf8ToGbk(key);
  DWORD length = GetPrivateProfileStringA(section.c_str(), gbkKey.c_str(), "", buffer.data(),
                                          kValueBufferSize, AnsiPath(path_).c_str());
  return GbkToUtf8(std::string_view(buffer.data(), length));
}

void SettingsFile::Write(std::string_view key, std::string_view value) const {
  std::string section = Utf8ToGbk(kSettingsSection);
  std::string gbkKey = Utf8ToGbk(key);
  std::string gbkValue = Utf8ToGbk(value);
  WritePrivateProfileStringA(section.c_str(), gbkKey.c_str(), gbkValue.c_str(), AnsiPath(path_).c_str());
}

}  // namespace norvak
