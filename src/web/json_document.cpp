#include "web/json_document.h"

#include <cmath>
#include <cstdio>

namespace norvak {
namespace {

using Json = nlohmann::ordered_json;

// API answers are a flat object with a few members; nesting deeper than this
// is refused as unreadable, so no step (parse, read, copy, free) can recurse
// far on what the network sent.
constexpr int kDeepestNesting = 64;

// True when no array or object in `text` lies deeper than the limit. Counts
// brackets outside strings; the parser judges everything else.
bool NestingWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// One step of a path: a member name or an array position.
struct PathStep {
  bool isIndex = false;
  std::string name;
  std::size_t index = 0;
};

// Reads the next step at `at`; false when the path is malformed there.
bool NextStep(std::string_view path, std::size_t& at, bool first, PathStep& step) {
  step = {};
  if (path[at] == '[') {
    const auto close = path.find(']', at);
    if (close == std::string_view::npos || close == at + 1) return false;
    for (std::size_t i = at + 1; i < close; ++i) {
      if (path[i] < '0' || path[i] > '9') return false;
      if (step.index > (SIZE_MAX - 9) / 10) return false;
      step.index = step.index * 10 + static_cast<std::size_t>(path[i] - '0');
    }
    step.isIndex = true;
    step.name = std::string(path.substr(at + 1, close - at - 1));
    at = close + 1;
    return true;
  }
  if (!first) {
    if (path[at] != '.') return false;
    ++at;
  }
  const auto end = path.find_first_of(".[", at);
  step.name = std::string(path.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
  if (step.name.empty()) return false;
  at = end == std::string_view::npos ? path.size() : end;
  return true;
}

const Json* Resolve(const Json& root, std::string_view path) {
  if (path.empty()) return nullptr;
  const Json* node = &root;
  std::size_t at = 0;
  PathStep step;
  for (bool first = true; at < path.size(); first = false) {
    if (!NextStep(path, at, first, step)) return nullptr;
    if (node->is_array() && step.isIndex) {
      if (step.index >= node->size()) return nullptr;
      node = &(*node)[step.index];
    } else if (node->is_object()) {
      // Like script member access: obj[0] names the member "0".
      const auto member = node->find(step.name);
      if (member == node->end()) return nullptr;
      node = &member.value();
    } else {
      return nullptr;
    }
  }
  return node;
}

std::string NumberText(const Json& value) {
  if (value.is_number_integer()) return value.dump();
  const double number = value.get<double>();
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e21) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
    return buffer;
  }
  return value.dump();
}

}  // namespace

JsonDocument::JsonDocument() : root_(Json::object()) {}

bool JsonDocument::Parse(std::string_view text) {
  if (!NestingWithinLimit(text)) {
    root_ = nullptr;
    return false;
  }
  root_ = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root_.is_discarded()) root_ = nullptr;
  return !root_.is_null();
}

std::string JsonDocument::GetText(std::string_view path) const {
  const Json* value = Resolve(root_, path);
  if (value == nullptr) return {};
  switch (value->type()) {
    case Json::value_t::string: return value->get<std::string>();
    case Json::value_t::boolean: return value->get<bool>() ? "-1" : "0";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return NumberText(*value);
    case Json::value_t::object:
    case Json::value_t::array: return value->dump(-1, ' ', false, Json::error_handler_t::replace);
    default: return {};
  }
}

}  // namespace norvak
