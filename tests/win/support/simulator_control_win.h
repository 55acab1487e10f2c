#pragma once
// Drives the platform simulator's control surface from Windows tests. Built
// on plain WinHTTP, independent of the client's own HTTP code, so a fault in
// that code cannot hide itself in what the tests read back.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvak::test {

// One request as the simulator received it.
struct SimLogEntry {
  int seq = 0;
  std::string method;
  std::string target;   // path and query, raw as on the wire
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;  // in wire order

  // The first header of that name (case-insensitive); empty when absent.
  std::string Header(const std::string& name) const;
};

class SimulatorControl {
 public:
  // Defaults to the origin the test runner was given (NORVAK_SIM_ORIGIN).
  SimulatorControl();
  explicit SimulatorControl(std::string origin);

  const std::string& Origin() const { return origin_; }

  bool Reset();
  std::vector<SimLogEntry> Log();
  bool ClearLog();
  // kind: close, delay, not-json, null, undecided, missing-return, no-length,
  // ignore-range, cut-short. count 0 and ms 0 leave the simulator's defaults;
  // an empty endpoint applies to every endpoint.
  bool SetFault(const std::string& kind, int count = 1, const std::string& endpoint = {}, int ms = 0);
  bool ClearFaults();
  // The next `count` answers of the endpoint are exactly these bytes:
  // head + repeat x times + close x times + tail (long or deep bodies from a
  // short request).
  bool SetAnswerBody(const std::string& endpoint, const std::string& head, int count = 1,
                     const std::string& repeat = {}, int times = 0, const std::string& close = {},
                     const std::string& tail = {});
  bool SetVersion(const std::string& version, const std::string& address, const std::string& sha256 = {});
  bool PushCode(const std::string& mobile, const std::optional<std::string>& text = std::nullopt);
  // The account's state as JSON text; empty for an unknown account.
  std::string State(const std::string& uid);
  // Adds a served file; returns the answer (JSON text with "address",
  // "size", "sha256"), empty on failure.
  std::string AddFile(const std::string& name, std::size_t size);

  // GET of origin + pathAndQuery; the body, and whether the status was 200.
  std::pair<bool, std::string> Get(const std::string& pathAndQuery);

 private:
  std::string origin_;
};

// Percent-encodes every byte but ASCII letters, digits, "-", ".", "_", "~".
std::string EncodeQueryValue(const std::string& value);

}  // namespace norvak::test
