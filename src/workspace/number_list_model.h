#pragma once
// The rows of the number list. The user-interface thread is the only writer;
// the polling worker reads rows under the same lock, so it never sees a half
// inserted row. An answer lands in the row that carries its key, wherever
// insertions and deletions have moved it; keys are unique in the list.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "workspace/number_row.h"
#include "workspace/row_poll.h"

namespace norvak {

class NumberListModel {
 public:
  void InsertTop(NumberRow row);
  void InsertBottom(NumberRow row);
  bool Delete(int position);
  void Clear();
  int Count() const;
  // nullopt for a position past the end (a row deleted meanwhile).
  std::optional<NumberRow> Row(int position) const;
  // One text of a row; empty past the end or for a column it has not.
  std::string Cell(int position, int column) const;
  // Every row, top to bottom, as one consistent copy.
  std::vector<NumberRow> Rows() const;
  bool HasKey(std::string_view rowKey) const;
  // The keys from top to bottom, and the row that carries a key now.
  std::vector<std::string> Keys() const;
  std::optional<NumberRow> RowByKey(std::string_view rowKey) const;
  std::optional<int> PositionOf(std::string_view rowKey) const;
  // Finding the row and writing it as one step: the row's position now, or
  // nullopt (and nothing written) when no row carries the key any more.
  std::optional<int> WriteByKey(std::string_view rowKey, const CellWrites& writes);

 private:
  mutable std::mutex mutex_;
  std::deque<NumberRow> rows_;  // 0 = top; new rows go on top at constant cost
  std::unordered_set<std::string> keys_;
};

}  // namespace norvak
