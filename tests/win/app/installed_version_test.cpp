// The uninstall entry follows the version that runs from the installed folder.
#include "app/installed_version_win.h"

#include <gtest/gtest.h>

#include <string>

namespace norvak {
namespace {

std::wstring DisplayVersionOf(HKEY key) {
  wchar_t text[64] = {};
  DWORD bytes = sizeof(text) - sizeof(wchar_t);
  if (RegQueryValueExW(key, L"DisplayVersion", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes) !=
      ERROR_SUCCESS) {
    return L"(none)";
  }
  return text;
}

void SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

TEST(InstalledVersionTest, TheEntryOfTheFolderTheProgramRunsFromNamesItsVersion) {
  const std::wstring installed = L"C:\\Users\\u\\AppData\\Local\\Programs\\NorvakClient";
  struct Case {
    const char* what;
    std::wstring installLocation;
    std::wstring program;
    std::wstring displayVersion;  // afterwards
  } cases[] = {
      {"the installed program", installed, installed + L"\\NorvakClient.exe", L"7.1"},
      {"another case and a trailing separator", L"c:\\users\\U\\appdata\\local\\programs\\norvakclient\\",
       installed + L"\\NorvakClient.exe", L"7.1"},
      {"a copy elsewhere", installed, L"D:\\Portable\\NorvakClient.exe", L"7.0"},
      {"a folder inside the installed one", installed, installed + L"\\sub\\NorvakClient.exe", L"7.0"},
      {"an entry without a location", L"", installed + L"\\NorvakClient.exe", L"7.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\NorvakTests\\UninstallEntry", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    SetText(key, L"DisplayVersion", L"7.0");
    if (c.installLocation.empty()) {
      RegDeleteValueW(key, L"InstallLocation");
    } else {
      SetText(key, L"InstallLocation", c.installLocation);
    }
    EXPECT_EQ(FollowInstalledVersion(key, c.program, "7.1"), c.displayVersion == L"7.1");
    EXPECT_EQ(DisplayVersionOf(key), c.displayVersion);
    RegCloseKey(key);
  }
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\NorvakTests\\UninstallEntry");
}

}  // namespace
}  // namespace norvak
