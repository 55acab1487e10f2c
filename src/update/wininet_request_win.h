#pragma once
// The WinINet steps of the ranged download: one session per job with its
// time-outs, one server connection per worker, requests sent over it.
#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <optional>
#include <string>

#include "update/unique_handle_win.h"

namespace norvak {

struct InternetHandleTraits {
  using Handle = HINTERNET;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { InternetCloseHandle(handle); }
};
using InternetHandle = UniqueHandle<InternetHandleTraits>;

// The parts of an http or https address that a request over a kept
// connection needs.
struct ServerAddress {
  std::string host;
  INTERNET_PORT port = 0;
  std::string object;  // path and query, "/" when empty
  DWORD requestFlags = 0;
};

// Empty for anything but an http or https address.
std::optional<ServerAddress> CrackServerAddress(const std::string& address);

// A session whose connections give up after `timeoutMs` without progress
// (connecting, sending or receiving). The proxy choice follows the system's
// connection state, asked once here.
InternetHandle OpenInternetSession(DWORD timeoutMs);

InternetHandle ConnectToServer(const InternetHandle& session, const ServerAddress& server);

// Opens and sends one request over the connection; empty when either fails
// (a time-out included). The time-outs are set on the request itself too, as
// some stacks do not pass the session's on.
InternetHandle SendRequest(const InternetHandle& connection, const ServerAddress& server, const char* verb,
                           const std::string& headers, DWORD timeoutMs);

// A numeric header or the status; 0 when absent.
DWORD QueryNumber(const InternetHandle& request, DWORD query);

// A header's text; empty when absent (or longer than any header the download
// reads).
std::string QueryText(const InternetHandle& request, DWORD query);

// The Content-Length header in full (also past 4 GiB); empty when absent or
// not a number.
std::optional<std::uint64_t> QueryContentLength(const InternetHandle& request);

}  // namespace norvak
