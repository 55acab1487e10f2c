// The link's judgement of an exchange, the pauses a busy platform asks for,
// and the Retry-After they are measured by.
#include <gtest/gtest.h>

#include "web/backoff.h"
#include "web/exchange_result.h"
#include "web/platform_pauses.h"
#include "web/retry_after.h"

namespace norvak {
namespace {

using namespace std::chrono_literals;

// The current time is passed in, so the date forms give fixed results: 07:28:30 against 07:28:00
// is 30. A plain 86400 and a date one day ahead both stop at the cap. An unreadable value gives
// nullopt, which is different from 0, a wait that is already over.
TEST(LinkTest, RetryAfterTakesSecondsAndTheThreeDateFormsCappedAtTenMinutes) {
  // 2026-10-21 07:28:00 UTC.
  constexpr std::int64_t kNow = 1792567680;
  const struct {
    const char* value;
    std::optional<int> seconds;
  } cases[] = {
      {"120", 120},
      {" 7 ", 7},
      {"0", 0},
      {"86400", kLongestRetryAfterSeconds},
      {"99999999999999999999", std::nullopt},  // no overflow into a small pause
      {"Wed, 21 Oct 2026 07:28:30 GMT", 30},
      {"Wednesday, 21-Oct-26 07:29:00 GMT", 60},
      {"Wed Oct 21 07:28:45 2026", 45},
      {"Wed, 21 Oct 2026 07:27:00 GMT", 0},  // already past
      {"Thu, 22 Oct 2026 07:28:00 GMT", kLongestRetryAfterSeconds},
      {"-5", std::nullopt},
      {"soon", std::nullopt},
      {"", std::nullopt},
      {"Wed, 32 Oct 2026 07:28:00 GMT", std::nullopt},
      {"Wed, 21 Foo 2026 07:28:00 GMT", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RetryAfterSeconds(c.value, kNow), c.seconds) << c.value;

  // The header name is found whatever its case and the value is trimmed. A missing header gives an
  // empty text, which RetryAfterSeconds reads as nullopt.
  EXPECT_EQ(RetryAfterValue("Content-Type: text/html\r\nretry-AFTER:  30 \r\nX: y\r\n"), "30");
  EXPECT_EQ(RetryAfterValue("Content-Type: text/html\r\n"), "");
}

// A status that arrived outweighs a transport failure, as 200 with Dropped shows. The proxy flag
// changes the verdict for 502, 504 and a failed connection, but a timeout stays Unreachable with
// or without a proxy.
TEST(LinkTest, AnExchangeIsJudgedByItsStatusItsFailureAndItsProxy) {
  using F = TransportFailure;
  using O = LinkOutcome;
  const struct {
    int status;
    F failure;
    bool viaProxy;
    O outcome;
  } cases[] = {
      {200, F::None, false, O::Answered},
      {500, F::None, false, O::Answered},  // an error page is the platform's answer
      {502, F::None, false, O::Answered},
      {502, F::None, true, O::ProxyFailed},
      {504, F::None, true, O::ProxyFailed},
      {429, F::None, false, O::Busy},
      {503, F::None, true, O::Busy},
      {200, F::Dropped, false, O::Answered},  // cut off mid-body: the platform was reached
      {0, F::CannotConnect, false, O::Unreachable},
      {0, F::CannotConnect, true, O::ProxyFailed},
      {0, F::NameNotResolved, true, O::ProxyFailed},
      {0, F::TimedOut, true, O::Unreachable},
      {0, F::TimedOut, false, O::Unreachable},
      {0, F::Certificate, false, O::CertificateRejected},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JudgeExchange(c.status, c.failure, c.viaProxy), c.outcome)
        << c.status << " " << static_cast<int>(c.failure) << " " << c.viaProxy;
  }
}

TEST(LinkTest, WhatAUserIsToldNamesTheProxyOrTheWait) {
  EXPECT_EQ(LinkProblemText({LinkOutcome::ProxyFailed, "localhost:8118", 0, false}),
            "无法通过代理服务器 localhost:8118 连接平台");
  EXPECT_EQ(LinkProblemText({LinkOutcome::Busy, "", 42, false}), "平台繁忙，42秒后继续");
  EXPECT_EQ(LinkProblemText({LinkOutcome::Paused, "", 3, false}), "平台繁忙，3秒后继续");
  // An empty text is a regular result, so whoever shows it must be ready to show nothing.
  EXPECT_EQ(LinkProblemText({LinkOutcome::Unreachable, "", 0, true}), "");
  EXPECT_EQ(LinkProblemText({}), "");
}

TEST(LinkTest, BackoffDoublesUpToItsLongestWaitAndIsOnlyEverShortened) {
  const BackoffSteps steps{7000, 30000};
  // The first wait of 7000 doubles to 14000 and 28000; the next doubling, 56000, is cut to the
  // longest wait of 30000.
  const int expected[] = {7000, 14000, 28000, 30000, 30000};
  for (int failures = 1; failures <= 5; ++failures) {
    EXPECT_EQ(BackoffMilliseconds(steps, failures, 0.0), expected[failures - 1]);
    // The last argument, a fraction from 0 up to 1, shortens the wait. Even close to 1 the result
    // has to stay above 84 percent of the full wait, so 7000 may not fall to 5880 or below.
    const int cut = BackoffMilliseconds(steps, failures, 0.999);
    EXPECT_LE(cut, expected[failures - 1]);
    EXPECT_GT(cut, expected[failures - 1] * 84 / 100);
  }
  EXPECT_EQ(BackoffMilliseconds(steps, 1000000, 0.0), 30000);  // no overflow after a long outage
}

TEST(LinkTest, ABusyAnswerPausesItsOriginForEveryCallUntilTheTimeItNamed) {
  PlatformPauses pauses;
  // Times are built from the clock's epoch instead of being read from the clock, so the test never
  // sleeps and each comparison is exact.
  const auto start = PlatformPauses::Clock::time_point{} + 1000s;
  const std::string a = "http://a:80", b = "http://b:80";
  EXPECT_FALSE(pauses.PausedUntil(a, start));

  // NoteBusy returns the moment at which the pause ends, not its length.
  EXPECT_EQ(pauses.NoteBusy(a, 20, start, 0.0), start + 20s);
  EXPECT_EQ(pauses.PausedUntil(a, start + 19s), start + 20s);
  // The end is exclusive: at exactly 20 seconds the origin is free again.
  EXPECT_FALSE(pauses.PausedUntil(a, start + 20s));
  EXPECT_FALSE(pauses.PausedUntil(b, start + 1s));  // another origin goes on

  // A shorter pause asked later never cuts one already given short.
  EXPECT_EQ(pauses.NoteBusy(a, 1, start + 5s, 0.0), start + 20s);

  // Without Retry-After the pauses grow while busy answers follow each
  // other, and start small again after an answer.
  EXPECT_EQ(pauses.NoteBusy(b, std::nullopt, start, 0.0), start + 7s);
  // The second busy answer doubles the wait to 14 seconds, counted from start + 7s, which gives
  // start + 21s. After NoteAnswered the next wait is 7 seconds again, so start + 30s leads to
  // start + 37s.
  EXPECT_EQ(pauses.NoteBusy(b, std::nullopt, start + 7s, 0.0), start + 21s);
  pauses.NoteAnswered(b);
  EXPECT_EQ(pauses.NoteBusy(b, std::nullopt, start + 30s, 0.0), start + 37s);

  // Part seconds round up, so 2.5 seconds are told as 3 and the pause is over when the told time
  // is. A moment already past gives 0, not a negative number.
  EXPECT_EQ(SecondsUntil(start + 2500ms, start), 3);
  EXPECT_EQ(SecondsUntil(start, start + 1s), 0);
}

}  // namespace
}  // namespace norvak
