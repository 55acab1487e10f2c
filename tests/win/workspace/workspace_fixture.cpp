#include "workspace_fixture.h"

#include <commctrl.h>

#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "web/wide_text_win.h"

namespace norvak::test {

bool RecordingShell::NotifyIcon(DWORD message, NOTIFYICONDATAW& data) {
  // An icon is known by its window and id together, so two windows may use the same id.
  const std::pair icon{data.hWnd, data.uID};
  bool succeeded = false;
  // Answers as a taskbar would: adding the same icon twice succeeds and then fails, and changing
  // or deleting an unknown one fails. While running is false, every call fails.
  if (running) {
    switch (message) {
      case NIM_ADD: succeeded = icons.insert(icon).second; break;
      case NIM_MODIFY: succeeded = icons.contains(icon); break;
      case NIM_DELETE: succeeded = icons.erase(icon) == 1; break;
      default: break;
    }
  }
  // Failed calls are recorded too, with their result, so tests can see attempts made while the
  // taskbar was away.
  calls.push_back({message, data.uFlags, data.hWnd, data.uID, FromWideText(data.szTip, CP_UTF8),
                   FromWideText(data.szInfoTitle, CP_UTF8), FromWideText(data.szInfo, CP_UTF8), succeeded});
  return succeeded;
}

bool RecordingShell::IsForeground(HWND window) {
  // A test can fix the answer by setting foreground; left unset, the real system is asked.
  return foreground ? *foreground : SystemShellAttention()->IsForeground(window);
}

std::vector<RecordingShell::IconCall> RecordingShell::CallsOf(DWORD message) const {
  std::vector<IconCall> found;
  for (const auto& call : calls) {
    if (call.message == message) found.push_back(call);
  }
  return found;
}

void WorkspaceTest::SetUp() {
  ASSERT_FALSE(SimulatorOrigin().empty()) << "run through ctest: the simulator origin is missing";
  simulator_ = std::make_unique<SimulatorControl>(SimulatorOrigin());
  ASSERT_TRUE(simulator_->Reset());
  sound_ = std::make_shared<RecordingSoundPlayer>();
  shell_ = std::make_shared<RecordingShell>();
  settingsPath_ = ArtifactsFolder(L"workspace") + L"/" +
                  ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name()) + L".ini";
  DeleteFileW(settingsPath_.c_str());
  // Test programs run side by side on one desktop, where a global shortcut
  // can be had only once; the tests of the shortcut choose their own.
  SettingsFile(settingsPath_).Write(kCopyHotkeyKey, kNoHotkeyText);
}

void WorkspaceTest::TearDown() {
  // There is no window if the test opened none or failed before it could.
  if (window_) window_->Destroy();
  PumpMessagesFor(50);
}

// Built afresh on each call from the fixture's current members, so a path changed by a test counts
// from the next window on. The clock reads now_ at each call, so a test can move time under an
// open window.
WorkspaceServices WorkspaceTest::Services() {
  WorkspaceServices services;
  services.apiOrigin = SimulatorOrigin();
  services.account = "tester";
  services.password = "secret1";
  services.settings = SettingsFile(settingsPath_);
  services.webSiteAddress = "http://www.norvak.example";
  services.sound = sound_;
  services.notificationSound = {'R', 'I', 'F', 'F'};
  services.openWebSite = [this](const std::string& url) { openedUrls_.push_back(url); };
  services.endProgram = [this] { ++programEnds_; };
  services.shell = shell_;
  services.clock = [this] { return now_; };
  services.journalFolder = journalFolder_;
  services.legacyJournalFolder = legacyJournalFolder_;
  services.historyFolder = journalFolder_;
  services.chooseHistoryExportFile = [this](HWND) { return historyExportFile_; };
  // Retries at test speed; the waits' order is what the tests check.
  services.journalLockRetry = std::chrono::milliseconds(400);
  services.journalFirstRetry = std::chrono::milliseconds(200);
  return services;
}

void WorkspaceTest::OpenWindow() {
  // The new window is constructed before the assignment destroys the old object, so a test that
  // needs them apart closes the old one first.
  window_ = std::make_unique<MainWindow>(Services());
  ASSERT_TRUE(window_->Open());
  ASSERT_TRUE(PumpUntil([&] { return !window_->Text("编辑框6").empty(); }, 10000)) << "no news";
}

bool WorkspaceTest::ChooseProject(const std::string& projectId) {
  for (int i = 0; i < window_->ItemCount("组合框1"); ++i) {
    // The text before and the spaces after the id make the match exact: "12" doesn't match "ID:123
    // ".
    if (window_->ItemText("组合框1", i).find("ID:" + projectId + "    ") != std::string::npos) {
      window_->Select("组合框1", i);
      return true;
    }
  }
  return false;
}

// SendMessageW returns after the click has been handled, so callers can check its effect at once.
void WorkspaceTest::Click(std::string_view name) { SendMessageW(window_->Control(name), BM_CLICK, 0, 0); }

// Expects exactly count new rows. A failed assertion ends this helper but not the test that called
// it.
void WorkspaceTest::Take(const std::string& projectId, int count) {
  ASSERT_TRUE(ChooseProject(projectId)) << projectId;
  window_->SetText("编辑框2", std::to_string(count));
  int before = Rows();
  Click("按钮4");
  ASSERT_EQ(Rows(), before + count) << window_->Text("编辑框_提示");
}

// A number that isn't listed gives the same empty text as an empty cell.
std::string WorkspaceTest::CellOf(const std::string& number, int column) {
  for (int row = 0; row < Rows(); ++row) {
    if (Cell(row, kNumberColumn) == number) return Cell(row, column);
  }
  return {};
}

bool WorkspaceTest::WaitForPassEnd() {
  return PumpUntil([&] { return !window_->PollBusy(); }, 60000);
}

int WorkspaceTest::ListHeight() {
  RECT rect;
  GetWindowRect(window_->Control("超级列表框_模式"), &rect);
  return rect.bottom - rect.top;
}

testing::AssertionResult WorkspaceTest::ListEndsUnderItsLastRow() {
  HWND list = window_->Control("超级列表框_模式");
  RECT last{}, client{};
  // The message reads from left which rectangle is wanted, then overwrites the structure with the
  // answer, so this must be set before the call. The list needs at least one row, as the index is
  // Rows() - 1.
  last.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(Rows() - 1), reinterpret_cast<LPARAM>(&last));
  GetClientRect(list, &client);
  if (last.bottom == client.bottom) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the last row ends at " << last.bottom << ", the list at " << client.bottom;
}

bool WorkspaceTest::PollUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds) {
  return PumpUntil(
      [&] {
        // Checked before each tick, so a condition that already holds starts no further poll.
        if (condition()) return true;
        window_->PollTick();  // what the 4500 ms timer does, without waiting for it
        return false;
      },
      timeoutMilliseconds);
}

std::vector<SimLogEntry> WorkspaceTest::RequestsTo(const std::string& endpoint) {
  std::vector<SimLogEntry> found;
  for (auto& entry : simulator_->Log()) {
    // The match must start at position 0, and ".php" closes the name, so a longer endpoint with
    // the same beginning isn't counted.
    if (entry.target.find("/api/" + endpoint + ".php") == 0) found.push_back(entry);
  }
  return found;
}

}  // namespace norvak::test
