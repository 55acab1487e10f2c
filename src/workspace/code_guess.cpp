#include "workspace/code_guess.h"

#include <algorithm>

namespace norvak {

namespace {

// Words that name the code, simplified and traditional. ASCII words match
// in any case, and only as whole words ("code" is no code word inside
// "barcode", nor "pin" inside "shipping").
constexpr std::string_view kCodeWords[] = {
    "验证码", "校验码", "动态码", "确认码", "激活码", "动态密码", "验证代码", "认证码", "安全码",
    "驗證碼", "校驗碼", "動態碼", "確認碼", "激活碼", "動態密碼", "認證碼", "安全碼",
    "code",   "otp",    "pin",    "passcode"};
// Words before digits that make them something else: orders, hotlines, a
// card's or account's last digits, a service number, an amount.
constexpr std::string_view kTrapWordsBefore[] = {
    "订单", "单号", "客服", "电话", "热线", "尾号", "卡号", "账号", "账户", "编号", "工号", "拨打", "致电",
    "详询", "咨询", "发送至", "金额", "余额", "积分", "訂單", "單號", "電話", "熱線", "尾號", "帳號", "帳戶",
    "￥",   "¥",    "$",    "order", "tel",  "call", "ending", "card", "amount"};
// Words right after digits that make them a year, an amount, points or a
// duration.
constexpr std::string_view kTrapWordsAfter[] = {"年", "元", "积分", "分钟", "秒", "小时", "天", "分鐘", "小時"};

constexpr std::size_t kShortestCode = 4;
constexpr std::size_t kLongestCode = 8;  // a phone number (11 digits) is never the code
constexpr std::size_t kShortestMenuRun = 3;  // shorter runs are counts and dates
// How far (in bytes, a Chinese character being 3) a word reaches to the code.
constexpr std::size_t kReachAfterWord = 24;
constexpr std::size_t kReachBeforeWord = 30;
constexpr std::size_t kTrapReach = 18;
// A code named by a word after it ranks below one named by a word before it;
// one of letters alone (a brand in capitals, most often) is scored apart.
constexpr std::size_t kAfterWordPenalty = 100;
constexpr std::size_t kLettersOnlyPenalty = 200;
constexpr std::size_t kUnnamed = std::string_view::npos;

constexpr std::string_view kOpenTag = "【", kCloseTag = "】";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAlnum(char c) { return IsDigit(c) || IsLetter(c); }
char LowerAscii(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowerAscii(text[at + i]) != word[i]) return false;
  }
  // An ASCII word is one only between non-letters.
  if (IsLetter(word.front()) && at > 0 && IsLetter(text[at - 1])) return false;
  if (IsLetter(word.back()) && at + word.size() < text.size() && IsLetter(text[at + word.size()])) return false;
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

// A stretch of the text that could be the code: a run of digits, or a token
// of ASCII letters and digits that holds a letter.
struct Unit {
  std::size_t start;
  std::size_t end;
  bool letters;
  // Where the stretch free of other codes in front of it begins: a word
  // before it names this unit only from there.
  std::size_t before;
  bool inTag = false;
  std::size_t score = kUnnamed;
  bool namedBefore = false;  // by a code word in front of it
  bool couldBe = false;
};

// A run joined to more digits by "-" or "." is part of a phone number, a
// date or an amount.
bool IsJoinedToDigits(std::string_view text, const Unit& run) {
  auto isJoint = [](char c) { return c == '-' || c == '.'; };
  bool joinedBefore = run.start >= 2 && isJoint(text[run.start - 1]) && IsDigit(text[run.start - 2]);
  bool joinedAfter = run.end + 1 < text.size() && isJoint(text[run.end]) && IsDigit(text[run.end + 1]);
  return joinedBefore || joinedAfter;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct Span {
  std::size_t start = 0;
  std::size_t end = 0;
  bool Holds(const Unit& unit) const { return unit.start >= start && unit.end <= end && end > start; }
};

// The sender's tag: 【…】 or [...] opening the message.
Span LeadingTag(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  const bool chinese = text.substr(at, kOpenTag.size()) == kOpenTag;
  if (!chinese && (at >= text.size() || text[at] != '[')) return {};
  const std::size_t close = text.find(chinese ? kCloseTag : std::string_view("]"), at);
  if (close == std::string_view::npos) return {};
  return {at, close + (chinese ? kCloseTag.size() : 1)};
}

// The sender's tag closing the message.
Span TrailingTag(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  const std::string_view head = text.substr(0, end);
  const bool chinese = head.size() >= kCloseTag.size() && head.substr(head.size() - kCloseTag.size()) == kCloseTag;
  if (!chinese && (head.empty() || head.back() != ']')) return {};
  const std::size_t open = head.rfind(chinese ? kOpenTag : std::string_view("["));
  if (open == std::string_view::npos) return {};
  return {open, end};
}

class GuessScanner {
 public:
  explicit GuessScanner(std::string_view text)
      : text_(text), leadingTag_(LeadingTag(text)), trailingTag_(TrailingTag(text)) {}

  CodeGuess Guess() {
    Collect();
    std::optional<std::size_t> best = Best();
    return Candidates(best);
  }

 private:
  void Collect() {
    std::size_t lastDigitsEnd = 0;  // the end of the last run of digits, any length
    std::size_t lastCodeEnd = 0;    // or of a token of letters and digits
    for (std::size_t at = 0; at < text_.size();) {
      if (!IsAlnum(text_[at])) {
        ++at;
        continue;
      }
      const std::size_t start = at;
      bool hasLetter = false, hasDigit = false;
      while (at < text_.size() && IsAlnum(text_[at])) {
        (IsLetter(text_[at]) ? hasLetter : hasDigit) = true;
        ++at;
      }
      if (hasLetter) Add(Unit{start, at, true, std::max(lastDigitsEnd, lastCodeEnd)});
      for (std::size_t digit = start; digit < at;) {
        if (!IsDigit(text_[digit])) {
          ++digit;
          continue;
        }
        Unit run{digit, digit, false, lastDigitsEnd};
        while (run.end < at && IsDigit(text_[run.end])) ++run.end;
        digit = run.end;
        lastDigitsEnd = run.end;
        Add(run);
      }
      if (hasLetter && hasDigit) lastCodeEnd = at;
    }
  }

  void Add(Unit unit) {
    unit.couldBe = CouldBeCode(unit);
    if (unit.couldBe) Score(unit);
    // A bracket after a code word holds the code, not the sender's name.
    unit.inTag = leadingTag_.Holds(unit) || (trailingTag_.Holds(unit) && !unit.namedBefore);
    if (unit.letters && unit.score == kUnnamed) unit.couldBe = false;
    units_.push_back(unit);
  }

  bool CouldBeCode(const Unit& unit) const {
    const std::size_t length = unit.end - unit.start;
    if (length < kShortestCode || length > kLongestCode) return false;
    if (unit.letters) {
      // A word is no code: it needs a digit, or capitals alone.
      bool digit = false, lower = false;
      for (std::size_t at = unit.start; at < unit.end; ++at) {
        digit = digit || IsDigit(text_[at]);
        lower = lower || (text_[at] >= 'a' && text_[at] <= 'z');
      }
      if (!digit && lower) return false;
      if (OverlapsCodeWord(unit)) return false;
    } else if (IsJoinedToDigits(text_, unit)) {
      return false;
    }
    std::size_t after = unit.end;
    while (after < text_.size() && text_[after] == ' ') ++after;
    for (std::string_view word : kTrapWordsAfter) {
      if (MatchesAt(text_, after, word)) return false;
    }
    const std::size_t from = std::max(unit.before, unit.start > kTrapReach ? unit.start - kTrapReach : 0);
    const std::size_t trapEnd = LastWordEnd(text_, from, unit.start, kTrapWordsBefore);
    if (trapEnd == std::string_view::npos) return true;
    // "订单验证码 1234": a code word nearer than the trap names the digits.
    const std::size_t codeWordEnd = LastWordEnd(text_, from, unit.start, kCodeWords);
    return codeWordEnd != std::string_view::npos && codeWordEnd > trapEnd;
  }

  // "CODE" or "PIN1234" hold the code word itself.
  bool OverlapsCodeWord(const Unit& unit) const {
    for (std::string_view word : kCodeWords) {
      const std::size_t from = unit.start >= word.size() ? unit.start - word.size() + 1 : 0;
      for (std::size_t at = from; at < unit.end; ++at) {
        if (MatchesAt(text_, at, word)) return true;
      }
    }
    return false;
  }

  // The unit's score, lower is better; kUnnamed when no code word names it.
  void Score(Unit& unit) const {
    const std::size_t penalty = unit.letters && !HasDigit(unit) ? kLettersOnlyPenalty : 0;
    const std::size_t from = std::max(unit.before, unit.start > kReachAfterWord ? unit.start - kReachAfterWord : 0);
    const std::size_t wordEnd = LastWordEnd(text_, from, unit.start, kCodeWords);
    if (wordEnd != std::string_view::npos) {
      unit.namedBefore = true;
      unit.score = penalty + unit.start - wordEnd;
      return;
    }
    const std::size_t to = std::min(NextCodeStart(unit), unit.end + kReachBeforeWord);
    const std::size_t wordStart = FirstWordStart(text_, unit.end, to, kCodeWords);
    if (wordStart != std::string_view::npos) unit.score = penalty + kAfterWordPenalty + wordStart - unit.end;
  }

  bool HasDigit(const Unit& unit) const {
    return std::any_of(text_.begin() + static_cast<std::ptrdiff_t>(unit.start),
                       text_.begin() + static_cast<std::ptrdiff_t>(unit.end), IsDigit);
  }

  // Where the next digits after the unit begin: a word after them names
  // them, not this unit.
  std::size_t NextCodeStart(const Unit& unit) const {
    std::size_t at = unit.end;
    while (at < text_.size() && !IsDigit(text_[at])) ++at;
    return at;
  }

  // The nearest code with a digit named by a word outside a tag; else the
  // first run of digits that is no trap; else capitals a code word names
  // (most often they are a brand); else a tag's code when it is the only one
  // named.
  std::optional<std::size_t> Best() const {
    std::optional<std::size_t> named, capitals, namedInTag, plain;
    std::size_t namedInTagCount = 0;
    for (std::size_t i = 0; i < units_.size(); ++i) {
      const Unit& unit = units_[i];
      if (!unit.couldBe) continue;
      if (unit.score != kUnnamed && !unit.inTag) {
        // At one start the token comes before its digits and wins a tie.
        std::optional<std::size_t>& pool = unit.score >= kLettersOnlyPenalty ? capitals : named;
        if (!pool || unit.score < units_[*pool].score) pool = i;
      } else if (unit.score != kUnnamed) {
        ++namedInTagCount;
        namedInTag = i;
      } else if (!plain && !unit.inTag && !unit.letters) {
        plain = i;
      }
    }
    if (named) return named;
    if (plain) return plain;
    if (capitals) return capitals;
    if (namedInTagCount == 1) return namedInTag;
    return std::nullopt;
  }

  CodeGuess Candidates(std::optional<std::size_t> best) const {
    CodeGuess guess;
    for (std::size_t i = 0; i < units_.size(); ++i) {
      const Unit& unit = units_[i];
      const bool offered = unit.letters ? unit.couldBe : unit.end - unit.start >= kShortestMenuRun;
      if (!offered && best != i) continue;
      if (guess.candidates.size() == kMostCodeCandidates) {
        // Full: only the best may still come, in place of the last.
        if (!best || guess.best) break;
        if (*best != i) continue;
        guess.candidates.pop_back();
      }
      if (best == i) guess.best = guess.candidates.size();
      guess.candidates.emplace_back(text_.substr(unit.start, unit.end - unit.start));
    }
    return guess;
  }

  std::string_view text_;
  Span leadingTag_;
  Span trailingTag_;
  std::vector<Unit> units_;
};

}  // namespace

CodeGuess GuessCode(std::string_view codeText) { return GuessScanner(codeText).Guess(); }

std::optional<std::string> BestCodeGuess(std::string_view codeText) {
  CodeGuess guess = GuessCode(codeText);
  if (!guess.best) return std::nullopt;
  return guess.candidates[*guess.best];
}

}  // namespace norvak
