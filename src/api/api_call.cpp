#include "api/api_call.h"

#include <chrono>

#include "diagnostics/client_log.h"
#include "diagnostics/log_line.h"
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

const char* OutcomeName(ApiOutcome outcome) {
  switch (outcome) {
    case ApiOutcome::Accepted: return "accepted";
    case ApiOutcome::Refused: return "refused";
    case ApiOutcome::NoAnswer: break;
  }
  return "no answer";
}

const char* LinkName(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::Answered: return "answered";
    case LinkOutcome::Unreachable: return "unreachable";
    case LinkOutcome::ProxyFailed: return "proxy failed";
    case LinkOutcome::CertificateRejected: return "certificate rejected";
    case LinkOutcome::Busy: return "busy";
    case LinkOutcome::Paused: return "paused";
  }
  return "?";
}

// What the log keeps of a call: the endpoint's name, never its query (the
// account, the password, the numbers), and no answer text (it holds codes).
void LogCall(const ApiRequest& request, ApiOutcome outcome, int attempts, const LinkReport& link,
             std::chrono::steady_clock::duration took) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
  std::string text = EndpointNameOf(request.url) + " " + OutcomeName(outcome) + ", " + std::to_string(ms) +
                     " ms, " + std::to_string(attempts) + (attempts == 1 ? " attempt" : " attempts");
  if (link.httpStatus != 0) text += ", HTTP " + std::to_string(link.httpStatus);
  if (link.outcome != LinkOutcome::Answered) text += std::string(", link ") + LinkName(link.outcome);
  if (link.timedOut) text += ", timed out";
  LogEvent("api", text);
}

ApiOutcome RunAttempts(ApiContext& context, const ApiRequest& request, JsonDocument& answer, int& attempt) {
  const int attempts = request.rule == AttemptRule::Single ? 1 : kLoopAttempts;
  for (attempt = 1; attempt <= attempts; ++attempt) {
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
  attempt = attempts;
  return ApiOutcome::NoAnswer;
}

}  // namespace

std::string EndpointUrl(const std::string& origin, const char* endpoint, const std::string& query) {
  std::string url = origin + "/api/" + endpoint + ".php";
  if (!query.empty()) url += "?" + query;
  return url;
}

ApiOutcome ApiCall(ApiContext& context, const ApiRequest& request, JsonDocument& answer) {
  const auto start = std::chrono::steady_clock::now();
  int attempts = 0;
  const ApiOutcome outcome = RunAttempts(context, request, answer, attempts);
  LogCall(request, outcome, attempts, context.lastLink, std::chrono::steady_clock::now() - start);
  return outcome;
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
