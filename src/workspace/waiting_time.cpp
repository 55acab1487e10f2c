#include "workspace/waiting_time.h"

#include <cstdio>

#include "workspace/row_poll.h"

namespace norvak {

std::string WaitingText(std::chrono::seconds waited) {
  const long long total = waited.count() < 0 ? 0 : waited.count();
  const long long hours = total / 3600;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  char text[64];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "已等待 %lld小时%02lld分%02lld秒", hours, minutes, seconds);
  } else if (minutes > 0) {
    std::snprintf(text, sizeof text, "已等待 %lld分%02lld秒", minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "已等待 %lld秒", seconds);
  }
  return text;
}

bool IsWaitingForCode(const NumberRow& row) {
  const PollKind kind = PollFor(row);
  return kind == PollKind::Sms || kind == PollKind::Voice;
}

}  // namespace norvak
