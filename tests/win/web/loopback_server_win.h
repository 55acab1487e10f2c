#pragma once
// A tiny HTTP server on 127.0.0.1 for tests that need answers the platform
// simulator never gives (cookies, redirects, chosen header lines). Each
// request gets one scripted raw response; a connection ends after it unless
// the response keeps it alive. Connections are served one at a time.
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
  int connection = 0;  // which accepted connection it came over, from 0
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

  // Builds a response with a Content-Length for `body`; the connection ends
  // after it unless `keepAlive`.
  static std::string Response(const std::string& statusLine, const std::string& headerLines,
                              const std::string& body, bool keepAlive = false);

 private:
  void Serve();
  // False when the connection ends.
  bool Answer(SOCKET connection, int ordinal, std::string& received);

  Responder respond_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex lock_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

}  // namespace norvak::test
