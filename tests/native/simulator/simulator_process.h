#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace norvak::sim::test {

// The simulator as a child process on a free port, stopped (SIGTERM, then
// waited for) when the object goes.
class SimulatorProcess {
 public:
  explicit SimulatorProcess(std::vector<std::string> extraArgs = {});
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  std::uint16_t Port() const { return port_; }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Ends the process; its exit status (-1 when it did not exit normally).
  int Stop();

  // A client that sends paths exactly as written (no encoding of its own).
  std::unique_ptr<httplib::Client> Client() const;
  // GET that must succeed at the transport level; failures end the test.
  httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) const;
  // A control call; its JSON answer.
  nlohmann::json Control(const std::string& pathAndQuery) const;

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
};

// Sends the bytes on a fresh connection and returns everything received
// until the server closes (or 5 s pass).
std::string RawExchange(std::uint16_t port, const std::string& bytes);

// GBK body → UTF-8, for asserting on texts of GBK endpoints.
std::string FromGbk(const std::string& gbk);
nlohmann::json GbkJson(const httplib::Result& result);

}  // namespace norvak::sim::test
