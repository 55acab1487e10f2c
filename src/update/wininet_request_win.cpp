#include "update/wininet_request_win.h"

#include "update/download_plan.h"

namespace norvak {

namespace {

constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

void SetTimeouts(HINTERNET handle, DWORD timeoutMs) {
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                       INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
    InternetSetOptionA(handle, option, &timeoutMs, sizeof(timeoutMs));
  }
}

}  // namespace

std::optional<ServerAddress> CrackServerAddress(const std::string& address) {
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = 1;
  parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
  ServerAddress server;
  server.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  server.port = parts.nPort;
  server.object = std::string(parts.lpszUrlPath, parts.dwUrlPathLength) +
                  std::string(parts.lpszExtraInfo ? parts.lpszExtraInfo : "", parts.dwExtraInfoLength);
  if (server.object.empty()) server.object = "/";
  server.requestFlags = kRequestFlags | INTERNET_FLAG_KEEP_CONNECTION |
                        (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  return server;
}

InternetHandle OpenInternetSession(DWORD timeoutMs) {
  DWORD connection = 0;
  InternetGetConnectedState(&connection, 0);
  DWORD access = (connection & INTERNET_CONNECTION_PROXY) ? INTERNET_OPEN_TYPE_PRECONFIG
                                                          : INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY;
  InternetHandle session(InternetOpenA("", access, nullptr, nullptr, 0));
  if (session) SetTimeouts(session.Get(), timeoutMs);
  return session;
}

InternetHandle ConnectToServer(const InternetHandle& session, const ServerAddress& server) {
  return InternetHandle(InternetConnectA(session.Get(), server.host.c_str(), server.port, nullptr, nullptr,
                                         INTERNET_SERVICE_HTTP, 0, 0));
}

InternetHandle SendRequest(const InternetHandle& connection, const ServerAddress& server, const char* verb,
                           const std::string& headers, DWORD timeoutMs) {
  InternetHandle request(HttpOpenRequestA(connection.Get(), verb, server.object.c_str(), nullptr, nullptr, nullptr,
                                          server.requestFlags, 0));
  if (!request) return request;
  SetTimeouts(request.Get(), timeoutMs);
  if (!HttpSendRequestA(request.Get(), headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0)) {
    return InternetHandle();
  }
  return request;
}

DWORD QueryNumber(const InternetHandle& request, DWORD query) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (!HttpQueryInfoA(request.Get(), query | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) return 0;
  return value;
}

std::string QueryText(const InternetHandle& request, DWORD query) {
  char text[128] = {};
  DWORD size = sizeof(text) - 1;
  if (!HttpQueryInfoA(request.Get(), query, text, &size, nullptr)) return {};
  return std::string(text, size);
}

std::optional<std::uint64_t> QueryContentLength(const InternetHandle& request) {
  char text[32] = {};
  DWORD size = sizeof(text) - 1;
  if (!HttpQueryInfoA(request.Get(), HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return std::nullopt;
  return ParseContentLength(std::string_view(text, size));
}

}  // namespace norvak
