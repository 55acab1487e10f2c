/*
 * Runs a scripted HTTP server on one background thread. The constructor opens the listening socket
 * and starts Serve, which accepts a connection and calls Answer on it until Answer returns false.
 * Answer reads one request, records it under the lock, asks the responder for raw text and sends
 * that back. The test's thread reads the record through Requests, and the destructor closes the
 * listener and joins the thread.
 */
#include "loopback_server_win.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstdlib>

namespace norvak::test {
namespace {

struct WinsockStartup {
  WinsockStartup() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so six characters from 4 are taken:
// "/a?x=1".
std::string ReceivedRequest::Target() const {
  const auto first = head.find(' ');
  const auto second = head.find(' ', first + 1);
  return first == std::string::npos ? std::string() : head.substr(first + 1, second - first - 1);
}

std::string ReceivedRequest::Header(const std::string& name) const {
  // The leading CR LF ties the match to the start of a line, so "Accept" does not match inside
  // "X-Accept". Lowering keeps the length, so positions found in the lowered copy also hold in
  // head.
  const std::string wanted = "\r\n" + Lower(name) + ":";
  const std::string lowered = Lower(head);
  const auto at = lowered.find(wanted);
  if (at == std::string::npos) return {};
  const auto valueStart = head.find_first_not_of(' ', at + wanted.size());
  const auto end = head.find("\r\n", valueStart);
  return head.substr(valueStart, end == std::string::npos ? std::string::npos : end - valueStart);
}

LoopbackServer::LoopbackServer(Responder respond) : respond_(std::move(respond)) {
  // A function-local static, so Winsock is started once, before the first socket call, however
  // many servers are made.
  static WinsockStartup startup;
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port. getsockname can read it back only after bind, and
  // Origin needs it.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 16);
  int length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because Serve uses the listener at once.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  // Set before the listener closes, so the loop in Serve also ends if accept had already returned
  // a connection.
  stopping_ = true;
  closesocket(listener_);  // wakes accept()
  thread_.join();
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
  std::lock_guard guard(lock_);
  return requests_;
}

std::string LoopbackServer::Response(const std::string& statusLine, const std::string& headerLines,
                                     const std::string& body, bool keepAlive) {
  return statusLine + "\r\n" + headerLines + "Content-Length: " + std::to_string(body.size()) +
         (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + body;
}

void LoopbackServer::Serve() {
  for (int ordinal = 0; !stopping_; ++ordinal) {
    const SOCKET connection = accept(listener_, nullptr, nullptr);
    if (connection == INVALID_SOCKET) break;
    // Kept across calls to Answer, since one recv may deliver the start of the next request along
    // with the current one.
    std::string received;
    while (Answer(connection, ordinal, received)) {
    }
    shutdown(connection, SD_SEND);
    closesocket(connection);
  }
}

bool LoopbackServer::Answer(SOCKET connection, int ordinal, std::string& received) {
  char buffer[4096];
  std::size_t headEnd = received.find("\r\n\r\n");
  while (headEnd == std::string::npos) {
    const int got = recv(connection, buffer, sizeof buffer, 0);
    // The peer closed or failed before a full head arrived, so nothing is recorded.
    if (got <= 0) return false;
    received.append(buffer, static_cast<std::size_t>(got));
    headEnd = received.find("\r\n\r\n");
  }
  ReceivedRequest request;
  request.connection = ordinal;
  request.head = received.substr(0, headEnd);
  const std::string length = request.Header("Content-Length");
  const std::size_t wanted = length.empty() ? 0 : std::strtoul(length.c_str(), nullptr, 10);
  // The 4 is the blank line's CR LF CR LF. If the peer stops early, the request is recorded with
  // the part of the body that came.
  while (received.size() - headEnd - 4 < wanted) {
    const int got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  request.body = received.substr(headEnd + 4, wanted);
  received.erase(0, std::min(received.size(), headEnd + 4 + wanted));
  {
    std::lock_guard guard(lock_);
    // Recorded before the response is sent, so a test that has its answer also finds the request
    // in Requests.
    requests_.push_back(request);
  }
  const std::string response = respond_(request);
  send(connection, response.data(), static_cast<int>(response.size()), 0);
  // The response text itself decides: only this exact line, as written by Response, keeps the
  // connection open.
  return response.find("\r\nConnection: keep-alive\r\n") != std::string::npos;
}

}  // namespace norvak::test
