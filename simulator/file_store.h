#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/http_message.h"

namespace norvak::sim {

// Files served under /files/: the update program, voice recordings, and
// generated files that tests of the ranged download ask for.
class FileStore {
 public:
  void Put(const std::string& name, std::string content);
  std::shared_ptr<const std::string> Find(const std::string& name) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const std::string>> files_;
};

// Same seed and name give the same bytes, so a test can predict them.
std::string GenerateFileContent(std::uint64_t seed, std::string_view name, std::size_t size);

// A name usable under /files/: no path separators, no "..", printable.
bool IsSafeFileName(std::string_view name);

struct ByteRange {
  std::size_t first = 0;
  std::size_t last = 0;  // inclusive
};
enum class RangeKind { kWhole, kPartial, kUnsatisfiable };
// One "bytes=a-b", "bytes=a-" or "bytes=-n" range. Anything else (several
// ranges, other units, garbage) is ignored and the whole file is sent, which
// is what common web servers do.
RangeKind ParseRange(std::string_view header, std::size_t size, ByteRange* range);

// The answer of a web server for a GET or HEAD of this file.
HttpResponse ServeFile(const HttpRequest& request, const std::string& name,
                       std::shared_ptr<const std::string> content, bool honourRange);

}  // namespace norvak::sim
