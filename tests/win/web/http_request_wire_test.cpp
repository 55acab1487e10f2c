// What the exchange puts on the wire, read back from the simulator's log.
#include <gtest/gtest.h>

#include <chrono>

#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "web/http_request_win.h"

namespace norvak {
namespace {

// No headers are given here, so the default block is used. It carries the request's own URL as
// Referer, and a form Content-Type even though a GET has no body.
TEST(HttpRequestWireTest, DefaultHeaderBlockGoesOutAlsoOnAGet) {
  test::SimulatorControl simulator;
  ASSERT_TRUE(simulator.Reset());
  const std::string url = simulator.Origin() + "/api/GetMyinfo.php?Uid=demo&Pwd=demo123";
  EXPECT_FALSE(HttpGet(url).empty());

  const auto log = simulator.Log();
  // Stops the test before log[0] is read from an empty log, and shows that the call made a single
  // request.
  ASSERT_EQ(log.size(), 1u);
  const auto& entry = log[0];
  EXPECT_EQ(entry.method, "GET");
  EXPECT_EQ(entry.target, "/api/GetMyinfo.php?Uid=demo&Pwd=demo123");
  EXPECT_EQ(entry.Header("Referer"), url);
  EXPECT_EQ(entry.Header("Accept"), "*/*");
  EXPECT_EQ(entry.Header("Accept-Language"), "zh-cn");
  EXPECT_EQ(entry.Header("User-Agent"),
            "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; QX7TK; .NET CLR 2.0.50727; "
            ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)");
  EXPECT_EQ(entry.Header("Content-Type"), "application/x-www-form-urlencoded");

  // Our five lines keep their order among whatever the stack adds.
  std::vector<std::string> ours;
  // The log is walked in its own order and names outside the list are skipped. A missing, repeated
  // or swapped line makes the collected list differ from the expected one.
  for (const auto& [name, value] : entry.headers) {
    for (const char* wanted : {"Referer", "Accept", "Accept-Language", "User-Agent", "Content-Type"}) {
      if (name == wanted) ours.push_back(name);
    }
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"Referer", "Accept", "Accept-Language", "User-Agent", "Content-Type"}));
}

TEST(HttpRequestWireTest, OneSecondTimeOutEndsASlowAnswer) {
  test::SimulatorControl simulator;
  ASSERT_TRUE(simulator.Reset());
  // The 4000 ms delay is far longer than the one second time-out, so the two cannot be confused.
  // The upper bound of 3000 ms lies below the delay, and the lower one of 900 ms leaves some slack
  // while ruling out an immediate failure.
  ASSERT_TRUE(simulator.SetFault("delay", 1, "GetOnVersion", 4000));
  HttpRequestParams params;
  params.url = simulator.Origin() + "/api/GetOnVersion.php";
  params.timeoutSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(HttpRequest(params).empty());
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(900));
  EXPECT_LT(elapsed, std::chrono::milliseconds(3000));
}

TEST(HttpRequestWireTest, AServerThatDripsItsAnswerIsCutOffAtTheDeadline) {
  test::SimulatorControl simulator;
  ASSERT_TRUE(simulator.Reset());
  // Each byte comes well within the phase time-out, so only the deadline ends it.
  ASSERT_TRUE(simulator.SetFault("drip", 1, "GetOnVersion", 300));
  HttpRequestParams params;
  params.url = simulator.Origin() + "/api/GetOnVersion.php";
  // The first value caps the body size and the second is the deadline for the whole exchange in
  // milliseconds. The cap is far above this answer, so it cannot be what ends the call.
  params.limits = {1u << 20, 2000};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(HttpRequest(params).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << "the drip ran to its end";
  EXPECT_FALSE(HttpGet(params.url).empty()) << "the next exchange is unaffected";
}

TEST(HttpRequestWireTest, BodiesPastTheCapOfTheirKindFail) {
  test::SimulatorControl simulator;
  ASSERT_TRUE(simulator.Reset());
  // The file is 1,048,577 bytes, one more than 1 MiB. The default limits of HttpGet refuse it,
  // while the voice recording limits return it whole.
  const std::string added = simulator.AddFile("big.wav", (1u << 20) + 1);
  ASSERT_FALSE(added.empty());
  const std::string url = simulator.Origin() + "/files/big.wav";
  EXPECT_TRUE(HttpGet(url).empty()) << "more than an API answer may hold";
  EXPECT_EQ(HttpGet(url, kVoiceRecordingLimits).size(), (1u << 20) + 1);

  HttpRequestParams params;
  params.url = simulator.Origin() + "/api/GetMyinfo.php?Uid=demo&Pwd=demo123";
  // A body over the cap is dropped, not shortened: the result is empty, not the first 8 bytes. The
  // 30 second deadline is long enough to stay out of the way.
  params.limits = {8, 30000};
  EXPECT_TRUE(HttpRequest(params).empty());
}

}  // namespace
}  // namespace norvak
