/*
 * Checks three decisions of the polling logic on plain values, with no network, clock or window.
 * PollFor turns a row's type, status and number into the kind of question to ask. OutcomeOf takes
 * that kind, the row and the answer, and gives the cell writes, the sound, the kind of code that
 * arrived and the project to go on with. ContinuationFor turns the kind and a type code into the
 * writes of a switch and the wait before it. The status texts tie them together: what OutcomeOf
 * writes into the status column is what PollFor reads next.
 */
#include "workspace/row_poll.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// Fills project, number and key with fixed values, so a case varies only what the decisions depend
// on. An empty continueId means the row stops after its result, and the ordinal is given for rows
// whose message has been sent.
NumberRow Row(const char* type, const char* status, const char* continueId = "", const char* ordinal = "") {
  NumberRow row;
  row[kTypeColumn] = type;
  row[kProjectColumn] = "12";
  row[kStatusColumn] = status;
  row[kNumberColumn] = "13800138000";
  row[kContinueColumn] = continueId;
  row[kOrdinalColumn] = ordinal;
  row[kKeyColumn] = "123456";
  return row;
}

TEST(RowPollTest, PollForSkipsFinishedUnknownAndUnsentRows) {
  // An empty status still polls, because a transport failure writes exactly that and must not stop
  // the row. "收到新短信" also polls: a row that goes on with project 30 keeps this status until the
  // switch.
  const std::pair<NumberRow, PollKind> cases[] = {
      {Row("接收短信", "准备开始取码"), PollKind::Sms},
      {Row("接收短信", ""), PollKind::Sms},
      {Row("接收短信", "收到新短信", "30"), PollKind::Sms},
      {Row("接收语音", "号码忙"), PollKind::Voice},
      {Row("发送短信", "准备等待发送"), PollKind::None},
      {Row("发送短信", "准备检查状态", "", "77"), PollKind::SendState},
      {Row("发送短信", "发送成功", "", "77"), PollKind::None},
      {Row("接收短信", "动作任务完成"), PollKind::None},
      {Row("接收语音", "未获取此手机号"), PollKind::None},
      {Row("接收短信", "手机号不正确"), PollKind::None},
      {Row("接收短信", "无此项目"), PollKind::None},
      {Row("", ""), PollKind::None},  // position past the end of the list
      {Row("其他", "准备开始取码"), PollKind::None},
  };
  for (const auto& [row, kind] : cases) {
    EXPECT_EQ(PollFor(row), kind) << row[kTypeColumn] << " / " << row[kStatusColumn];
  }
  // Without a number a poll would ask about the whole project.
  for (auto row : {Row("接收短信", "准备开始取码"), Row("接收语音", ""), Row("发送短信", "准备检查状态", "", "77")}) {
    // These rows would otherwise be polled, so the empty number alone must turn the result into
    // None.
    row[kNumberColumn] = "";
    EXPECT_EQ(PollFor(row), PollKind::None) << row[kTypeColumn];
  }
}

TEST(RowPollTest, AnswersChangeTheRowAsTheStateMachineSays) {
  struct Case {
    const char* name;
    PollKind kind;
    NumberRow row;
    PollAnswer answer;
    // One column may appear twice: an SMS code without continuation writes "收到新短信" and then
    // "动作任务完成" into the status cell.
    CellWrites writes;
    bool sound;
    std::optional<std::string> continueWith;
  };
  const auto sms = Row("接收短信", "准备开始取码");
  // With "30" in the continue column, a code writes 30 into the project column and returns it in
  // continueWith, in place of the finishing status.
  const auto smsGoOn = Row("接收短信", "准备开始取码", "30");
  const auto send = Row("发送短信", "准备检查状态", "", "77");
  const auto sendGoOn = Row("发送短信", "准备检查状态", "10", "77");
  const auto voice = Row("接收语音", "准备开始取码");
  const auto voiceGoOn = Row("接收语音", "准备开始取码", "20");
  const PollAnswer code{true, "验证码 482913", ""};
  const PollAnswer voiceCode{true, "5521", "http://v/1.wav"};
  const PollAnswer notYet{false, "尚未收到", ""};
  // OutcomeOf treats this like any refusal and just copies the text into the status. The row ends
  // because PollFor gives None for that text, while "尚未收到" from notYet leaves the decision to the
  // same status check.
  const PollAnswer noSuchNumber{false, "未获取此手机号", ""};
  // No reason came back, so the status cell is emptied rather than left with the old text.
  const PollAnswer transport{false, "", ""};

  const Case cases[] = {
      {"sms refusal", PollKind::Sms, sms, notYet, {{kStatusColumn, "尚未收到"}}, false, {}},
      {"sms finishing refusal", PollKind::Sms, sms, noSuchNumber, {{kStatusColumn, "未获取此手机号"}}, false, {}},
      {"sms transport failure", PollKind::Sms, smsGoOn, transport, {{kStatusColumn, ""}}, false, {}},
      {"sms code", PollKind::Sms, sms, code,
       {{kCodeColumn, "验证码 482913"}, {kStatusColumn, "收到新短信"}, {kStatusColumn, "动作任务完成"}}, true, {}},
      {"sms code, continue", PollKind::Sms, smsGoOn, code,
       {{kCodeColumn, "验证码 482913"}, {kStatusColumn, "收到新短信"}, {kProjectColumn, "30"}}, true, "30"},

      {"send refusal", PollKind::SendState, send, notYet, {{kStatusColumn, "尚未收到"}}, false, {}},
      {"send finishing refusal", PollKind::SendState, send, {false, "手机号不正确", ""},
       {{kStatusColumn, "手机号不正确"}}, false, {}},
      {"send transport failure", PollKind::SendState, sendGoOn, transport, {{kStatusColumn, ""}}, false, {}},
      {"send pending", PollKind::SendState, sendGoOn, {true, "发送中", ""}, {{kStatusColumn, "发送中"}}, false, {}},
      {"send delivered", PollKind::SendState, send, {true, "发送成功", ""}, {{kStatusColumn, "发送成功"}}, true, {}},
      {"send delivered, continue", PollKind::SendState, sendGoOn, {true, "发送成功", ""},
       {{kStatusColumn, "发送成功"}, {kProjectColumn, "10"}}, true, "10"},

      {"voice refusal", PollKind::Voice, voice, notYet, {{kStatusColumn, "尚未收到"}}, false, {}},
      {"voice finishing refusal", PollKind::Voice, voice, {false, "无此项目", ""}, {{kStatusColumn, "无此项目"}},
       false, {}},
      {"voice transport failure", PollKind::Voice, voice, transport, {{kStatusColumn, ""}}, false, {}},
      {"voice code", PollKind::Voice, voice, voiceCode,
       {{kCodeColumn, "5521"}, {kStatusColumn, "收到新语音"}, {kVoiceColumn, "http://v/1.wav"},
        {kStatusColumn, "动作任务完成"}}, true, {}},
      {"voice code, continue", PollKind::Voice, voiceGoOn, voiceCode,
       {{kCodeColumn, "5521"}, {kStatusColumn, "收到新语音"}, {kVoiceColumn, "http://v/1.wav"},
        {kProjectColumn, "20"}}, true, "20"},

      {"no poll", PollKind::None, sms, code, {}, false, {}},

      // "True" without a code has delivered nothing: no code, no sound, no switch.
      {"sms without code", PollKind::Sms, smsGoOn, {true, "", ""}, {}, false, {}},
      {"voice without code", PollKind::Voice, voice, {true, "", "http://v/1.wav"}, {}, false, {}},
  };
  for (const auto& c : cases) {
    // The kind is passed in separately and decides the rules, not the row's type: the "no poll"
    // case has an SMS row and a real code, yet must give no writes.
    const auto outcome = OutcomeOf(c.kind, c.row, c.answer);
    EXPECT_EQ(outcome.writes, c.writes) << c.name;
    EXPECT_EQ(outcome.playSound, c.sound) << c.name;
    EXPECT_EQ(outcome.continueWith, c.continueWith) << c.name;
    // A delivered SMS sounds but brings no code.
    const CodeArrival arrival = !c.sound                     ? CodeArrival::None
                                : c.kind == PollKind::Sms   ? CodeArrival::Sms
                                : c.kind == PollKind::Voice ? CodeArrival::Voice
                                                            : CodeArrival::None;
    EXPECT_EQ(outcome.arrival, arrival) << c.name;
  }
}

// The codes are 1 for receiving an SMS, 2 for sending one and 3 for voice. A code equal to the
// current kind gives no continuation, since the row already has the right type, and neither does
// an empty code or the kind None.
TEST(RowPollTest, ContinuationSwitchesTypeAfterThreeSeconds) {
  const CellWrites toSms{{kTypeColumn, "接收短信"}, {kStatusColumn, "准备开始取码"}};
  const CellWrites toSend{{kTypeColumn, "发送短信"}, {kStatusColumn, "等待发送短信"}};
  const CellWrites toVoice{{kTypeColumn, "接收语音"}, {kStatusColumn, "准备开始取码"}};
  struct Case {
    PollKind kind;
    const char* type;
    std::optional<CellWrites> writes;
  } const cases[] = {
      {PollKind::Sms, "1", {}},         {PollKind::Sms, "2", toSend},     {PollKind::Sms, "3", toVoice},
      {PollKind::Sms, "", {}},          {PollKind::SendState, "1", toSms}, {PollKind::SendState, "2", {}},
      {PollKind::SendState, "3", toVoice}, {PollKind::SendState, "", {}}, {PollKind::Voice, "1", toSms},
      {PollKind::Voice, "2", toSend},   {PollKind::Voice, "3", {}},       {PollKind::Voice, "", {}},
      {PollKind::None, "1", {}},
  };
  for (const auto& c : cases) {
    const auto continuation = ContinuationFor(c.kind, c.type);
    // This must be an ASSERT: if only one side had a value, the lines below would dereference an
    // empty optional.
    ASSERT_EQ(continuation.has_value(), c.writes.has_value()) << static_cast<int>(c.kind) << c.type;
    if (!continuation) continue;
    EXPECT_EQ(continuation->waitMilliseconds, 3000);
    EXPECT_EQ(continuation->writes, *c.writes) << static_cast<int>(c.kind) << c.type;
  }
}

}  // namespace
}  // namespace norvak
