#pragma once
// The shape common to every endpoint call: one URL, sent up to five times by
// the endpoint's attempt rule, each answer judged by its "Return".
#include <string>

#include "api/api_context.h"
#include "web/json_document.h"

namespace norvak {

enum class AttemptRule {
  LoopingWithPause,     // 5 attempts; pause after an unreadable answer
  LoopingWithoutPause,  // 5 attempts; an unreadable answer ends the call
  Single,               // 1 attempt
};

enum class AnswerEncoding { Gbk, Utf8 };

struct ApiRequest {
  std::string url;
  AttemptRule rule = AttemptRule::Single;
  int pauseMs = 0;
  AnswerEncoding encoding = AnswerEncoding::Gbk;
};

enum class ApiOutcome {
  Accepted,  // "Return" was "True": payload members are in the document
  Refused,   // "Return" was "False": "Info" holds the reason
  NoAnswer,  // attempts used up or nothing readable
};

// Runs the attempts; `answer` holds the last parsed answer.
ApiOutcome ApiCall(ApiContext& context, const ApiRequest& request, JsonDocument& answer);

// ApiCall for a wrapper: true when accepted; on a refusal "Info" goes to
// `refusalInfo` (when the endpoint has a message output).
bool CallEndpoint(ApiContext& context, const ApiRequest& request, JsonDocument& answer,
                  std::string* refusalInfo);

// Endpoint URL: origin + "/api/" + name + ".php" [+ "?" + query].
std::string EndpointUrl(const std::string& origin, const char* endpoint, const std::string& query = {});

}  // namespace norvak
