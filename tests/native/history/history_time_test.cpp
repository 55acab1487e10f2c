#include "history/history_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace norvak {
namespace {

TEST(HistoryTimeTest, LocalTimesAndDaysAcrossTheCalendar) {
  const struct {
    std::int64_t unixSeconds, offset;
    const char* text;
    std::int64_t day;
  } cases[] = {
      {0, 0, "1970-01-01 00:00:00", 0},
      {1765700000, 8 * 3600, "2025-12-14 16:13:20", 20436},
      {1765670399, 8 * 3600, "2025-12-14 07:59:59", 20436},
      {1765641599, 8 * 3600, "2025-12-13 23:59:59", 20435},  // the local day starts at 16:00 UTC
      {951782400, 0, "2000-02-29 00:00:00", 11016},           // a leap day of a century
      {10, -5 * 3600, "1969-12-31 19:00:10", -1},             // local time may fall before 1970
      {253402300799, 0, "9999-12-31 23:59:59", 2932896},
      {INT64_MAX, 0, "9999-12-31 23:59:59", 2932896},          // held at the last second
      {INT64_MIN, INT64_MIN, "1969-12-31 10:00:00", -1},      // both held: no overflow
      {1765700000, INT64_MAX, "2025-12-14 22:13:20", 20436},  // offset held at +14 h
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalTimeText(c.unixSeconds, c.offset), c.text) << c.unixSeconds << " " << c.offset;
    EXPECT_EQ(LocalDayOf(c.unixSeconds, c.offset), c.day) << c.unixSeconds << " " << c.offset;
  }
}

}  // namespace
}  // namespace norvak
