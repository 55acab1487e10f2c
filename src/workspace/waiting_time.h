#pragma once
// How long a number has waited for its code, as the status line shows it.
#include <chrono>
#include <string>

#include "workspace/number_row.h"

namespace norvak {

// "已等待 45秒", "已等待 1分05秒", "已等待 1小时02分05秒"; negative spans count as 0.
std::string WaitingText(std::chrono::seconds waited);

// The row is still asked for an SMS or voice code.
bool IsWaitingForCode(const NumberRow& row);

}  // namespace norvak
