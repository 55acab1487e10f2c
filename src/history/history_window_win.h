#pragma once
// The account's number history: a virtual list of the numbers (fast with a
// full book), a search by text and date range, CSV export, the statistics
// of delivery and spend, retention and clearing.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_book.h"
#include "history/history_search.h"
#include "history/history_stats.h"
#include "ui/form_window_win.h"
#include "ui/gdi_handles_win.h"
#include "ui/text_scale.h"

namespace norvak {

struct HistoryWindowServices {
  const HistoryBook* book = nullptr;  // owned by the caller; outlives the window
  // Called after the user confirmed "清除历史"; the caller clears the book and
  // then calls BookChanged().
  std::function<void()> clearHistory;
  int retentionDays = 0;  // 0: keep all; else 7, 30 or 90
  std::function<void(int days)> retentionChanged;  // the user chose another retention
  std::function<void(HWND window)> applySkin;      // null: unskinned (tests)
  HICON icon = nullptr;
  std::function<std::int64_t()> unixNow;  // null: the system clock
  // Seconds east of UTC for dates shown, the date range and export; null:
  // from the system (GetTimeZoneInformation / local time).
  std::function<std::int64_t()> utcOffsetSeconds;
  // The file to export to, asked of the user; null: the standard save dialog
  // ("*.csv", default name like "号码历史-20261215.csv"). Empty result: cancelled.
  std::function<std::wstring(HWND owner)> chooseExportFile;
  // The "make text bigger" percentage the list follows; 0: the system's.
  int textScale = 0;
};

inline constexpr std::string_view kHistoryCaption = "号码历史";
inline constexpr std::string_view kClearHistoryQuestion = "确定要清除全部号码历史吗？";

// What the list shows.
enum class HistoryView { Numbers, Delivery7, Delivery30, SpendPerDay };

class HistoryWindow : public FormWindow {
 public:
  explicit HistoryWindow(HistoryWindowServices services);
  ~HistoryWindow() override;

  // Creates and shows it (a top-level window of its own, with a taskbar
  // button); if already open, brings it to the front.
  bool Open();
  bool IsOpen() const { return IsAlive(); }
  // The caller changed the book: the list, counts and figures follow
  // (keeping the search).
  void BookChanged();

  // Handlers, public so tests can drive them as the user would.
  void Search();          // reads the search box and the date range boxes
  void ExportShown();     // CSV of the rows the search shows
  void ClearHistory();    // asks kClearHistoryQuestion (Yes/No); Yes calls services.clearHistory
  void ShowView(HistoryView view);

  HistoryView View() const { return view_; }
  // Book positions of the numbers the search shows, newest first.
  const std::vector<std::uint32_t>& ShownRows() const { return shown_; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnScaleChanged() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void WireHandlers();
  void FillCombos();
  void RunQuery();
  void ShowNumberCounts();
  void ShowStatus(std::string_view text);
  void OnRetentionChosen();
  // The list (history_list_win.cpp): columns and rows of the view shown.
  void SetUpColumns();
  // The list's font at the display and text scale; the columns follow a
  // changed text scale.
  void MakeListFont();
  int TextScale() const;
  void ComputeFigures();
  void RefreshList();
  std::string CellText(int row, int column) const;
  void FillDisplayInfo(NMLVDISPINFOW& info) const;
  std::int64_t Now() const;
  std::int64_t UtcOffset() const;

  HistoryWindowServices services_;
  HistoryView view_ = HistoryView::Numbers;
  // The last search applied; BookChanged runs it again.
  HistoryQuery query_;
  bool queryValid_ = true;
  std::string queryProblem_;
  std::vector<std::uint32_t> shown_;
  // The offset the shown times were made with, asked once per search: the
  // list asks for every cell it paints.
  std::int64_t shownOffset_ = 0;
  std::vector<DeliveryStats> delivery_;
  std::vector<std::string> deliveryNames_;  // the project name of each delivery_ row
  std::vector<DaySpend> spend_;
  GdiObject<HFONT> listFont_;
  int listTextScale_ = kNormalTextScale;  // the text scale the list's font was made for
};

}  // namespace norvak
