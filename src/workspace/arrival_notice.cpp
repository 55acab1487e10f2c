#include "workspace/arrival_notice.h"

#include "workspace/code_guess.h"

namespace norvak {

namespace {

// A notification shows a few lines; the rest is in the list.
constexpr std::size_t kMostListedArrivals = 3;

std::string GuessOrWhole(const ArrivedCode& arrival) {
  return BestCodeGuess(arrival.codeText).value_or(arrival.codeText);
}

// What came, then on which number: the code is what the user looks for.
std::string LinesFor(const ArrivedCode& arrival) {
  return (arrival.voice ? std::string("收到新语音") : "验证码 " + GuessOrWhole(arrival)) + "\n号码 " + arrival.number;
}

std::string ShortLineFor(const ArrivedCode& arrival) {
  return arrival.projectName + " " + (arrival.voice ? std::string("收到新语音") : GuessOrWhole(arrival));
}

}  // namespace

ArrivalNotice NoticeFor(std::span<const ArrivedCode> arrivals) {
  ArrivalNotice notice;
  if (arrivals.empty()) return notice;
  const ArrivedCode& first = arrivals.front();
  notice.rowKey = first.rowKey;
  notice.copyText = GuessOrWhole(first);
  if (arrivals.size() == 1) {
    notice.title = first.projectName;
    notice.text = LinesFor(first);
    return notice;
  }
  notice.title = "收到" + std::to_string(arrivals.size()) + "个验证码";
  for (std::size_t i = 0; i < arrivals.size() && i < kMostListedArrivals; ++i) {
    if (i > 0) notice.text += "\n";
    notice.text += ShortLineFor(arrivals[i]);
  }
  if (arrivals.size() > kMostListedArrivals) notice.text += "\n…";
  return notice;
}

std::string ArrivalStatusFor(std::span<const ArrivedCode> arrivals) {
  auto line = [](const ArrivedCode& arrival) {
    return arrival.number + (arrival.voice ? std::string(" 收到新语音") : " 收到验证码 " + GuessOrWhole(arrival));
  };
  if (arrivals.size() == 1) return line(arrivals.front());
  std::string text;
  for (std::size_t i = 0; i < arrivals.size() && i < kMostListedArrivals; ++i) text += (i ? ";" : "") + line(arrivals[i]);
  if (arrivals.size() > kMostListedArrivals) text += ";…";
  return arrivals.empty() ? text : "收到" + std::to_string(arrivals.size()) + "个验证码:" + text;
}

}  // namespace norvak
