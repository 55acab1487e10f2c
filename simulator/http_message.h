#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvak::sim {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// A request as it arrived: the target is kept raw (still percent-encoded) and
// the headers keep their order and spelling, so tests can see the wire.
struct HttpRequest {
  std::string method;
  std::string target;
  std::string version;
  HeaderList headers;

  // First header of that name, compared without regard to case.
  const std::string* FindHeader(std::string_view name) const;
  std::string_view Path() const;
  std::string_view Query() const;
};

// How the answer leaves the socket; the non-normal forms exist for faults.
enum class Transport {
  kNormal,
  kCloseWithoutAnswer,
  kNoContentLength,  // body delimited by closing the connection
  kCutShort,         // Content-Length promises more than is sent
  kDrip,             // the body one byte at a time, `dripMs` apart
  kStall,            // Content-Length of the whole body, half of it, then silence for `stallMs`
  kFalseLength,      // Content-Length `announcedLength`, the real body, then the connection closes
};

struct HttpResponse {
  int status = 200;
  HeaderList headers;
  std::string body;
  // Large bodies (served files) are shared instead of copied.
  std::shared_ptr<const std::string> sharedBody;
  std::size_t sharedOffset = 0;
  std::size_t sharedLength = 0;
  Transport transport = Transport::kNormal;
  int delayMs = 0;  // before the head: a slow first byte
  int dripMs = 0;
  int stallMs = 0;
  std::uint64_t announcedLength = 0;
  // Bytes per second for the body on this connection; 0: as fast as it goes.
  std::uint64_t rateBytesPerSecond = 0;

  std::string_view Body() const;
  void SetHeader(std::string name, std::string value);
};

std::string_view ReasonPhrase(int status);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace norvak::sim
