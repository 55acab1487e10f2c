#include "update/wininet_request_win.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "update/download_plan.h"
#include "web/user_proxy_win.h"

namespace norvak {

namespace {

constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD);

void SetTimeouts(HINTERNET handle, DWORD timeoutMs) {
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                       INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                       INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
    InternetSetOptionA(handle, option, &timeoutMs, sizeof(timeoutMs));
  }
}

}  // namespace

// What a pending step of an AsyncRequest reports to, and everything the
// system was handed a pointer to for that step: the headers, the buffer
// description, the available-bytes counter and the bytes themselves. Made
// with the request and freed by the request handle's closing report, the
// last that names it: a step given up (a time-out, a failed job) may still
// complete and write here after the AsyncRequest and the worker that waited
// are gone, so none of it may live on a stack or in the worker's memory.
struct AsyncRequest::Wait {
  Wait() : event(CreateEventW(nullptr, TRUE, FALSE, nullptr)), bytes(new std::uint8_t[kDownloadReadSize]) {}
  KernelHandle event;
  DWORD error = 0;
  std::string headers;
  INTERNET_BUFFERSA buffers{};
  DWORD available = 0;
  std::unique_ptr<std::uint8_t[]> bytes;  // kDownloadReadSize of them
};

namespace {

void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD) {
  // The session and connections carry no context; only requests report.
  if (!context) return;
  auto* wait = reinterpret_cast<AsyncRequest::Wait*>(context);
  if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
    // Stored before the event is set, so the waiting thread finds the result of this step when it
    // wakes.
    wait->error = static_cast<const INTERNET_ASYNC_RESULT*>(information)->dwError;
    SetEvent(wait->event.Get());
  } else if (status == INTERNET_STATUS_HANDLE_CLOSING) {
    delete wait;
  }
}

}  // namespace

std::optional<ServerAddress> CrackServerAddress(const std::string& address) {
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof(parts);
  // A non-zero length with a null pointer asks InternetCrackUrlA for pointers into the address
  // itself. They are not zero-terminated at the part's end, so each part is copied by its length.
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

InternetHandle OpenInternetSession(const std::string& address, DWORD timeoutMs, DWORD flags) {
  // WinINet's own reading of the settings skips proxy scripts under some
  // systems' connection states; the choice is made once, for every caller.
  const std::string proxy = UserProxyFor(address);
  InternetHandle session(proxy.empty() ? InternetOpenA("", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, flags)
                                       : InternetOpenA("", INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), "", flags));
  if (!session) return session;
  SetTimeouts(session.Get(), timeoutMs);
  // Connections and requests made from the session inherit its callback. Without it no pending
  // step would be signalled and no Wait freed by its request, so the session is not handed out.
  if ((flags & INTERNET_FLAG_ASYNC) &&
      InternetSetStatusCallbackA(session.Get(), OnRequestStatus) == INTERNET_INVALID_STATUS_CALLBACK) {
    return InternetHandle();
  }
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

// The number flag makes WinINet convert the header to a DWORD, so values past 32 bits need another
// way. A failed query and a real 0 look the same to the caller.
DWORD QueryNumber(const InternetHandle& request, DWORD query) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (!HttpQueryInfoA(request.Get(), query | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) return 0;
  return value;
}

std::string QueryText(const InternetHandle& request, DWORD query) {
  char text[128] = {};
  // On success WinINet sets the size to the text's length without its terminator; a text too long
  // for the buffer makes the query fail.
  DWORD size = sizeof(text) - 1;
  if (!HttpQueryInfoA(request.Get(), query, text, &size, nullptr)) return {};
  return std::string(text, size);
}

std::optional<std::vector<std::string>> QueryEveryText(const InternetHandle& request, DWORD query) {
  std::vector<std::string> values;
  for (DWORD index = 0;;) {
    char text[128] = {};
    DWORD size = sizeof(text) - 1;
    const DWORD asked = index;
    if (!HttpQueryInfoA(request.Get(), query, text, &size, &index)) {
      // Running out of values is the normal end of the loop; another error, such as a value too
      // long for the buffer, discards those already collected.
      if (GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND) return values;
      return std::nullopt;
    }
    // The index names the next value; a stack that did not move it on would
    // give this one for ever.
    if (index <= asked) return std::nullopt;
    values.emplace_back(text, size);
  }
}

std::optional<std::uint64_t> QueryContentLength(const InternetHandle& request) {
  // Taken as text because the numeric query holds only 32 bits.
  char text[32] = {};
  DWORD size = sizeof(text) - 1;
  if (!HttpQueryInfoA(request.Get(), HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return std::nullopt;
  return ParseContentLength(std::string_view(text, size));
}

AsyncRequest::AsyncRequest(DWORD timeoutMs, KeepWaiting keepWaiting)
    : timeoutMs_(timeoutMs), keepWaiting_(std::move(keepWaiting)), wait_(new Wait) {}

AsyncRequest::~AsyncRequest() {
  // An open request still has its closing report to come, which needs the Wait. If no request was
  // ever opened there is no such report, so the Wait is deleted here.
  if (request_) {
    request_.Reset();  // the closing report frees wait_
  } else {
    delete wait_;
  }
}

bool AsyncRequest::Await() {
  constexpr DWORD kSliceMs = 100;
  // A time-out of 250 ms is waited for as 100, 100 and 50 ms. keepWaiting_ is asked after each
  // slice without a completion, so giving up takes about one slice and not the whole time-out.
  for (DWORD waited = 0; waited < timeoutMs_; waited += kSliceMs) {
    if (WaitForSingleObject(wait_->event.Get(), std::min(kSliceMs, timeoutMs_ - waited)) == WAIT_OBJECT_0) {
      return wait_->error == ERROR_SUCCESS;
    }
    if (!keepWaiting_()) return false;
  }
  return false;
}

bool AsyncRequest::Send(const InternetHandle& connection, const ServerAddress& server, const char* verb,
                        const std::string& headers) {
  if (!wait_->event) return false;
  request_.Reset(HttpOpenRequestA(connection.Get(), verb, server.object.c_str(), nullptr, nullptr, nullptr,
                                  server.requestFlags, reinterpret_cast<DWORD_PTR>(wait_)));
  if (!request_) return false;
  SetTimeouts(request_.Get(), timeoutMs_);
  ResetEvent(wait_->event.Get());
  wait_->headers = headers;
  if (!HttpSendRequestA(request_.Get(), wait_->headers.c_str(), static_cast<DWORD>(wait_->headers.size()), nullptr, 0) &&
      (GetLastError() != ERROR_IO_PENDING || !Await())) {
    return false;
  }
  // A connection closed before any answer is no answer, though Wine reports
  // it as sent, with no status line at all.
  return QueryNumber(request_, HTTP_QUERY_STATUS_CODE) != 0;
}

const std::uint8_t* AsyncRequest::Data() const { return wait_->bytes.get(); }

// Starts a read into the wait's own bytes. True when it ended at once.
bool AsyncRequest::StartRead(DWORD size) {
  wait_->buffers = INTERNET_BUFFERSA{};
  wait_->buffers.dwStructSize = sizeof(wait_->buffers);
  wait_->buffers.lpvBuffer = wait_->bytes.get();
  wait_->buffers.dwBufferLength = std::min<DWORD>(size, kDownloadReadSize);
  ResetEvent(wait_->event.Get());
  return InternetReadFileExA(request_.Get(), &wait_->buffers, IRF_ASYNC | IRF_NO_WAIT,
                             reinterpret_cast<DWORD_PTR>(wait_)) != FALSE;
}

bool AsyncRequest::Read(DWORD size, DWORD& count) {
  count = 0;
  for (;;) {
    if (StartRead(size)) {
      count = wait_->buffers.dwBufferLength;
      if (count > 0) return true;
      // Nothing: the end of the answer, or (on some stacks) nothing yet.
      ResetEvent(wait_->event.Get());
      if (InternetQueryDataAvailable(request_.Get(), &wait_->available, 0, reinterpret_cast<DWORD_PTR>(wait_))) {
        if (wait_->available == 0) return true;
        continue;
      }
    }
    // Pending: wait until something has arrived, then take it.
    if (GetLastError() != ERROR_IO_PENDING || !Await()) return false;
  }
}

void AsyncRequest::DropArrived() {
  // A read left pending here goes on into the wait's bytes until the request
  // is closed.
  while (StartRead(kDownloadReadSize) && wait_->buffers.dwBufferLength > 0) {
  }
}

}  // namespace norvak
