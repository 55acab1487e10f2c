// Random and truncated inputs: the parsers must give an outcome, never crash
// (run under AddressSanitizer in the asan build).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "web/cookies.h"
#include "web/http_headers.h"
#include "web/json_document.h"
#include "web/text_between.h"

namespace norvak {
namespace {

// Random texts over an alphabet rich in the bytes the parsers care about.
class RandomTexts {
 public:
  std::string Next() {
    // The E4 B8 AD bytes form one Chinese character in UTF-8, but bytes are picked singly, so such
    // sequences mostly come out broken. FF and 80 can never start a character.
    static constexpr char kAlphabet[] = "{}[]\",:;=.\\/u0123456789aeflnrstu \r\n\t-+E#\xE4\xB8\xAD\xFF\x80";
    std::uniform_int_distribution<int> length(0, 120);
    // Both bounds are inclusive and sizeof counts the terminator of the literal, so the last index
    // picks that zero.
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 1);  // includes the zero byte
    std::string text(static_cast<std::size_t>(length(engine_)), ' ');
    for (char& c : text) c = kAlphabet[pick(engine_)];
    return text;
  }

 private:
  // The fixed seed repeats the same texts on each run with the same standard library, so a failing
  // input can be reproduced.
  std::mt19937 engine_{20240601};
};

void Exercise(const std::string& text) {
  JsonDocument document;
  document.Parse(text);
  // The result of Parse is ignored because GetText must also cope with a document that failed to
  // parse. The last path holds an index too large for 64 bits.
  for (const char* path : {"Return", "[0]", "a.b", "list[2].name", "[99999999999999999999]"}) {
    document.GetText(path);
  }
  // MergeCookies rewrites both of its arguments, so it works on copies and leaves the text whole
  // for the calls below.
  std::string old = text;
  std::string fresh = text.substr(text.size() / 2);
  MergeCookies(old, fresh);
  // The start marker is taken from the text itself so that it is often found; an empty text also
  // tries an empty marker.
  TextBetween(text, text.substr(0, 2), ";", text.size() / 3, true);
  TextBetween(text, "#引号", "\"");
  ParseHeaderLines(text);
  ReadResponseHeaders(text);
}

TEST(RobustnessTest, RandomInputsNeverCrash) {
  RandomTexts texts;
  for (int i = 0; i < 3000; ++i) Exercise(texts.Next());
}

TEST(RobustnessTest, EveryTruncationOfRealInputsNeverCrashes) {
  const std::string samples[] = {
      R"({"Return":"True","Info":"\u4e2d\u6587","list":[{"name":"a"},1.5e300,true,null],"Money":"100.00"})",
      "HTTP/1.1 302 Found\r\nSet-Cookie: a=1; Path=/\r\nLocation: http://h/x\r\nSet-Cookie\r\n\r\n",
      "a=1; b=deleted; c; =; ;d=4=5",
  };
  for (const auto& sample : samples) {
    // Lengths run from 0 to the full size, so the cuts also fall inside escapes, between \r and
    // \n, and right after a header name.
    for (std::size_t length = 0; length <= sample.size(); ++length) Exercise(sample.substr(0, length));
  }
}

// A parser that calls itself for each level could exhaust the stack on 100000 brackets, so nesting
// stops at 64 levels.
TEST(RobustnessTest, DeepNestingIsRefusedAsUnreadable) {
  struct Case {
    std::string text;
    bool readable;
  } cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), false},
      {"{\"Return\":\"True\",\"Info\":" + std::string(30000, '[') + std::string(30000, ']') + "}", false},
      {std::string(100000, '{'), false},
      {std::string(64, '[') + std::string(64, ']'), true},   // the deepest accepted
      {std::string(65, '[') + std::string(65, ']'), false},
      {"{\"Info\":\"" + std::string(1000, '[') + "\\\"\"}", true},  // brackets inside a text do not count
  };
  for (const auto& c : cases) {
    JsonDocument document;
    EXPECT_EQ(document.Parse(c.text), c.readable) << c.text.substr(0, 40);
    // Info is empty where the text was refused, even if it began well, and where the root is an
    // array without named members. Only the last row has a text to return.
    EXPECT_EQ(document.GetText("Info").empty(), !c.readable || c.text[0] == '[') << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace norvak
