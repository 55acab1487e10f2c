#include "api/api_call.h"

#include <gtest/gtest.h>

#include "api/account_endpoints.h"
#include "api/catalogue_endpoints.h"
#include "fake_platform.h"

namespace norvak {
namespace {

using test::FakePlatform;

constexpr const char* kTrue = R"({"Return":"True","Info":"ok"})";
constexpr const char* kFalse = R"({"Return":"False","Info":"no"})";
constexpr const char* kUndecided = R"({"Return":true})";

TEST(ApiCallTest, AttemptRules) {
  struct Case {
    const char* name;
    AttemptRule rule;
    std::vector<std::string> answers;
    ApiOutcome outcome;
    std::size_t requests;
    std::size_t pauses;
  } cases[] = {
      {"dead server, pausing", AttemptRule::LoopingWithPause, {}, ApiOutcome::NoAnswer, 5, 5},
      {"unreadable x3 then True", AttemptRule::LoopingWithPause, {"", "<html>", "null", kTrue},
       ApiOutcome::Accepted, 4, 3},
      {"undecided: again at once", AttemptRule::LoopingWithPause, {kUndecided, "{}", kTrue},
       ApiOutcome::Accepted, 3, 0},
      {"undecided forever", AttemptRule::LoopingWithPause,
       {kUndecided, kUndecided, kUndecided, kUndecided, kUndecided, kTrue}, ApiOutcome::NoAnswer, 5, 0},
      {"False is final, pausing", AttemptRule::LoopingWithPause, {kFalse, kTrue}, ApiOutcome::Refused, 1, 0},
      {"unreadable ends, no pause", AttemptRule::LoopingWithoutPause, {"", kTrue}, ApiOutcome::NoAnswer, 1, 0},
      {"undecided then True, no pause", AttemptRule::LoopingWithoutPause, {kUndecided, kTrue},
       ApiOutcome::Accepted, 2, 0},
      {"False is final, no pause", AttemptRule::LoopingWithoutPause, {kFalse, kTrue}, ApiOutcome::Refused, 1, 0},
      {"single unreadable", AttemptRule::Single, {"", kTrue}, ApiOutcome::NoAnswer, 1, 0},
      {"single undecided", AttemptRule::Single, {kUndecided, kTrue}, ApiOutcome::NoAnswer, 1, 0},
      {"single True", AttemptRule::Single, {kTrue}, ApiOutcome::Accepted, 1, 0},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    for (const auto& answer : c.answers) platform.Answer(answer);
    JsonDocument document;
    const ApiRequest request{"http://api.test/api/X.php?a=1", c.rule, 1500};
    EXPECT_EQ(ApiCall(platform.Context(), request, document), c.outcome) << c.name;
    EXPECT_EQ(platform.Urls().size(), c.requests) << c.name;
    EXPECT_EQ(platform.Pauses(), std::vector<int>(c.pauses, 1500)) << c.name;
    for (const auto& url : platform.Urls()) EXPECT_EQ(url, request.url) << c.name;
  }
}

TEST(ApiCallTest, DeadServerMakesFiveRequestsEachFollowedByItsPause) {
  FakePlatform platform;
  MyinfoAnswer answer{"keep", "keep"};
  EXPECT_FALSE(GetMyinfo(platform.Context(), {"demo", "demo123"}, answer));
  EXPECT_EQ(platform.Urls().size(), 5u);
  EXPECT_EQ(platform.Pauses(), std::vector<int>(5, 1500));
  EXPECT_EQ(answer.info, "keep");
  EXPECT_EQ(answer.money, "keep");
}

TEST(ApiCallTest, SearchRetriesUnreadableAnswersWithItsShortPause) {
  FakePlatform platform;
  for (const char* body : {"", "", ""}) platform.Answer(body);
  platform.Answer(R"({"Return":"True","Test":"1-项目-1-0.5-x"})");
  SearchAnswer answer;
  EXPECT_TRUE(SearchID(platform.Context(), {"u", "p"}, {.collection = "1"}, answer));
  EXPECT_EQ(platform.Pauses(), std::vector<int>(3, 800));
  ASSERT_EQ(platform.Urls().size(), 4u);
  EXPECT_EQ(answer.projects, "1-项目-1-0.5-x");
}

TEST(ApiCallTest, AnswerTextEndsAtTheFirstZeroByteAndIsDecodedByEncoding) {
  FakePlatform platform;
  platform.Answer(std::string("{\"Return\":\"False\",\"Info\":\"\xD3\xE0\xB6\xEE\xB2\xBB\xD7\xE3\"}") +
                  std::string(1, '\0') + "garbage");
  MyinfoAnswer gbk;
  EXPECT_FALSE(GetMyinfo(platform.Context(), {"u", "p"}, gbk));
  EXPECT_EQ(gbk.info, "余额不足");

  platform.Answer(R"({"Return":"True","Version":"2.4","Address":"http://h/新版.exe"})");
  VersionAnswer utf8;
  EXPECT_TRUE(GetOnVersion(platform.Context(), utf8));
  EXPECT_EQ(utf8.version, "2.4");
  EXPECT_EQ(utf8.address, "http://h/新版.exe");
}

TEST(ApiCallTest, BadBytesInAUtf8AnswerCostOnlyThemselves) {
  // One stray byte in a name must neither fail the version check nor empty the project box.
  FakePlatform platform;
  platform.Answer("{\"Return\":\"True\",\"Version\":\"2.\xFF" "3\",\"Address\":\"\"}");
  VersionAnswer version;
  EXPECT_TRUE(GetOnVersion(platform.Context(), version));
  EXPECT_EQ(version.version, "2.\xEF\xBF\xBD" "3");
  EXPECT_EQ(platform.Urls().size(), 1u);

  platform.Answer("{\"Return\":\"True\",\"Test\":\"12-\xE9\x9D" "A-1-0.5-x|13-\xE4\xB8\xAD-1-0.5-x\"}");
  SearchAnswer search;
  EXPECT_TRUE(SearchID(platform.Context(), {"u", "p"}, {.collection = "1"}, search));
  EXPECT_EQ(search.projects, "12-\xEF\xBF\xBD" "A-1-0.5-x|13-中-1-0.5-x");
}

TEST(ApiCallTest, AByteOrderMarkMakesAnyAnswerUtf8) {
  FakePlatform platform;
  platform.Answer("\xEF\xBB\xBF{\"Return\":\"False\",\"Info\":\"余额\xC3\"}");
  MyinfoAnswer answer;
  EXPECT_FALSE(GetMyinfo(platform.Context(), {"u", "p"}, answer));
  EXPECT_EQ(answer.info, "余额\xEF\xBF\xBD");
}

}  // namespace
}  // namespace norvak

namespace norvak {
namespace {

TEST(ApiCallTest, ALinkThatWillNotDoBetterEndsTheAttemptsAndSaysWhy) {
  const struct {
    const char* name;
    LinkReport link;
    std::size_t requests;
    const char* info;
  } cases[] = {
      {"busy", {LinkOutcome::Busy, "", 30, false}, 1, "平台繁忙，30秒后继续"},
      {"paused", {LinkOutcome::Paused, "", 4, false}, 1, "平台繁忙，4秒后继续"},
      {"timed out", {LinkOutcome::Unreachable, "", 0, true}, 1, "keep"},
      {"refused: tried again", {LinkOutcome::Unreachable, "", 0, false}, 5, "keep"},
      {"proxy refused: tried again", {LinkOutcome::ProxyFailed, "localhost:8118", 0, false}, 5,
       "无法通过代理服务器 localhost:8118 连接平台"},
  };
  for (const auto& c : cases) {
    int requests = 0;
    ApiContext context{"http://api.test", [&](const std::string&) {
                         ++requests;
                         return ExchangeResult({}, c.link);
                       },
                       [](int) {}};
    MyinfoAnswer answer{"keep", "keep"};
    EXPECT_FALSE(GetMyinfo(context, {"demo", "demo123"}, answer)) << c.name;
    EXPECT_EQ(static_cast<std::size_t>(requests), c.requests) << c.name;
    EXPECT_EQ(answer.info, c.info) << c.name;
    EXPECT_EQ(context.lastLink.outcome, c.link.outcome) << c.name;
  }
}

}  // namespace
}  // namespace norvak
