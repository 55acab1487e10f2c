#pragma once
// Where the program keeps what belongs to the signed-in Windows user: a
// folder of its own in the user's roaming application data, which a
// standard user may write.
#include <string>

namespace norvak {

// "%APPDATA%\NorvakClient"; empty when the system names no such folder.
std::wstring UserDataFolder();

// Creates the folder (one level below an existing one); true when it exists
// afterwards.
bool MakeFolder(const std::wstring& folder);

}  // namespace norvak
