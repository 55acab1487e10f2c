#pragma once
// One synchronous HTTP exchange over WinHTTP. Safe to call from any thread;
// each call owns its handles unless a session is passed.
#include <windows.h>
#include <winhttp.h>

#include "web/http_request.h"
#include "web/winhttp_handle_win.h"

namespace norvak {

// A WinHTTP session that several requests share, so open connections carry
// over from one request to the next, and with them the proxy choice (made
// once per session); cookies the server set carry over too unless the
// session drops them.
class HttpSession {
 public:
  enum class Cookies { Carry, Drop };
  explicit HttpSession(Cookies cookies = Cookies::Carry);
  bool IsOpen() const { return static_cast<bool>(handle_); }
  HINTERNET Handle() const { return handle_.get(); }
  bool CarriesCookies() const { return cookies_ == Cookies::Carry; }

 private:
  WinHttpHandle handle_;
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
