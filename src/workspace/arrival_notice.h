#pragma once
// What the notification says when codes arrive while the user looks
// elsewhere: one notice for everything that arrived in one polling pass.
#include <span>
#include <string>

namespace norvak {

struct ArrivedCode {
  std::string rowKey;
  std::string projectName;  // the project's ID when the catalogue has no name
  std::string number;
  std::string codeText;     // the whole text received
  bool voice = false;
};

struct ArrivalNotice {
  std::string title;
  std::string text;
  std::string rowKey;    // the row a click selects: the first that arrived
  std::string copyText;  // what a click copies: that row's best guess
};

// For one or more arrivals (an empty span gives an empty notice).
ArrivalNotice NoticeFor(std::span<const ArrivedCode> arrivals);

// The status line's one line for a pass's arrivals, which a screen reader
// announces: "13800000000 收到验证码 123456", or for several
// "收到2个验证码:13800000000 收到验证码 123456;…" (empty for none).
std::string ArrivalStatusFor(std::span<const ArrivedCode> arrivals);

}  // namespace norvak
