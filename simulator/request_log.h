#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "simulator/http_message.h"

namespace norvak::sim {

// Every request that reached the platform, in arrival order, as it was on
// the wire. Bytes that are not UTF-8 appear as U+0080..U+00FF (byte b as
// U+00b) so the JSON stays valid and the bytes stay recognisable.
class RequestLog {
 public:
  void Record(const HttpRequest& request);
  void Clear();
  nlohmann::ordered_json ToJson() const;
  std::size_t Size() const;

 private:
  struct Entry {
    std::uint64_t seq;
    HttpRequest request;
  };
  // Old entries go first once the log is this long, so a long run stays bounded.
  static constexpr std::size_t kMostEntries = 200'000;

  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  std::uint64_t nextSeq_ = 1;
};

}  // namespace norvak::sim
