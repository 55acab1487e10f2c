#pragma once
// The take button's checks, in their order, and the request they lead to.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvak {

struct TakeChoices {
  std::string chosenProjectItem;  // text of the chosen project-box item, "" when none
  std::string countText;          // text of the count box as typed
  std::string specificNumber;     // text of the specific-number box
  int carrierPosition = 0;        // 0 "不限", 1..4
  int areaPosition = 0;           // 0 "不限"
  std::string areaItemText;
  int dealerPosition = 0;         // 0 "不限", 1 "-获取-"
  std::string dealerItemText;
};

struct TakeRequest {
  std::string projectId;
  std::string typeCode;
  // What GetMobilenum sends: either mobile alone, or the filters and size.
  std::string carrier, size, area, dealer, mobile;
};

// The status message of the first failing check ("请选择项目ID",
// "您只能取 1-10 个号", "无此项目", "请输入正确的指定号码"), or "" with the
// request filled in. projectType is asked only after the first two checks pass.
std::string CheckTakeChoices(const TakeChoices& choices,
                             const std::function<std::string(std::string_view projectId)>& projectType,
                             TakeRequest& request);

// How many numbers a request asks for: 1 for a specific number, else its size.
std::size_t NumbersAsked(const TakeRequest& request);

// The numbers of a take answer ("n1-n2-..."): rows for the first `asked`
// pieces that look like mobile numbers, in the answer's order; the rest are
// numbers the platform gave beyond the request. Pieces that are no number
// (empty, letters, too short or long) are neither.
// A piece of a take answer that is a number to poll: 5 to 15 digits.
bool IsTakenNumber(std::string_view piece);

struct TakenNumbers {
  std::vector<std::string_view> rows;
  std::vector<std::string_view> surplus;
};
TakenNumbers SplitTakenNumbers(std::string_view mobiles, std::size_t asked);

// A text as a whole number the way the count box reads it: leading spaces,
// an optional sign and the digits that follow; anything else counts 0.
long long WholeNumberOf(std::string_view text);

// The count box after a change: "1" for 0 or less, "10" above 10, else the
// text unchanged.
std::string NormalizedCount(std::string_view text);

// The area sent for an area item: the text after its last "-", "" without one.
std::string AreaValueOf(std::string_view areaItemText);

// Length in characters (not bytes) of a UTF-8 text; the specific number
// must be 11 characters.
std::size_t CharacterCount(std::string_view utf8Text);

}  // namespace norvak
