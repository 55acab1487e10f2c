#pragma once
// One parsed API answer, queried by path with texts. Network text is only
// ever read as JSON data.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace norvak {

class JsonDocument {
 public:
  JsonDocument();  // root: an empty object

  // The root becomes the value read from UTF-8 `text`; true when that value
  // is not null. Invalid JSON, and JSON nested more than 64 levels deep,
  // leave a null root (nothing of an earlier answer survives).
  bool Parse(std::string_view text);

  // The value at `path` as text: "a", "a.b", "[0]", "list[2].name". Strings
  // as they are, integers without a fraction, true "-1", false "0";
  // null, missing or unreachable values give "".
  std::string GetText(std::string_view path) const;

 private:
  nlohmann::ordered_json root_;
};

}  // namespace norvak
