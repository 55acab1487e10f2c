#pragma once
// The first window: version check, remembered account, automatic login,
// login and registration panels.
#include <functional>
#include <string>
#include <string_view>

#include "account/credential_cipher.h"
#include "account/credential_settings.h"
#include "account/settings_file_win.h"
#include "api/api_context.h"
#include "app/program_state.h"
#include "ui/form_window_win.h"
#include "update/file_trust_win.h"

namespace norvak {

// What the login window needs from the program; tests replace the parts
// that would open other windows, show a modal box or end the process.
struct LoginServices {
  ApiContext api;
  SettingsFile settings{L""};
  const CredentialCipher* cipher = nullptr;
  CredentialSettings keys;
  ProgramState* state = nullptr;
  std::function<void()> openMainWindow;
  std::function<void()> openUpdateWindow;
  // Whether an announced release is an update: a newer version whose
  // statement the release key signed (IsSignedNewerRelease with the key built
  // into the program; tests pass the simulator's test key). Unset: no
  // announcement is.
  std::function<bool(const ReleaseClaim& claim)> isSignedUpdate;
  std::function<void(const std::string& url)> openWebSite;
  // Modal error box (text, title); the program ends after it.
  std::function<void(std::string_view text, std::string_view title)> showNetworkError;
  std::function<void()> endProgram;
  std::function<void(HWND window)> applySkin;
  // Skins the registration panel, which is made when first shown.
  std::function<void(HWND panel)> skinAddedPanel;
};

class LoginWindow : public FormWindow {
 public:
  explicit LoginWindow(LoginServices services) : services_(std::move(services)) {}

  // Creates and shows the window, then runs the start sequence: the version
  // check, which may hand over to another window or end the program, the
  // remembered settings and the automatic login.
  bool Open();
  // The size in pixels the window's picture is laid at, as planned before the
  // window exists (its client area is the whole window).
  static SIZE PlannedClientSize();

  void LogIn();
  void Register();

 protected:
  void OnCreated() override;
  void OnPanelMade(HWND panel) override;

 private:
  void WireHandlers();
  bool CheckVersion();
  void RestoreRememberedSettings();
  void ShowLoginPanel(bool login);
  void UpdateAlipayRow(bool developer);
  std::string Encoded(std::string_view name, std::string_view keyText) const;
  std::string Decoded(std::string_view stored, std::string_view keyText) const;

  LoginServices services_;
  bool checkingVersion_ = false;  // login and registration wait for the answer
};

// "Norvak平台——客户端" + 16 spaces + "V2.3".
std::string LoginCaption();

}  // namespace norvak
