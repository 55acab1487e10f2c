/*
 * Builds the default request headers, splits header text into pairs, and pulls cookies and the
 * redirect target out of a response. The functions share no state; parsing works on views of the
 * caller's text and copies out what it keeps.
 */
#include "web/http_headers.h"

#include <climits>

#include "web/text_between.h"
#include "web/text_util.h"

namespace norvak {

std::string DefaultHeaderBlock(std::string_view url) {
  std::string block = "Referer: ";
  block += url;
  block +=
      "\r\nAccept: */*\r\nAccept-Language: zh-cn\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0; "
      "Windows NT 6.1; QX7TK; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; .NET CLR 3.5.21022)\r\n"
      "Content-Type: application/x-www-form-urlencoded";
  return block;
}

std::vector<HeaderLine> ParseHeaderLines(std::string_view headerText) {
  std::vector<HeaderLine> headers;
  for (auto line : SplitText(headerText, "\r\n")) {
    if (line.empty()) continue;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    headers.emplace_back(std::string(TrimSpaces(line.substr(0, colon))),
                         std::string(TrimSpaces(line.substr(colon + 1))));
  }
  return headers;
}

ResponseHeaderFacts ReadResponseHeaders(std::string_view responseHeaders) {
  ResponseHeaderFacts facts;
  for (auto line : SplitText(responseHeaders, "\r\n")) {
    // Searched anywhere in the line, so Content-Location counts as well.
    if (line.find("Location:") != std::string_view::npos) {
      // Each match overwrites the one before, so the last wins.
      facts.location = std::string(TrimSpaces(line.substr(line.find(':') + 1)));
    }
    if (line.find("Set-Cookie") != std::string_view::npos) {
      // A cookie without attributes has no ";": it runs to the end of the line.
      std::string withEnd(line);
      withEnd += ';';
      // "Set-Cookie: a=1; Path=/" contributes "a=1", then the separator.
      facts.newCookies += TrimSpaces(TextBetween(withEnd, "Set-Cookie:", ";"));
      facts.newCookies += "; ";
    }
  }
  // Drops the separator after the last cookie; the size test keeps the subtraction from wrapping
  // when there were none.
  if (facts.newCookies.size() >= 2) facts.newCookies.resize(facts.newCookies.size() - 2);
  return facts;
}

std::optional<int> TimeoutMilliseconds(int timeoutSeconds) {
  if (timeoutSeconds == -1) return std::nullopt;
  // 0 and anything below -1 land here too.
  if (timeoutSeconds < 1) return 15'000;
  // Above 2,147,483 seconds the product would overflow int, so it is capped.
  return timeoutSeconds > INT_MAX / 1000 ? INT_MAX : timeoutSeconds * 1000;
}

}  // namespace norvak
