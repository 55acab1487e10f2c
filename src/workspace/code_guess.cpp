#include "workspace/code_guess.h"

#include <algorithm>
#include <cstddef>

namespace norvak {

namespace {

// Words that name the code. ASCII words match in any case.
constexpr std::string_view kCodeWords[] = {"验证码", "校验码", "动态码", "确认码",
                                           "激活码", "动态密码", "验证代码", "code"};
// Words after which digits are something else: orders, hotlines, a card's last digits.
constexpr std::string_view kTrapWordsBefore[] = {"订单", "单号", "客服", "电话", "热线", "尾号"};
// Words right after digits that make them a year or an amount.
constexpr std::string_view kTrapWordsAfter[] = {"年", "元"};

constexpr std::size_t kShortestCode = 4;
constexpr std::size_t kLongestCode = 8;  // a phone number (11 digits) is never the code
// How far (in bytes, a Chinese character being 3) a word reaches to the digits.
constexpr std::size_t kReachAfterWord = 24;
constexpr std::size_t kReachBeforeWord = 30;
constexpr std::size_t kTrapReach = 18;
// Digits named by a word after them rank below digits named by a word before them.
constexpr std::size_t kAfterDigitsPenalty = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowerAscii(text[at + i]) != word[i]) return false;
  }
  return true;
}

// End of the last word of the list that lies wholly inside the stretch, or npos.
template <std::size_t N>
std::size_t LastWordEnd(std::string_view text, std::size_t from, std::size_t to, const std::string_view (&words)[N]) {
  std::size_t best = std::string_view::npos;
  for (std::string_view word : words) {
    if (to < from + word.size()) continue;
    for (std::size_t at = to - word.size() + 1; at-- > from;) {
      if (MatchesAt(text, at, word)) {
        if (best == std::string_view::npos || at + word.size() > best) best = at + word.size();
        break;
      }
    }
  }
  return best;
}

// Start of the first word of the list that lies wholly inside the stretch, or npos.
template <std::size_t N>
std::size_t FirstWordStart(std::string_view text, std::size_t from, std::size_t to, const std::string_view (&words)[N]) {
  std::size_t best = std::string_view::npos;
  for (std::string_view word : words) {
    for (std::size_t at = from; at + word.size() <= to; ++at) {
      if (MatchesAt(text, at, word)) {
        best = std::min(best, at);
        break;
      }
    }
  }
  return best;
}

struct DigitRun {
  std::size_t start;
  std::size_t end;
};

// A run joined to more digits by "-" or "." is part of a phone number, a
// date or an amount.
bool IsJoinedToDigits(std::string_view text, DigitRun run) {
  auto isJoint = [](char c) { return c == '-' || c == '.'; };
  bool joinedBefore = run.start >= 2 && isJoint(text[run.start - 1]) && IsDigit(text[run.start - 2]);
  bool joinedAfter = run.end + 1 < text.size() && isJoint(text[run.end]) && IsDigit(text[run.end + 1]);
  return joinedBefore || joinedAfter;
}

class GuessScanner {
 public:
  explicit GuessScanner(std::string_view text) : text_(text) {}

  std::optional<std::string> Best() {
    std::optional<DigitRun> firstPlain;
    std::optional<DigitRun> best;
    std::size_t bestScore = std::string_view::npos;
    std::size_t previousRunEnd = 0;
    for (std::size_t at = 0; at < text_.size();) {
      if (!IsDigit(text_[at])) {
        ++at;
        continue;
      }
      DigitRun run{at, at};
      while (run.end < text_.size() && IsDigit(text_[run.end])) ++run.end;
      at = run.end;
      std::size_t nextRunStart = at;
      while (nextRunStart < text_.size() && !IsDigit(text_[nextRunStart])) ++nextRunStart;
      const std::size_t before = previousRunEnd;
      previousRunEnd = run.end;
      if (!CouldBeCode(run, before)) continue;
      if (!firstPlain) firstPlain = run;
      std::size_t score = Score(run, before, nextRunStart);
      if (score < bestScore) {
        bestScore = score;
        best = run;
      }
    }
    if (!best) best = firstPlain;
    if (!best) return std::nullopt;
    return std::string(text_.substr(best->start, best->end - best->start));
  }

 private:
  // `before` is where the digit-free stretch in front of the run begins.
  bool CouldBeCode(DigitRun run, std::size_t before) const {
    const std::size_t length = run.end - run.start;
    if (length < kShortestCode || length > kLongestCode) return false;
    if (IsJoinedToDigits(text_, run)) return false;
    for (std::string_view word : kTrapWordsAfter) {
      if (MatchesAt(text_, run.end, word)) return false;
    }
    const std::size_t from = std::max(before, run.start > kTrapReach ? run.start - kTrapReach : 0);
    const std::size_t trapEnd = LastWordEnd(text_, from, run.start, kTrapWordsBefore);
    if (trapEnd == std::string_view::npos) return true;
    // "订单验证码 1234": a code word nearer than the trap names the digits.
    const std::size_t codeWordEnd = LastWordEnd(text_, from, run.start, kCodeWords);
    return codeWordEnd != std::string_view::npos && codeWordEnd > trapEnd;
  }

  // Lower is better; npos when no code word names the run.
  std::size_t Score(DigitRun run, std::size_t before, std::size_t after) const {
    const std::size_t from = std::max(before, run.start > kReachAfterWord ? run.start - kReachAfterWord : 0);
    const std::size_t wordEnd = LastWordEnd(text_, from, run.start, kCodeWords);
    if (wordEnd != std::string_view::npos) return run.start - wordEnd;
    const std::size_t to = std::min(after, run.end + kReachBeforeWord);
    const std::size_t wordStart = FirstWordStart(text_, run.end, to, kCodeWords);
    if (wordStart != std::string_view::npos) return kAfterDigitsPenalty + wordStart - run.end;
    return std::string_view::npos;
  }

  std::string_view text_;
};

}  // namespace

std::optional<std::string> BestCodeGuess(std::string_view codeText) { return GuessScanner(codeText).Best(); }

}  // namespace norvak
