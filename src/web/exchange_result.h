#pragma once
// What one exchange with the platform came to: its body, and whether the
// platform was reached at all. The callers that pace themselves (polling,
// the attempts of a call) and the messages a user reads tell a platform that
// answered from a link that failed, a proxy that failed and a platform that
// asked to slow down.
#include <string>
#include <utility>

#include "web/bytes.h"

namespace norvak {

enum class LinkOutcome {
  Answered,             // an HTTP answer came back (its body may still be unreadable)
  Unreachable,          // refused, reset, timed out, no such name: nothing answered
  ProxyFailed,          // the user's proxy refused the connection or could not reach the platform
  CertificateRejected,  // an https origin whose certificate does not check out
  Busy,                 // 429 or 503: the platform asks to be left alone for a while
  Paused,               // not sent: the platform asked to be left alone until later
};

struct LinkReport {
  LinkOutcome outcome = LinkOutcome::Answered;
  std::string proxy;       // host:port of the proxy that failed (ProxyFailed)
  int waitSeconds = 0;     // until the pause ends (Busy, Paused)
  bool timedOut = false;   // Unreachable or ProxyFailed after the exchange's deadline
  int httpStatus = 0;      // the answer's status line, 0 when none came
};

// False when the platform gave no answer to this exchange.
inline bool ReachedPlatform(const LinkReport& report) { return report.outcome == LinkOutcome::Answered; }

struct ExchangeResult {
  Bytes body;
  LinkReport link;

  ExchangeResult() = default;
  // A plain body is an answer: exchanges that cannot tell more (and the
  // fakes of tests) return bytes only.
  ExchangeResult(Bytes bytes) : body(std::move(bytes)) {}  // NOLINT(google-explicit-constructor)
  ExchangeResult(Bytes bytes, LinkReport report) : body(std::move(bytes)), link(std::move(report)) {}
};

// Why an exchange got no answer, in the terms the link's judgement needs.
enum class TransportFailure { None, CannotConnect, NameNotResolved, TimedOut, Dropped, Certificate };

// The link's judgement of one exchange: the answer's status (0 when none
// came), how the transport failed, and whether a proxy carried it.
LinkOutcome JudgeExchange(int statusCode, TransportFailure failure, bool viaProxy);

// What a user is told about a link that failed, or empty when there is
// nothing to say beyond the call's own failure: "无法通过代理服务器 HOST:PORT
// 连接平台", "平台繁忙，N秒后继续", or the certificate's refusal.
std::string LinkProblemText(const LinkReport& report);

}  // namespace norvak
