#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::sim {

enum class FaultKind {
  kClose,          // connection closed without an answer
  kDelay,          // the normal answer after a pause
  kNotJson,        // API: a body that is not JSON
  kNull,           // API: the JSON null
  kUndecided,      // API: "Return" is the JSON value true
  kMissingReturn,  // API: a JSON object without "Return"
  kNoLength,       // file: no Content-Length, the close ends the body
  kIgnoreRange,    // file: the whole file with 200 despite a Range
  kCutShort,       // Content-Length promises more than is sent
  kStatus500,      // an error page with status 500
  kRefuse,         // connections refused for a while (applied when set)
  kBody,           // API, files: an answer body chosen by the test, bytes as given
  kDrip,           // the normal answer, one byte every `ms`
  kThrottle,       // the normal answer at `rate` bytes per second, first byte after `ms`
  kStall,          // half the body, then silence for `ms` with the connection open
  kLength,         // file: the head announces `length` bytes, whatever the file holds
  kShortRange,     // file: a Range answered with at most its first `length` bytes (a capped range)
  kShiftedRange,   // file: a Range answered with the bytes `length` further on, Content-Range telling so
  kOtherTotal,     // file: a Range answered with its bytes, Content-Range naming a total of `length`
  kBusy,           // API: status `status` (429 or 503), with Retry-After `retryAfter` when given
};

std::optional<FaultKind> ParseFaultKind(std::string_view name);

struct Fault {
  FaultKind kind = FaultKind::kClose;
  int remaining = 1;     // 0: until cleared
  std::string endpoint;  // empty: any endpoint; "files": the file server
  int ms = 0;
  std::uint64_t rate = 0;  // kThrottle: bytes per second
  std::uint64_t length = 0;  // kLength: the Content-Length announced
  std::string body;  // kBody: the bytes to answer with
  int status = 429;  // kBusy: the status
  std::optional<std::string> retryAfter;  // kBusy: the Retry-After value; none: no header
};

// Faults waiting for requests. The oldest fault that fits a request is used
// (and counted down); a fault only fits requests it can act on, so a file
// fault never spends itself on an API request.
class FaultTable {
 public:
  void Add(Fault fault);
  void Clear();
  // target: endpoint name for API requests, "files" for files.
  std::optional<Fault> Take(const std::string& target, bool isFile);

 private:
  std::mutex mutex_;
  std::vector<Fault> faults_;
};

}  // namespace norvak::sim
