#pragma once
#include <string>

namespace norvak {

// Opens the folder in the user's file manager, as a double click would.
void OpenFolderInShell(const std::wstring& folder);

}  // namespace norvak
