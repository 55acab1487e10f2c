#pragma once
// When the log moves aside, and how: the live file goes to ".1", each older
// file one number up, the oldest beyond the kept count is replaced.
#include <cstdint>
#include <cstddef>
#include <vector>

namespace norvak {

inline constexpr std::uint64_t kLogFileLimit = 1024 * 1024;
inline constexpr int kKeptOldLogs = 3;

// True when a line of `lineBytes` would take a non-empty file past the
// limit. An empty file always takes the line, however long.
bool LogNeedsRotation(std::uint64_t fileBytes, std::size_t lineBytes, std::uint64_t limit = kLogFileLimit);

// One rename of a rotation: file number `from` to number `to` (0 is the live
// file), replacing what `to` held.
struct LogMove {
  int from = 0;
  int to = 0;
  bool operator==(const LogMove&) const = default;
};

// The renames in the order they must run, so that no file is replaced
// before it moved on: {2→3, 1→2, 0→1} for three kept files.
std::vector<LogMove> LogRotationMoves(int keptOldFiles = kKeptOldLogs);

}  // namespace norvak
