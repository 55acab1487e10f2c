/*
 * Turns the choices of the take button into one request and sorts the platform's answer into rows
 * and surplus. CheckTakeChoices fills the request, NumbersAsked reads the limit back out of it,
 * and SplitTakenNumbers applies that limit. WholeNumberOf reads the count for both check and
 * limit, so the two agree. Nothing is kept between calls.
 */
#include "workspace/take_request.h"

#include <limits>

#include "workspace/project_catalogue.h"

namespace norvak {

std::string CheckTakeChoices(const TakeChoices& choices,
                             const std::function<std::string(std::string_view projectId)>& projectType,
                             TakeRequest& request) {
  constexpr long long kFewestNumbers = 1;
  constexpr long long kMostNumbers = 10;
  constexpr std::size_t kMobileLength = 11;
  // Cleared first, so a failed check leaves an empty request rather than an earlier one.
  request = {};

  const auto projectId = ProjectIdOf(choices.chosenProjectItem);
  if (projectId.empty()) return "请选择项目ID";
  const auto count = WholeNumberOf(choices.countText);
  if (count < kFewestNumbers || count > kMostNumbers) return "您只能取 1-10 个号";
  // An empty callback ends as an unknown project instead of throwing.
  auto typeCode = projectType ? projectType(projectId) : std::string{};
  if (typeCode.empty()) return "无此项目";
  if (!choices.specificNumber.empty() && CharacterCount(choices.specificNumber) != kMobileLength) {
    return "请输入正确的指定号码";
  }

  request.projectId = projectId;
  request.typeCode = std::move(typeCode);
  if (!choices.specificNumber.empty()) {
    // A specific number is asked for alone: the filters and count would contradict it.
    request.mobile = choices.specificNumber;
    return {};
  }
  if (choices.carrierPosition != 0) request.carrier = std::to_string(choices.carrierPosition);
  request.size = choices.countText;
  if (choices.areaPosition != 0) request.area = AreaValueOf(choices.areaItemText);
  // Positions 0 and 1 are "不限" and "-获取-", not dealers.
  if (choices.dealerPosition != 0 && choices.dealerPosition != 1) request.dealer = choices.dealerItemText;
  return {};
}

std::size_t NumbersAsked(const TakeRequest& request) {
  // Tested first: such a request has an empty size, which would read as 0 and turn the number into
  // surplus.
  if (!request.mobile.empty()) return 1;
  const long long size = WholeNumberOf(request.size);
  // A negative size cast to size_t would become a huge limit.
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

bool IsTakenNumber(std::string_view piece) {
  // Mobile numbers of any plan fit in this; longer runs are not numbers to poll.
  constexpr std::size_t kShortestNumber = 5;
  constexpr std::size_t kLongestNumber = 15;
  return piece.size() >= kShortestNumber && piece.size() <= kLongestNumber &&
         piece.find_first_not_of("0123456789") == std::string_view::npos;
}

// For "10001-x--10002" with asked 1, 10001 becomes a row, "x" and the empty piece are dropped, and
// 10002 is surplus. The views point into mobiles, which must outlive the result.
TakenNumbers SplitTakenNumbers(std::string_view mobiles, std::size_t asked) {
  TakenNumbers taken;
  // A trailing "-" yields one last empty piece, which is dropped; after the last piece start is
  // size + 1, which ends the loop.
  for (std::size_t start = 0; start <= mobiles.size();) {
    std::size_t end = mobiles.find('-', start);
    if (end == std::string_view::npos) end = mobiles.size();
    const std::string_view piece = mobiles.substr(start, end - start);
    start = end + 1;
    if (!IsTakenNumber(piece)) continue;
    (taken.rows.size() < asked ? taken.rows : taken.surplus).push_back(piece);
  }
  return taken;
}

long long WholeNumberOf(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Saturate instead of overflowing: a pasted run of digits is just "too many".
  constexpr auto kLargest = std::numeric_limits<long long>::max();
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const int digit = text[at] - '0';
    // Tested before multiplying, and once at the maximum the value stays there whatever digits
    // follow.
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  return negative ? -value : value;
}

// Text is kept as typed when its number is in range, so "07" stays "07", while an empty box
// becomes "1".
std::string NormalizedCount(std::string_view text) {
  const auto count = WholeNumberOf(text);
  if (count <= 0) return "1";
  if (count > 10) return "10";
  return std::string(text);
}

std::string AreaValueOf(std::string_view areaItemText) {
  const auto dash = areaItemText.rfind('-');
  if (dash == std::string_view::npos) return {};
  return std::string(areaItemText.substr(dash + 1));
}

std::size_t CharacterCount(std::string_view utf8Text) {
  std::size_t count = 0;
  for (const char c : utf8Text) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace norvak
