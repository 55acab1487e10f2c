/*
 * Starts the simulator executable as a child with its stdout on a pipe, takes the port from the
 * first line it prints, and then talks to it over loopback. The constructor must see that line
 * before the HTTP helpers have a port to use. Get builds on Client, and Control on Get, so a
 * transport failure is recorded once, in Get. RawExchange bypasses the HTTP library for bytes it
 * would not send, and the GBK helpers turn answers into UTF-8 or JSON.
 */
#include "simulator_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "simulator/gbk_codec.h"

namespace norvak::sim::test {

SimulatorProcess::SimulatorProcess(std::vector<std::string> extraArgs) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = {NORVAK_SIM_EXE, "--port", "0"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv;
    // The pointers refer into the strings of args, so args must be complete before this loop and
    // outlive it.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string line;
  char c;
  pollfd pfd{out[0], POLLIN, 0};
  // Reading byte by byte stops exactly at the newline. The 10 s limit applies to each byte, and a
  // child that exits early ends the loop through end of file, because the parent has closed its
  // own write end.
  while (line.size() < 200 && ::poll(&pfd, 1, 10'000) > 0 && ::read(out[0], &c, 1) == 1 &&
         c != '\n') {
    line.push_back(c);
  }
  ::close(out[0]);
  const std::string prefix = "listening on 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0) {
    // A throwing constructor gets no destructor call, so the child has to be ended and reaped
    // here.
    Stop();
    throw std::runtime_error("simulator did not start: \"" + line + "\"");
  }
  port_ = static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));
}

SimulatorProcess::~SimulatorProcess() { Stop(); }

int SimulatorProcess::Stop() {
  // Makes a second Stop harmless and keeps kill away from pid 0 or -1, which would signal a whole
  // group of processes.
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  // A child killed by SIGTERM itself gives -1; an exit code needs a child that handles the signal
  // and exits. A failed execv shows up as 127.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<httplib::Client> SimulatorProcess::Client() const {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client->set_url_encode(false);
  client->set_read_timeout(10, 0);
  return client;
}

httplib::Result SimulatorProcess::Get(const std::string& path,
                                      const httplib::Headers& headers) const {
  auto result = Client()->Get(path, headers);
  if (!result) ADD_FAILURE() << "no answer for " << path;
  return result;
}

nlohmann::json SimulatorProcess::Control(const std::string& pathAndQuery) const {
  auto result = Get(pathAndQuery);
  if (!result) return nullptr;
  // With exceptions off, a body that is not JSON yields a discarded value instead of throwing.
  return nlohmann::json::parse(result->body, nullptr, false);
}

std::string RawExchange(std::uint16_t port, const std::string& bytes) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  std::string received;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    char buffer[65536];
    pollfd pfd{fd, POLLIN, 0};
    while (::poll(&pfd, 1, 5000) > 0) {
      ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      received.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return received;
}

std::string FromGbk(const std::string& gbk) {
  std::string utf8;
  if (!GbkToUtf8(gbk, &utf8)) ADD_FAILURE() << "answer is not GBK";
  return utf8;
}

nlohmann::json GbkJson(const httplib::Result& result) {
  if (!result) return nullptr;
  return nlohmann::json::parse(FromGbk(result->body), nullptr, false);
}

}  // namespace norvak::sim::test
