// Stands in for a newer client in the update tests: when started it leaves
// "<own path>.started" beside itself, holding its working folder and, on a
// second line, its command line, and exits; with "--linger" it stays a few
// seconds first, holding its file as a running program does.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t self[MAX_PATH * 2] = {};
  DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
  if (length == 0 || length >= MAX_PATH * 2) return 1;
  wchar_t folder[MAX_PATH * 2] = {};
  DWORD folderLength = GetCurrentDirectoryW(MAX_PATH * 2, folder);
  const std::wstring commandLine = GetCommandLineW();
  const std::wstring text = std::wstring(folder, folderLength) + L"\n" + commandLine;
  std::wstring marker = std::wstring(self, length) + L".started";
  HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  if (commandLine.find(L"--linger") != std::wstring::npos) Sleep(6000);
  return 0;
}
