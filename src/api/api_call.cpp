#include "api/api_call.h"

#include "web/text_codec.h"
#include "web/utf8_repair.h"

namespace norvak {
namespace {

constexpr int kLoopAttempts = 5;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The body up to its first zero byte, as well-formed UTF-8 for the document:
// bytes that do not decode become U+FFFD on both paths, so one bad byte
// cannot make a whole answer unreadable. A body that starts with a
// byte-order mark is UTF-8 whatever the endpoint usually sends.
std::string AnswerText(const Bytes& body, AnswerEncoding encoding) {
  std::string text = TextUpToFirstZero(body);
  if (text.starts_with(kUtf8Bom)) return RepairUtf8(std::string_view(text).substr(kUtf8Bom.size()));
  return encoding == AnswerEncoding::Gbk ? GbkToUtf8(text) : RepairUtf8(text);
}

// A platform that asked to be left alone, a certificate that does not check
// out and a link that already used up a whole exchange's time will not do
// better a second later: the attempts end there.
bool WorthAnotherAttempt(const LinkReport& link) {
  switch (link.outcome) {
    case LinkOutcome::Busy:
    case LinkOutcome::Paused:
    case LinkOutcome::CertificateRejected: return false;
    case LinkOutcome::Unreachable:
    case LinkOutcome::ProxyFailed: return !link.timedOut;
    case LinkOutcome::Answered: break;
  }
  return true;
}

}  // namespace

std::string EndpointUrl(const std::string& origin, const char* endpoint, const std::string& query) {
  std::string url = origin + "/api/" + endpoint + ".php";
  if (!query.empty()) url += "?" + query;
  return url;
}

ApiOutcome ApiCall(ApiContext& context, const ApiRequest& request, JsonDocument& answer) {
  const int attempts = request.rule == AttemptRule::Single ? 1 : kLoopAttempts;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    ExchangeResult result = context.exchange ? context.exchange(request.url) : ExchangeResult{};
    context.lastLink = result.link;
    if (!WorthAnotherAttempt(result.link)) return ApiOutcome::NoAnswer;
    if (!answer.Parse(AnswerText(result.body, request.encoding))) {
      if (request.rule != AttemptRule::LoopingWithPause) return ApiOutcome::NoAnswer;
      if (context.pause) context.pause(request.pauseMs);
      continue;
    }
    const std::string verdict = answer.GetText("Return");
    if (verdict == "True") return ApiOutcome::Accepted;
    if (verdict == "False") return ApiOutcome::Refused;
    // Undecided: the loops try again at once, a single call gives up.
  }
  return ApiOutcome::NoAnswer;
}

bool CallEndpoint(ApiContext& context, const ApiRequest& request, JsonDocument& answer,
                  std::string* refusalInfo) {
  const ApiOutcome outcome = ApiCall(context, request, answer);
  if (outcome == ApiOutcome::Refused && refusalInfo != nullptr) *refusalInfo = answer.GetText("Info");
  // A call that never reached the platform says why, where the reason goes.
  if (outcome == ApiOutcome::NoAnswer && refusalInfo != nullptr) {
    if (std::string problem = LinkProblemText(context.lastLink); !problem.empty()) *refusalInfo = std::move(problem);
  }
  return outcome == ApiOutcome::Accepted;
}

}  // namespace norvak
