#pragma once
// One number of the account's history: what was taken, under which project
// and filters, at what price, which messages arrived and how it ended.
// Nothing secret is kept: no password, no token.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

struct HistoryMessage {
  std::int64_t atUnixSeconds = 0;
  bool voice = false;
  std::string text;      // the SMS text, or the address of the voice recording
  std::string bestCode;  // the best guess at the code, may be empty

  bool operator==(const HistoryMessage&) const = default;
};

// The filters the number was taken with; empty means "不限".
struct HistoryFilters {
  std::string carrier, area, dealer, specificNumber;

  bool operator==(const HistoryFilters&) const = default;
};

// The statistics' key and label of a filter combination: "不限" when no
// filter is set, else the set ones in this order, joined by a space:
// "运营商:1 归属地:广东 卡商:xx 指定号码". A specific number counts as one
// combination whatever the number, so its numbers add up.
std::string FilterCombination(const HistoryFilters& filters);

enum class HistoryEnd { Open, Released, Finished };

struct HistoryNumber {
  // Unique within the account's history: HistoryNumberId(row key, taken time).
  std::string id;
  std::int64_t takenAtUnixSeconds = 0;
  std::string typeCode;  // "1" receive SMS, "2" send SMS, "3" receive voice
  std::string projectId, projectName;
  HistoryFilters filters;
  std::string price;  // as the platform states it, e.g. "0.50"
  std::string number;
  std::vector<HistoryMessage> messages;  // in the order they arrived
  HistoryEnd end = HistoryEnd::Open;
  std::int64_t endedAtUnixSeconds = 0;  // 0 while open

  bool operator==(const HistoryNumber&) const = default;
};

// "<row key>@<taken at, Unix seconds>": a row key is random per row, the
// time keeps two rows apart should a key ever come back.
std::string HistoryNumberId(std::string_view rowKey, std::int64_t takenAtUnixSeconds);

// What one number may hold. The book cuts longer texts (at a UTF-8 character
// boundary) and keeps no more messages; the file reader refuses more.
inline constexpr std::size_t kMostHistoryMessages = 64;
inline constexpr std::size_t kLongestHistoryField = 256;  // every text but a message's
inline constexpr std::size_t kLongestHistoryText = 2048;  // a message's text

// The record as the book keeps it: texts cut to their bounds, times held
// inside 0..kLatestHistoryTime, messages past kMostHistoryMessages and
// repeats of an earlier message's text left out.
HistoryMessage NormalizedHistoryMessage(HistoryMessage message);
HistoryNumber NormalizedHistoryNumber(HistoryNumber number);

// The first message's arrival minus the taken time, in seconds (0 when the
// clocks disagree); -1 when no message arrived.
std::int64_t SecondsToFirstMessage(const HistoryNumber& number);

}  // namespace norvak
