/*
 * Supplies the lookups on requests and responses: header search, the split of the target, the
 * choice of body and the status texts. The views and pointers that the message methods return
 * refer into the message, so they hold only while it lives unchanged.
 */
#include "simulator/http_message.h"

#include <cctype>

namespace norvak::sim {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

const std::string* HttpRequest::FindHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoringCase(key, name)) return &value;
  }
  return nullptr;
}

std::string_view HttpRequest::Path() const {
  std::string_view all = target;
  // Without a '?' find gives npos, and substr then takes the whole target.
  return all.substr(0, all.find('?'));
}

std::string_view HttpRequest::Query() const {
  std::string_view all = target;
  auto mark = all.find('?');
  return mark == std::string_view::npos ? std::string_view{} : all.substr(mark + 1);
}

std::string_view HttpResponse::Body() const {
  // Shared content wins over body even when sharedLength is 0. sharedOffset must not exceed its
  // size, or substr throws.
  if (sharedBody) return std::string_view(*sharedBody).substr(sharedOffset, sharedLength);
  return body;
}

void HttpResponse::SetHeader(std::string name, std::string value) {
  for (auto& [key, old] : headers) {
    if (EqualsIgnoringCase(key, name)) {
      // Overwrites in place, so the header keeps its position and the spelling of the name it was
      // first set with.
      old = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::move(name), std::move(value));
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

}  // namespace norvak::sim
