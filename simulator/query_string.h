#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace norvak::sim {

// Query parameters as a PHP platform sees them: keys are case-sensitive,
// "+" means a space, the last of repeated keys wins, values are decoded to
// UTF-8 (GBK and UTF-8 bytes both accepted).
class QueryString {
 public:
  explicit QueryString(std::string_view rawQuery);

  std::optional<std::string> Get(const std::string& key) const;
  std::string GetOr(const std::string& key, std::string fallback = {}) const;
  bool Has(const std::string& key) const { return values_.count(key) > 0; }

 private:
  std::map<std::string, std::string> values_;
};

std::string PercentDecode(std::string_view text, bool plusIsSpace);

}  // namespace norvak::sim
