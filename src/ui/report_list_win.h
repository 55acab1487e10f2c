#pragma once
// Operations on a report-style list view, with UTF-8 texts. The texts of its
// rows are the owner's: the list asks its parent for them (LVN_GETDISPINFOW,
// answered by FillCellText) whenever it draws or is read, so a row that
// changes costs one repaint of the row, and none while it is out of view.
#include <windows.h>

#include <string>
#include <string_view>

#include <commctrl.h>

namespace norvak {

enum class ColumnAlignment { Left, Centre, Right };

class ReportList {
 public:
  explicit ReportList(HWND list = nullptr) : list_(list) {}
  HWND Handle() const { return list_; }

  void AddColumn(std::string_view title, int width, ColumnAlignment alignment);
  // Inserts a row at the position (0 = top); its texts are asked for.
  void InsertRow(int position);
  // The row's texts changed: it is drawn again if any of it is in view.
  void RepaintRow(int row);
  // The text the list shows in the cell, as its owner gave it.
  std::string Cell(int row, int column) const;
  int RowCount() const;
  void DeleteRow(int row);
  void DeleteAllRows();
  // The first selected row, or -1.
  int SelectedRow() const;
  void SelectRow(int row);
  void DeselectAll();

 private:
  HWND list_;
};

// Answers a list's request for a cell's text, copied into the list's buffer.
void FillCellText(NMLVDISPINFOW& request, std::string_view text);

}  // namespace norvak
