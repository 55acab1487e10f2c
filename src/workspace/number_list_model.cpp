#include "workspace/number_list_model.h"

namespace norvak {

void NumberListModel::InsertTop(NumberRow row) {
  std::lock_guard lock(mutex_);
  rows_.insert(rows_.begin(), std::move(row));
}

bool NumberListModel::Delete(int position) {
  std::lock_guard lock(mutex_);
  if (position < 0 || position >= static_cast<int>(rows_.size())) return false;
  rows_.erase(rows_.begin() + position);
  return true;
}

void NumberListModel::Clear() {
  std::lock_guard lock(mutex_);
  rows_.clear();
}

int NumberListModel::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(rows_.size());
}

std::optional<NumberRow> NumberListModel::Row(int position) const {
  std::lock_guard lock(mutex_);
  if (position < 0 || position >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<std::size_t>(position)];
}

bool NumberListModel::WriteIfKey(int position, std::string_view rowKey, const CellWrites& writes) {
  std::lock_guard lock(mutex_);
  if (position < 0 || position >= static_cast<int>(rows_.size())) return false;
  NumberRow& row = rows_[static_cast<std::size_t>(position)];
  if (row[kKeyColumn] != rowKey) return false;
  for (const auto& [column, text] : writes) row[column] = text;
  return true;
}

}  // namespace norvak
