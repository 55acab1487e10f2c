#pragma once
// One row of the number list: nine texts, addressed by column.
#include <array>
#include <string>
#include <string_view>

namespace norvak {

enum NumberColumn : int {
  kTypeColumn = 0,      // "接收短信", "发送短信" or "接收语音"
  kProjectColumn = 1,   // project ID the number is held under
  kStatusColumn = 2,
  kNumberColumn = 3,
  kCodeColumn = 4,      // received code, or the SMS text sent
  kContinueColumn = 5,  // project to keep using the number for
  kOrdinalColumn = 6,   // ordinal of the SMS sent from the number
  kKeyColumn = 7,       // RowKey: recognises the row across shifts
  kVoiceColumn = 8,     // address of the received voice recording
  kNumberColumnCount = 9,
};

using NumberRow = std::array<std::string, kNumberColumnCount>;

// Type code ("1", "2", "3") to type text and back; other codes give "".
std::string_view TypeTextOf(std::string_view typeCode);
std::string_view TypeCodeOf(std::string_view typeText);

// The first texts of a new row of the given type: column 0 and 2 by type
// (both empty for an unknown type), project, number and key set.
NumberRow NewNumberRow(std::string_view typeCode, std::string_view projectId, std::string_view number,
                       std::string_view rowKey);

// Height of the list in pixels for a number of rows: its rows and header,
// up to 294 (14 rows of 18 under a header of 24, and one more); past that
// the list scrolls.
inline constexpr int kUsualRowHeight = 18;
inline constexpr int kUsualHeaderHeight = 24;
inline constexpr int kNumberListScrollingHeight = 294;
// All in the same pixels: the layout's, or a display scale's.
int NumberListHeight(int rows, int rowHeight = kUsualRowHeight, int headerHeight = kUsualHeaderHeight,
                     int scrollingHeight = kNumberListScrollingHeight);

}  // namespace norvak
