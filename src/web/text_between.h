#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace norvak {

// The text between the first `startMarker` found from `startPosition` and the
// next `endMarker` after it; empty when either is missing. "#引号" in a
// marker stands for a double quote, so callers can write quoted markers.
std::string TextBetween(std::string_view text, std::string startMarker, std::string endMarker,
                        std::size_t startPosition = 0, bool ignoreCase = false);

// Replaces every "#引号" by a double quote.
std::string ExpandQuoteMarkers(std::string text);

}  // namespace norvak
