// Stands in for a newer client in the update tests: when started it leaves
// "<own path>.started" beside itself, holding its working folder, and exits.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t self[MAX_PATH * 2] = {};
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return 1;
  wchar_t folder[MAX_PATH * 2] = {};
  DWORD folderLength = GetCurrentDirectoryW(MAX_PATH * 2, folder);
  std::wstring marker = std::wstring(self, length) + L".started";
  HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, folder, folderLength * sizeof(wchar_t), &written, nullptr);
  CloseHandle(file);
  return 0;
}
