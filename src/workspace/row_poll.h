#pragma once
// What the polling engine does with one row: which call it makes, and how an
// answer changes the row's cells. Pure logic; the worker runs the calls and
// the user-interface thread writes the cells after checking the row key.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workspace/number_row.h"

namespace norvak {

enum class PollKind { None, Sms, SendState, Voice };

// "动作任务完成", "发送成功", "未获取此手机号", "手机号不正确", "无此项目".
bool IsFinishedStatus(std::string_view status);

// The call a row gets in a pass: none for a finished row, a row without a
// number, an unknown type, or a send row without an ordinal.
PollKind PollFor(const NumberRow& row);

struct PollAnswer {
  bool accepted = false;
  std::string text;      // code (SMS, voice), state (send), or the refusal reason
  std::string voiceUrl;  // voice answers
};

using CellWrites = std::vector<std::pair<NumberColumn, std::string>>;

// What a poll answer brought the user: nothing new, an SMS code, a voice code.
enum class CodeArrival { None, Sms, Voice };

struct PollOutcome {
  CellWrites writes;          // applied at once, in order
  bool playSound = false;
  CodeArrival arrival = CodeArrival::None;
  // Set when the row goes on under its continue ID: the worker looks up the
  // type of this project and asks ContinuationFor.
  std::optional<std::string> continueWith;
};

// An accepted SMS or voice answer with an empty code changes nothing.
PollOutcome OutcomeOf(PollKind kind, const NumberRow& row, const PollAnswer& answer);

struct Continuation {
  int waitMilliseconds = 0;  // before the writes
  CellWrites writes;
};

// The switch after a code or a delivered SMS under a continue ID, by the
// continuation project's type; nullopt when the row stays as it is.
std::optional<Continuation> ContinuationFor(PollKind kind, std::string_view continueType);

}  // namespace norvak
