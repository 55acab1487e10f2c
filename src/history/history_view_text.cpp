/*
 * Formats history records, delivery rows and daily spending as cell texts, and reads typed dates
 * back into search bounds. Each cell function picks one field by column and leaves times, money
 * and durations to shared formatters. On the way in, a date box is trimmed, parsed to a local day
 * number and then shifted to UTC seconds. Bad input comes back as a message in the result, not as
 * an exception.
 */
#include "history/history_view_text.h"

#include <cstdio>

#include "history/history_time.h"

namespace norvak {

namespace {

// A code without a text of its own is shown as it stands, so it remains visible in the list.
std::string TypeText(std::string_view typeCode) {
  if (typeCode == "1") return "接收短信";
  if (typeCode == "2") return "发送短信";
  if (typeCode == "3") return "接收语音";
  return std::string(typeCode);
}

std::string EndText(const HistoryNumber& number, std::int64_t utcOffsetSeconds) {
  // The end time is not looked at while the number is open; the cell stays blank.
  if (number.end == HistoryEnd::Open) return {};
  // "MM-DD HH:MM": the year and seconds would not fit the column.
  const std::string at = LocalTimeText(number.endedAtUnixSeconds, utcOffsetSeconds).substr(5, 11);
  return (number.end == HistoryEnd::Released ? "释放 " : "完成 ") + at;
}

// Only the first message is shown. Without a best code its whole text stands in, so a delivered
// message still shows something.
std::string CodeText(const HistoryNumber& number) {
  if (number.messages.empty()) return {};
  const HistoryMessage& first = number.messages.front();
  return first.bestCode.empty() ? first.text : first.bestCode;
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Empty text is refused, since the loop alone would let it through.
  return !text.empty();
}

// Checks neither digits nor overflow. The caller passes at most four characters, already checked
// with AllDigits.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::string NumberCellText(const HistoryNumber& number, NumberColumn column, std::int64_t utcOffsetSeconds) {
  switch (column) {
    case NumberColumn::Taken: return LocalTimeText(number.takenAtUnixSeconds, utcOffsetSeconds);
    case NumberColumn::Project:
      return number.projectName.empty() ? number.projectId : number.projectId + " " + number.projectName;
    case NumberColumn::Number: return number.number;
    case NumberColumn::Type: return TypeText(number.typeCode);
    case NumberColumn::Filters: return FilterCombination(number.filters);
    case NumberColumn::Price: return number.price;
    case NumberColumn::Code: return CodeText(number);
    case NumberColumn::End: return EndText(number, utcOffsetSeconds);
    // Count only marks the number of columns, so it gives an empty text.
    case NumberColumn::Count: break;
  }
  return {};
}

std::string DeliveryCellText(const DeliveryStats& stats, std::string_view projectName, DeliveryColumn column) {
  switch (column) {
    case DeliveryColumn::Project:
      return projectName.empty() ? stats.projectId : stats.projectId + " " + std::string(projectName);
    case DeliveryColumn::Filters: return stats.combination;
    case DeliveryColumn::Taken: return std::to_string(stats.taken);
    case DeliveryColumn::Delivered: return std::to_string(stats.delivered);
    case DeliveryColumn::Success: return std::to_string(stats.successPercent) + "%";
    case DeliveryColumn::Median:
      // The dash keeps "nothing delivered" apart from a real median of 0 seconds.
      return stats.medianSecondsToFirstMessage ? DurationText(*stats.medianSecondsToFirstMessage) : "-";
    case DeliveryColumn::Count: break;
  }
  return {};
}

std::string SpendCellText(const DaySpend& spend, SpendColumn column) {
  switch (column) {
    case SpendColumn::Date: return spend.date;
    case SpendColumn::Numbers: return std::to_string(spend.numbers);
    case SpendColumn::Spend: return YuanText(spend.fen);
    case SpendColumn::UnreadPrices: return spend.unreadPrices ? std::to_string(spend.unreadPrices) : "";
    case SpendColumn::Count: break;
  }
  return {};
}

std::string TrimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // A character other than a blank was found above, so this search finds one too and the length is
  // at least 1.
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string YuanText(std::int64_t fen) {
  const bool negative = fen < 0;
  // Subtracting in unsigned arithmetic gives the magnitude even of the smallest std::int64_t,
  // whose negation would overflow. The sign is printed apart, so -5 fen becomes "-0.05" and does
  // not lose its minus.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(fen) : static_cast<std::uint64_t>(fen);
  char text[48];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
  return text;
}

std::string DurationText(std::int64_t seconds) {
  const long long total = seconds < 0 ? 0 : static_cast<long long>(seconds);
  char text[64];
  if (total >= 3600) {
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds.
    std::snprintf(text, sizeof text, "%lld小时%02lld分%02lld秒", total / 3600, total / 60 % 60, total % 60);
  } else if (total >= 60) {
    std::snprintf(text, sizeof text, "%lld分%02lld秒", total / 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld秒", total);
  }
  return text;
}

std::optional<std::int64_t> DayOfText(std::string_view text) {
  const auto firstDash = text.find('-');
  // A missing first dash carries npos over, so one check covers both. A third dash ends up in the
  // day part and fails the digit check.
  const auto secondDash = firstDash == std::string_view::npos ? firstDash : text.find('-', firstDash + 1);
  if (secondDash == std::string_view::npos) return std::nullopt;
  const std::string_view year = text.substr(0, firstDash);
  const std::string_view month = text.substr(firstDash + 1, secondDash - firstDash - 1);
  const std::string_view day = text.substr(secondDash + 1);
  if (year.size() != 4 || month.empty() || month.size() > 2 || day.empty() || day.size() > 2 || !AllDigits(year) ||
      !AllDigits(month) || !AllDigits(day)) {
    return std::nullopt;
  }
  const int y = Number(year), m = Number(month), d = Number(day);
  // 31 is only a coarse bound for the day; the length of the month is checked at the end by
  // converting back.
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  // Days since 1970-01-01 of the proleptic Gregorian date.
  const int shiftedYear = m <= 2 ? y - 1 : y;
  // The year is at least 1969 here, so plain division already rounds down.
  const int era = shiftedYear / 400;
  const int yearOfEra = shiftedYear - era * 400;
  // Months count from March as 0, and the fraction gives the days before each: December is 9, (153
  // * 9 + 2) / 5 = 275, so December 15 is day 289.
  const int dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
  // A day past the month's end lands in the next month: not the date typed.
  char canonical[48];  // room for any int the format could print
  std::snprintf(canonical, sizeof canonical, "%04d-%02d-%02d", y, m, d);
  // The typed date is compared in padded form, so "2026-2-3" passes. 2026-02-30 converts back as
  // "2026-03-02" and is refused.
  if (DayText(days) != canonical) return std::nullopt;
  return days;
}

DateRange DateRangeOf(std::string_view from, std::string_view to, std::int64_t utcOffsetSeconds) {
  DateRange range;
  const std::string fromText = TrimmedText(from), toText = TrimmedText(to);
  std::optional<std::int64_t> fromDay, toDay;
  // The pointers let one loop fill both days. The "from" box goes first, so its problem is the one
  // reported when both are wrong.
  for (const auto& [text, day] : {std::pair{&fromText, &fromDay}, std::pair{&toText, &toDay}}) {
    if (text->empty()) continue;
    *day = DayOfText(*text);
    if (!*day) {
      range.valid = false;
      range.problem = "日期无效:\"" + *text + "\"，请按 YYYY-MM-DD 填写，如 2026-12-15";
      return range;
    }
  }
  // Equal days are allowed and select that one day.
  if (fromDay && toDay && *fromDay > *toDay) {
    range.valid = false;
    range.problem = "起始日期晚于结束日期";
    return range;
  }
  // A local day starts at its midnight, which is UTC minus the offset.
  if (fromDay) range.fromUnixSeconds = *fromDay * kSecondsPerDay - utcOffsetSeconds;
  // The bound is exclusive, so it is the start of the following day. With an offset of 28800,
  // 1970-01-02 in both boxes gives 57600 up to 144000, exactly 86400 seconds.
  if (toDay) range.toUnixSeconds = (*toDay + 1) * kSecondsPerDay - utcOffsetSeconds;
  return range;
}

}  // namespace norvak
