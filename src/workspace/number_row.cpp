#include "workspace/number_row.h"

namespace norvak {
namespace {

struct TypeNames {
  std::string_view code;
  std::string_view text;
  std::string_view firstStatus;
};

constexpr TypeNames kTypes[] = {
    {"1", "接收短信", "准备开始取码"},
    {"2", "发送短信", "准备等待发送"},
    {"3", "接收语音", "准备开始取码"},
};

const TypeNames* FindByCode(std::string_view code) {
  for (const auto& type : kTypes) {
    if (type.code == code) return &type;
  }
  return nullptr;
}

}  // namespace

std::string_view TypeTextOf(std::string_view typeCode) {
  const auto* type = FindByCode(typeCode);
  return type ? type->text : std::string_view{};
}

std::string_view TypeCodeOf(std::string_view typeText) {
  for (const auto& type : kTypes) {
    if (type.text == typeText) return type.code;
  }
  return {};
}

NumberRow NewNumberRow(std::string_view typeCode, std::string_view projectId, std::string_view number,
                       std::string_view rowKey) {
  NumberRow row;
  row[kProjectColumn] = projectId;
  row[kNumberColumn] = number;
  row[kKeyColumn] = rowKey;
  if (const auto* type = FindByCode(typeCode)) {
    row[kTypeColumn] = type->text;
    row[kStatusColumn] = type->firstStatus;
  }
  return row;
}

int NumberListHeight(int rows) {
  constexpr int kRowHeight = 18;
  constexpr int kHeaderHeight = 24;
  constexpr int kMostRowsShown = 14;
  // Past 14 rows the list keeps a fixed height a little taller than 14 rows
  // and scrolls.
  constexpr int kScrollingHeight = 294;
  if (rows < 0) rows = 0;
  if (rows > kMostRowsShown) return kScrollingHeight;
  return kRowHeight * rows + kHeaderHeight;
}

}  // namespace norvak
