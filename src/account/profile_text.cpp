/*
 * Finds one key in an ini text and either returns its value or builds a new text with the value
 * set. Both public functions rest on one search that walks the lines and reports offsets into the
 * caller's text. Reading cuts the value out at those offsets; writing copies the bytes around them
 * unchanged. The offsets hold only for the text that was searched.
 */
#include "account/profile_text.h"

#include <optional>
#include <vector>

#include "web/text_util.h"

namespace norvak {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

struct Line {
  std::size_t start = 0;  // offsets into the file text, line break excluded
  std::size_t end = 0;
};

// Takes both "\r\n" and a bare "\n" as line ends: "a=1\r\nb" gives the offsets 0 to 3 and 5 to 6.
// A break at the very end adds no empty line.
std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    lines.push_back({start, end});
    start = next;
  }
  return lines;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds by hand, so the result does not depend on the C locale.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The section a header line opens; nullopt for other lines.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = TrimSpaces(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // Text after the bracket is ignored, so "[ a ] x" opens section "a"; without a closing bracket
  // the line is no header.
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimSpaces(line.substr(1, close - 1));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  // The first '=' ends the name, so a value may hold more of them: "a=b=c" has the key "a".
  const auto equals = line.find('=');
  return equals != std::string_view::npos && SameName(TrimSpaces(line.substr(0, equals)), TrimSpaces(key));
}

// The lines of the section's body (after its header) and, when the key is
// there, the line that holds it.
struct SectionPlace {
  bool found = false;
  std::size_t bodyEnd = 0;  // offset after the section's last non-empty line
  std::optional<Line> keyLine;
};

SectionPlace FindKey(std::string_view text, std::string_view section, std::string_view key) {
  SectionPlace place;
  bool inside = false;
  for (const Line& line : LinesOf(text)) {
    const auto content = text.substr(line.start, line.end - line.start);
    if (const auto name = SectionOf(content)) {
      if (place.found && inside) break;  // the first section of that name is the one read
      inside = SameName(*name, TrimSpaces(section));
      if (inside) {
        place.found = true;
        // Lets a section without entries take a new key right after its header.
        place.bodyEnd = line.end;
      }
      continue;
    }
    if (!inside) continue;
    // Blank lines do not move the end, so a new key joins the last entry and the gap before the
    // next header stays.
    if (!TrimSpaces(content).empty()) place.bodyEnd = line.end;
    // Of duplicate keys the first counts, for reading and writing alike, so a written value is the
    // one read back.
    if (!place.keyLine && IsKeyLine(content, key)) place.keyLine = line;
  }
  return place;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(TrimSpaces(key));
  line.append("=").append(value);
  return line;
}

}  // namespace

std::string ProfileValue(std::string_view fileText, std::string_view section, std::string_view key) {
  const SectionPlace place = FindKey(fileText, section, key);
  if (!place.keyLine) return {};
  const auto line = fileText.substr(place.keyLine->start, place.keyLine->end - place.keyLine->start);
  auto value = TrimSpaces(line.substr(line.find('=') + 1));
  // The profile calls drop one pair of quotes around a value.
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::string WithProfileValue(std::string_view fileText, std::string_view section, std::string_view key,
                             std::string_view value) {
  const SectionPlace place = FindKey(fileText, section, key);
  std::string text;
  if (place.keyLine) {
    text.append(fileText.substr(0, place.keyLine->start)).append(KeyLine(key, value));
    // The line's end excludes its break, so the old break is copied along with the rest.
    text.append(fileText.substr(place.keyLine->end));
  } else if (place.found) {
    // The end of the body lies before the last entry's own break, which then closes the new line:
    // adding b=2 to "[s]\r\na=1\r\n" gives "[s]\r\na=1\r\nb=2\r\n".
    text.append(fileText.substr(0, place.bodyEnd)).append(kLineBreak).append(KeyLine(key, value));
    text.append(fileText.substr(place.bodyEnd));
  } else {
    text.append(fileText);
    // Without this break the new header would join an unfinished last line and not be recognised
    // as a header.
    if (!text.empty() && text.back() != '\n') text.append(kLineBreak);
    text.append("[").append(TrimSpaces(section)).append("]").append(kLineBreak);
    text.append(KeyLine(key, value)).append(kLineBreak);
  }
  return text;
}

}  // namespace norvak
