#include "update/update_window_win.h"

#include <commctrl.h>

#include <memory>
#include <thread>
#include <utility>

#include "app/client_version.h"
#include "ui/message_box_win.h"
#include "update/download_plan.h"
#include "update/file_trust_win.h"
#include "update/program_replacement_win.h"
#include "update/update_layout.h"
#include "update/update_target.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kAttemptTimer = 1;

// Posted by the download and replacement threads; wParam is the attempt.
constexpr UINT kProgressMessage = WM_APP + 71;  // lParam: per cent
constexpr UINT kFailedMessage = WM_APP + 72;
constexpr UINT kFinishedMessage = WM_APP + 73;
constexpr UINT kReplacedMessage = WM_APP + 74;
constexpr UINT kStartFailedMessage = WM_APP + 75;

bool PathExists(const std::string& path) {
  return GetFileAttributesW(ToWideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string CaptionOf(HWND window) {
  wchar_t caption[256] = {};
  int length = window ? GetWindowTextW(window, caption, 256) : 0;
  return FromWideText(std::wstring_view(caption, static_cast<std::size_t>(length)), CP_UTF8);
}

// Runs on the job's threads: only posts to the window, which may be gone.
DownloadCallback PostingCallback(HWND window, WPARAM attempt) {
  auto lastPercent = std::make_shared<std::atomic<int>>(-1);
  return [window, attempt, lastPercent](int status, std::uint64_t total, std::uint64_t received) {
    if (status == kDownloadProgress) {
      int percent = ProgressPercent(received, total);
      if (lastPercent->exchange(percent) != percent) PostMessageW(window, kProgressMessage, attempt, percent);
    } else {
      PostMessageW(window, status == kDownloadFinished ? kFinishedMessage : kFailedMessage, attempt, 0);
    }
  };
}

}  // namespace

UpdateServices DefaultUpdateServices(const ReleasePublicKey& releaseKey) {
  UpdateServices services;
  services.download = [](const std::string& address, const std::wstring& target, int parts,
                         DownloadCallback callback) {
    return RangedDownload(address, target, parts, std::move(callback));
  };
  services.openVerified = [releaseKey](const std::wstring& file, const ReleaseClaim& claim) {
    return OpenVerifiedProgram(file, claim, kClientVersion, releaseKey);
  };
  services.startProgram = StartProgram;
  services.startSelfDelete = [](const std::wstring& oldProgram) {
    return StartSelfDeleteScript(oldProgram).has_value();
  };
  services.showMessage = [](HWND owner, std::string_view text, UINT flags) {
    ShowMessageBox(owner, text, CaptionOf(owner), flags);
  };
  services.endProgram = [] { PostQuitMessage(0); };
  services.programPath = RunningProgramPath();
  return services;
}

UpdateWindow::UpdateWindow(const ProgramState& state, UpdateServices services)
    : claim_{state.latestVersion, state.latestSha256, state.latestSignature},
      services_(std::move(services)),
      attempts_(state.downloadAddresses) {}

UpdateWindow::~UpdateWindow() {
  // Destroyed here, while this class's handlers still exist.
  Destroy();
}

bool UpdateWindow::Open() {
  if (!Create("Nor vak平台——客户端_更新", CW_USEDEFAULT, CW_USEDEFAULT, kUpdateWindowWidth, kUpdateWindowHeight,
              UpdateLayout())) {
    return false;
  }
  Show();
  return true;
}

void UpdateWindow::OnCreated() {
  if (services_.applySkin) services_.applySkin(Handle());
  SetCaption("New!  V" + claim_.version);
  BeginNextAttempt();
}

void UpdateWindow::OnDestroyed() {
  KillTimer(Handle(), kAttemptTimer);
  if (services_.endProgram) services_.endProgram();
}

bool UpdateWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case kProgressMessage:
      if (wParam == attempt_) ShowProgress(static_cast<int>(lParam));
      return true;
    case kFailedMessage:
      OnAttemptFailed(wParam);
      return true;
    case kFinishedMessage:
      OnDownloadFinished(wParam);
      return true;
    case kReplacedMessage:
      if (services_.endProgram) services_.endProgram();
      return true;
    case kStartFailedMessage:
      OnStartFailed(wParam);
      return true;
    default:
      return false;
  }
}

void UpdateWindow::BeginNextAttempt() {
  std::optional<std::string> address = attempts_.Next();
  if (!address) {
    givingUp_ = true;
    if (services_.showMessage) services_.showMessage(Handle(), kGiveUpText, MB_ICONERROR | MB_OK);
    if (services_.endProgram) services_.endProgram();
    return;
  }
  ++attempt_;
  SendMessageW(Control("进度条1"), PBM_SETPOS, 0, 0);
  StartTimer(kAttemptTimer, services_.timings.beforeAttempt, [this, next = *address] {
    StopTimer(kAttemptTimer);
    StartDownload(next);
  });
}

void UpdateWindow::StartDownload(const std::string& address) {
  const WPARAM attempt = attempt_;
  std::optional<std::string> target =
      UpdateTargetPath(FolderOfPath(FromWideText(services_.programPath, CP_UTF8)), claim_.version,
                       kUpdateProgramFileName, PathExists);
  if (!target || !services_.download) {
    PostMessageW(Handle(), kFailedMessage, attempt, 0);
    return;
  }
  target_ = ToWideText(*target);
  // Opening the address blocks until the server answers: not on this thread.
  std::thread([download = services_.download, address, target = target_,
               callback = PostingCallback(Handle(), attempt)] {
    download(address, target, kUpdateParts, callback);
  }).detach();
}

void UpdateWindow::ShowProgress(int percent) {
  SendMessageW(Control("进度条1"), PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  SetText("标签_进度", std::to_string(percent) + "%");
}

void UpdateWindow::OnAttemptFailed(WPARAM attempt) {
  if (attempt != attempt_ || givingUp_) return;
  DeleteAttemptFile();
  if (services_.showMessage) services_.showMessage(Handle(), kAttemptFailedText, MB_OK);
  BeginNextAttempt();
}

// The download reports its end only after closing the file, so a partial or
// refused file can go at once; the next attempt then reuses its name.
void UpdateWindow::DeleteAttemptFile() {
  if (!target_.empty()) DeleteFileW(target_.c_str());
  target_.clear();
}

void UpdateWindow::OnDownloadFinished(WPARAM attempt) {
  if (attempt != attempt_) return;
  // The hash of a large file takes a moment, and the hand-over waits: both
  // off the window's thread. The worker owns copies of what it uses.
  std::thread([window = Handle(), attempt, target = target_, claim = claim_, services = services_] {
    FileHandle verified = services.openVerified ? services.openVerified(target, claim) : FileHandle();
    if (!verified) {
      // The failure handler deletes the refused file.
      PostMessageW(window, kFailedMessage, attempt, 0);
      return;
    }
    Sleep(services.timings.beforeStart);
    const bool started = services.startProgram && services.startProgram(target);
    // Held until the new process exists: what started is what was checked.
    verified.Reset();
    if (!started) {
      // Nothing replaces the old program, so it must stay.
      PostMessageW(window, kStartFailedMessage, attempt, 0);
      return;
    }
    Sleep(services.timings.beforeScript);
    if (services.startSelfDelete) services.startSelfDelete(services.programPath);
    PostMessageW(window, kReplacedMessage, attempt, 0);
  }).detach();
}

// The old program stays (no deleting script) and so does the checked new
// file, named in the message so the user can start it.
void UpdateWindow::OnStartFailed(WPARAM attempt) {
  if (attempt != attempt_) return;
  givingUp_ = true;
  if (services_.showMessage) {
    services_.showMessage(Handle(), std::string(kStartFailedText) + FromWideText(target_, CP_UTF8),
                          MB_ICONERROR | MB_OK);
  }
  if (services_.endProgram) services_.endProgram();
}

}  // namespace norvak
