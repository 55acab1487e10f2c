#include "api/api_origin.h"

#include <mutex>

namespace norvak {
namespace {

std::mutex& OriginLock() {
  static std::mutex lock;
  return lock;
}

std::string& OriginValue() {
  static std::string origin(kDefaultApiOrigin);
  return origin;
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '[' || c == ']' || c == ':';
}

std::string_view WithoutTrailingSlash(std::string_view url) {
  if (!url.empty() && url.back() == '/') url.remove_suffix(1);
  return url;
}

}  // namespace

bool IsValidApiOrigin(std::string_view url) {
  url = WithoutTrailingSlash(url);
  std::string_view rest;
  if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == ':') return false;
  for (char c : rest) {
    if (!IsHostCharacter(c)) return false;
  }
  return true;
}

std::string ApiOrigin() {
  std::lock_guard guard(OriginLock());
  return OriginValue();
}

bool SetApiOrigin(std::string_view url) {
  if (!IsValidApiOrigin(url)) return false;
  std::lock_guard guard(OriginLock());
  OriginValue() = std::string(WithoutTrailingSlash(url));
  return true;
}

}  // namespace norvak
