// Mutated platform answers through every parser and splitter that reads
// network text: each input must give an outcome (no crash, no sanitizer
// report, no unbounded work), and a few properties must hold on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "account/profile_text.h"
#include "api/api_origin.h"
#include "mutator.h"
#include "web/cookies.h"
#include "web/json_document.h"
#include "web/text_between.h"
#include "web/text_codec.h"
#include "web/text_util.h"
#include "web/utf8_repair.h"
#include "workspace/code_candidates.h"
#include "workspace/project_catalogue.h"

namespace norvak {
namespace {

using test::FuzzFor;
using test::Mutator;

constexpr auto kBudget = std::chrono::milliseconds(1500);

const std::vector<std::string> kAnswers = {
    R"({"Return":"True","Info":"【青柠外卖】您的验证码是482913，10分钟内有效","Voice":"http://h/v.wav"})",
    R"({"Return":"True","Test":"12-青柠外卖-1-0.50-正常|22-橙子社区上行-2-0.35-正常|31-北辰语音-3-1.00-x"})",
    R"({"Return":"True","mobile":"13800138000-13012345678","Money":"49.50"})",
    R"({"Return":"False","Info":"尚未收到短信,请稍后再试","list":[{"a":[1,2.5e3,true,null]}]})",
    "a=1; b=deleted; c; =; ;d=4=5",
    "[\xC5\xE4\xD6\xC3]\r\n\xBC\xC7\xD7\xA1\xC3\xDC\xC2\xEB=\xD5\xE6\r\nx=1\r\n",
    "http://127.0.0.1:8080/",
};

void ExerciseJson(const std::string& text) {
  JsonDocument document;
  document.Parse(text);
  for (const char* path : {"Return", "Info", "Test", "mobile", "list[0].a[3]", "[0]", "list", "a.b.c"}) {
    document.GetText(path);
  }
  document.GetText(text.substr(0, 12));  // the input as a path too
}

// Everything the workspace does with an accepted answer's texts.
void ExerciseWorkspaceTexts(const std::string& text) {
  ProjectCatalogue catalogue;
  for (const auto& item : catalogue.Merge(text)) catalogue.TypeOf(ProjectIdOf(item));
  for (const auto number : SplitNonEmpty(text, "-")) ASSERT_FALSE(number.empty());
  for (const auto& candidate : CodeCandidates(text)) {
    ASSERT_GE(candidate.size(), 3u);
    ASSERT_EQ(candidate.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
  }
  ASSERT_LE(CodeCandidates(text).size(), 4u);
  SplitText(text, text.substr(0, text.size() % 3));  // also the empty separator
}

void ExerciseTexts(const std::string& text) {
  const std::string repaired = RepairUtf8(text);
  ASSERT_EQ(RepairUtf8(repaired), repaired) << "repair must give well-formed UTF-8";
  GbkToUtf8(Utf8ToGbk(text));
  TextBetween(text, text.substr(0, 3), ";", text.size() / 3, true);
  TextBetween(text, "#引号", "ID:");
  std::string old = text.substr(0, text.size() / 2);
  std::string fresh = text.substr(text.size() / 2);
  MergeCookies(old, fresh);
  // One rule whatever the response sets: a new cookie of another name only
  // comes first, the old ones are kept or dropped the same way.
  std::string alone = text;
  std::string none;
  const std::string kept = MergeCookies(alone, none);
  std::string beside = text;
  std::string other = "zq9=1";
  if (text.find("zq9") == std::string::npos) {
    ASSERT_EQ(MergeCookies(beside, other), kept.empty() ? "zq9=1" : "zq9=1; " + kept) << text;
  }
  IsValidApiOrigin(text);
}

void ExerciseProfile(const std::string& text) {
  const std::string section = "\xC5\xE4\xD6\xC3";
  ProfileValue(text, section, "k");
  // A value without line breaks, quotes or outer spaces reads back as written.
  ASSERT_EQ(ProfileValue(WithProfileValue(text, section, "k", "v1"), section, "k"), "v1");
}

TEST(ParserFuzzTest, JsonReadingByPath) {
  Mutator mutator(kAnswers, 1);
  const int inputs = FuzzFor(mutator, kBudget, ExerciseJson);
  std::printf("figure: ExerciseJson, %d mutated inputs\n", inputs);
  EXPECT_GT(inputs, 0);
}

TEST(ParserFuzzTest, CatalogueNumberListsAndCandidates) {
  Mutator mutator(kAnswers, 2);
  const int inputs = FuzzFor(mutator, kBudget, ExerciseWorkspaceTexts);
  std::printf("figure: ExerciseWorkspaceTexts, %d mutated inputs\n", inputs);
  EXPECT_GT(inputs, 0);
}

TEST(ParserFuzzTest, TextConversionsCookiesMarkersAndOrigins) {
  Mutator mutator(kAnswers, 3);
  const int inputs = FuzzFor(mutator, kBudget, ExerciseTexts);
  std::printf("figure: ExerciseTexts, %d mutated inputs\n", inputs);
  EXPECT_GT(inputs, 0);
}

TEST(ParserFuzzTest, SettingsFileText) {
  Mutator mutator(kAnswers, 4);
  const int inputs = FuzzFor(mutator, kBudget, ExerciseProfile);
  std::printf("figure: ExerciseProfile, %d mutated inputs\n", inputs);
  EXPECT_GT(inputs, 0);
}

// Inputs that once crashed, froze or exhausted the client, kept so they
// never come back.
TEST(ParserFuzzTest, InputsThatOnceBrokeTheClient) {
  std::string markers;
  while (markers.size() < 8192) markers += "ID: ";
  const std::string cases[] = {
      "{\"Return\":\"True\",\"Info\":" + std::string(30000, '[') + std::string(30000, ']') + "}",
      "{\"Return\":\"True\",\"Info\":\"" + std::string(10000, '7') + "\"}",
      std::string(10000, '7'),
      "900-" + markers + "-1-1-x",
      "{\"Return\":\"True\",\"Version\":\"2.\xFF\"}",
      "\xC3\x41\xE4\x41\x42",
      "a=1;a=2",
      "-", "a--b", "",
  };
  for (const auto& text : cases) {
    ExerciseJson(text);
    ExerciseWorkspaceTexts(text);
    ExerciseTexts(text);
    ExerciseProfile(text);
  }
  EXPECT_EQ(SplitText("abc", ""), std::vector<std::string_view>{"abc"});
}

}  // namespace
}  // namespace norvak
