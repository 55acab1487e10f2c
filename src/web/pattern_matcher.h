#pragma once
// Runs one regular expression (ECMAScript syntax) over one subject and hands
// out the matches by number.
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

struct PatternOptions {
  bool caseSensitive = false;
  bool multiLine = true;   // ^ and $ also match at line breaks
  bool global = true;      // all matches, not only the first
  bool expandQuotes = false;  // "#引号" in the pattern stands for a double quote
};

class PatternMatcher {
 public:
  static constexpr std::size_t kLongestSubject = 1024;

  // False when the pattern is rejected or the subject is longer than
  // kLongestSubject bytes; Count() is then 0. A subject without matches is a
  // successful run with Count() 0. (Callers that only need digit runs scan
  // for them directly.)
  bool Execute(std::string_view pattern, std::string_view subject, PatternOptions options = {});

  int Count() const { return static_cast<int>(matches_.size()); }

  // Match `number`, counted from 1 in subject order; "" when there is none.
  std::string MatchText(int number) const;

 private:
  std::vector<std::string> matches_;
};

}  // namespace norvak
