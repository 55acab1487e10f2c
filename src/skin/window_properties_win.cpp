#include "skin/window_properties_win.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace norvak::skin_prop {

namespace {

struct Key {
  HWND window;
  const wchar_t* name;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    return std::hash<const void*>()(key.window) * 31 + std::hash<const void*>()(key.name);
  }
};

// Reads of windows that carry no property are remembered too (most controls
// asked about are not skinned); past this many the table starts again from
// the real properties, so windows that came and went cannot make it grow.
constexpr std::size_t kMostRemembered = 4096;

struct Table {
  std::mutex lock;
  std::unordered_map<Key, HANDLE, KeyHash> values;
};

// Never destroyed: windows may still end while the program's statics go.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

void Remember(Table& table, const Key& key, HANDLE value) {
  if (table.values.size() >= kMostRemembered) table.values.clear();
  table.values[key] = value;
}

}  // namespace

void Set(HWND window, const wchar_t* name, HANDLE value) {
  Table& table = TheTable();
  std::lock_guard guard(table.lock);
  if (!SetPropW(window, name, value)) {
    table.values.erase({window, name});  // unknown again: the next read asks the window
    return;
  }
  Remember(table, {window, name}, value);
}

HANDLE Get(HWND window, const wchar_t* name) {
  Table& table = TheTable();
  std::lock_guard guard(table.lock);
  if (auto found = table.values.find({window, name}); found != table.values.end()) return found->second;
  HANDLE value = GetPropW(window, name);
  Remember(table, {window, name}, value);
  return value;
}

void Remove(HWND window, const wchar_t* name) {
  Table& table = TheTable();
  std::lock_guard guard(table.lock);
  RemovePropW(window, name);
  table.values.erase({window, name});
}

}  // namespace norvak::skin_prop
