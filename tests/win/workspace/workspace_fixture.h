#pragma once
// A workspace window signed in as "tester" against the test's simulator.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/simulator_control_win.h"
#include "workspace/main_window_win.h"

namespace norvak::test {

// Counts what the window would have played.
class RecordingSoundPlayer : public SoundPlayer {
 public:
  void Play(std::vector<std::uint8_t> soundData) override { played.push_back(std::move(soundData)); }
  void Stop() override { ++stops; }
  std::vector<std::vector<std::uint8_t>> played;
  int stops = 0;
};

// What the shell was asked to show, answered as a notification area would:
// adding an icon that exists fails, as do updating or deleting one that does
// not, and everything fails while no shell runs. Whether the window counts
// as in front is the test's choice, or the system's when left unset.
class RecordingShell : public ShellAttention {
 public:
  struct IconCall {
    DWORD message;
    UINT flags;
    HWND window;
    UINT id;
    std::string tip, title, text;
    bool succeeded;
  };

  bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) override;
  void Flash(HWND window) override { flashes.push_back(window); }
  bool IsForeground(HWND window) override;

  std::vector<IconCall> CallsOf(DWORD message) const;

  // The shell's process ends and starts again: its icons are gone.
  void Restart() { icons.clear(); }

  std::optional<bool> foreground = true;
  bool running = true;
  std::set<std::pair<HWND, UINT>> icons;
  std::vector<IconCall> calls;
  std::vector<HWND> flashes;
};

class WorkspaceTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the window is opened with: the simulator, "tester", the recording
  // sound and shell, the test clock.
  WorkspaceServices Services();
  // Opens the window and waits for the news and the user's projects.
  void OpenWindow();
  // Chooses the project-box item of this project ID; false when not listed.
  bool ChooseProject(const std::string& projectId);
  void Click(std::string_view name);
  // Takes numbers of the project through the real take button.
  void Take(const std::string& projectId, int count);
  std::string Cell(int row, int column) { return window_->NumberList().Cell(row, column); }
  int Rows() { return window_->NumberList().RowCount(); }
  // The cell of the row holding this number, wherever it is now; "" when no
  // row holds it.
  std::string CellOf(const std::string& number, int column);
  // Waits until the running pass (if any) has ended.
  bool WaitForPassEnd();
  int ListHeight();
  // No row cut off at the bottom, and no gap below the last.
  testing::AssertionResult ListEndsUnderItsLastRow();
  // Ticks the poller until the condition holds (or the time is up).
  bool PollUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds = 30000);
  std::vector<SimLogEntry> RequestsTo(const std::string& endpoint);

  std::unique_ptr<SimulatorControl> simulator_;
  std::shared_ptr<RecordingSoundPlayer> sound_;
  std::shared_ptr<RecordingShell> shell_;  // null: the window uses the real shell
  std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::now();  // the window's clock
  std::unique_ptr<MainWindow> window_;
  std::wstring settingsPath_;
  std::wstring journalFolder_;  // empty: the window keeps no journal
  std::wstring legacyJournalFolder_;
  std::wstring historyExportFile_;
  int programEnds_ = 0;
  std::vector<std::string> openedUrls_;
};

}  // namespace norvak::test
