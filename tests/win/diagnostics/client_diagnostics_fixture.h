#pragma once
// The real client with a data folder of its own, so that its log, dumps and
// crash mark are the test's alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvak::test {

class ClientDiagnosticsTest : public testing::Test {
 protected:
  void SetUp() override;

  // The options of every start; `origin` empty: the simulator's.
  std::wstring Arguments(const std::string& origin = {}) const;
  // The next start signs in by itself as tester / secret1.
  void RememberLogin() const;

  std::wstring LogFolder() const { return dataFolder_ + L"\\logs"; }
  std::string LogText() const;
  // Names of the files in the log folder that match the pattern ("crash-*.dmp").
  std::vector<std::wstring> FilesLike(const std::wstring& pattern) const;

  std::wstring settingsPath_;
  std::wstring dataFolder_;
};

}  // namespace norvak::test
