/*
 * Cuts each version at its dots into digit strings without leading zeros and compares them from
 * the left, the first unequal part deciding. No part is turned into an integer, so none can
 * overflow. Both public functions use the same parser, so they agree on which texts are
 * comparable.
 */
#include "update/version_order.h"

#include <optional>
#include <string>
#include <vector>

namespace norvak {

namespace {

// Parts without their leading zeros, so numbers of any length compare as
// text: a longer part is larger, equal lengths compare digit by digit.
std::optional<std::vector<std::string_view>> NumberParts(std::string_view version) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = version.find('.', start);
    std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // Refuses the whole text for one bad part: "", "1..2" and "1." each yield an empty one.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::size_t firstSignificant = part.find_first_not_of('0');
    // A part of zeros only becomes empty text, which is also what a missing part counts as in
    // IsNewerVersion.
    parts.push_back(firstSignificant == std::string_view::npos ? std::string_view() : part.substr(firstSignificant));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

int CompareParts(std::string_view a, std::string_view b) {
  // "10" against "9": two digits beat one, although "1" sorts before "9" as text.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

bool IsDottedVersion(std::string_view version) { return NumberParts(version).has_value(); }

bool IsNewerVersion(std::string_view announced, std::string_view running) {
  auto newer = NumberParts(announced);
  auto current = NumberParts(running);
  if (!newer || !current) return false;
  const std::size_t count = std::max(newer->size(), current->size());
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view a = i < newer->size() ? (*newer)[i] : std::string_view();
    std::string_view b = i < current->size() ? (*current)[i] : std::string_view();
    if (int order = CompareParts(a, b); order != 0) return order > 0;
  }
  return false;
}

}  // namespace norvak
