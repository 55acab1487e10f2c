#pragma once
// Operations on a report-style list view, with UTF-8 texts.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace norvak {

enum class ColumnAlignment { Left, Centre, Right };

class ReportList {
 public:
  explicit ReportList(HWND list = nullptr) : list_(list) {}
  HWND Handle() const { return list_; }

  void AddColumn(std::string_view title, int width, ColumnAlignment alignment);
  // Inserts a row of texts at the position (0 = top).
  void InsertRow(int position, const std::vector<std::string>& cells);
  void SetCell(int row, int column, std::string_view text);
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

}  // namespace norvak
