#include "history/history_record.h"

#include <algorithm>

#include "history/history_time.h"

namespace norvak {
namespace {

// Cut to at most `most` bytes without splitting a UTF-8 character: back off
// over continuation bytes (10xxxxxx) to the start of the cut one.
void CutToBound(std::string& text, std::size_t most) {
  if (text.size() <= most) return;
  std::size_t end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

}  // namespace

std::string FilterCombination(const HistoryFilters& filters) {
  std::string label;
  const auto add = [&label](std::string_view part) {
    if (!label.empty()) label += ' ';
    label += part;
  };
  if (!filters.carrier.empty()) add("运营商:" + filters.carrier);
  if (!filters.area.empty()) add("归属地:" + filters.area);
  if (!filters.dealer.empty()) add("卡商:" + filters.dealer);
  if (!filters.specificNumber.empty()) add("指定号码");
  return label.empty() ? "不限" : label;
}

std::string HistoryNumberId(std::string_view rowKey, std::int64_t takenAtUnixSeconds) {
  return std::string(rowKey) + "@" + std::to_string(takenAtUnixSeconds);
}

HistoryMessage NormalizedHistoryMessage(HistoryMessage message) {
  message.atUnixSeconds = ClampedHistoryTime(message.atUnixSeconds);
  CutToBound(message.text, kLongestHistoryText);
  CutToBound(message.bestCode, kLongestHistoryField);
  return message;
}

HistoryNumber NormalizedHistoryNumber(HistoryNumber number) {
  number.takenAtUnixSeconds = ClampedHistoryTime(number.takenAtUnixSeconds);
  number.endedAtUnixSeconds = number.end == HistoryEnd::Open ? 0 : ClampedHistoryTime(number.endedAtUnixSeconds);
  for (std::string* field : {&number.id, &number.typeCode, &number.projectId, &number.projectName,
                             &number.filters.carrier, &number.filters.area, &number.filters.dealer,
                             &number.filters.specificNumber, &number.price, &number.number}) {
    CutToBound(*field, kLongestHistoryField);
  }
  // Kept messages move to the front in place: reading a file normalises
  // every number, and most have nothing to leave out.
  auto& messages = number.messages;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < messages.size() && kept < kMostHistoryMessages; ++i) {
    messages[i] = NormalizedHistoryMessage(std::move(messages[i]));
    const bool repeat = std::any_of(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(kept),
                                    [&](const HistoryMessage& earlier) { return earlier.text == messages[i].text; });
    if (repeat) continue;
    if (kept != i) messages[kept] = std::move(messages[i]);
    ++kept;
  }
  messages.resize(kept);
  return number;
}

std::int64_t SecondsToFirstMessage(const HistoryNumber& number) {
  if (number.messages.empty()) return -1;
  std::int64_t first = number.messages.front().atUnixSeconds;
  for (const HistoryMessage& message : number.messages) first = std::min(first, message.atUnixSeconds);
  // Held in range before subtracting: no record from anywhere can overflow.
  const std::int64_t seconds = ClampedHistoryTime(first) - ClampedHistoryTime(number.takenAtUnixSeconds);
  return seconds < 0 ? 0 : seconds;
}

}  // namespace norvak
