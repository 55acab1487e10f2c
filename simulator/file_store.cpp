/*
 * Keeps named file contents in memory, generates reproducible ones and builds the HTTP answer for
 * a file. Contents are constant strings behind shared pointers: Find hands out a pointer under the
 * lock, and ServeFile places it in the response without copying the bytes. ParseRange decides
 * between the whole file, a part and a refusal, which ServeFile turns into status 200, 206 or 416.
 */
#include "simulator/file_store.h"

#include <cctype>
#include <charconv>

namespace norvak::sim {

void FileStore::Put(const std::string& name, std::string content) {
  std::lock_guard lock(mutex_);
  // Replaces the pointer, not the string, so a response still sending the old content keeps it
  // alive unchanged.
  files_[name] = std::make_shared<const std::string>(std::move(content));
}

std::shared_ptr<const std::string> FileStore::Find(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(name);
  return it == files_.end() ? nullptr : it->second;
}

void FileStore::Clear() {
  std::lock_guard lock(mutex_);
  files_.clear();
}

std::string GenerateFileContent(std::uint64_t seed, std::string_view name, std::size_t size) {
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
  for (char c : name) state = (state ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  // The shifts and xors below map zero to zero, so a zero state would fill the file with zero
  // bytes.
  if (state == 0) state = 1;
  std::string content(size, '\0');
  // Each step yields eight bytes, lowest first. A size of 10 takes two steps and uses two bytes of
  // the second, so a shorter file is a prefix of a longer one with the same seed and name.
  for (std::size_t i = 0; i < size; i += 8) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    for (std::size_t j = 0; j < 8 && i + j < size; ++j) {
      content[i + j] = static_cast<char>(state >> (8 * j));
    }
  }
  return content;
}

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '/' || c == '\\' || c == '?' || c == '#' || c == '%') return false;
  }
  return name.find("..") == std::string_view::npos;
}

namespace {

bool ParseNumber(std::string_view text, std::size_t* value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  // The text is all digits by now, so only a number too large for size_t can still fail here.
  auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc{};
}

std::string ContentTypeOf(std::string_view name) {
  if (name.ends_with(".wav")) return "audio/wav";
  if (name.ends_with(".exe")) return "application/x-msdownload";
  if (name.ends_with(".txt")) return "text/plain";
  return "application/octet-stream";
}

}  // namespace

RangeKind ParseRange(std::string_view header, std::size_t size, ByteRange* range) {
  while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
  if (!header.starts_with("bytes=")) return RangeKind::kWhole;
  header.remove_prefix(6);
  while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
  if (header.find(',') != std::string_view::npos) return RangeKind::kWhole;
  auto dash = header.find('-');
  if (dash == std::string_view::npos) return RangeKind::kWhole;
  std::string_view firstText = header.substr(0, dash);
  std::string_view lastText = header.substr(dash + 1);
  std::size_t first = 0;
  std::size_t last = 0;
  if (firstText.empty()) {
    std::size_t suffix = 0;
    if (!ParseNumber(lastText, &suffix)) return RangeKind::kWhole;
    if (suffix == 0 || size == 0) return RangeKind::kUnsatisfiable;
    // The last n bytes: for size 100, "bytes=-30" gives 70 to 99, and "bytes=-500" gives 0 to 99.
    first = suffix >= size ? 0 : size - suffix;
    last = size - 1;
  } else {
    if (!ParseNumber(firstText, &first)) return RangeKind::kWhole;
    if (lastText.empty()) {
      last = size == 0 ? 0 : size - 1;
    } else {
      if (!ParseNumber(lastText, &last) || last < first) return RangeKind::kWhole;
      // An end past the file is cut back: "bytes=90-500" of 100 bytes gives 90 to 99. For an empty
      // file the 0 set here is never used, since the check below refuses any start.
      if (last >= size) last = size == 0 ? 0 : size - 1;
    }
    if (first >= size) return RangeKind::kUnsatisfiable;
  }
  range->first = first;
  range->last = last;
  return RangeKind::kPartial;
}

HttpResponse ServeFile(const HttpRequest& request, const std::string& name,
                       std::shared_ptr<const std::string> content, bool honourRange) {
  HttpResponse response;
  // Read before content is moved into the response, which leaves the pointer null.
  const std::size_t size = content->size();
  response.SetHeader("Content-Type", ContentTypeOf(name));
  response.SetHeader("Accept-Ranges", "bytes");
  response.sharedBody = std::move(content);
  response.sharedLength = size;

  const std::string* rangeHeader = honourRange ? request.FindHeader("Range") : nullptr;
  ByteRange range;
  switch (rangeHeader ? ParseRange(*rangeHeader, size, &range) : RangeKind::kWhole) {
    case RangeKind::kWhole:
      break;
    case RangeKind::kPartial:
      response.status = 206;
      response.SetHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                              std::to_string(range.last) + "/" +
                                              std::to_string(size));
      response.sharedOffset = range.first;
      // Both ends are inclusive, so 70 to 99 is 30 bytes.
      response.sharedLength = range.last - range.first + 1;
      break;
    case RangeKind::kUnsatisfiable:
      response.status = 416;
      response.SetHeader("Content-Range", "bytes */" + std::to_string(size));
      // Without the shared content, Body() falls back to the body string, which is empty here.
      response.sharedBody.reset();
      response.sharedLength = 0;
      break;
  }
  return response;
}

}  // namespace norvak::sim
