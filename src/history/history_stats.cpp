/*
 * Turns the numbers of a history book into delivery counts and daily spending. Both delivery
 * queries walk the same time window, collect into a tally and share one step that makes percent
 * and median from it, so a single choice and its row in the table are worked out alike. The window
 * walk and the per-day sums rely on the book running newest first. Nothing is kept between calls.
 */
#include "history/history_stats.h"

#include <algorithm>
#include <map>
#include <utility>

#include "history/history_time.h"

namespace norvak {
namespace {

// A window longer than the calendar the history covers reaches back to 1970.
constexpr int kLongestWindowDays = 3660000;

struct Tally {
  std::size_t taken = 0;
  std::vector<std::int64_t> secondsToFirst;  // of the delivered numbers
};

// Calls `visit` for every number taken in [now - days * 86400, now]; both
// ends held in the history's range, so nothing overflows.
template <typename Visit>
void ForWindow(const HistoryBook& book, std::int64_t now, int days, Visit visit) {
  if (now < 0) return;
  const std::int64_t last = ClampedHistoryTime(now);
  // A negative day count is held at 0, which leaves only the second of now itself. The cap times
  // 86400 is 316224000000, more than the latest history time, so the longest window starts before
  // 1970. kSecondsPerDay makes the product 64-bit.
  const std::int64_t first = last - std::clamp(days, 0, kLongestWindowDays) * kSecondsPerDay;
  for (std::size_t position = 0; position < book.Size(); ++position) {
    const HistoryNumber& number = book.At(position);
    if (number.takenAtUnixSeconds < first) break;  // newest first: the rest is older
    // A number later than now, as after the clock was set back, is passed over without stopping,
    // because those inside the window come after it.
    if (number.takenAtUnixSeconds <= last) visit(number);
  }
}

void Count(Tally& tally, const HistoryNumber& number) {
  ++tally.taken;
  const std::int64_t seconds = SecondsToFirstMessage(number);
  // A negative result means no entry here, so the number counts as taken but not as delivered.
  if (seconds >= 0) tally.secondsToFirst.push_back(seconds);
}

DeliveryStats StatsOf(int days, std::string projectId, std::string combination, Tally& tally) {
  DeliveryStats stats;
  stats.windowDays = days;
  stats.projectId = std::move(projectId);
  stats.combination = std::move(combination);
  stats.taken = tally.taken;
  stats.delivered = tally.secondsToFirst.size();
  if (stats.taken != 0) {
    // Scaling both sides by two adds the half before the integer division: 1 of 8 gives (200 + 8)
    // / 16 = 13, so 12.5 rounds up.
    stats.successPercent = static_cast<int>((stats.delivered * 200 + stats.taken) / (stats.taken * 2));
  }
  if (stats.delivered != 0) {
    auto& seconds = tally.secondsToFirst;
    const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>((seconds.size() - 1) / 2);
    // Only the middle element must reach its sorted place, so a full sort is not needed. This
    // reorders the tally, hence the non-const reference. Four values pick index 1, five pick index
    // 2.
    std::nth_element(seconds.begin(), middle, seconds.end());
    stats.medianSecondsToFirstMessage = *middle;
  }
  return stats;
}

}  // namespace

std::vector<DeliveryStats> DeliveryTable(const HistoryBook& book, std::int64_t nowUnixSeconds, int days) {
  // The pair's ordering gives the rows theirs, and a key exists only once a number in the window
  // has used it, so no row has zero taken.
  std::map<std::pair<std::string, std::string>, Tally> tallies;
  ForWindow(book, nowUnixSeconds, days, [&](const HistoryNumber& number) {
    Count(tallies[{number.projectId, FilterCombination(number.filters)}], number);
  });
  std::vector<DeliveryStats> table;
  table.reserve(tallies.size());
  for (auto& [key, tally] : tallies) table.push_back(StatsOf(days, key.first, key.second, tally));
  return table;
}

DeliveryStats DeliveryFor(const HistoryBook& book, std::int64_t nowUnixSeconds, int days, std::string_view projectId,
                          const HistoryFilters& filters) {
  const std::string combination = FilterCombination(filters);
  Tally tally;
  ForWindow(book, nowUnixSeconds, days, [&](const HistoryNumber& number) {
    if (number.projectId == projectId && FilterCombination(number.filters) == combination) Count(tally, number);
  });
  return StatsOf(days, std::string(projectId), combination, tally);
}

std::string DeliveryLine(const DeliveryStats& stats) {
  std::string line = "近" + std::to_string(stats.windowDays) + "天: ";
  if (stats.taken == 0) return line + "暂无记录";
  line += "成功率 " + std::to_string(stats.successPercent) + "%，";
  if (stats.medianSecondsToFirstMessage) line += "中位 " + std::to_string(*stats.medianSecondsToFirstMessage) + " 秒，";
  return line + "共 " + std::to_string(stats.taken) + " 个号码";
}

std::optional<std::int64_t> PriceFen(std::string_view price) {
  constexpr std::size_t kMostIntegerDigits = 9;
  const std::size_t point = price.find('.');
  const std::string_view whole = price.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : price.substr(point + 1);
  const auto digits = [](std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // With at most nine integer digits the sum in fen stays below 100000000000. Text without a digit
  // before the point, such as ".5", is refused here, and "1." by the next check.
  if (!digits(whole) || whole.size() > kMostIntegerDigits) return std::nullopt;
  if (point != std::string_view::npos && !digits(decimals)) return std::nullopt;
  std::int64_t fen = 0;
  for (char c : whole) fen = fen * 10 + (c - '0');
  fen *= 100;
  for (std::size_t i = 0; i < decimals.size(); ++i) {
    const int digit = decimals[i] - '0';
    // The first decimal is worth ten fen: "1.2" gives 100 + 20 = 120.
    if (i == 0) fen += digit * 10;
    if (i == 1) fen += digit;
    if (i >= 2 && digit != 0) return std::nullopt;  // below a fen: no price is
  }
  return fen;
}

std::vector<DaySpend> SpendPerDay(const HistoryBook& book, std::int64_t utcOffsetSeconds) {
  std::vector<DaySpend> days;
  // Newest first as the book is, so every day's numbers come together.
  for (std::size_t position = 0; position < book.Size(); ++position) {
    const HistoryNumber& number = book.At(position);
    const std::int64_t day = LocalDayOf(number.takenAtUnixSeconds, utcOffsetSeconds);
    if (days.empty() || days.back().day != day) {
      days.push_back({day, DayText(day), 0, 0, 0});
    }
    DaySpend& spend = days.back();
    ++spend.numbers;
    if (const auto fen = PriceFen(number.price)) {
      spend.fen += *fen;
    } else {
      ++spend.unreadPrices;
    }
  }
  return days;
}

}  // namespace norvak
