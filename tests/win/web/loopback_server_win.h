#pragma once
// A tiny HTTP server on 127.0.0.1 for tests that need answers the platform
// simulator never gives (cookies, redirects, chosen header lines). Each
// connection gets one request and one scripted raw response.
#include <winsock2.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace norvak::test {

struct ReceivedRequest {
  std::string head;  // request line and header lines, CR LF separated
  std::string body;
  std::string Target() const;  // path and query of the request line
  std::string Header(const std::string& name) const;  // "" when absent
};

class LoopbackServer {
 public:
  // `respond` returns the complete raw response for a request.
  using Responder = std::function<std::string(const ReceivedRequest&)>;

  explicit LoopbackServer(Responder respond);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<ReceivedRequest> Requests() const;

  // Builds a response with a Content-Length for `body`.
  static std::string Response(const std::string& statusLine, const std::string& headerLines,
                              const std::string& body);

 private:
  void Serve();
  void Answer(SOCKET connection);

  Responder respond_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex lock_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

}  // namespace norvak::test
