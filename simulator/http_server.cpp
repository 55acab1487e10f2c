/*
 * Runs an HTTP server on the loopback address, with one thread accepting and one thread per
 * connection. Listen must succeed before Start; AcceptLoop then hands accepted sockets to Serve,
 * which reads requests, calls the handler and sends the answer in the form its transport asks for.
 * A pipe wakes the accept thread from poll, and a condition variable cuts sleeps short on Stop. A
 * connection's socket is closed only after its thread is joined, in ReapFinished.
 */
#include "simulator/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

namespace norvak::sim {
namespace {

constexpr std::size_t kMaxHeadBytes = 1 << 20;       // generous: tests send huge values
constexpr std::size_t kMaxRequestBody = 16 << 20;
constexpr int kIdleTimeoutMs = 60'000;
constexpr std::size_t kMaxConnections = 512;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by
    // default ends the process. send may take only part of the data, so the loop goes on with the
    // remainder.
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Parses the head (request line and header lines, without the blank line).
std::optional<HttpRequest> ParseHead(std::string_view head) {
  HttpRequest request;
  auto lineEnd = head.find('\n');
  std::string_view requestLine = head.substr(0, lineEnd);
  if (!requestLine.empty() && requestLine.back() == '\r') requestLine.remove_suffix(1);
  auto firstSpace = requestLine.find(' ');
  auto lastSpace = requestLine.rfind(' ');
  // The target is whatever lies between the first and the last space, so "GET /a b HTTP/1.1"
  // yields "/a b". A line with fewer than two spaces is refused.
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return std::nullopt;
  request.method = requestLine.substr(0, firstSpace);
  request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  request.version = requestLine.substr(lastSpace + 1);
  if (request.method.empty() || request.target.empty() ||
      request.version.rfind("HTTP/", 0) != 0) {
    return std::nullopt;
  }
  std::string_view rest =
      lineEnd == std::string_view::npos ? std::string_view{} : head.substr(lineEnd + 1);
  while (!rest.empty()) {
    auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    request.headers.emplace_back(std::string(line.substr(0, colon)),
                                 std::string(Trim(line.substr(colon + 1))));
  }
  return request;
}

bool WantsKeepAlive(const HttpRequest& request) {
  const std::string* connection = request.FindHeader("Connection");
  // HTTP/1.0 closes unless asked to keep the connection; other versions keep it unless asked to
  // close.
  if (request.version == "HTTP/1.0") {
    return connection && EqualsIgnoringCase(*connection, "keep-alive");
  }
  return !(connection && EqualsIgnoringCase(*connection, "close"));
}

std::string BuildHead(const HttpResponse& response, bool withLength, std::uint64_t length,
                      bool keepAlive) {
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                     std::string(ReasonPhrase(response.status)) + "\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  if (withLength) head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  head += "\r\n";
  return head;
}

HttpResponse PlainError(int status) {
  HttpResponse response;
  response.status = status;
  response.SetHeader("Content-Type", "text/plain; charset=utf-8");
  response.body = std::string(ReasonPhrase(status)) + "\n";
  return response;
}

}  // namespace

HttpServer::HttpServer(Handler handler) : handler_(std::move(handler)) {
  // Non-blocking on both ends: the accept loop can drain the pipe until it is empty, and a writer
  // never waits on a full one. On failure both are -1, which poll ignores and the writers check
  // for.
  if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe_[0] = wakePipe_[1] = -1;
}

HttpServer::~HttpServer() {
  Stop();
  CloseListener();
  for (int fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
  }
}

bool HttpServer::Listen(std::uint16_t port, std::string* error) {
  port_ = port;
  return OpenListener(error);
}

bool HttpServer::OpenListener(std::string* error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // Allows binding while old connections of the port linger in TIME_WAIT, which matters when the
  // listener reopens after a refusal.
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 128) != 0) {
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  // With port 0 the kernel picks one; keeping it here makes a reopened listener come back on the
  // same port.
  port_ = ntohs(address.sin_port);
  listenFd_ = fd;
  return true;
}

void HttpServer::CloseListener() {
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

void HttpServer::Start() {
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

void HttpServer::Stop() {
  if (stopping_.exchange(true)) return;
  {
    // Taking the lock orders the flag before the notify, so no sleeper misses it.
    std::lock_guard lock(sleepMutex_);
  }
  sleepCv_.notify_all();
  if (wakePipe_[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
  }
  // Joined first, so no connection can be added after the shutdown pass below.
  if (acceptThread_.joinable()) acceptThread_.join();
  {
    std::lock_guard lock(connectionsMutex_);
    // Wakes threads blocked in recv or send. The descriptors stay open until ReapFinished has
    // joined the threads, so a number cannot be reused under a running one.
    for (auto& connection : connections_) ::shutdown(connection->fd, SHUT_RDWR);
  }
  ReapFinished(true);
}

void HttpServer::RefuseFor(std::chrono::milliseconds duration) {
  // Stored before the wake byte is written, so the accept thread sees the new deadline when poll
  // returns.
  refuseUntilMs_ = NowMs() + duration.count();
  if (wakePipe_[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
  }
}

bool HttpServer::SleepUnlessStopping(std::chrono::milliseconds duration) {
  std::unique_lock lock(sleepMutex_);
  return !sleepCv_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

void HttpServer::ReapFinished(bool all) {
  // The entries move here under the lock and are joined after it is released, so waiting for a
  // thread does not hold the mutex.
  std::list<std::unique_ptr<Connection>> finished;
  {
    std::lock_guard lock(connectionsMutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      if (all || (*it)->done) {
        finished.push_back(std::move(*it));
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& connection : finished) {
    if (connection->thread.joinable()) connection->thread.join();
    ::close(connection->fd);
  }
}

void HttpServer::AcceptLoop() {
  while (!stopping_) {
    if (refuseUntilMs_ > NowMs()) {
      // With no listening socket the kernel refuses new connections; those already accepted go on
      // being served.
      CloseListener();
      SleepUnlessStopping(std::chrono::milliseconds(refuseUntilMs_ - NowMs()));
      if (stopping_) break;
      // The port may briefly be unavailable; retry until it can be bound again.
      while (!stopping_ && !OpenListener(nullptr)) {
        SleepUnlessStopping(std::chrono::milliseconds(20));
      }
      continue;
    }
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    // The one-second limit lets finished connections be reaped even when nothing arrives.
    int ready = ::poll(fds, 2, 1000);
    if (fds[1].revents & POLLIN) {
      char sink[64];
      // Empties the pipe; a byte left behind would make the next poll return at once.
      while (::read(wakePipe_[0], sink, sizeof sink) > 0) {
      }
    }
    ReapFinished(false);
    if (ready <= 0 || !(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::lock_guard lock(connectionsMutex_);
    if (connections_.size() >= kMaxConnections) {
      ::close(fd);
      continue;
    }
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    Connection* raw = connection.get();
    connections_.push_back(std::move(connection));
    // raw stays valid because the list owns the Connection through a unique_ptr, and ReapFinished
    // destroys it only after joining this thread.
    raw->thread = std::thread([this, raw] {
      Serve(*raw);
      ::shutdown(raw->fd, SHUT_RDWR);
      // Set last, since ReapFinished joins this thread once it sees the flag. The shutdown before
      // it ends the connection for the peer at once, while close waits for the reaping.
      raw->done = true;
    });
  }
  CloseListener();
}

// bytesPerSecond must not be 0, since it is a divisor; Serve checks that. At 100000 bytes per
// second the slice is 2000 bytes; at 10 the division gives 0 and the clamp makes it 1.
bool HttpServer::SendPaced(int fd, std::string_view body, std::uint64_t bytesPerSecond) {
  // Slices of about 20 ms keep the rate even without a write per byte.
  const std::size_t slice = static_cast<std::size_t>(std::clamp<std::uint64_t>(bytesPerSecond / 50, 1, 65536));
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t sent = 0; sent < body.size();) {
    const std::size_t count = std::min(slice, body.size() - sent);
    if (!SendAll(fd, body.substr(sent, count))) return false;
    sent += count;
    // Measured from the start, not from the last slice, so late wake-ups do not add up: at 100000
    // bytes per second, byte 10000 is due after 100 ms.
    const auto due = start + std::chrono::microseconds(sent * 1'000'000 / bytesPerSecond);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    if (wait.count() > 0 && !SleepUnlessStopping(wait)) return false;
  }
  return true;
}

void HttpServer::Serve(Connection& connection) {
  const int fd = connection.fd;
  std::string buffer;
  char chunk[16384];

  auto receiveMore = [&]() -> bool {
    pollfd pfd{fd, POLLIN, 0};
    if (::poll(&pfd, 1, kIdleTimeoutMs) <= 0) return false;
    ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
  };

  while (!stopping_) {
    std::size_t headEnd;
    std::size_t separator = 4;
    while (true) {
      headEnd = buffer.find("\r\n\r\n");
      if (headEnd == std::string::npos) {
        headEnd = buffer.find("\n\n");
        separator = 2;
      } else {
        separator = 4;
      }
      if (headEnd != std::string::npos) break;
      if (buffer.size() > kMaxHeadBytes) {
        HttpResponse tooLarge = PlainError(431);
        SendAll(fd, BuildHead(tooLarge, true, tooLarge.body.size(), false) + tooLarge.body);
        return;
      }
      if (!receiveMore()) return;
    }
    // Tolerate blank lines between requests, as common servers do.
    std::string_view headText(buffer.data(), headEnd);
    while (headText.starts_with("\r\n") || headText.starts_with("\n")) {
      headText.remove_prefix(headText.front() == '\r' ? 2 : 1);
    }
    std::optional<HttpRequest> request = ParseHead(headText);
    // Must follow ParseHead, which copies what it needs, because headText points into this buffer.
    // What remains is the body or the start of a next request sent early.
    buffer.erase(0, headEnd + separator);
    if (!request) {
      HttpResponse bad = PlainError(400);
      SendAll(fd, BuildHead(bad, true, bad.body.size(), false) + bad.body);
      return;
    }
    // Chunked bodies are not decoded, so where the next request starts is unknown and the
    // connection ends.
    if (request->FindHeader("Transfer-Encoding")) {
      HttpResponse unsupported = PlainError(501);
      SendAll(fd, BuildHead(unsupported, true, unsupported.body.size(), false) + unsupported.body);
      return;
    }
    if (const std::string* length = request->FindHeader("Content-Length")) {
      std::size_t bodyLength = 0;
      try {
        bodyLength = std::stoull(*length);
      } catch (...) {
        return;
      }
      if (bodyLength > kMaxRequestBody) return;
      while (buffer.size() < bodyLength) {
        if (!receiveMore()) return;
      }
      buffer.erase(0, bodyLength);  // GET endpoints ignore bodies
    }

    // Runs on the connection's thread, so handler calls for different connections can overlap.
    HttpResponse response = handler_(*request);
    // The delay comes ahead of the transport, so it also holds back a close without an answer.
    if (response.delayMs > 0 &&
        !SleepUnlessStopping(std::chrono::milliseconds(response.delayMs))) {
      return;
    }
    const bool isHead = request->method == "HEAD";
    std::string_view body = response.Body();
    // Every form but kNormal ends the connection by returning, even when the client asked to keep
    // it.
    switch (response.transport) {
      case Transport::kCloseWithoutAnswer:
        return;
      case Transport::kNoContentLength:
        SendAll(fd, BuildHead(response, false, 0, false));
        if (!isHead) SendAll(fd, body);
        return;
      case Transport::kCutShort:
        // A body of 100 bytes is announced as 100 and cut after 50. An empty one is announced as
        // 1, since a length of 0 would make a complete answer.
        SendAll(fd, BuildHead(response, true, body.size() + (body.empty() ? 1 : 0), false));
        if (!isHead) SendAll(fd, body.substr(0, body.size() / 2));
        return;
      case Transport::kDrip:
        if (!SendAll(fd, BuildHead(response, true, body.size(), false))) return;
        for (std::size_t i = 0; i < body.size() && !isHead; ++i) {
          // The pause comes before each byte, the first included.
          if (!SleepUnlessStopping(std::chrono::milliseconds(response.dripMs)) || !SendAll(fd, body.substr(i, 1))) {
            return;
          }
        }
        return;
      case Transport::kStall:
        SendAll(fd, BuildHead(response, true, body.size(), false));
        if (!isHead) SendAll(fd, body.substr(0, body.size() / 2));
        // Sleeping before the return keeps the connection open, so the client sees silence and not
        // an end.
        SleepUnlessStopping(std::chrono::milliseconds(response.stallMs));
        return;
      case Transport::kFalseLength:
        SendAll(fd, BuildHead(response, true, response.announcedLength, false));
        if (!isHead) SendAll(fd, body);
        return;
      case Transport::kNormal:
        break;
    }
    const bool keepAlive = WantsKeepAlive(*request) && !stopping_;
    // HEAD gets the same head as GET, with the real body length, but no body follows.
    std::string head = BuildHead(response, true, body.size(), keepAlive);
    if (response.rateBytesPerSecond > 0) {
      if (!SendAll(fd, head) || (!isHead && !SendPaced(fd, body, response.rateBytesPerSecond))) return;
    } else if (body.size() < 65536 && !isHead) {
      head.append(body);  // one write for small answers keeps latency low
      if (!SendAll(fd, head)) return;
    } else if (!SendAll(fd, head) || (!isHead && !SendAll(fd, body))) {
      return;
    }
    if (!keepAlive) return;
  }
}

}  // namespace norvak::sim
