/*
 * Exercises a JSON reader that parses a text once and then answers questions by path, such as
 * list[2].name. The document holds the value of the latest Parse, so Parse has to come before
 * GetText. A path that leads nowhere gives an empty text, the same as a null value.
 */
#include "web/json_document.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// A lone null is valid JSON but still gives false, so false does not prove that the text was
// malformed.
TEST(JsonDocumentTest, ParseTellsWhetherAValueWasRead) {
  struct Case {
    const char* text;
    bool parsed;
  } cases[] = {
      {"{}", true}, {"[1]", true}, {" \"x\" ", true}, {"0", true},
      {"null", false}, {"", false}, {"{\"a\":}", false}, {"<html>", false}, {"{} trailing", false},
  };
  for (const auto& c : cases) {
    JsonDocument document;
    EXPECT_EQ(document.Parse(c.text), c.parsed) << c.text;
  }
}

TEST(JsonDocumentTest, GetTextConvertsValuesAtPaths) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"Return":"True","Yes":true,"No":false,"Nothing":null,"N":12,"Big":12.0,
      "Half":1.5,"Neg":-3,"Info":"\u4e2d\u6587","Data":{"Info":"deep"},
      "list":[{"name":"a"},{"name":"b"},{"name":"c"}],"Obj":{"k":[1,2]}})"));
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"Return", "True"}, {"Yes", "-1"}, {"No", "0"}, {"Nothing", ""}, {"N", "12"}, {"Big", "12"},
      {"Half", "1.5"}, {"Neg", "-3"}, {"Info", "中文"}, {"Data.Info", "deep"}, {"list[2].name", "c"},
      {"list[3].name", ""}, {"Missing", ""}, {"x.y", ""}, {"Nothing.y", ""}, {"Return.x", ""},
      {"Obj.k", "[1,2]"}, {"", ""}, {"list[", ""}, {"list[x]", ""}, {"Data..Info", ""},
  };
  // Values become text by fixed rules: true is -1, false is 0, 12.0 loses its fraction and an
  // array returns as compact JSON. Indexes start at 0, so list[2] is the third and last entry.
  for (const auto& c : cases) EXPECT_EQ(document.GetText(c.path), c.expected) << c.path;
}

TEST(JsonDocumentTest, PathsStartingWithABracketApplyToARootArray) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"(["first",{"a":"b"}])"));
  EXPECT_EQ(document.GetText("[0]"), "first");
  EXPECT_EQ(document.GetText("[1].a"), "b");
  EXPECT_EQ(document.GetText("a"), "");
}

TEST(JsonDocumentTest, AFailedParseLeavesNoTraceOfTheEarlierAnswer) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"Return":"True"})"));
  // The same document is reused on purpose: unless a failed parse clears it, GetText would still
  // answer "True" from the earlier text.
  EXPECT_FALSE(document.Parse("not json"));
  EXPECT_EQ(document.GetText("Return"), "");
}

}  // namespace
}  // namespace norvak
