/*
 * Checks figures worked out by hand: how many numbers of a project and filter combination got a
 * message within a window and how quickly, and what was spent per local day. The delivery tests
 * fill a book through Take at times relative to the fixed kNow, then read it as a table or as a
 * single row. Prices are parsed alone first and then summed by day.
 */
#include "history/history_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_samples.h"

namespace norvak {
namespace {

using test::PlainNumber;
using test::Sms;

constexpr std::int64_t kNow = 1765700000;
constexpr std::int64_t kDay = 86400;

const HistoryFilters kCarrierArea = {"1", "广东", "", ""};
const HistoryFilters kSpecific = {"", "", "", "13900139000"};

// id, project, filters, taken, message arrival times (empty: none).
void Take(HistoryBook& book, const std::string& id, const std::string& project, const HistoryFilters& filters,
          std::int64_t taken, std::vector<std::int64_t> arrivals) {
  HistoryNumber number = PlainNumber(id, taken, project);
  number.filters = filters;
  // The time goes into the text so that the messages of one number differ, since a book drops a
  // repeated text.
  for (std::int64_t at : arrivals) number.messages.push_back(Sms(at, "text " + std::to_string(at)));
  book.Add(std::move(number));
}

// Project 12 without filters over 7 days: a, b, c and d count, e is too old. The waits are 30, 10
// and 40 seconds and c got nothing, so 4 taken, 3 delivered, 75 percent, median 30. b gives 10 and
// not 50 because its earliest arrival counts.
HistoryBook StatsBook() {
  HistoryBook book;
  Take(book, "a", "12", {}, kNow - 100, {kNow - 70});
  Take(book, "b", "12", {}, kNow - 200, {kNow - 150, kNow - 190});  // first to arrive, not first listed
  Take(book, "c", "12", {}, kNow - 300, {});
  Take(book, "d", "12", {}, kNow - 400, {kNow - 360});
  Take(book, "e", "12", {}, kNow - 8 * kDay, {kNow - 8 * kDay + 5});
  Take(book, "f", "12", kCarrierArea, kNow - 1000, {});
  Take(book, "g", "12", kCarrierArea, kNow - 2000, {});
  Take(book, "h", "31", kSpecific, kNow - 7 * kDay, {kNow - 7 * kDay + 100});  // the window's first second
  Take(book, "i", "31", kSpecific, kNow - 7 * kDay - 1, {kNow - 7 * kDay});
  Take(book, "j", "31", kSpecific, kNow - 50, {kNow - 70});  // clocks disagree: 0 s
  Take(book, "k", "31", kSpecific, kNow + 10, {kNow + 20});  // after now
  Take(book, "l", "31", kSpecific, kNow - 31 * kDay, {kNow - 31 * kDay + 1});
  return book;
}

TEST(HistoryStatsTest, TheTableOfTheLastSevenAndThirtyDays) {
  const HistoryBook book = StatsBook();
  const std::string carrierArea = "运营商:1 归属地:广东";
  const std::vector<DeliveryStats> week = {
      {7, "12", "不限", 4, 3, 75, 30},       // 10 30 40
      {7, "12", carrierArea, 2, 0, 0, std::nullopt},
      {7, "31", "指定号码", 2, 2, 100, 0},   // 0 100: the lower middle
  };
  // Thirty days bring in e with 5 seconds and i with 1, while l at 31 days stays out. For an even
  // count the lower middle is taken: 10 out of 5 10 30 40, not the mean of 20.
  const std::vector<DeliveryStats> month = {
      {30, "12", "不限", 5, 4, 80, 10},      // 5 10 30 40
      {30, "12", carrierArea, 2, 0, 0, std::nullopt},
      {30, "31", "指定号码", 3, 3, 100, 1},  // 0 1 100
  };
  EXPECT_EQ(DeliveryTable(book, kNow, 7), week);
  EXPECT_EQ(DeliveryTable(book, kNow, 30), month);
  EXPECT_EQ(DeliveryFor(book, kNow, 7, "12", {}), week[0]);
  EXPECT_EQ(DeliveryFor(book, kNow, 30, "31", {"", "", "", "13700000000"}), month[2]);  // any specific number
  EXPECT_EQ(DeliveryFor(book, kNow, 7, "99", {}).taken, 0u);
  EXPECT_EQ(DeliveryFor(book, kNow, 7, "12", {"2", "", "", ""}).taken, 0u);
  // Times nobody meant: no overflow, no window.
  EXPECT_TRUE(DeliveryTable(book, INT64_MIN, 7).empty());
  EXPECT_EQ(DeliveryTable(book, INT64_MAX, 2147483647).size(), 3u);
  EXPECT_TRUE(DeliveryTable(book, kNow, -5).empty());
}

TEST(HistoryStatsTest, TheShareIsRoundedHalfUp) {
  // Exact halves go up: 1 of 8 is 12.5 and gives 13, 1 of 200 is 0.5 and gives 1, while 1 of 201
  // is just under half and gives 0.
  const struct {
    int taken, delivered, percent;
  } cases[] = {{1, 1, 100}, {2, 1, 50}, {3, 1, 33}, {3, 2, 67}, {8, 1, 13}, {8, 3, 38},
               {200, 1, 1}, {201, 1, 0}, {200, 199, 100}, {201, 200, 100}, {5, 0, 0}};
  for (const auto& c : cases) {
    HistoryBook book;
    for (int i = 0; i < c.taken; ++i) {
      // The first c.delivered numbers get one message, the rest none. Both arms name the vector
      // type because a bare {} cannot be an operand of the conditional operator.
      Take(book, std::to_string(i), "12", {}, kNow - 10, i < c.delivered ? std::vector<std::int64_t>{kNow} : std::vector<std::int64_t>{});
    }
    EXPECT_EQ(DeliveryFor(book, kNow, 7, "12", {}).successPercent, c.percent) << c.delivered << "/" << c.taken;
  }
}

TEST(HistoryStatsTest, TheMainWindowLine) {
  const struct {
    DeliveryStats stats;
    const char* line;
  } cases[] = {
      {{7, "12", "不限", 57, 47, 82, 34}, "近7天: 成功率 82%，中位 34 秒，共 57 个号码"},
      {{30, "12", "不限", 5, 0, 0, std::nullopt}, "近30天: 成功率 0%，共 5 个号码"},
      {{7, "12", "不限", 0, 0, 0, std::nullopt}, "近7天: 暂无记录"},
      {{7, "12", "不限", 1, 1, 100, 0}, "近7天: 成功率 100%，中位 0 秒，共 1 个号码"},
  };
  // No numbers taken reads as no records instead of 0 percent. The median is left out when nothing
  // arrived, but a median of 0 seconds is a real value and is shown.
  for (const auto& c : cases) EXPECT_EQ(DeliveryLine(c.stats), c.line);
}

TEST(HistoryStatsTest, FilterCombinationsNameTheSetFiltersInOrder) {
  EXPECT_EQ(FilterCombination({}), "不限");
  EXPECT_EQ(FilterCombination({"1", "", "", ""}), "运营商:1");
  EXPECT_EQ(FilterCombination({"", "", "xx", ""}), "卡商:xx");
  // The specific number appears as its label without the value, so numbers taken with different
  // ones share a row of the table.
  EXPECT_EQ(FilterCombination({"1", "广东", "xx", "13900139000"}), "运营商:1 归属地:广东 卡商:xx 指定号码");
}

TEST(HistoryStatsTest, PricesAreReadExactlyInFen) {
  // Zeros past the second decimal lose nothing, so 1.500 is 150, but 12.345 would lose half a fen
  // and is refused. Nine whole digits are read, ten are not.
  const struct {
    const char* price;
    std::optional<std::int64_t> fen;
  } cases[] = {
      {"0.50", 50}, {"1", 100}, {"1.2", 120}, {"0.05", 5}, {"1.500", 150}, {"0", 0},
      {"999999999.99", 99999999999}, {"0.1", 10},
      {"12.345", std::nullopt},  // below a fen
      {"", std::nullopt}, {".", std::nullopt}, {"1.", std::nullopt}, {".5", std::nullopt},
      {"-1", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
      {"1e2", std::nullopt}, {"1,5", std::nullopt}, {"1.2.3", std::nullopt}, {"0.5元", std::nullopt},
      {"1000000000", std::nullopt}, {"\xEF\xBC\x91", std::nullopt},  // a fullwidth 1
  };
  for (const auto& c : cases) EXPECT_EQ(PriceFen(c.price), c.fen) << c.price;
}

TEST(HistoryStatsTest, SpendIsSummedPerLocalDayNewestFirst) {
  constexpr std::int64_t kBeijing = 8 * 3600;
  // 2025-12-14 00:00 in Beijing is 2025-12-13 16:00 UTC.
  constexpr std::int64_t kLocalMidnight = 1765641600;
  HistoryBook book;
  const struct {
    std::int64_t taken;
    const char* price;
  } numbers[] = {
      {kLocalMidnight - 1, "0.50"}, {kLocalMidnight - 3600, "1"},       // 2025-12-13
      {kLocalMidnight, "1.2"}, {kLocalMidnight + 100, "免费"}, {kLocalMidnight + 200, "0.05"},  // 2025-12-14
      {kLocalMidnight + 3 * kDay, "2"},                                   // 2025-12-17
  };
  int id = 0;
  for (const auto& n : numbers) {
    HistoryNumber number = PlainNumber(std::to_string(id++), n.taken);
    number.price = n.price;
    book.Add(std::move(number));
  }
  // The 15th and 16th have no numbers and get no row. On the 14th, 1.2 and 0.05 make 125 fen; the
  // unreadable price still counts among the 3 numbers and is reported in the last field. The first
  // field is the local day counted from 1970-01-01.
  const std::vector<DaySpend> expected = {
      {20439, "2025-12-17", 200, 1, 0},
      {20436, "2025-12-14", 125, 3, 1},
      {20435, "2025-12-13", 150, 2, 0},
  };
  EXPECT_EQ(SpendPerDay(book, kBeijing), expected);
  // In UTC every one of them is on the 13th but the last.
  const auto utc = SpendPerDay(book, 0);
  ASSERT_EQ(utc.size(), 2u);
  EXPECT_EQ(utc[1].date, "2025-12-13");
  // The two Beijing days fall together, 150 and 125 fen.
  EXPECT_EQ(utc[1].fen, 275);
  EXPECT_EQ(utc[1].unreadPrices, 1u);
}

}  // namespace
}  // namespace norvak
