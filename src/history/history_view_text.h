#pragma once
// What the history window shows, as text: the cells of its three kinds of
// list and the dates typed into its range boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "history/history_record.h"
#include "history/history_search.h"
#include "history/history_stats.h"

namespace norvak {

enum class NumberColumn { Taken, Project, Number, Type, Filters, Price, Code, End, Count };
enum class DeliveryColumn { Project, Filters, Taken, Delivered, Success, Median, Count };
enum class SpendColumn { Date, Numbers, Spend, UnreadPrices, Count };

std::string NumberCellText(const HistoryNumber& number, NumberColumn column, std::int64_t utcOffsetSeconds);
// projectName: the name the project's newest number carries.
std::string DeliveryCellText(const DeliveryStats& stats, std::string_view projectName, DeliveryColumn column);
std::string SpendCellText(const DaySpend& spend, SpendColumn column);

// The text without the spaces and tabs around it, as typed into a box.
std::string TrimmedText(std::string_view text);

// "12.34" of 1234 fen.
std::string YuanText(std::int64_t fen);
// "34秒", "2分05秒", "1小时02分05秒".
std::string DurationText(std::int64_t seconds);

// The day number (LocalDayOf) of "YYYY-MM-DD" (month and day may have one
// digit), years 1970 to 9999; nullopt for anything else, 2026-02-30 included.
std::optional<std::int64_t> DayOfText(std::string_view text);

struct DateRange {
  bool valid = true;
  std::string problem;  // for the status line when not valid
  std::optional<std::int64_t> fromUnixSeconds, toUnixSeconds;
};
// The range boxes as a search's bounds: "从" from the start of its local day,
// "到" through the end of its local day; an empty box is open.
DateRange DateRangeOf(std::string_view from, std::string_view to, std::int64_t utcOffsetSeconds);

}  // namespace norvak
