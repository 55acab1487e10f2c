#pragma once
// One line of the client's log: a local timestamp, the area that speaks and
// what it says, always on one line and always well-formed UTF-8, whatever
// the text held (a platform's answer, a path, a message box's text).
#include <string>
#include <string_view>

namespace norvak {

struct LogTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// "2027-01-02 07:55:48.123 [api] GetCode accepted ...\r\n": Notepad shows
// lines only with CR LF. Line breaks inside the text become " | ", other
// control characters spaces.
std::string FormatLogLine(const LogTime& time, std::string_view area, std::string_view text);

// The endpoint a platform URL names ("GetCode" of ".../api/GetCode.php?Uid=…"):
// what the log says of a call instead of its query, which holds the
// account, the password and the numbers.
std::string EndpointNameOf(std::string_view url);

// An address as the log may keep it: scheme, host and path, without a user
// name, password, query or fragment.
std::string AddressForLog(std::string_view url);

}  // namespace norvak
