#pragma once
// Which project and filters deliver: counts over the numbers taken in the
// last N days, and what the main window says about the current choice.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_book.h"

namespace norvak {

struct DeliveryStats {
  int windowDays = 0;
  std::string projectId;
  std::string combination;  // FilterCombination of the filters
  std::size_t taken = 0;
  std::size_t delivered = 0;  // numbers with at least one message
  int successPercent = 0;     // delivered / taken, rounded half up; 0 without numbers
  // Median over the delivered numbers of the seconds from taken to the first
  // message; of an even count, the lower of the two middle values. Unset
  // when none was delivered.
  std::optional<std::int64_t> medianSecondsToFirstMessage;

  bool operator==(const DeliveryStats&) const = default;
};

// The window holds the numbers taken in [now - days * 86400, now].
// One row per (project ID, combination) used in the window, ordered by
// project ID, then combination.
std::vector<DeliveryStats> DeliveryTable(const HistoryBook& book, std::int64_t nowUnixSeconds, int days);

// The row of one choice; taken == 0 when it was not used in the window.
DeliveryStats DeliveryFor(const HistoryBook& book, std::int64_t nowUnixSeconds, int days,
                          std::string_view projectId, const HistoryFilters& filters);

// "近7天: 成功率 82%，中位 34 秒，共 57 个号码"; "近7天: 暂无记录" without
// numbers; without a delivered number, no median: "近7天: 成功率 0%，共 5 个号码".
std::string DeliveryLine(const DeliveryStats& stats);

// A price text as the platform writes it ("0.50", "1", "1.2") in fen, exactly:
// digits, optionally a point and decimals beyond the second only zeros.
// nullopt for anything else (signs, spaces inside, more than 9 integer digits).
std::optional<std::int64_t> PriceFen(std::string_view price);

struct DaySpend {
  std::int64_t day = 0;  // LocalDayOf
  std::string date;      // "YYYY-MM-DD"
  std::int64_t fen = 0;
  std::size_t numbers = 0;
  std::size_t unreadPrices = 0;  // numbers whose price counted 0: PriceFen could not read it

  bool operator==(const DaySpend&) const = default;
};

// The sum of prices per local day of the taken time, newest day first; days
// without numbers are left out. utcOffsetSeconds: local time minus UTC.
std::vector<DaySpend> SpendPerDay(const HistoryBook& book, std::int64_t utcOffsetSeconds);

}  // namespace norvak
