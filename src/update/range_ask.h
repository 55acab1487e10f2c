#pragma once
// One range a download worker asks for, followed through the breaks of its
// connections: a connection that breaks mid-answer (reset, closed, silent)
// costs only the bytes not yet written, which are asked again on a new
// connection, a bounded number of times. Pure logic, shared by the Windows
// downloader and its tests.
#include <cstdint>

#include "update/download_plan.h"

namespace norvak {

// How often a range whose connection broke is asked again before the
// attempt fails: a passing fault of the network is worth a new connection,
// a server that keeps failing is not worth waiting for.
inline constexpr int kRangeRetries = 3;

class RangeAsk {
 public:
  // A new range whose first byte not yet written is `position`.
  explicit RangeAsk(std::uint64_t position) : position_(position) {}

  // The first byte not yet written.
  std::uint64_t Position() const { return position_; }
  void Wrote(std::uint64_t count) { position_ += count; }

  // The bytes to ask for: from Position() to the end of `run`, the worker's
  // run as the plan has it now (another worker may have taken its back since
  // the last ask). `run` starts with the block that holds Position().
  ByteRange Asked(const BlockRun& run) const;

  // The connection broke: true when the bytes still missing may be asked
  // again. Bytes that arrived before a break do not renew the count, so a
  // server that always cuts its answers short ends the attempt too.
  bool Broke();

 private:
  std::uint64_t position_;
  int retriesLeft_ = kRangeRetries;
};

}  // namespace norvak
