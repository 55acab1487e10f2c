#pragma once
// The rows of the number list. The user-interface thread is the only writer;
// the polling worker reads rows under the same lock, so it never sees a half
// inserted row. Answers land only where the row key still matches.
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "workspace/number_row.h"
#include "workspace/row_poll.h"

namespace norvak {

class NumberListModel {
 public:
  void InsertTop(NumberRow row);
  bool Delete(int position);
  void Clear();
  int Count() const;
  // nullopt for a position past the end (a row deleted meanwhile).
  std::optional<NumberRow> Row(int position) const;
  // The comparison and the writes as one step: false (and nothing written)
  // when the row at the position no longer carries the key.
  bool WriteIfKey(int position, std::string_view rowKey, const CellWrites& writes);

 private:
  mutable std::mutex mutex_;
  std::vector<NumberRow> rows_;  // 0 = top
};

}  // namespace norvak
