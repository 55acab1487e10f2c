#pragma once
// Numbers for the history tests: a plain one, and one with every field set.
#include <cstdint>
#include <string>

#include "history/history_record.h"

namespace norvak::test {

inline HistoryNumber PlainNumber(std::string id, std::int64_t taken, std::string projectId = "12") {
  HistoryNumber number;
  number.id = std::move(id);
  number.takenAtUnixSeconds = taken;
  number.typeCode = "1";
  number.projectId = std::move(projectId);
  number.projectName = "青柠外卖";
  number.price = "0.50";
  number.number = "13800138000";
  return number;
}

inline HistoryMessage Sms(std::int64_t at, std::string text, std::string code = "") {
  return {at, false, std::move(text), std::move(code)};
}

// Every field set, with the texts a line format must carry: its own
// separators, escapes, and text no code page but UTF-8 holds.
inline HistoryNumber FullNumber(std::string id, std::int64_t taken) {
  HistoryNumber number = PlainNumber(std::move(id), taken, "31");
  number.typeCode = "3";
  number.projectName = "北辰语音\t第二\\n段";
  number.filters = {"1", "广东", "卡商\r\nA", "13900139000"};
  number.price = "1.2";
  number.messages.push_back(Sms(taken + 34, "【青柠外卖】您的验证码是483920，\"10分钟\"内有效\r\n第二行", "483920"));
  number.messages.push_back({taken + 60, true, "http://127.0.0.1:9/files/voice-1.wav", ""});
  number.messages.push_back(Sms(taken + 61, "😀 한국어 ÿ \\t literal", "1234"));
  number.end = HistoryEnd::Released;
  number.endedAtUnixSeconds = taken + 120;
  return number;
}

}  // namespace norvak::test
