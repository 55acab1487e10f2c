#pragma once
// Where the program keeps what belongs to the signed-in Windows user: a
// folder of its own in the user's roaming application data, which a
// standard user may write.
#include <string>

namespace norvak {

// "%APPDATA%\NorvakClient"; empty when the system names no such folder.
std::wstring UserDataFolder();
// "%LOCALAPPDATA%\NorvakClient": what belongs to this machine only (numbers
// and codes), never carried to other machines with a roaming profile.
std::wstring LocalUserDataFolder();

// Creates the folder (one level below an existing one); true when it exists
// afterwards.
bool MakeFolder(const std::wstring& folder);

}  // namespace norvak
