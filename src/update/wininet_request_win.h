#pragma once
// The WinINet steps of the ranged download: one session per job with its
// time-outs, one server connection per worker, requests sent over it.
#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// A session for `address` whose connections give up after `timeoutMs`
// without progress (connecting, sending or receiving). Its proxy is the one
// the user's Internet Options choose for the address, script and detection
// included, as for the API calls. `flags`: INTERNET_FLAG_ASYNC for a session
// whose requests are AsyncRequests.
InternetHandle OpenInternetSession(const std::string& address, DWORD timeoutMs, DWORD flags = 0);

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

// Every value of a header that may come more than once, in order (none when
// absent); empty when one is longer than any value the download reads, so a
// check of the values cannot take a value it never saw for an absent one.
std::optional<std::vector<std::string>> QueryEveryText(const InternetHandle& request, DWORD query);

// The Content-Length header in full (also past 4 GiB); empty when absent or
// not a number.
std::optional<std::uint64_t> QueryContentLength(const InternetHandle& request);

// A request of an asynchronous session. Each step is waited for in slices,
// at most `timeoutMs` without completing (the stall time-out, enforced here
// as well as by the stack), and given up as soon as `keepWaiting` says so.
// Reads return what has arrived, up to the size asked, without waiting for
// the rest: a synchronous read waits until the whole size has come, which a
// server sending a byte now and then can drag out for ever, and the
// synchronous way to read only what has come (asking what is available
// first) is served by some stacks in 8 KiB pieces, a quarter of the speed.
class AsyncRequest {
 public:
  using KeepWaiting = std::function<bool()>;

  AsyncRequest(DWORD timeoutMs, KeepWaiting keepWaiting);
  // The last status report frees the wait state, so it may come after this.
  ~AsyncRequest();
  AsyncRequest(const AsyncRequest&) = delete;
  AsyncRequest& operator=(const AsyncRequest&) = delete;

  // True once the answer's head has come, with a status.
  bool Send(const InternetHandle& connection, const ServerAddress& server, const char* verb,
            const std::string& headers);
  // Reads up to `size` bytes (at most kDownloadReadSize) into Data();
  // 0 bytes: the answer ended.
  bool Read(DWORD size, DWORD& count);
  // What the last Read brought; valid until the next step.
  const std::uint8_t* Data() const;
  // Reads and drops the rest of the answer while it is at hand, stopping at
  // the first wait. Closing a request with unread bytes makes some stacks
  // read them in 1 KiB pieces first, which on a fast link costs more than
  // these large reads; on a slow one little is at hand.
  void DropArrived();
  const InternetHandle& Handle() const { return request_; }

  // What the status reports of the request's steps go to.
  struct Wait;

 private:
  bool Await();
  bool StartRead(DWORD size);

  DWORD timeoutMs_;
  KeepWaiting keepWaiting_;
  Wait* wait_;  // owned by the request handle once it exists
  InternetHandle request_;
};

}  // namespace norvak
