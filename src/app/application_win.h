#pragma once
// The program: start-up in its fixed order, the windows it hands between,
// the message loop, and the shutdown routine that runs once however the
// program ends.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "account/credential_cipher.h"
#include "account/credential_settings.h"
#include "account/login_window_win.h"
#include "app/command_line.h"
#include "app/gdiplus_session_win.h"
#include "app/program_state.h"
#include "diagnostics/log_writer_win.h"
#include "skin/skin_engine_win.h"
#include "update/release_statement.h"
#include "update/update_window_win.h"
#include "workspace/main_window_win.h"

namespace norvak {

class Application {
 public:
  // The one program object; exists from start-up to the end of the process.
  static Application& Instance();

  // Runs start-up, the message loop and shutdown; the exit code. Only a
  // release signed by `releaseKey` is offered and run: the program passes
  // the key built into it (release_key.h), never one from outside.
  int Run(const std::vector<std::string>& arguments, const ReleasePublicKey& releaseKey);

  // Ends the program from a handler: shutdown first, then the process.
  [[noreturn]] void EndProgram(int exitCode);

  ProgramState& State() { return state_; }

 private:
  Application() = default;
  void RunShutdownOnce();
  LoginServices MakeLoginServices();
  SettingsFile SettingsPath() const;
  void OpenMainWindow();
  void OpenUpdateWindow();
  int RunMessageLoop();
  // The log and the crash report (diagnostics_start_win.cpp): started right
  // after the command line is read; false when the process should end
  // with exit code 2 (a test crash that names no fault).
  bool StartDiagnostics();
  void StopDiagnostics();
  std::wstring DataFolder() const;

  CommandLineOptions options_;
  std::unique_ptr<LogWriter> log_;
  std::unique_ptr<CredentialCipher> cipher_;
  CredentialSettings credentialSettings_;
  ProgramState state_;
  ReleasePublicKey releaseKey_{};
  std::unique_ptr<GdiplusSession> gdiplus_;
  HICON icon_ = nullptr;
  std::unique_ptr<SkinEngine> skin_;
  // A window object lives to the end of the process, also after its window
  // was destroyed: a handler of it may still be on the stack, in a call's
  // pumping wait (the window closed meanwhile). One replaced by a new window
  // of its kind goes to `retired_`, never freed while the program runs.
  std::unique_ptr<LoginWindow> loginWindow_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<UpdateWindow> updateWindow_;
  std::vector<std::unique_ptr<FormWindow>> retired_;
  bool shutDown_ = false;
};

// The environment allows --crash-for-test (kTestCrashVariable is "1").
bool TestCrashAllowed();

// The process's command line given to Application::Run with `releaseKey`:
// the whole of a client's wWinMain.
int RunClientProgram(const ReleasePublicKey& releaseKey);

}  // namespace norvak
