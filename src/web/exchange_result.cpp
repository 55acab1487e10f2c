/*
 * Classifies an exchange from its status, transport failure and proxy use, and words the resulting
 * outcome for the user. The rules overlap and the first match wins, so their order matters.
 */
#include "web/exchange_result.h"

namespace norvak {

LinkOutcome JudgeExchange(int statusCode, TransportFailure failure, bool viaProxy) {
  if (failure == TransportFailure::Certificate) return LinkOutcome::CertificateRejected;
  // Tested before the proxy rule, so a 503 means Busy even through a proxy.
  if (statusCode == 429 || statusCode == 503) return LinkOutcome::Busy;
  // A proxy answers 502 or 504 when it cannot reach the platform itself.
  if (viaProxy && (statusCode == 502 || statusCode == 504)) return LinkOutcome::ProxyFailed;
  if (statusCode > 0) return LinkOutcome::Answered;
  // A time-out or dropped connection does not show that the proxy was at fault, so it stays
  // Unreachable.
  if (viaProxy && (failure == TransportFailure::CannotConnect || failure == TransportFailure::NameNotResolved)) {
    return LinkOutcome::ProxyFailed;
  }
  return LinkOutcome::Unreachable;
}

std::string LinkProblemText(const LinkReport& report) {
  switch (report.outcome) {
    case LinkOutcome::ProxyFailed: return "无法通过代理服务器 " + report.proxy + " 连接平台";
    case LinkOutcome::Busy:
    case LinkOutcome::Paused: return "平台繁忙，" + std::to_string(report.waitSeconds) + "秒后继续";
    case LinkOutcome::CertificateRejected: return "平台的安全证书无效,已拒绝连接";
    case LinkOutcome::Answered:
    case LinkOutcome::Unreachable: break;
  }
  return {};
}

}  // namespace norvak
