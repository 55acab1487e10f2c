#include "account/user_data_folder_win.h"

#include <windows.h>
#include <shlobj.h>

namespace norvak {

namespace {

std::wstring ProgramFolderIn(int systemFolder) {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, systemFolder, nullptr, SHGFP_TYPE_CURRENT, folder)) || !folder[0]) {
    return {};
  }
  std::wstring path(folder);
  if (path.back() != L'\\') path += L'\\';
  return path + L"NorvakClient";
}

}  // namespace

std::wstring UserDataFolder() { return ProgramFolderIn(CSIDL_APPDATA); }

std::wstring LocalUserDataFolder() { return ProgramFolderIn(CSIDL_LOCAL_APPDATA); }

bool MakeFolder(const std::wstring& folder) {
  if (folder.empty()) return false;
  if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace norvak
