/*
 * Turns a Retry-After header into a capped number of seconds. RetryAfterValue finds the header's
 * text in a block; RetryAfterSeconds reads such text as a plain number or, failing that, as a
 * date, which it converts to Unix seconds and compares with the time the caller gives. The parsing
 * helpers answer nullopt for what they cannot read, and that passes up to the result.
 */
#include "web/retry_after.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "web/text_util.h"

namespace norvak {
namespace {

// Only digits are taken, no sign or space. The callers' limits, 12 digits at most, keep the value
// far inside 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view text, std::size_t mostDigits) {
  if (text.empty() || text.size() > mostDigits) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> MonthOf(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (name == kMonths[i]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day comes last, where it shifts no other month.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // March is month 0 here, and the division gives the days before each month: April (153 + 2) / 5
  // = 31, May (306 + 2) / 5 = 61.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, so that
  // date gives 0.
  return era * 146097 + dayOfEra - 719468;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // With '-' as a separator "06-Nov-94" falls into three words, so both forms ending in GMT have
    // six.
    const bool separator = i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '-';
    if (!separator) continue;
    if (i > start) words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

std::optional<std::int64_t> ClockSeconds(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const auto hours = WholeNumber(text.substr(0, 2), 2);
  const auto minutes = WholeNumber(text.substr(3, 2), 2);
  const auto seconds = WholeNumber(text.substr(6, 2), 2);
  // Second 60 is let through for a leap second.
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 60) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

// "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" and
// "Sun Nov  6 08:49:37 1994": the three forms HTTP allows.
std::optional<std::int64_t> HttpDateUnixSeconds(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  std::optional<std::int64_t> day, year, clock;
  std::optional<int> month;
  if (words.size() == 6 && words[5] == "GMT") {
    day = WholeNumber(words[1], 2);
    month = MonthOf(words[2]);
    year = WholeNumber(words[3], 4);
    // Two-digit years below 70 fall in this century: 94 becomes 1994 and 26 becomes 2026.
    if (year && words[3].size() == 2) *year += *year < 70 ? 2000 : 1900;
    clock = ClockSeconds(words[4]);
  } else if (words.size() == 5) {
    // This form puts the month before the day and the year last, and names no zone.
    month = MonthOf(words[1]);
    day = WholeNumber(words[2], 2);
    clock = ClockSeconds(words[3]);
    year = WholeNumber(words[4], 4);
  }
  if (!day || !month || !year || !clock || *day < 1 || *day > 31) return std::nullopt;
  return DaysFromCivil(*year, *month, static_cast<int>(*day)) * 86400 + *clock;
}

}  // namespace

std::optional<int> RetryAfterSeconds(std::string_view value, std::int64_t nowUnixSeconds) {
  const std::string_view text = TrimSpaces(value);
  std::optional<std::int64_t> seconds = WholeNumber(text, 12);
  if (!seconds) {
    const std::optional<std::int64_t> when = HttpDateUnixSeconds(text);
    if (!when) return std::nullopt;
    seconds = std::max<std::int64_t>(0, *when - nowUnixSeconds);
  }
  // The cap is applied in 64 bits before the cast, so even twelve digits fit the int.
  return static_cast<int>(std::min<std::int64_t>(*seconds, kLongestRetryAfterSeconds));
}

std::string_view RetryAfterValue(std::string_view headerBlock) {
  constexpr std::string_view kName = "retry-after:";
  std::size_t start = 0;
  while (start < headerBlock.size()) {
    std::size_t end = headerBlock.find('\n', start);
    if (end == std::string_view::npos) end = headerBlock.size();
    std::string_view line = headerBlock.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // kName is in lower case already, so only the line's characters are folded. Its colon makes
    // sure that the whole header name matches, and the first such line wins.
    if (line.size() >= kName.size() &&
        std::equal(kName.begin(), kName.end(), line.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
      return TrimSpaces(line.substr(kName.size()));
    }
    start = end + 1;
  }
  return {};
}

}  // namespace norvak
