/*
 * Drives a report-style list view through window messages, converting UTF-8 to UTF-16 on the way
 * in and back on the way out. The class holds just the handle; columns, rows and selection live in
 * the control, so two objects on one handle see the same data. Row numbers count from 0 and shift
 * when a row above is inserted or deleted, so a stored number can go stale.
 */
#include "ui/report_list_win.h"

#include <commctrl.h>

#include "web/wide_text_win.h"

namespace norvak {

void ReportList::AddColumn(std::string_view title, int width, ColumnAlignment alignment) {
  std::wstring text = ToWideText(title);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = alignment == ColumnAlignment::Centre  ? LVCFMT_CENTER
               : alignment == ColumnAlignment::Right ? LVCFMT_RIGHT
                                                     : LVCFMT_LEFT;
  column.cx = width;
  column.pszText = text.data();
  // Appends after the existing columns: with three of them the count is 3, the next free index.
  auto header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
  int index = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void ReportList::InsertRow(int position, const std::vector<std::string>& cells) {
  // Column 0 is the text of the item itself, so it goes in with the insert; the other cells are
  // subitems and need the item to exist first.
  std::wstring first = cells.empty() ? std::wstring() : ToWideText(cells[0]);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = position;
  item.pszText = first.data();
  // The control answers with the index it used, which may differ from the position: asking for 5
  // in a list of two rows gives 2.
  int row = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  for (std::size_t column = 1; column < cells.size(); ++column) {
    SetCell(row, static_cast<int>(column), cells[column]);
  }
}

void ReportList::SetCell(int row, int column, std::string_view text) {
  std::wstring wide = ToWideText(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::string ReportList::Cell(int row, int column) const {
  // The size includes the terminator, so a cell comes back cut to 1023 characters at most.
  std::wstring buffer(1024, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  auto length = SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  buffer.resize(static_cast<std::size_t>(length));
  return FromWideText(buffer, CP_UTF8);
}

int ReportList::RowCount() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }

void ReportList::DeleteRow(int row) { SendMessageW(list_, LVM_DELETEITEM, static_cast<WPARAM>(row), 0); }

void ReportList::DeleteAllRows() { SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0); }

int ReportList::SelectedRow() const {
  // Starting at -1 makes the search include row 0.
  return static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// In a multiple-selection list the rows already selected stay so; call DeselectAll first to leave
// just this one.
void ReportList::SelectRow(int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ReportList::DeselectAll() {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = 0;
  // Row -1 addresses all rows at once. The focus bit is not in the mask, so the focused row keeps
  // its focus.
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

}  // namespace norvak
