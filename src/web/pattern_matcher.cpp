#include "web/pattern_matcher.h"

#include <regex>

#include "web/text_between.h"

namespace norvak {

bool PatternMatcher::Execute(std::string_view pattern, std::string_view subject, PatternOptions options) {
  matches_.clear();
  // std::regex recurses once per character it matches, so a long subject
  // would overflow the stack; longer subjects are refused, not run.
  if (subject.size() > kLongestSubject) return false;
  std::string patternText(pattern);
  if (options.expandQuotes) patternText = ExpandQuoteMarkers(std::move(patternText));

  auto flags = std::regex::ECMAScript;
  if (!options.caseSensitive) flags |= std::regex::icase;
  if (options.multiLine) flags |= std::regex::multiline;

  // std::regex reports a rejected pattern (and a run it cannot finish) only
  // by throwing; callers get the boolean instead.
  try {
    const std::regex engine(patternText, flags);
    const std::string subjectText(subject);
    for (auto it = std::sregex_iterator(subjectText.begin(), subjectText.end(), engine);
         it != std::sregex_iterator(); ++it) {
      matches_.push_back(it->str());
      if (!options.global) break;
    }
  } catch (const std::regex_error&) {
    matches_.clear();
    return false;
  }
  return true;
}

std::string PatternMatcher::MatchText(int number) const {
  if (number < 1 || number > Count()) return {};
  return matches_[static_cast<std::size_t>(number - 1)];
}

}  // namespace norvak
