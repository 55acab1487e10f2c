#pragma once
// The parameters of one HTTP exchange. Only the URL is required; every other
// member's default is what a caller who leaves it out gets.
#include <cstddef>
#include <string>

#include "web/bytes.h"

namespace norvak {

class HttpSession;  // Windows only: a session reused across requests

// What one exchange may cost at most. The network chooses how much it sends
// and how slowly: a body past the cap, or an exchange still running at the
// deadline, fails like any other transport failure.
struct ExchangeLimits {
  std::size_t largestBody = 0;  // bytes
  int deadlineMilliseconds = 0;  // the whole exchange, from the first step
};

// API answers are small JSON objects.
inline constexpr ExchangeLimits kApiAnswerLimits{1u << 20, 30000};
// Voice recordings: a few seconds of WAV.
inline constexpr ExchangeLimits kVoiceRecordingLimits{16u << 20, 60000};

struct HttpRequestParams {
  std::string url;                 // full URL including the scheme
  int method = 0;                  // 1 = POST, anything else = GET
  std::string formText;            // body when byteBody is empty
  std::string cookieText;          // in: sent as Cookie; out: merged cookies
  std::string newCookies;          // out: cookies this response set
  std::string headerText;          // in: extra lines; empty = default block (written back)
  std::string location;            // out: Location value, else the whole header text
  bool noRedirect = false;
  Bytes byteBody;                  // sent instead of formText when not empty
  std::string proxy;               // host:port; empty = as the user's Internet Options choose
  std::string responseHeaders;     // out: CR LF separated header lines
  int timeoutSeconds = 0;          // -1 none, >= 1 seconds, else 15 s
  std::string proxyUser;
  std::string proxyPassword;
  int credentialTarget = 1;        // 1 proxy, 0 server
  HttpSession* session = nullptr;  // carry cookies and connections over
  ExchangeLimits limits = kApiAnswerLimits;
  int statusCode = 0;              // out: the answer's status; 0 when none came
  unsigned long transportError = 0;  // out: the system's error code of a failed exchange
  std::string proxyUsed;           // out: host:port of the proxy the exchange went through
};

// Fills the outputs of a finished exchange from its response header block:
// new cookies, the merged cookie text and the location (with the
// whole-header fallback). Also used after a transport failure, with an
// empty block.
void ApplyResponseHeaders(HttpRequestParams& params);

}  // namespace norvak
