// The program's log and crash report, started before anything else can go
// wrong and ended last.
#include <cstdlib>

#include "account/user_data_folder_win.h"
#include "app/application_win.h"
#include "app/client_version.h"
#include "diagnostics/client_log.h"
#include "diagnostics/crash_notice_win.h"
#include "diagnostics/crash_report_win.h"
#include "diagnostics/open_folder_win.h"
#include "ui/message_box_win.h"
#include "web/wide_text_win.h"

namespace norvak {

bool TestCrashAllowed() {
  const char* allowed = std::getenv(kTestCrashVariable);
  return allowed != nullptr && std::string_view(allowed) == "1";
}

std::wstring Application::DataFolder() const {
  return options_.dataFolder.empty() ? LocalUserDataFolder() : ToWideText(options_.dataFolder);
}

bool Application::StartDiagnostics() {
  const std::wstring folder = LogFolderIn(DataFolder());
  // Without a folder the program starts with no log and no crash reporting, and a requested test
  // crash is passed over too.
  if (folder.empty()) return true;
  log_ = std::make_unique<LogWriter>(folder);
  SetLogSink(log_.get());
  // Comes before the test crash below, so that a deliberate fault is reported like a real one.
  InstallCrashReporting(folder, log_.get());
  LogEvent("start", std::string("NorvakClient ") + kClientVersion + (sizeof(void*) == 8 ? " (64-bit)" : " (32-bit)") +
                        ", process " + std::to_string(GetCurrentProcessId()));
  if (!options_.testCrash.empty()) {
    LogEvent("start", "dying on purpose for a test: " + options_.testCrash);
    CrashForTest(options_.testCrash);
    // Reached when CrashForTest returned because it does not know the name; the faults it knows
    // end the process inside the call.
    ShowMessageBox(nullptr, "未知的测试故障: " + options_.testCrash, "NorvakClient", MB_ICONERROR | MB_OK);
    return false;
  }
  if (TakeCrashMark(folder)) ShowCrashNotice(folder, OpenFolderInShell);
  return true;
}

void Application::StopDiagnostics() {
  if (!log_) return;
  // Needs the sink still installed. The crash report and LogEvent must both let go of the writer
  // before reset() frees it, and SetLogSink waits for calls still writing.
  LogEvent("exit", "shut down");
  DetachCrashLog();
  SetLogSink(nullptr);
  log_.reset();
}

}  // namespace norvak
