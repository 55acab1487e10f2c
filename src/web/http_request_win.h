#pragma once
// One synchronous HTTP exchange over WinHTTP. Safe to call from any thread;
// each call owns its handles unless a session is passed.
#include <windows.h>
#include <winhttp.h>

#include <map>
#include <mutex>
#include <string>

#include "web/http_request.h"
#include "web/winhttp_handle_win.h"

namespace norvak {

// A WinHTTP session that several requests share, so open connections carry
// over from one request to the next; cookies the server set carry over too
// unless the session drops them. A WinHTTP session has one proxy (some
// stacks take none per request), so there is one per proxy the requests
// went through: usually one. Safe to share between threads.
class HttpSession {
 public:
  enum class Cookies { Carry, Drop };
  explicit HttpSession(Cookies cookies = Cookies::Carry) : cookies_(cookies) {}
  // The session's handle for requests through `proxy` ("host:port", empty
  // for direct), opened at its first use; null when it cannot be opened.
  HINTERNET HandleFor(const std::string& proxy);
  bool CarriesCookies() const { return cookies_ == Cookies::Carry; }

 private:
  std::mutex mutex_;
  std::map<std::string, WinHttpHandle> handles_;  // by proxy
  Cookies cookies_;
};

// Performs the exchange described by `params` and fills its outputs. Returns
// the body bytes unchanged; empty on any failure (the HTTP status is not
// examined: an error page's body is a body like any other).
Bytes HttpRequest(HttpRequestParams& params);

// The common case of every API call: GET with all defaults.
Bytes HttpGet(const std::string& url, ExchangeLimits limits = kApiAnswerLimits);

// The same over a shared session.
Bytes HttpGet(const std::string& url, HttpSession& session, ExchangeLimits limits = kApiAnswerLimits);

}  // namespace norvak
