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

void ReportList::InsertRow(int position) {
  // A sub-item never given a text is asked for as the item is.
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = position;
  item.pszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void ReportList::RepaintRow(int row) {
  // Every invalidation is a trip to the window server under Wine; a row
  // scrolled out of view is asked for its texts when it comes back.
  const int top = static_cast<int>(SendMessageW(list_, LVM_GETTOPINDEX, 0, 0));
  const int perPage = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
  // The page count leaves out a row cut by the bottom edge.
  if (row < top || row > top + perPage) return;
  SendMessageW(list_, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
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

void FillCellText(NMLVDISPINFOW& request, std::string_view text) {
  LVITEMW& item = request.item;
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  // Copied into the list's own buffer: nothing of ours must outlive the call.
  const std::wstring wide = ToWideText(text);
  lstrcpynW(item.pszText, wide.c_str(), item.cchTextMax);
}

}  // namespace norvak
