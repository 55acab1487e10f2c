/*
 * Checks the cells a new row starts with, the mapping between type codes and type texts in both
 * directions, and the list height for a given number of rows.
 */
#include "workspace/number_row.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(NumberRowTest, NewRowStartsWithTheStatusOfItsType) {
  struct Case {
    const char* code;
    const char* type;
    const char* status;
  } const cases[] = {
      {"1", "接收短信", "准备开始取码"},
      {"2", "发送短信", "准备等待发送"},
      {"3", "接收语音", "准备开始取码"},
      {"4", "", ""},
  };
  for (const auto& c : cases) {
    const auto row = NewNumberRow(c.code, "12", "13800138000", "042917");
    const NumberRow expected{c.type, "12", c.status, "13800138000", "", "", "", "042917", ""};
    EXPECT_EQ(row, expected) << c.code;
    EXPECT_EQ(TypeTextOf(c.code), c.type);
    // Code 4 has no type text, and an empty text maps to an empty code, so there is no way back to
    // check.
    if (*c.type) {
      EXPECT_EQ(TypeCodeOf(c.type), c.code);
    }
  }
  EXPECT_EQ(TypeCodeOf(""), "");
}

TEST(NumberRowTest, ListGrowsWithItsRowsUpToFourteen) {
  // Three rows need 24 + 3 * 18 = 78, and 200 rows stay at 294.
  const std::pair<int, int> cases[] = {{0, 24}, {3, 78}, {14, 276}, {15, 294}, {200, 294}};
  for (const auto& [rows, height] : cases) EXPECT_EQ(NumberListHeight(rows), height) << rows;
  // Rows of another face's height: each shown whole until the list scrolls.
  EXPECT_EQ(NumberListHeight(3, 21, 26), 89);
  // 13 * 21 + 26 would be 299, so the limit of 294 applies.
  EXPECT_EQ(NumberListHeight(13, 21, 26), 294);
  // This row count times 21 does not fit a 32-bit int, so the limit must hold without relying on
  // that product.
  EXPECT_EQ(NumberListHeight(1 << 30, 21, 26), 294);
}

}  // namespace
}  // namespace norvak
