// What the log keeps of a call: the endpoint, the outcome, the attempts and
// the link, never the query or the answer (accounts, passwords, codes).
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "api/account_endpoints.h"
#include "api/api_call.h"
#include "diagnostics/client_log.h"
#include "fake_platform.h"

namespace norvak {
namespace {

class RecordingSink : public LogSink {
 public:
  RecordingSink() { SetLogSink(this); }
  ~RecordingSink() override { SetLogSink(nullptr); }
  void Write(std::string_view area, std::string_view text) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::string(area) + ": " + std::string(text));
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(ApiCallLogTest, EachCallIsOneLineWithItsEndpointAndOutcomeAndNoSecret) {
  struct Case {
    std::vector<std::string> answers;
    const char* line;
  } cases[] = {
      {{R"({"Return":"True","Info":"ok","Money":"12.5"})"}, "api: GetMyinfo accepted"},
      {{R"({"Return":"False","Info":"密码错误 secret1"})"}, "api: GetMyinfo refused"},
      {{}, "api: GetMyinfo no answer"},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    test::FakePlatform platform;
    for (const auto& answer : c.answers) platform.Answer(answer);
    MyinfoAnswer answer;
    GetMyinfo(platform.Context(), {"tester", "secret1"}, answer);
    const std::vector<std::string> lines = sink.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" ms, "), std::string::npos) << lines[0];
    for (const char* secret : {"tester", "secret1", "Uid", "Pwd", "12.5"}) {
      EXPECT_EQ(lines[0].find(secret), std::string::npos) << secret << " in " << lines[0];
    }
  }
}

TEST(ApiCallLogTest, TheLineTellsTheAttemptsAndTheLinkOfTheLastOne) {
  RecordingSink sink;
  JsonDocument answer;
  ApiContext context{"http://api.test", [](const std::string&) {
                       return ExchangeResult({}, LinkReport{LinkOutcome::Busy, {}, 30, false, 503});
                     },
                     nullptr};
  ApiCall(context, {"http://api.test/api/GetCode.php?Uid=tester", AttemptRule::LoopingWithPause, 800}, answer);
  EXPECT_EQ(sink.Lines().at(0).rfind("api: GetCode no answer, ", 0), 0u) << sink.Lines()[0];
  EXPECT_NE(sink.Lines()[0].find("1 attempt, HTTP 503, link busy"), std::string::npos) << sink.Lines()[0];

  ApiContext flaky{"http://api.test", [](const std::string&) { return ExchangeResult(Bytes{}); }, [](int) {}};
  ApiCall(flaky, {"http://api.test/api/GetCode.php", AttemptRule::LoopingWithPause, 800}, answer);
  EXPECT_NE(sink.Lines().at(1).find("5 attempts"), std::string::npos) << sink.Lines()[1];
}

}  // namespace
}  // namespace norvak
