#include "api/api_origin.h"

#include <algorithm>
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

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsAddressCharacter(char c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

// A host name or IPv4 address, or an IPv6 address in brackets.
bool IsValidHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
    return std::all_of(host.begin(), host.end(), IsAddressCharacter);
  }
  return std::all_of(host.begin(), host.end(), IsNameCharacter);
}

// 1 to 65535, digits only.
bool IsValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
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
  // The port follows the last ":" outside an IPv6 address's brackets.
  const auto bracket = rest.rfind(']');
  const auto colon = rest.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    return IsValidHost(rest.substr(0, colon)) && IsValidPort(rest.substr(colon + 1));
  }
  return IsValidHost(rest);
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
