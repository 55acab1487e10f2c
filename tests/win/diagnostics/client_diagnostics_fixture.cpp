#include "client_diagnostics_fixture.h"

#include "storage/whole_file_win.h"
#include "support/client_process_win.h"
#include "support/test_paths_win.h"
#include "web/wide_text_win.h"

namespace norvak::test {

void ClientDiagnosticsTest::SetUp() {
  ASSERT_FALSE(SimulatorOrigin().empty());
  const std::wstring folder = ArtifactsFolder(L"client-diagnostics");
  settingsPath_ = folder + L"\\quillFox.ini";
  dataFolder_ = folder + L"\\data-" + ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name());
  DeleteFileW(settingsPath_.c_str());
  CreateDirectoryW(dataFolder_.c_str(), nullptr);
  for (const std::wstring& name : FilesLike(L"*")) DeleteFileW((LogFolder() + L"\\" + name).c_str());
}

std::wstring ClientDiagnosticsTest::Arguments(const std::string& origin) const {
  return L"--api-origin=" + ToWideText(origin.empty() ? SimulatorOrigin() : origin) + L" --settings-file=\"" +
         settingsPath_ + L"\" --data-folder=\"" + dataFolder_ + L"\"";
}

void ClientDiagnosticsTest::RememberLogin() const { RememberTesterLogin(settingsPath_); }

std::string ClientDiagnosticsTest::LogText() const {
  std::string text;
  ReadWholeFile(LogFolder() + L"\\client.log", 16 * 1024 * 1024, text);
  return text;
}

std::vector<std::wstring> ClientDiagnosticsTest::FilesLike(const std::wstring& pattern) const {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((LogFolder() + L"\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

}  // namespace norvak::test
