#include "workspace/row_poll.h"

namespace norvak {
namespace {

constexpr std::string_view kSmsType = "接收短信";
constexpr std::string_view kSendType = "发送短信";
constexpr std::string_view kVoiceType = "接收语音";
constexpr std::string_view kTaskDone = "动作任务完成";
constexpr std::string_view kSendDone = "发送成功";
constexpr std::string_view kReadyToTake = "准备开始取码";
constexpr int kSwitchWaitMilliseconds = 3000;

// A code or delivery under a continue ID moves the row to that project;
// without one the row is done (the caller has already written the status).
void ContinueOrFinish(const NumberRow& row, PollOutcome& outcome, bool writeTaskDone) {
  const auto& continueId = row[kContinueColumn];
  if (continueId.empty()) {
    if (writeTaskDone) outcome.writes.emplace_back(kStatusColumn, kTaskDone);
    return;
  }
  outcome.writes.emplace_back(kProjectColumn, continueId);
  outcome.continueWith = continueId;
}

Continuation SwitchTo(std::string_view typeText, std::string_view status) {
  return {kSwitchWaitMilliseconds, {{kTypeColumn, std::string(typeText)}, {kStatusColumn, std::string(status)}}};
}

}  // namespace

bool IsFinishedStatus(std::string_view status) {
  constexpr std::string_view kFinished[] = {kTaskDone, kSendDone, "未获取此手机号", "手机号不正确", "无此项目"};
  for (const auto finished : kFinished) {
    if (status == finished) return true;
  }
  return false;
}

PollKind PollFor(const NumberRow& row) {
  if (IsFinishedStatus(row[kStatusColumn])) return PollKind::None;
  // A call without a number would ask about every number of the project.
  if (row[kNumberColumn].empty()) return PollKind::None;
  const auto& type = row[kTypeColumn];
  if (type == kSmsType) return PollKind::Sms;
  if (type == kVoiceType) return PollKind::Voice;
  // A send row has nothing to ask until the user sent an SMS and got its ordinal.
  if (type == kSendType) return row[kOrdinalColumn].empty() ? PollKind::None : PollKind::SendState;
  return PollKind::None;
}

PollOutcome OutcomeOf(PollKind kind, const NumberRow& row, const PollAnswer& answer) {
  PollOutcome outcome;
  if (kind == PollKind::None) return outcome;
  if (!answer.accepted) {
    // A transport failure has no reason: the status is cleared, not left stale.
    outcome.writes.emplace_back(kStatusColumn, answer.text);
    return outcome;
  }
  // A code answer without a code has delivered nothing: the row waits on
  // and is asked again, rather than finishing with an empty code.
  if ((kind == PollKind::Sms || kind == PollKind::Voice) && answer.text.empty()) return outcome;
  switch (kind) {
    case PollKind::Sms:
      outcome.writes.emplace_back(kCodeColumn, answer.text);
      outcome.writes.emplace_back(kStatusColumn, "收到新短信");
      outcome.playSound = true;
      outcome.arrival = CodeArrival::Sms;
      ContinueOrFinish(row, outcome, true);
      break;
    case PollKind::SendState:
      outcome.writes.emplace_back(kStatusColumn, answer.text);
      if (answer.text == kSendDone) {
        outcome.playSound = true;
        ContinueOrFinish(row, outcome, false);
      }
      break;
    case PollKind::Voice:
      outcome.writes.emplace_back(kCodeColumn, answer.text);
      outcome.writes.emplace_back(kStatusColumn, "收到新语音");
      outcome.writes.emplace_back(kVoiceColumn, answer.voiceUrl);
      outcome.playSound = true;
      outcome.arrival = CodeArrival::Voice;
      ContinueOrFinish(row, outcome, true);
      break;
    case PollKind::None:
      break;
  }
  return outcome;
}

std::optional<Continuation> ContinuationFor(PollKind kind, std::string_view continueType) {
  const bool toSms = continueType == "1";
  const bool toSend = continueType == "2";
  const bool toVoice = continueType == "3";
  switch (kind) {
    case PollKind::Sms:
      if (toSend) return SwitchTo(kSendType, "等待发送短信");
      if (toVoice) return SwitchTo(kVoiceType, kReadyToTake);
      break;
    case PollKind::SendState:
      if (toSms) return SwitchTo(kSmsType, kReadyToTake);
      if (toVoice) return SwitchTo(kVoiceType, kReadyToTake);
      break;
    case PollKind::Voice:
      if (toSms) return SwitchTo(kSmsType, kReadyToTake);
      if (toSend) return SwitchTo(kSendType, "等待发送短信");
      break;
    case PollKind::None:
      break;
  }
  return std::nullopt;
}

}  // namespace norvak
