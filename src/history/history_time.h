#pragma once
// Times of the history: Unix seconds from 1970 up to the last second of the
// year 9999, so every sum or difference of two of them (and a day-sized
// offset) stays far inside std::int64_t, and every one has a calendar text.
#include <cstdint>
#include <string>

namespace norvak {

inline constexpr std::int64_t kLatestHistoryTime = 253402300799;  // 9999-12-31 23:59:59 UTC
inline constexpr std::int64_t kSecondsPerDay = 86400;
// The largest offset from UTC any place uses is 14 hours; a bigger one is a
// caller's mistake and is held at this bound.
inline constexpr std::int64_t kLargestUtcOffset = 14 * 3600;

constexpr bool IsHistoryTime(std::int64_t unixSeconds) {
  return unixSeconds >= 0 && unixSeconds <= kLatestHistoryTime;
}

// The time held inside 0..kLatestHistoryTime.
constexpr std::int64_t ClampedHistoryTime(std::int64_t unixSeconds) {
  return unixSeconds < 0 ? 0 : unixSeconds > kLatestHistoryTime ? kLatestHistoryTime : unixSeconds;
}

// Days since 1970-01-01 of the local day holding the time, for a local offset
// from UTC in seconds (east positive). Times and offsets out of range are held
// at their bounds first.
std::int64_t LocalDayOf(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds);

// "YYYY-MM-DD" of a day number from LocalDayOf.
std::string DayText(std::int64_t daysSince1970);

// Local "YYYY-MM-DD HH:MM:SS".
std::string LocalTimeText(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds);

}  // namespace norvak
