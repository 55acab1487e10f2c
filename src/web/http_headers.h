#pragma once
// The portable half of the HTTP exchange: the request header block and the
// reading of a response header block. The WinHTTP file only moves bytes.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvak {

using HeaderLine = std::pair<std::string, std::string>;  // name, value

// "Referer: " + url + the fixed Accept/Accept-Language/User-Agent/
// Content-Type lines, CR LF separated, no trailing CR LF.
std::string DefaultHeaderBlock(std::string_view url);

// Splits a header text into (name, value) pairs: CR LF separated lines (a
// text without CR LF is one line), empty lines skipped, name and value
// trimmed around the first ":", lines without ":" dropped.
std::vector<HeaderLine> ParseHeaderLines(std::string_view headerText);

// What a response header block tells the caller.
struct ResponseHeaderFacts {
  std::string newCookies;  // "a=1; b=2": each Set-Cookie's first item
  std::string location;    // last line containing "Location:", empty if none
};
ResponseHeaderFacts ReadResponseHeaders(std::string_view responseHeaders);

// Per-phase time-out in milliseconds for the time-out parameter: nullopt for
// -1 (leave the stack's defaults), N s for N >= 1, else 15 s.
std::optional<int> TimeoutMilliseconds(int timeoutSeconds);

}  // namespace norvak
