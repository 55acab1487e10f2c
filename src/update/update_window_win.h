#pragma once
// The window that fetches the announced client version, shows the progress,
// starts the new program once it is verified and ends this one. It cannot be
// closed by the user; destroying it ends the program.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "ui/form_window_win.h"
#include "update/file_trust_win.h"
#include "update/ranged_download_win.h"
#include "update/update_attempts.h"
#include "update/update_messages.h"

namespace norvak {

struct UpdateTimings {
  DWORD beforeAttempt = 1000;
  DWORD beforeStart = 1000;   // after the download, before the new program starts
  DWORD beforeScript = 1500;  // after the new program started
};

// What the update window needs from the program; tests replace what would
// download, start processes, show modal boxes or end the process.
struct UpdateServices {
  std::function<bool(const std::string& address, const std::wstring& target, int parts, DownloadCallback callback)>
      download;
  // The downloaded file held open against changes when it may run (see
  // OpenVerifiedProgram, which the default calls with the release key);
  // invalid when it must not.
  std::function<FileHandle(const std::wstring& file, const ReleaseClaim& claim)> openVerified;
  // Called while the verified file is still held: starts it under its own
  // name (a program started under another name than the installed one).
  std::function<bool(const std::wstring& program)> startProgram;
  // Called while the verified file is still held, for the installed program:
  // puts it in the program's place and starts it (SwapInAndStart); the old
  // file's new path, empty when nothing changed.
  std::function<std::optional<std::wstring>(HANDLE verified, const std::wstring& download,
                                            const std::wstring& program)>
      swapIn;
  std::function<bool(const std::wstring& oldProgram)> startSelfDelete;
  std::function<bool(const std::wstring& folder)> canWriteFolder;
  // Before the first attempt, for the installed program: what earlier
  // updates cut short left beside it.
  std::function<void(const std::wstring& program)> removeLeftovers;
  // A modal message box owned by the window.
  std::function<void(HWND owner, std::string_view text, UINT flags)> showMessage;
  // A modal yes/no question owned by the window; true for yes.
  std::function<bool(HWND owner, std::string_view text)> ask;
  std::function<void(const std::string& url)> openWebSite;
  std::function<void()> endProgram;
  std::function<void(HWND window)> applySkin;
  std::wstring programPath;  // the running program, deleted after the hand-over
  UpdateTimings timings;
};

// The real downloader, checks against `releaseKey`, process starts and
// message boxes; the running program's path. endProgram posts WM_QUIT and
// applySkin is empty: the application supplies both.
UpdateServices DefaultUpdateServices(const ReleasePublicKey& releaseKey);

inline constexpr int kUpdateParts = 5;

class UpdateWindow : public FormWindow {
 public:
  // Fetches state.latestVersion, which runs only with its signed hash.
  UpdateWindow(const ProgramState& state, UpdateServices services);
  ~UpdateWindow() override;

  bool Open();

 protected:
  void OnCreated() override;
  bool OnCloseQuery() override { return false; }
  void OnDestroyed() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void BeginNextAttempt();
  void StartDownload(const std::string& address);
  void ShowProgress(int percent);
  void OnAttemptFailed(WPARAM attempt, AttemptFailure failure);
  void GiveUp(const std::string& text);
  void DeleteAttemptFile();
  void OnDownloadFinished(WPARAM attempt);
  void OnStartFailed(WPARAM attempt);

  ReleaseClaim claim_;
  std::string webSiteAddress_;
  UpdateServices services_;
  UpdateAttempts attempts_;
  std::atomic<WPARAM> attempt_{0};
  // The running program is the installed one: the update takes its file.
  bool inPlace_ = false;
  bool givingUp_ = false;
  AttemptFailure lastFailure_ = AttemptFailure::kDownload;
  std::wstring target_;  // where the current attempt saves the file
};

}  // namespace norvak
