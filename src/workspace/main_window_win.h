#pragma once
// The number workspace: project catalogue and filters, taking numbers, the
// number list with its polling, the row menu and the account buttons.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "account/settings_file_win.h"
#include "history/history_store_win.h"
#include "history/history_window_win.h"
#include "ui/cell_tips_win.h"
#include "ui/form_window_win.h"
#include "ui/list_keyboard_win.h"
#include "ui/report_list_win.h"
#include "ui/shell_attention_win.h"
#include "web/network_change_win.h"
#include "workspace/code_alert_win.h"
#include "workspace/copy_settings_dialog_win.h"
#include "workspace/row_journal_file_win.h"
#include "workspace/sound_player.h"
#include "workspace/task_poller_win.h"
#include "workspace/workspace_shared.h"

namespace norvak {

struct WorkspaceServices {
  std::string apiOrigin;
  std::string account;
  std::string password;
  SettingsFile settings{L""};
  std::string webSiteAddress;
  std::shared_ptr<SoundPlayer> sound;
  std::vector<std::uint8_t> notificationSound;
  std::function<void(const std::string& url)> openWebSite;
  std::function<void()> endProgram;
  std::function<void(HWND window)> applySkin;
  // The notification-area icon and the taskbar flash; null: the system's.
  std::shared_ptr<ShellAttention> shell;
  HICON icon = nullptr;  // the program's icon; null: the system's application icon
  std::function<std::chrono::steady_clock::time_point()> clock;  // null: the steady clock
  // The "make text bigger" percentage the number list follows; 0: the system's.
  int textScale = 0;
  // Where the account's row journal is kept; empty: no journal is kept.
  std::wstring journalFolder;
  // Where journals of the earlier, unsealed form may lie; empty: nowhere.
  std::wstring legacyJournalFolder;
  // How often a journal another client holds is tried again, and the first
  // wait before a journal that could not be opened or written is tried again
  // (doubling up to a minute).
  std::chrono::milliseconds journalLockRetry{30000};
  std::chrono::milliseconds journalFirstRetry{1000};
  // Where the account's history is kept; empty: no history is kept.
  std::wstring historyFolder;
  int historyDays = 0;  // numbers older than this many days leave the history; 0: kept
  // The history window's export file; null: the save dialog.
  std::function<std::wstring(HWND owner)> chooseHistoryExportFile;
  // How long a copied code stays on the clipboard when the user keeps the
  // clearing on.
  std::chrono::milliseconds copiedCodeLifetime{60000};
  // The program's log folder, offered by the tray menu; empty: not offered.
  std::wstring logFolder;
  std::function<void(const std::wstring& folder)> openFolder;
};

// Where a take's numbers came from, as the history keeps it.
struct TakeOrigin {
  std::string projectName;
  std::string price;
  HistoryFilters filters;
};

// Commands of the row menu.
enum RowMenuCommand : UINT {
  kSendSmsCommand = 1,
  kPlayVoiceCommand,
  kCopyNumberCommand,
  kCopyCandidate1Command,  // .. 4
  kCopyWholeCodeCommand = kCopyCandidate1Command + 4,
  kReleaseCommand,
  kContinueCommand,
};

// Commands of the notification-area icon's menu.
enum TrayMenuCommand : UINT {
  kTrayShowCommand = 1,
  kTrayHistoryCommand,
  kTrayCopyLatestCommand,
  kTraySettingsCommand,
  kTrayLogFolderCommand,
};

// What the row menu shows for a row.
struct RowMenuView {
  bool sendSmsShown = false;
  bool playVoiceShown = false;
  std::vector<std::string> candidates;  // sub-items 1..4 shown
  std::string wholeCode;                // sub-item 5, shown when not empty
  int bestCandidate = -1;               // the candidate shown as the likely code ("★ 483920")
};

class MainWindow : public FormWindow {
 public:
  explicit MainWindow(WorkspaceServices services);
  ~MainWindow() override;

  bool Open();

  // Handlers, public so tests can drive them as the user would.
  void ShowStatus(std::string_view text);
  void Search();
  void TakeNumbers();
  void AddNumberRow(std::string_view typeCode, std::string_view projectId, std::string_view number);
  // Adds the rows on top, the last number topmost, as one change of the list.
  void AddNumberRows(std::string_view typeCode, std::string_view projectId,
                     const std::vector<std::string_view>& numbers, const TakeOrigin& origin = {});
  RowMenuView PrepareRowMenu(int row);
  void RunRowCommand(UINT command);
  void ReleaseAll();
  void ShowBalance();
  void LeaveAutoLogin();
  void PollTick() { poller_.Tick(); }
  // What the status line says about the link, empty when all is well.
  const std::string& LinkNoticeShown() const { return linkNoticeText_; }
  // The account's history (null when none is kept) and its window.
  HistoryStore* History() { return history_.get(); }
  void OpenHistoryWindow();
  // A command of the notification-area icon's menu.
  void RunTrayCommand(UINT command);
  HistoryWindow* HistoryWindowShown() { return historyWindow_.get(); }
  // Copying codes (code_copies_win.cpp): the newest code's best guess, as
  // the global shortcut and the tray menu copy it, with a tip by the tray.
  void CopyLatestCode();
  // The copy settings dialog; what the user confirms is applied and kept.
  void OpenCopySettings();
  // Registers the shortcut and keeps both settings; false (and nothing
  // changed) when another program holds the shortcut.
  bool ApplyCopySettings(const CopySettings& settings);
  const CopySettings& CopySettingsInUse() const { return copySettings_; }
  bool CopyHotkeyRegistered() const { return hotkeyRegistered_; }
  // "近7天: …" beside the take button for the current choice.
  std::string DeliveryLineShown() const;

  ReportList& NumberList() { return numberList_; }
  WorkspaceShared& Shared() { return *shared_; }
  bool PollBusy() const { return shared_->pollBusy.load(); }
  // The once-a-second clock of the waiting time in the status line.
  bool WaitingClockRunning() const { return waitingClockRunning_; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnScaleChanged() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void WireHandlers();
  void SetUpNumberList();
  void LoadProjects(const std::string& collection, const std::string& code, const std::string& keyword);
  void StartNewsLoad();
  void SearchAreas();
  void OnDealerChosen();
  void NormalizeCountBox();
  void ShowListOrNews();
  void FitNumberList();
  void MakeListFont();
  void ReleaseSurplus(const std::string& projectId, const std::vector<std::string_view>& surplus);
  void OnRowRightClick();
  void OnListKey(ListKeyCommand command);
  // The row menu of the selected row, opened at a point of the screen.
  void ShowRowMenu(int row, POINT where);
  // The code the menu marks with a star, or the whole code without one.
  void CopyBestCode(int row);
  void SendSms(int row);
  void PlayVoice(int row);
  void ReleaseRow(int row);
  void ContinueUse(int row);
  // Puts the text on the clipboard; on failure says so in the status line.
  bool CopyToClipboard(std::string_view text);
  // A code of the row: kept out of clipboard history and cleared after a
  // while (when the user keeps that on), and remembered as copied.
  bool CopyCode(const std::string& rowKey, std::string_view code);
  void SetUpCopying();
  bool RegisterCopyHotkey(Hotkey hotkey);
  // A code arrived: it is the newest, and auto-copy copies it once.
  void NoteCodeForCopying(const std::string& rowKey, const NumberRow& after);
  void ClearCopiedCodeNow();
  void ApplyPollAnswer(const struct PollDelivery& delivery);
  void NoteArrival(const NumberRow& rowBefore, const PollDelivery& delivery);
  void SayArrivals();
  int TextScale() const;  // the "make text bigger" percentage the list follows
  void ActOnTrayClick(const TrayClick& click);
  void BringToFront();
  void ShowTrayMenu();
  void UpdateWaitingStatus();
  void StopWaitingClock();
  // The link's state in the status line, counting down to the next try
  // (link_notice_win.cpp).
  void ShowLinkNotice(const PaceStep& step);
  void TickLinkNotice();
  void ClearLinkNotice();
  std::chrono::steady_clock::time_point Now() const;
  // The row journal (journal_keeping_win.cpp).
  void OpenJournal();
  void TryOpenJournal();
  void ScheduleJournalRetry(std::chrono::milliseconds delay);
  std::chrono::milliseconds NextJournalRetryDelay();
  void OfferRestore();
  void RestoreRows(const std::vector<JournalRow>& rows);
  // Adds the rows on disk this list does not hold; returns how many.
  int MergeJournalRows(const std::vector<JournalRow>& rows);
  // A code or a new row is on disk before the user sees it; status texts
  // are written at most once a second.
  void SaveJournalNow();
  void SaveJournalSoon();
  void CloseJournal();
  // The history (history_keeping_win.cpp).
  void OpenHistory();
  void OnHistoryLoaded(LPARAM loaded);
  void CloseHistory();
  std::string HistoryIdOf(const NumberRow& cells) const;
  void NoteTaken(const NumberRow& cells, const TakeOrigin& origin);
  void NoteMessage(const NumberRow& after, CodeArrival arrival);
  void NoteEnded(const NumberRow& cells, HistoryEnd end);
  void NoteStatusChange(const NumberRow& before, const NumberRow& after);
  void UpdateDeliveryLine();
  HistoryFilters CurrentFilters() const;
  void ChangeHistoryRetention(int days);
  ApiContext Api() const;
  ApiAccount Account() const { return shared_->account; }

  WorkspaceServices services_;
  std::shared_ptr<WorkspaceShared> shared_;
  ReportList numberList_;
  ListKeyboard listKeys_;
  CellTips cellTips_;
  TaskPoller poller_;
  GdiObject<HFONT> listFont_;
  std::vector<std::string> codeCandidates_;  // of the row the menu was last opened for
  CodeAlert codeAlert_;
  std::vector<ArrivedCode> passArrivals_;  // said on the status line when the pass ends
  int listTextScale_ = 0;                  // the text scale the list's font was made for
  struct TakenTime {
    std::chrono::steady_clock::time_point steady;  // for the waiting time
    std::int64_t unixSeconds = 0;                  // for the journal, across runs
  };
  std::unordered_map<std::string, TakenTime> takenAt_;  // by row key
  enum class JournalState {
    Off,
    WaitingForLock,  // another client holds the account's journal
    WaitingToRead,   // the journal could not be opened now
    AwaitingAnswer,  // the restore question is about to be asked
    Keeping,
    Refused,  // a later version's journal: neither read nor written
  };
  JournalState journalState_ = JournalState::Off;
  std::optional<RowJournalFile> journal_;
  std::vector<JournalRow> journalOffered_;  // read at the start, until the user answers
  bool journalDirty_ = false;
  bool journalTimerRunning_ = false;
  bool journalBehind_ = false;  // the last write failed; retried until one succeeds
  std::chrono::milliseconds journalRetryDelay_{1000};
  bool waitingClockRunning_ = false;
  std::string waitingText_;  // what the clock last wrote into the status line
  std::optional<PaceStep> linkNotice_;  // while the link is cut off
  std::chrono::steady_clock::time_point linkNoticeEnd_{};
  std::string linkNoticeText_;  // what the notice last wrote into the status line
  std::unique_ptr<NetworkChangeWatch> networkWatch_;
  std::unique_ptr<HistoryStore> history_;
  std::unique_ptr<HistoryWindow> historyWindow_;
  std::string deliveryLine_;
  UINT historyRetryMilliseconds_ = 1000;
  CopySettings copySettings_;
  bool hotkeyRegistered_ = false;
  DWORD copiedSequence_ = 0;  // the clipboard's, right after the last code copied; 0: nothing to clear
  struct LatestCode {
    std::string rowKey;
    std::string code;  // the best guess, or the whole text without one
  };
  std::optional<LatestCode> latestCode_;
  std::unordered_map<std::string, std::string> copiedCodes_;  // by row key: the code last copied
};

inline constexpr std::string_view kNoNumberStatus = "取号失败:平台没有返回号码";
inline constexpr std::string_view kVoiceRefusedStatus = "播放语音失败:语音文件无效";
// Numbers the platform gives beyond the request that are released at once.
inline constexpr std::size_t kMostSurplusReleased = 10;
inline constexpr std::string_view kNoCodeToCopyStatus = "复制失败:该号码还没有收到验证码";
inline constexpr std::string_view kJournalUnreadableStatus = "上次的号码记录无法读取,已另存备份并忽略";
inline constexpr std::string_view kJournalUnwritableStatus = "号码记录无法保存:程序意外退出后这些号码将无法恢复";
inline constexpr std::string_view kJournalSavedAgainStatus = "号码记录已重新保存";
inline constexpr std::string_view kJournalHeldStatus = "该账号已在另一个客户端中打开,本窗口的号码暂不做记录";
inline constexpr std::string_view kJournalBusyStatus = "号码记录正被其他程序占用,稍后自动重试";
inline constexpr std::string_view kJournalNewerStatus = "号码记录由更新版本的客户端写入,本窗口不恢复也不记录号码";
// "另一个客户端已关闭,本窗口接管了号码记录[并合并了N个号码]"
std::string JournalTakenOverStatus(int mergedRows);
// "上次退出时还有N个号码在等待验证码，是否恢复？"
std::string RestorePrompt(int waitingRows);
// A row command while another call for the same row runs.
inline constexpr std::string_view kRowBusyStatus = "该号码的上一个操作尚未完成,请稍候";
inline constexpr std::string_view kClipboardBusyStatus = "复制失败:剪贴板正被其他程序占用,请重试";
// Tips by the tray after the shortcut or the tray menu asked for the newest code.
inline constexpr std::string_view kNoCodeYetTip = "还没有收到验证码";
std::string CopiedTip(std::string_view code);  // "已复制 483920"
// "复制验证码的快捷键 Ctrl+Alt+C 已被其他程序占用,未能启用;可在托盘图标菜单的“复制设置”中更换"
std::string HotkeyTakenText(Hotkey hotkey);

// The settings key of the history's retention in days ("0": kept).
inline constexpr std::string_view kHistoryDaysKey = "HistoryDays";

// "Norvak平台——客户端" + 6 spaces + "V2.3".
std::string MainCaption();

}  // namespace norvak
