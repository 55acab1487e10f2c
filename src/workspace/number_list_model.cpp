#include "workspace/number_list_model.h"

namespace norvak {

void NumberListModel::InsertTop(NumberRow row) {
  std::lock_guard lock(mutex_);
  // Copied before the move below can empty the row. The key must be new to the list, as the set
  // holds it once however many rows carry it.
  keys_.insert(row[kKeyColumn]);
  rows_.push_front(std::move(row));
}

void NumberListModel::InsertBottom(NumberRow row) {
  std::lock_guard lock(mutex_);
  keys_.insert(row[kKeyColumn]);
  rows_.push_back(std::move(row));
}

bool NumberListModel::Delete(int position) {
  std::lock_guard lock(mutex_);
  if (position < 0 || position >= static_cast<int>(rows_.size())) return false;
  // Comes before the row is erased, since the key is read from it.
  keys_.erase(rows_[static_cast<std::size_t>(position)][kKeyColumn]);
  rows_.erase(rows_.begin() + position);
  return true;
}

void NumberListModel::Clear() {
  std::lock_guard lock(mutex_);
  rows_.clear();
  keys_.clear();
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

std::string NumberListModel::Cell(int position, int column) const {
  std::lock_guard lock(mutex_);
  if (position < 0 || position >= static_cast<int>(rows_.size())) return {};
  if (column < 0 || column >= kNumberColumnCount) return {};
  return rows_[static_cast<std::size_t>(position)][static_cast<std::size_t>(column)];
}

std::vector<NumberRow> NumberListModel::Rows() const {
  std::lock_guard lock(mutex_);
  return {rows_.begin(), rows_.end()};
}

bool NumberListModel::HasKey(std::string_view rowKey) const {
  std::lock_guard lock(mutex_);
  return keys_.contains(std::string(rowKey));
}

std::vector<std::string> NumberListModel::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(rows_.size());
  for (const auto& row : rows_) keys.push_back(row[kKeyColumn]);
  return keys;
}

std::optional<NumberRow> NumberListModel::RowByKey(std::string_view rowKey) const {
  std::lock_guard lock(mutex_);
  for (const auto& row : rows_) {
    if (row[kKeyColumn] == rowKey) return row;
  }
  return std::nullopt;
}

std::optional<int> NumberListModel::PositionOf(std::string_view rowKey) const {
  std::lock_guard lock(mutex_);
  for (std::size_t position = 0; position < rows_.size(); ++position) {
    if (rows_[position][kKeyColumn] == rowKey) return static_cast<int>(position);
  }
  return std::nullopt;
}

std::optional<int> NumberListModel::WriteByKey(std::string_view rowKey, const CellWrites& writes) {
  std::lock_guard lock(mutex_);
  for (std::size_t position = 0; position < rows_.size(); ++position) {
    NumberRow& row = rows_[position];
    if (row[kKeyColumn] != rowKey) continue;
    // Still under the lock that found the row, so no deletion can shift another row here in
    // between. The writes must leave the key column alone, as the set is not updated.
    for (const auto& [column, text] : writes) row[column] = text;
    return static_cast<int>(position);
  }
  return std::nullopt;
}

}  // namespace norvak
