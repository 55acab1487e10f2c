#include "simulator/query_string.h"

#include "simulator/gbk_codec.h"

namespace norvak::sim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out.push_back(' ');
    } else {
      out.push_back(c);  // a stray "%" stays as it is, as PHP leaves it
    }
  }
  return out;
}

QueryString::QueryString(std::string_view rawQuery) {
  while (!rawQuery.empty()) {
    auto end = rawQuery.find('&');
    std::string_view pair = rawQuery.substr(0, end);
    rawQuery = end == std::string_view::npos ? std::string_view{} : rawQuery.substr(end + 1);
    if (pair.empty()) continue;
    auto equals = pair.find('=');
    std::string key = PercentDecode(pair.substr(0, equals), true);
    if (key.empty()) continue;
    std::string value =
        equals == std::string_view::npos ? std::string{} : PercentDecode(pair.substr(equals + 1), true);
    values_[DecodeClientText(key)] = DecodeClientText(value);
  }
}

std::optional<std::string> QueryString::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string QueryString::GetOr(const std::string& key, std::string fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::move(fallback) : it->second;
}

}  // namespace norvak::sim
