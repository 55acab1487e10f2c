#pragma once
// The uninstall entry the installer writes names the version it installed.
// An update in place runs a newer program from the same file, so the program
// running from the installed folder keeps the entry's version its own: "Apps
// & features" shows what really runs.
#include <windows.h>

#include <string>
#include <string_view>

namespace norvak {

// Where the installer registers the program for the current user.
inline constexpr wchar_t kUninstallEntryKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NorvakClient";

// When `programPath` lies in the entry's "InstallLocation" (compared as
// Windows compares paths: case aside, a trailing separator aside), sets its
// "DisplayVersion" to `version` unless it says so already. `entry` is open
// for querying and setting values. True when the entry names this version
// afterwards.
bool FollowInstalledVersion(HKEY entry, const std::wstring& programPath, std::string_view version);

// FollowInstalledVersion on the current user's entry, when there is one.
void FollowInstalledVersion(const std::wstring& programPath, std::string_view version);

}  // namespace norvak
