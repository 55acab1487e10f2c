#include "update/update_window_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <thread>
#include <utility>

#include "app/client_version.h"
#include "diagnostics/client_log.h"
#include "diagnostics/log_line.h"
#include "ui/message_box_win.h"
#include "update/download_plan.h"
#include "update/file_trust_win.h"
#include "update/in_place_update.h"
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
// lParam of kFailedMessage when the file came but was refused.
constexpr LPARAM kRefusedFile = 1;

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
  // The new program goes on with the options this one was given (a
  // shortcut's settings file or data folder, say).
  const std::wstring arguments = RunningProgramArguments();
  services.startProgram = [arguments](const std::wstring& program) { return StartProgram(program, arguments); };
  services.swapIn = [arguments](HANDLE verified, const std::wstring& download, const std::wstring& program) {
    return SwapInAndStart(verified, download, program,
                          [&arguments](const std::wstring& path) { return StartProgram(path, arguments); });
  };
  services.startSelfDelete = [](const std::wstring& oldProgram) {
    return StartSelfDeleteScript(oldProgram).has_value();
  };
  services.canWriteFolder = CanWriteFolder;
  services.removeLeftovers = RemoveUpdateLeftovers;
  services.showMessage = [](HWND owner, std::string_view text, UINT flags) {
    ShowMessageBox(owner, text, CaptionOf(owner), flags);
  };
  services.ask = [](HWND owner, std::string_view text) {
    return ShowMessageBox(owner, text, CaptionOf(owner), MB_ICONERROR | MB_YESNO) == IDYES;
  };
  services.openWebSite = [](const std::string& url) {
    ShellExecuteW(nullptr, nullptr, ToWideText(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  };
  services.endProgram = [] { PostQuitMessage(0); };
  services.programPath = RunningProgramPath();
  return services;
}

UpdateWindow::UpdateWindow(const ProgramState& state, UpdateServices services)
    : claim_{state.latestVersion, state.latestSha256, state.latestSignature},
      webSiteAddress_(state.webSiteAddress),
      services_(std::move(services)),
      attempts_(state.downloadAddresses),
      inPlace_(IsInstalledProgramPath(FromWideText(services_.programPath, CP_UTF8))) {}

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
  DescribeForReaders(UpdateReaderNames());
  if (services_.applySkin) services_.applySkin(Handle());
  SetCaption("New!  V" + claim_.version);
  LogEvent("update", "version " + claim_.version + " offered; " +
                         (inPlace_ ? "replacing the installed program in place" : "saving it beside this program"));
  // Without a folder to save it in, no attempt could ever succeed: say so at
  // once rather than after two failed downloads.
  const std::wstring folder = ToWideText(FolderOfPath(FromWideText(services_.programPath, CP_UTF8)));
  if (services_.canWriteFolder && !services_.canWriteFolder(folder)) {
    LogEvent("update", "the program's folder cannot be written: " + FromWideText(folder, CP_UTF8));
    GiveUp(FolderNotWritableMessage(FromWideText(folder, CP_UTF8)));
    return;
  }
  if (inPlace_ && services_.removeLeftovers) {
    services_.removeLeftovers(services_.programPath);
  }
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
      OnAttemptFailed(wParam, lParam == kRefusedFile ? AttemptFailure::kRefused : AttemptFailure::kDownload);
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
    LogEvent("update", "every attempt failed");
    GiveUp(GiveUpMessage(lastFailure_));
    return;
  }
  ++attempt_;
  SendMessageW(Control("进度条1"), PBM_SETPOS, 0, 0);
  StartTimer(kAttemptTimer, services_.timings.beforeAttempt, [this, next = *address] {
    StopTimer(kAttemptTimer);
    StartDownload(next);
  });
}

// The installed program is downloaded beside itself and later takes its
// place; a program started under another name saves the new version under
// a name of its own.
void UpdateWindow::StartDownload(const std::string& address) {
  const WPARAM attempt = attempt_;
  const std::string program = FromWideText(services_.programPath, CP_UTF8);
  std::optional<std::string> target =
      inPlace_
          ? std::optional<std::string>(InPlaceDownloadPath(program, PathExists))
          : UpdateTargetPath(FolderOfPath(program), claim_.version, kUpdateProgramFileName, PathExists);
  LogEvent("update", "attempt " + std::to_string(attempt) + ": downloading " + AddressForLog(address));
  if (!target || !services_.download) {
    LogEvent("update", "no name free for the download beside the program");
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

void UpdateWindow::OnAttemptFailed(WPARAM attempt, AttemptFailure failure) {
  if (attempt != attempt_ || givingUp_) return;
  lastFailure_ = failure;
  LogEvent("update", "attempt " + std::to_string(attempt) + " failed: " +
                         (failure == AttemptFailure::kRefused ? "the file is not the signed release"
                                                               : "the download did not complete"));
  DeleteAttemptFile();
  if (services_.showMessage) services_.showMessage(Handle(), kAttemptFailedText, MB_OK);
  BeginNextAttempt();
}

// The program ends in any case, as after every update; the user may first
// go to the web site for the new version.
void UpdateWindow::GiveUp(const std::string& text) {
  givingUp_ = true;
  LogEvent("update", "given up: " + text);
  if (services_.ask && services_.ask(Handle(), text) && services_.openWebSite) {
    services_.openWebSite(webSiteAddress_);
  }
  if (services_.endProgram) services_.endProgram();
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
  std::thread([window = Handle(), attempt, target = target_, claim = claim_, services = services_,
               inPlace = inPlace_] {
    FileHandle verified = services.openVerified ? services.openVerified(target, claim) : FileHandle();
    if (!verified) {
      // The failure handler deletes the refused file.
      PostMessageW(window, kFailedMessage, attempt, kRefusedFile);
      return;
    }
    LogEvent("update", "the download is the signed release; starting it");
    Sleep(services.timings.beforeStart);
    std::optional<std::wstring> oldFile;
    if (inPlace) {
      if (services.swapIn) oldFile = services.swapIn(verified.Get(), target, services.programPath);
    } else if (services.startProgram && services.startProgram(target)) {
      oldFile = services.programPath;
    }
    // Held until the new process exists: what started is what was checked.
    verified.Reset();
    if (!oldFile) {
      LogEvent("update", inPlace ? "the new program could not take the old one's place or did not start"
                                 : "the new program did not start");
      // Nothing replaces the old program, so it must stay.
      PostMessageW(window, kStartFailedMessage, attempt, 0);
      return;
    }
    Sleep(services.timings.beforeScript);
    LogEvent("update", "the new program runs; the old file is deleted after this process ends");
    if (services.startSelfDelete) services.startSelfDelete(*oldFile);
    PostMessageW(window, kReplacedMessage, attempt, 0);
  }).detach();
}

// The old program stays (no deleting script). A new file under its own name
// stays too, named in the message so the user can start it; the installed
// program's download, which nobody could start by its name, goes.
void UpdateWindow::OnStartFailed(WPARAM attempt) {
  if (attempt != attempt_) return;
  if (inPlace_) {
    DeleteAttemptFile();
    GiveUp(ReplaceFailedMessage());
    return;
  }
  givingUp_ = true;
  if (services_.showMessage) {
    services_.showMessage(Handle(), std::string(kStartFailedText) + FromWideText(target_, CP_UTF8),
                          MB_ICONERROR | MB_OK);
  }
  if (services_.endProgram) services_.endProgram();
}

}  // namespace norvak
