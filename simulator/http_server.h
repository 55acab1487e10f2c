#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "simulator/http_message.h"

namespace norvak::sim {

// A small HTTP/1.1 server on 127.0.0.1, one thread per connection. It is our
// own rather than a library's because the simulator must see the request
// bytes as they arrived (header order and case) and must be able to break the
// transport on purpose (close without answer, cut a body short, refuse).
class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  explicit HttpServer(Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port). False with a reason on failure.
  bool Listen(std::uint16_t port, std::string* error);
  std::uint16_t Port() const { return port_; }

  void Start();  // serves on a background thread
  void Stop();   // closes every connection and joins every thread

  // Real refusals: the listening socket is closed for this long, then opened
  // again on the same port. Control requests are refused as well meanwhile.
  void RefuseFor(std::chrono::milliseconds duration);

  // Sleeps unless the server stops first; false when it stopped.
  bool SleepUnlessStopping(std::chrono::milliseconds duration);

 private:
  struct Connection {
    int fd = -1;
    std::thread thread;
    std::atomic<bool> done{false};
  };

  void AcceptLoop();
  bool OpenListener(std::string* error);
  void CloseListener();
  void Serve(Connection& connection);
  void ReapFinished(bool all);
  // Sends the body no faster than the rate; false when the peer went or the server stops.
  bool SendPaced(int fd, std::string_view body, std::uint64_t bytesPerSecond);

  Handler handler_;
  std::atomic<std::uint16_t> port_{0};  // rewritten (same value) when refusing ends
  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  std::thread acceptThread_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::int64_t> refuseUntilMs_{0};

  std::mutex connectionsMutex_;
  std::list<std::unique_ptr<Connection>> connections_;

  std::mutex sleepMutex_;
  std::condition_variable sleepCv_;
};

}  // namespace norvak::sim
