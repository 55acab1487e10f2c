/*
 * Decides when a log file is full and lists the renames in descending order; neither function
 * touches the disk.
 */
#include "diagnostics/log_rotation.h"

namespace norvak {

bool LogNeedsRotation(std::uint64_t fileBytes, std::size_t lineBytes, std::uint64_t limit) {
  return fileBytes > 0 && fileBytes + lineBytes > limit;
}

std::vector<LogMove> LogRotationMoves(int keptOldFiles) {
  std::vector<LogMove> moves;
  for (int to = keptOldFiles; to >= 1; --to) moves.push_back(LogMove{to - 1, to});
  return moves;
}

}  // namespace norvak
