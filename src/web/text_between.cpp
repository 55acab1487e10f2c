/*
 * Cuts out the text between two markers. TextBetween expands the quote markers in both, then has
 * Find look for the start marker and, only behind it, for the end marker. Positions are byte
 * offsets.
 */
#include "web/text_between.h"

#include <algorithm>

namespace norvak {
namespace {

// Folds only A to Z, whatever the locale, so the bytes of multi-byte characters stay as they are.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t Find(std::string_view text, std::string_view marker, std::size_t from, bool ignoreCase) {
  if (from > text.size()) return std::string_view::npos;
  if (!ignoreCase) return text.find(marker, from);
  const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                               marker.begin(), marker.end(),
                               [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
  // An empty marker is found at `from`, even at the very end of the text, where std::search
  // returns end() for a hit too; text.find answers alike.
  return hit == text.end() && !marker.empty() ? std::string_view::npos
                                              : static_cast<std::size_t>(hit - text.begin());
}

}  // namespace

std::string ExpandQuoteMarkers(std::string text) {
  constexpr std::string_view kQuoteMarker = "#引号";
  if (text.find(kQuoteMarker) == std::string::npos) return text;
  std::string expanded;
  std::size_t from = 0;
  // Each search starts behind the marker just replaced, so the inserted quotes are not scanned
  // again.
  for (auto at = text.find(kQuoteMarker); at != std::string::npos; at = text.find(kQuoteMarker, from)) {
    expanded.append(text, from, at - from);
    expanded += '"';
    from = at + kQuoteMarker.size();
  }
  expanded.append(text, from, std::string::npos);
  return expanded;
}

std::string TextBetween(std::string_view text, std::string startMarker, std::string endMarker,
                        std::size_t startPosition, bool ignoreCase) {
  startMarker = ExpandQuoteMarkers(std::move(startMarker));
  endMarker = ExpandQuoteMarkers(std::move(endMarker));
  const auto start = Find(text, startMarker, startPosition, ignoreCase);
  if (start == std::string_view::npos) return {};
  // The marker's length is taken after expansion, as that is the text that was found.
  const auto contentStart = start + startMarker.size();
  const auto end = Find(text, endMarker, contentStart, ignoreCase);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(contentStart, end - contentStart));
}

}  // namespace norvak
