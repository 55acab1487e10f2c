/*
 * Converts Unix seconds to local day numbers and calendar texts by arithmetic alone, without the
 * system's time zone or locale. The time and the offset are each clamped and then added, and floor
 * division splits the sum into a day and the second within it. The day number then goes through
 * the calendar conversion to become a date.
 */
#include "history/history_time.h"

#include <cstdio>

namespace norvak {
namespace {

std::int64_t ClampedOffset(std::int64_t utcOffsetSeconds) {
  return utcOffsetSeconds < -kLargestUtcOffset  ? -kLargestUtcOffset
         : utcOffsetSeconds > kLargestUtcOffset ? kLargestUtcOffset
                                                : utcOffsetSeconds;
}

// Both held in range first, so the sum stays small and the floor division
// below needs no care beyond the sign.
std::int64_t LocalSeconds(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
  return ClampedHistoryTime(unixSeconds) + ClampedOffset(utcOffsetSeconds);
}

// Rounds down where C++ division rounds toward zero. At time 0 with an offset of -3600 the local
// second is -3600, which belongs to day -1, not day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

struct CivilDate {
  std::int64_t year;
  int month, day;
};

// The proleptic Gregorian date of a day number (days since 1970-01-01).
CivilDate CivilOf(std::int64_t days) {
  // Counts from 0000-03-01 instead, so a leap day is the last day of its shifted year. Day 0 gives
  // era 4, year 369 of it, day 306 and shifted month 10, which is 1970-01-01.
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::int64_t LocalDayOf(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
  return FloorDiv(LocalSeconds(unixSeconds, utcOffsetSeconds), kSecondsPerDay);
}

std::string DayText(std::int64_t daysSince1970) {
  const CivilDate date = CivilOf(daysSince1970);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(date.year), date.month, date.day);
  return text;
}

std::string LocalTimeText(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
  const std::int64_t local = LocalSeconds(unixSeconds, utcOffsetSeconds);
  const std::int64_t day = FloorDiv(local, kSecondsPerDay);
  // Floor division keeps this within 0..86399 even before 1970.
  const std::int64_t second = local - day * kSecondsPerDay;
  char text[64];
  std::snprintf(text, sizeof text, " %02d:%02d:%02d", static_cast<int>(second / 3600),
                static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
  return DayText(day) + text;
}

}  // namespace norvak
