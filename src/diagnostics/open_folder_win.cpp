#include "diagnostics/open_folder_win.h"

#include <windows.h>
#include <shellapi.h>

#include "account/user_data_folder_win.h"

namespace norvak {

void OpenFolderInShell(const std::wstring& folder) {
  // Asked for before anything was written there, it still opens.
  MakeFolder(folder);
  ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace norvak
