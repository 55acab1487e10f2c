#include "workspace/number_row.h"

#include <algorithm>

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

int NumberListHeight(int rows, int rowHeight, int headerHeight, int scrollingHeight) {
  // Past 14 rows of the usual height the list keeps this height and
  // scrolls; taller rows (a face with more leading) scroll sooner.
  if (rows < 0) rows = 0;
  if (rows > scrollingHeight) return scrollingHeight;  // every row is a pixel tall at least
  return std::min(scrollingHeight, rowHeight * rows + headerHeight);
}

}  // namespace norvak
