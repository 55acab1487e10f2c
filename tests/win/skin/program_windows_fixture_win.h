#pragma once
// The program's own windows opened against the test's simulator and skinned
// as the program skins them (the window picture, the veil each window gives),
// with nothing else of the program behind them: no next window, no network
// error box, no end of the program.
#include <functional>
#include <memory>
#include <string>

#include "account/credential_settings.h"
#include "account/login_window_win.h"
#include "app/program_state.h"
#include "skin_fixture_win.h"
#include "update/update_window_win.h"
#include "workspace/main_window_win.h"

namespace norvak::test {

class ProgramWindowsTest : public SkinTest {
 protected:
  void SetUp() override;

  // Each window keeps its settings in artifacts/skin/<settingsName>.
  std::unique_ptr<LoginWindow> OpenLogin(const std::wstring& settingsName);
  // Waits until the user's projects are listed.
  std::unique_ptr<MainWindow> OpenMain(const std::wstring& settingsName);
  // Announces the version after the client's with a download that never
  // reports, so the window stays as it opened.
  std::unique_ptr<UpdateWindow> OpenUpdate();

  // What the program hands a window to skin it with this veil.
  static std::function<void(HWND)> Skinner(int veil);

  std::string origin_;
  CredentialSettings keys_ = DefaultCredentialSettings();
  CredentialCipher cipher_{keys_.deriveKeyStart};
  ProgramState state_;
};

}  // namespace norvak::test
