#include "web/http_request_win.h"

#include <algorithm>
#include <string>
#include <vector>

#include "web/http_headers.h"
#include "web/user_proxy_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

// WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3, which older headers lack.
constexpr DWORD kSecureProtocolTls13 = 0x00002000;

struct UrlParts {
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring pathAndQuery;
  bool secure = false;
};

bool CrackUrl(const std::wstring& url, UrlParts& parts) {
  URL_COMPONENTS components{};
  components.dwStructSize = sizeof components;
  components.dwHostNameLength = static_cast<DWORD>(-1);
  components.dwUrlPathLength = static_cast<DWORD>(-1);
  components.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &components)) return false;
  if (components.nScheme != INTERNET_SCHEME_HTTP && components.nScheme != INTERNET_SCHEME_HTTPS) return false;
  parts.host.assign(components.lpszHostName, components.dwHostNameLength);
  parts.port = components.nPort;
  parts.pathAndQuery.assign(components.lpszUrlPath, components.dwUrlPathLength);
  parts.pathAndQuery.append(components.lpszExtraInfo, components.dwExtraInfoLength);
  if (parts.pathAndQuery.empty()) parts.pathAndQuery = L"/";
  parts.secure = components.nScheme == INTERNET_SCHEME_HTTPS;
  return !parts.host.empty();
}

// The client chooses the proxy itself (the user's Internet Options, see
// UserProxyFor), never through the machine-wide WinHTTP setting, which
// users do not see and browsers do not follow.
WinHttpHandle OpenSession(const std::string& proxy) {
  const std::wstring proxyName = ToWideText(proxy);
  WinHttpHandle session(proxy.empty() ? WinHttpOpen(L"", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                                    WINHTTP_NO_PROXY_BYPASS, 0)
                                      : WinHttpOpen(L"", WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxyName.c_str(),
                                                    WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return session;
  // Windows 7 offers only SSL 3 and TLS 1.0 unless asked; platforms accept
  // TLS 1.2 and later. A stack that does not know TLS 1.3 is asked for 1.2.
  DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | kSecureProtocolTls13;
  if (!WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
    protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
    WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
  }
  return session;
}

void SetProxyCredentials(HINTERNET request, const HttpRequestParams& params) {
  if (params.proxyUser.empty()) return;
  const DWORD target = params.credentialTarget == 0 ? WINHTTP_AUTH_TARGET_SERVER : WINHTTP_AUTH_TARGET_PROXY;
  WinHttpSetCredentials(request, target, WINHTTP_AUTH_SCHEME_BASIC, ToWideText(params.proxyUser).c_str(),
                        ToWideText(params.proxyPassword).c_str(), nullptr);
}

void AddHeader(HINTERNET request, const std::string& name, const std::string& value) {
  const std::wstring line = ToWideText(name + ": " + value);
  WinHttpAddRequestHeaders(request, line.c_str(), static_cast<DWORD>(line.size()),
                           WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
}

bool Send(HINTERNET request, const HttpRequestParams& params) {
  const void* body = params.byteBody.empty() ? static_cast<const void*>(params.formText.data())
                                             : static_cast<const void*>(params.byteBody.data());
  const DWORD size = static_cast<DWORD>(params.byteBody.empty() ? params.formText.size() : params.byteBody.size());
  return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, size ? const_cast<void*>(body) : nullptr,
                            size, size, 0) &&
         WinHttpReceiveResponse(request, nullptr);
}

// The end of an exchange's time; each phase's own time-out is cut down to
// what is left, and the time is checked again after every read, so a server
// that drips a byte now and then cannot hold the call past the deadline by
// more than one read.
class Deadline {
 public:
  explicit Deadline(int milliseconds) : end_(GetTickCount64() + static_cast<ULONGLONG>(milliseconds)) {}
  bool Passed() const { return GetTickCount64() >= end_; }
  int Left(int phaseMilliseconds) const {
    const ULONGLONG now = GetTickCount64();
    const ULONGLONG left = now >= end_ ? 1 : end_ - now;
    if (phaseMilliseconds <= 0) return static_cast<int>(left);
    return static_cast<int>(std::min<ULONGLONG>(left, static_cast<ULONGLONG>(phaseMilliseconds)));
  }

 private:
  ULONGLONG end_;
};

void SetPhaseTimeouts(HINTERNET request, int milliseconds) {
  WinHttpSetTimeouts(request, milliseconds, milliseconds, milliseconds, milliseconds);
  // The wait for the response headers has a limit of its own; the receive
  // phase covers it too, so a slow answer ends after T as well.
  DWORD headerWait = static_cast<DWORD>(milliseconds);
  WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headerWait, sizeof headerWait);
}

// Reads to the end; a failure part-way, a body past the cap or the deadline
// returns nothing, like any other transport failure.
bool ReadBody(HINTERNET request, const ExchangeLimits& limits, const Deadline& deadline, int phaseMilliseconds,
              Bytes& body) {
  while (true) {
    if (deadline.Passed()) {
      SetLastError(ERROR_WINHTTP_TIMEOUT);
      return false;
    }
    DWORD receiveWait = static_cast<DWORD>(deadline.Left(phaseMilliseconds));
    WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_TIMEOUT, &receiveWait, sizeof receiveWait);
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request, &available)) return false;
    if (available == 0) return !deadline.Passed();
    if (available > limits.largestBody - body.size()) {
      SetLastError(ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW);
      return false;
    }
    const std::size_t offset = body.size();
    body.resize(offset + available);
    DWORD read = 0;
    if (!WinHttpReadData(request, body.data() + offset, available, &read)) return false;
    body.resize(offset + read);
    if (read == 0) return !deadline.Passed();
  }
}

std::string RawResponseHeaders(HINTERNET request) {
  DWORD size = 0;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
  std::wstring headers(size / sizeof(wchar_t), L'\0');
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, headers.data(),
                           &size, WINHTTP_NO_HEADER_INDEX)) {
    return {};
  }
  headers.resize(size / sizeof(wchar_t));
  return FromWideText(headers, CP_UTF8);
}

int StatusCode(HINTERNET request) {
  DWORD status = 0, size = sizeof status;
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return 0;
  }
  return static_cast<int>(status);
}

// The system's reason of a failed step, or a time-out when the exchange's
// own deadline ended it.
bool Failed(HttpRequestParams& params, const Deadline& deadline) {
  const DWORD error = GetLastError();
  params.transportError = deadline.Passed() || error == 0 ? ERROR_WINHTTP_TIMEOUT : error;
  return false;
}

// The exchange proper; false on any transport failure.
bool Exchange(HINTERNET session, bool carryCookies, HttpRequestParams& params, Bytes& body,
              std::string& responseHeaders) {
  const Deadline deadline(params.limits.deadlineMilliseconds);
  UrlParts url;
  if (!CrackUrl(ToWideText(params.url), url)) {
    params.transportError = ERROR_WINHTTP_INVALID_URL;
    return false;
  }
  WinHttpHandle connection(WinHttpConnect(session, url.host.c_str(), url.port, 0));
  if (!connection) return Failed(params, deadline);
  const wchar_t* verb = params.method == 1 ? L"POST" : L"GET";
  WinHttpHandle request(WinHttpOpenRequest(connection.get(), verb, url.pathAndQuery.c_str(), nullptr,
                                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                           url.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!request) return Failed(params, deadline);

  // Time-out -1 leaves the phases to the stack's defaults, but never past
  // the deadline.
  const int phaseMilliseconds = TimeoutMilliseconds(params.timeoutSeconds).value_or(0);
  SetPhaseTimeouts(request.get(), deadline.Left(phaseMilliseconds));
  SetProxyCredentials(request.get(), params);
  DWORD disabled = (params.noRedirect ? WINHTTP_DISABLE_REDIRECTS : 0) | (carryCookies ? 0 : WINHTTP_DISABLE_COOKIES);
  if (disabled != 0) WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
  // No option relaxes certificate checks: a certificate error fails the
  // request like any other transport error.

  if (params.headerText.empty()) params.headerText = DefaultHeaderBlock(params.url);
  if (!params.cookieText.empty()) AddHeader(request.get(), "Cookie", params.cookieText);
  for (const auto& [name, value] : ParseHeaderLines(params.headerText)) {
    if (!name.empty()) AddHeader(request.get(), name, value);
  }

  if (!Send(request.get(), params) || deadline.Passed()) return Failed(params, deadline);
  params.statusCode = StatusCode(request.get());
  Bytes received;
  if (!ReadBody(request.get(), params.limits, deadline, phaseMilliseconds, received)) return Failed(params, deadline);
  responseHeaders = RawResponseHeaders(request.get());
  body = std::move(received);
  return true;
}

}  // namespace

HINTERNET HttpSession::HandleFor(const std::string& proxy) {
  std::lock_guard lock(mutex_);
  WinHttpHandle& handle = handles_[proxy];
  if (!handle) handle = OpenSession(proxy);
  return handle.get();
}

Bytes HttpRequest(HttpRequestParams& params) {
  params.statusCode = 0;
  params.transportError = 0;
  // The proxy named by the call, else the one the user's settings choose.
  params.proxyUsed = params.proxy.empty() ? UserProxyFor(params.url) : params.proxy;
  WinHttpHandle ownSession;
  HINTERNET session = nullptr;
  bool carryCookies = true;  // a session of one call has none to carry
  if (params.session != nullptr) {
    session = params.session->HandleFor(params.proxyUsed);
    carryCookies = params.session->CarriesCookies();
  } else {
    ownSession = OpenSession(params.proxyUsed);
    session = ownSession.get();
  }
  if (session == nullptr) {
    params.transportError = GetLastError();
    return {};
  }

  Bytes body;
  std::string responseHeaders;
  if (!Exchange(session, carryCookies, params, body, responseHeaders)) {
    body.clear();
    responseHeaders.clear();
  }
  params.responseHeaders = std::move(responseHeaders);
  ApplyResponseHeaders(params);
  return body;
}

Bytes HttpGet(const std::string& url, ExchangeLimits limits) {
  HttpRequestParams params;
  params.url = url;
  params.limits = limits;
  return HttpRequest(params);
}

Bytes HttpGet(const std::string& url, HttpSession& session, ExchangeLimits limits) {
  HttpRequestParams params;
  params.url = url;
  params.limits = limits;
  params.session = &session;
  return HttpRequest(params);
}

}  // namespace norvak
