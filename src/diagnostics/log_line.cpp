/*
 * Builds the text of log lines and shortens URLs before they are logged. Text from outside passes
 * through OneLine last, after any cutting, so what is kept cannot break the line. The two URL
 * functions cut at the first ? or # before looking for slashes, because a query may hold slashes
 * too.
 */
#include "diagnostics/log_line.h"

#include <cstdio>

#include "web/utf8_repair.h"

namespace norvak {
namespace {

std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break: "a\r\nb" becomes "a | b", while "\n\n" gives two separators.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line += " | ";
    } else if (c < 0x20 || c == 0x7F) {
      line += ' ';
    } else {
      line += static_cast<char>(c);
    }
  }
  return RepairUtf8(line);
}

}  // namespace

std::string FormatLogLine(const LogTime& time, std::string_view area, std::string_view text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.year, time.month, time.day,
                time.hour, time.minute, time.second, time.millisecond);
  std::string line = stamp;
  line += " [";
  line += OneLine(area);
  line += "] ";
  line += OneLine(text);
  line += "\r\n";
  return line;
}

std::string EndpointNameOf(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  if (name.ends_with(".php")) name.remove_suffix(4);
  return OneLine(name);
}

std::string AddressForLog(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = url.find("://");
  const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const std::size_t pathStart = url.find('/', hostStart);
  const std::string_view authority = url.substr(hostStart, pathStart == std::string_view::npos ? url.npos
                                                                                                 : pathStart - hostStart);
  const std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return OneLine(url);
  std::string kept(url.substr(0, hostStart));
  kept += authority.substr(at + 1);
  if (pathStart != std::string_view::npos) kept += url.substr(pathStart);
  return OneLine(kept);
}

}  // namespace norvak
