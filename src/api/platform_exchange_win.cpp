#include "api/platform_exchange_win.h"

#include <chrono>
#include <random>

#include "web/platform_pauses.h"
#include "web/proxy_rules.h"
#include "web/retry_after.h"

namespace norvak {
namespace {

TransportFailure FailureOf(unsigned long error) {
  switch (error) {
    case 0: return TransportFailure::None;
    case ERROR_WINHTTP_CANNOT_CONNECT: return TransportFailure::CannotConnect;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return TransportFailure::NameNotResolved;
    case ERROR_WINHTTP_TIMEOUT: return TransportFailure::TimedOut;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_INVALID_CERT: return TransportFailure::Certificate;
    default: return TransportFailure::Dropped;
  }
}

double RandomFraction() {
  thread_local std::minstd_rand random(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ GetCurrentThreadId()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

ExchangeResult PlatformExchange(HttpSession& session, const std::string& url) {
  PlatformPauses& pauses = SharedPlatformPauses();
  const std::optional<AddressParts> parts = SplitAddress(url);
  const std::string origin = parts ? OriginKey(*parts) : url;
  const auto now = PlatformPauses::Clock::now();
  if (const auto until = pauses.PausedUntil(origin, now)) {
    return ExchangeResult({}, LinkReport{LinkOutcome::Paused, {}, SecondsUntil(*until, now), false});
  }

  HttpRequestParams params;
  params.url = url;
  params.session = &session;
  Bytes body = HttpRequest(params);
  const TransportFailure failure = FailureOf(params.transportError);
  LinkReport report;
  report.outcome = JudgeExchange(params.statusCode, failure, !params.proxyUsed.empty());
  report.timedOut = failure == TransportFailure::TimedOut;
  report.httpStatus = params.statusCode;
  switch (report.outcome) {
    case LinkOutcome::Answered:
      pauses.NoteAnswered(origin);
      return ExchangeResult(std::move(body), report);
    case LinkOutcome::Busy: {
      const std::optional<int> asked = RetryAfterSeconds(RetryAfterValue(params.responseHeaders), UnixNow());
      const auto answeredAt = PlatformPauses::Clock::now();
      report.waitSeconds = SecondsUntil(pauses.NoteBusy(origin, asked, answeredAt, RandomFraction()), answeredAt);
      break;
    }
    case LinkOutcome::ProxyFailed: report.proxy = params.proxyUsed; break;
    default: break;
  }
  // What came with a failure is no answer of the platform's.
  return ExchangeResult({}, report);
}

}  // namespace norvak
