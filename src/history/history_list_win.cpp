// The history window's list: a virtual report list whose rows are the
// search's positions in the book (or the rows of a table of figures), so
// that a book of 100 000 numbers opens without 100 000 inserted items.
#include <span>
#include <string>
#include <unordered_map>

#include "history/history_view_text.h"
#include "history/history_window_win.h"
#include "ui/report_list_win.h"
#include "ui/text_scale_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

struct Column {
  std::string_view title;
  int width;  // 96-DPI pixels
  int format;
};

// The order must follow NumberColumn: the control reports a clicked or drawn column by its
// position here, and CellText casts that position straight to the enum. Swapping two entries would
// put values under the wrong titles.
constexpr Column kNumberColumns[] = {
    {"取号时间", 126, LVCFMT_LEFT}, {"项目", 116, LVCFMT_LEFT},   {"号码", 92, LVCFMT_LEFT},
    {"类型", 60, LVCFMT_LEFT},      {"筛选", 104, LVCFMT_LEFT},   {"价格", 44, LVCFMT_RIGHT},
    {"验证码", 110, LVCFMT_LEFT},   {"结束", 108, LVCFMT_LEFT},
};
// Catches a column added on one side only; it compares counts, so a changed order still compiles.
static_assert(std::size(kNumberColumns) == static_cast<std::size_t>(NumberColumn::Count));

constexpr Column kDeliveryColumns[] = {
    {"项目", 200, LVCFMT_LEFT},     {"筛选", 200, LVCFMT_LEFT},   {"号码数", 80, LVCFMT_RIGHT},
    {"收到验证码", 90, LVCFMT_RIGHT}, {"成功率", 80, LVCFMT_RIGHT}, {"中位时间", 100, LVCFMT_RIGHT},
};
static_assert(std::size(kDeliveryColumns) == static_cast<std::size_t>(DeliveryColumn::Count));

constexpr Column kSpendColumns[] = {
    {"日期", 160, LVCFMT_LEFT},
    {"号码数", 120, LVCFMT_RIGHT},
    {"花费(元)", 140, LVCFMT_RIGHT},
    {"价格无法读取的号码", 160, LVCFMT_RIGHT},
};
static_assert(std::size(kSpendColumns) == static_cast<std::size_t>(SpendColumn::Count));

// Both delivery views share one set of columns, since they differ only in the number of days
// counted.
std::span<const Column> ColumnsOf(HistoryView view) {
  switch (view) {
    case HistoryView::Numbers: return kNumberColumns;
    case HistoryView::Delivery7:
    case HistoryView::Delivery30: return kDeliveryColumns;
    case HistoryView::SpendPerDay: return kSpendColumns;
  }
  return kNumberColumns;
}

}  // namespace

void HistoryWindow::SetUpColumns() {
  HWND list = Control("超级列表框_历史");
  if (!list) return;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0)) {
  }
  int position = 0;
  for (const Column& column : ColumnsOf(view_)) {
    std::wstring title = ToWideText(column.title);
    LVCOLUMNW columnInfo{};
    columnInfo.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    columnInfo.fmt = column.format;
    columnInfo.cx = TextScaled(Px(column.width), listTextScale_);
    columnInfo.pszText = title.data();
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(position++), reinterpret_cast<LPARAM>(&columnInfo));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void HistoryWindow::MakeListFont() {
  HWND list = Control("超级列表框_历史");
  if (!list) return;
  const int textScale = TextScale();
  // The list draws with the old font until it has the new one.
  GdiObject<HFONT> font(CreateFormFont(textScale));
  if (!font.Get()) return;
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  listFont_ = std::move(font);
  listTextScale_ = textScale;
}

int HistoryWindow::TextScale() const { return services_.textScale ? services_.textScale : SystemTextScale(); }

// Fills the tables that RefreshList counts and CellText reads, so it has to run before them when
// the view or the book changes. Figures of the other views are dropped, and the Numbers view
// leaves all three empty.
void HistoryWindow::ComputeFigures() {
  delivery_.clear();
  deliveryNames_.clear();
  spend_.clear();
  if (!services_.book) return;
  const HistoryBook& book = *services_.book;
  if (view_ == HistoryView::Delivery7 || view_ == HistoryView::Delivery30) {
    delivery_ = DeliveryTable(book, Now(), view_ == HistoryView::Delivery7 ? 7 : 30);
    // The name a project had last: the book holds the newest first.
    std::unordered_map<std::string_view, std::string_view> names;
    // A view with a null data pointer marks a project whose name is still to be found. Rows of one
    // project share an entry, so three rows over two projects leave unnamed at 2. The map owns no
    // text and must not outlive the rows or the book's records.
    for (const DeliveryStats& row : delivery_) names.emplace(row.projectId, std::string_view{});
    std::size_t unnamed = names.size();
    for (std::size_t i = 0; i < book.Size() && unnamed > 0; ++i) {
      const HistoryNumber& number = book.At(i);
      auto found = names.find(number.projectId);
      if (found != names.end() && found->second.data() == nullptr) {
        // An empty name still gets a non-null pointer, so it counts as found and an older record
        // cannot replace it.
        found->second = number.projectName.empty() ? std::string_view("", 0) : std::string_view(number.projectName);
        --unnamed;
      }
    }
    // One name per row, in row order, because CellText uses the same index for both vectors.
    for (const DeliveryStats& row : delivery_) deliveryNames_.emplace_back(names[row.projectId]);
  } else if (view_ == HistoryView::SpendPerDay) {
    spend_ = SpendPerDay(book, UtcOffset());
  }
}

// Tells the virtual list only how many rows exist; it asks for their text later, through
// FillDisplayInfo.
void HistoryWindow::RefreshList() {
  HWND list = Control("超级列表框_历史");
  if (!list) return;
  std::size_t rows = 0;
  switch (view_) {
    case HistoryView::Numbers: rows = shown_.size(); break;
    case HistoryView::Delivery7:
    case HistoryView::Delivery30: rows = delivery_.size(); break;
    case HistoryView::SpendPerDay: rows = spend_.size(); break;
  }
  // Every row may have changed under the same positions: redraw them all.
  SendMessageW(list, LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL);
  InvalidateRect(list, nullptr, FALSE);
}

std::string HistoryWindow::CellText(int row, int column) const {
  if (row < 0 || column < 0) return {};
  const auto index = static_cast<std::size_t>(row);
  switch (view_) {
    case HistoryView::Numbers:
      // shown_ holds positions in the book, so both steps are checked: the row within shown_, then
      // the position within the book. A position past the book's end gives an empty cell.
      if (!services_.book || index >= shown_.size() || shown_[index] >= services_.book->Size() ||
          column >= static_cast<int>(NumberColumn::Count)) {
        return {};
      }
      return NumberCellText(services_.book->At(shown_[index]), static_cast<NumberColumn>(column), shownOffset_);
    case HistoryView::Delivery7:
    case HistoryView::Delivery30:
      if (index >= delivery_.size() || column >= static_cast<int>(DeliveryColumn::Count)) return {};
      return DeliveryCellText(delivery_[index], deliveryNames_[index], static_cast<DeliveryColumn>(column));
    case HistoryView::SpendPerDay:
      if (index >= spend_.size() || column >= static_cast<int>(SpendColumn::Count)) return {};
      return SpendCellText(spend_[index], static_cast<SpendColumn>(column));
  }
  return {};
}

void HistoryWindow::FillDisplayInfo(NMLVDISPINFOW& info) const {
  if (!(info.item.mask & LVIF_TEXT)) return;
  FillCellText(info, CellText(info.item.iItem, info.item.iSubItem));
}

}  // namespace norvak
