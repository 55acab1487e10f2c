/*
 * Turns what the test run passes in environment variables into Windows paths and the simulator's
 * origin; each call reads the variable anew.
 */
#include "support/test_paths_win.h"

#include <windows.h>

#include <cstdlib>

namespace norvak::test {

namespace {

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

std::wstring WindowsPathOf(const std::string& unixPath) {
  if (!unixPath.empty() && unixPath[0] == '/') return L"Z:" + Widen(unixPath);
  return Widen(unixPath);
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, from which a std::string must not be built.
  return value ? value : "";
}

std::wstring ArtifactsFolder(const std::wstring& subFolder) {
  std::wstring folder = WindowsPathOf(EnvironmentText("NORVAK_ARTIFACTS"));
  if (folder.empty()) folder = L".";
  folder += L"/" + subFolder;
  // Creates the last level only, so the parent must exist. The call fails when the folder is
  // already there, which does no harm.
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::wstring BuildTreeFile(const std::string& relativePath) {
  // Joined before converting, so "/b" and "src/x.exe" give "Z:/b/src/x.exe".
  return WindowsPathOf(EnvironmentText("NORVAK_BUILD_DIR") + "/" + relativePath);
}

std::string SimulatorOrigin() { return EnvironmentText("NORVAK_SIM_ORIGIN"); }

}  // namespace norvak::test
