/*
 * Checks how the choices in the window become a request for numbers and how the answer is split
 * into rows. CheckTakeChoices validates project, count, project type and specific number in that
 * order, returns the message to show, and on success returns an empty message with the request
 * filled in. NumbersAsked then reads from that request how many numbers were wanted, and
 * SplitTakenNumbers uses such a count to part the answer into rows and surplus. The count box and
 * area helpers are checked on their own because they have their own rules for odd text.
 */
#include "workspace/take_request.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

constexpr const char* kItem = "ID:12    名称:微信    类型:接收短信    价格:0.50";

// A valid starting point with no filters: project 12 and three numbers. Each case changes only the
// fields it is about.
TakeChoices Choices() {
  TakeChoices choices;
  choices.chosenProjectItem = kItem;
  choices.countText = "3";
  return choices;
}

TEST(TakeRequestTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
  struct Case {
    const char* name;
    TakeChoices choices;
    const char* message;
    // Shows where the check stopped: a bad project or count must fail before the type is looked
    // up, while a bad specific number is found only after one lookup.
    int typeLookups;
  };
  auto noProject = Choices();
  noProject.chosenProjectItem = "请选择项目";
  noProject.countText = "0";  // would fail too, but later
  auto tooMany = Choices();
  tooMany.countText = "11";
  // A second fault that belongs to a later check, so the expected count message proves the order.
  tooMany.specificNumber = "1";
  auto none = Choices();
  none.countText = "abc";
  auto unknown = Choices();
  unknown.chosenProjectItem = "ID:99    名称:x    价格:1";
  unknown.specificNumber = "123";
  auto shortNumber = Choices();
  shortNumber.specificNumber = "1380013800";
  auto longNumber = Choices();
  longNumber.specificNumber = "138001380001";
  auto wideNumber = Choices();
  wideNumber.specificNumber = "1380013800号";  // 11 characters, 13 bytes
  auto ten = Choices();
  ten.countText = "10";

  const Case cases[] = {
      {"no project", noProject, "请选择项目ID", 0},
      {"count 11", tooMany, "您只能取 1-10 个号", 0},
      {"count abc", none, "您只能取 1-10 个号", 0},
      {"unknown project", unknown, "无此项目", 1},
      {"10 digits", shortNumber, "请输入正确的指定号码", 1},
      {"12 digits", longNumber, "请输入正确的指定号码", 1},
      {"11 characters", wideNumber, "", 1},
      {"count 10", ten, "", 1},
  };
  for (const auto& c : cases) {
    int lookups = 0;
    const auto projectType = [&](std::string_view id) {
      ++lookups;
      // An empty type is how the lookup says that the project is unknown, which leads to "无此项目".
      return std::string(id == "12" ? "1" : "");
    };
    TakeRequest request;
    EXPECT_EQ(CheckTakeChoices(c.choices, projectType, request), c.message) << c.name;
    EXPECT_EQ(lookups, c.typeLookups) << c.name;
  }
}

TEST(TakeRequestTest, RequestCarriesOnlyTheChosenFilters) {
  struct Case {
    const char* name;
    TakeChoices choices;
    TakeRequest expected;
  };
  auto all = Choices();
  all.carrierPosition = 2;
  all.areaPosition = 3;
  all.areaItemText = "广东-深圳";
  all.dealerPosition = 2;
  all.dealerItemText = "卡商甲";
  // Keeps all the filters of the case before, so the empty carrier, size, area and dealer expected
  // below come from the specific number alone.
  auto specific = all;
  specific.specificNumber = "13800138000";
  auto defaults = Choices();
  defaults.countText = " 3";  // sent as typed
  defaults.areaItemText = "广东-深圳";
  defaults.dealerItemText = "-获取-";
  auto fetchDealer = all;
  fetchDealer.dealerPosition = 1;
  fetchDealer.dealerItemText = "-获取-";
  fetchDealer.areaItemText = "北京";

  const Case cases[] = {
      {"all filters", all, {"12", "1", "2", "3", "深圳", "卡商甲", ""}},
      {"specific number drops filters", specific, {"12", "1", "", "", "", "", "13800138000"}},
      {"nothing chosen", defaults, {"12", "1", "", " 3", "", "", ""}},
      {"area without dash, dealer -获取-", fetchDealer, {"12", "1", "2", "3", "", "", ""}},
  };
  for (const auto& c : cases) {
    TakeRequest request;
    // The request may be reused, so a successful check has to overwrite an old number even when
    // none was chosen.
    request.mobile = "stale";
    ASSERT_EQ(CheckTakeChoices(c.choices, [](std::string_view) { return std::string("1"); }, request), "")
        << c.name;
    const auto& e = c.expected;
    EXPECT_EQ(request.projectId, e.projectId) << c.name;
    EXPECT_EQ(request.typeCode, e.typeCode) << c.name;
    EXPECT_EQ(request.carrier, e.carrier) << c.name;
    EXPECT_EQ(request.size, e.size) << c.name;
    EXPECT_EQ(request.area, e.area) << c.name;
    EXPECT_EQ(request.dealer, e.dealer) << c.name;
    EXPECT_EQ(request.mobile, e.mobile) << c.name;
  }
}

TEST(TakeRequestTest, CountBoxReadsAndCorrectsItsText) {
  // Text is replaced only when its value is outside 1 to 10. " 5x" reads as 5 and stays as typed,
  // "abc" reads as 0 and becomes 1, and a number too long for 64 bits must still end at 10 instead
  // of wrapping.
  const std::pair<const char*, const char*> normalized[] = {
      {"0", "1"}, {"-3", "1"}, {"abc", "1"}, {"", "1"}, {"11", "10"},
      {"99", "10"}, {"99999999999999999999999", "10"}, {"7", "7"}, {"10", "10"}, {" 5x", " 5x"},
  };
  for (const auto& [text, expected] : normalized) EXPECT_EQ(NormalizedCount(text), expected) << text;

  // Leading blanks and one sign are accepted, then digits up to the first other character: "-12ab"
  // gives -12. Without digits the value is 0.
  const std::pair<const char*, long long> numbers[] = {
      {"  42", 42}, {"+8", 8}, {"-12ab", -12}, {"x1", 0}, {"-", 0}, {"1 2", 1},
  };
  for (const auto& [text, expected] : numbers) EXPECT_EQ(WholeNumberOf(text), expected) << text;
}

TEST(TakeRequestTest, AreaIsTheTextAfterTheLastDash) {
  EXPECT_EQ(AreaValueOf("广东-深圳"), "深圳");
  EXPECT_EQ(AreaValueOf("a-b-c"), "c");
  EXPECT_EQ(AreaValueOf("北京"), "");
  EXPECT_EQ(AreaValueOf("尾-"), "");
}

// Pieces between dashes count as numbers only if they are 5 to 15 digits, so empty pieces,
// letters, a plus sign, 4 digits and 16 digits are dropped. With three good numbers and one asked,
// the first becomes a row and the other two are surplus. Too few numbers simply give fewer rows.
TEST(TakeRequestTest, AnswerGivesRowsOnlyForTheNumbersAsked) {
  using Views = std::vector<std::string_view>;
  struct Case {
    const char* mobiles;
    std::size_t asked;
    Views rows, surplus;
  };
  const Case cases[] = {
      {"13800000001", 1, {"13800000001"}, {}},
      {"13800000001-13800000002", 2, {"13800000001", "13800000002"}, {}},
      {"13800000001-13800000002-13800000003", 1, {"13800000001"}, {"13800000002", "13800000003"}},
      {"13800000001-", 2, {"13800000001"}, {}},
      {"-13800000001--13800000002", 2, {"13800000001", "13800000002"}, {}},
      {"abc-13800000001-1380000000x-1234-1234567890123456-+8613800000001", 3, {"13800000001"}, {}},
      {"12345-123456789012345", 2, {"12345", "123456789012345"}, {}},
      {"", 1, {}, {}},
  };
  for (const auto& c : cases) {
    const TakenNumbers taken = SplitTakenNumbers(c.mobiles, c.asked);
    EXPECT_EQ(taken.rows, c.rows) << c.mobiles;
    EXPECT_EQ(taken.surplus, c.surplus) << c.mobiles;
  }
}

TEST(TakeRequestTest, ASpecificNumberIsOneNumberAsked) {
  TakeRequest request;
  // The size still says 7 when the specific number is set below, so the number must win over the
  // size.
  request.size = "7";
  EXPECT_EQ(NumbersAsked(request), 7u);
  request.mobile = "13800000001";
  EXPECT_EQ(NumbersAsked(request), 1u);
}

}  // namespace
}  // namespace norvak
