#include "workspace/number_list_model.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

NumberRow KeyedRow(const char* key, const char* number) { return NewNumberRow("1", "12", number, key); }

// Answers follow their row, not the position it had when it was asked for.
TEST(NumberListModelTest, AnswersLandInTheRowOfTheirKeyWhereverItMoved) {
  NumberListModel rows;
  rows.InsertTop(KeyedRow("111111", "13800000001"));
  rows.InsertTop(KeyedRow("222222", "13800000002"));
  const CellWrites code{{kCodeColumn, "482913"}};

  rows.InsertTop(KeyedRow("333333", "13800000003"));  // taken while the answer was on its way
  EXPECT_EQ(rows.WriteByKey("111111", code), 2);
  EXPECT_EQ((*rows.Row(2))[kCodeColumn], "482913");
  EXPECT_EQ((*rows.Row(0))[kCodeColumn], "");

  ASSERT_TRUE(rows.Delete(0));  // a row above released
  EXPECT_EQ(rows.WriteByKey("222222", code), 0);
  EXPECT_EQ((*rows.RowByKey("222222"))[kNumberColumn], "13800000002");
  EXPECT_EQ(rows.PositionOf("111111"), 1);

  ASSERT_TRUE(rows.Delete(0));  // the row itself released: its answer has no row
  EXPECT_EQ(rows.WriteByKey("222222", code), std::nullopt);
  EXPECT_EQ(rows.RowByKey("222222"), std::nullopt);
  EXPECT_EQ(rows.PositionOf("222222"), std::nullopt);
  EXPECT_FALSE(rows.HasKey("222222"));
  EXPECT_EQ(rows.Keys(), std::vector<std::string>{"111111"});
}

}  // namespace
}  // namespace norvak
