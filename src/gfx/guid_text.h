#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

// A GUID in the field layout Windows uses, so it converts to GUID field by field.
struct GuidValue {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  friend bool operator==(const GuidValue&, const GuidValue&) = default;
};

// Registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters,
// upper-case hex. Encoder and format lookups compare these texts exactly.
std::string GuidText(const GuidValue& guid);

// Reads the registry form (hex digits of either case); nothing when the text
// is not exactly that shape.
std::optional<GuidValue> ParseGuidText(std::string_view text);

}  // namespace norvak
