/*
 * Turns a GuidValue into its braced text and back. Both directions follow one fixed layout, so
 * each dash and digit has a known position: writing appends the fields left to right, and reading
 * checks length and punctuation first, then takes the digits by index. One bad digit refuses the
 * whole text.
 */
#include "gfx/guid_text.h"

namespace norvak {

namespace {

// 32 digits, 4 dashes and 2 braces.
constexpr std::size_t kGuidTextLength = 38;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Takes the highest digit first and pads with zeros: 0x2B in 4 digits shifts by 12, 8, 4 and 0 and
// gives `002B`.
void AppendHex(std::string& out, std::uint64_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    out.push_back(kHexDigits[(value >> shift) & 0xF]);
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads `digits` hex digits at text[pos]; false on any non-hex character.
bool ReadHex(std::string_view text, std::size_t pos, int digits, std::uint64_t& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = HexValue(text[pos + static_cast<std::size_t>(i)]);
    if (digit < 0) return false;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return true;
}

}  // namespace

std::string GuidText(const GuidValue& guid) {
  std::string out;
  out.reserve(kGuidTextLength);
  out.push_back('{');
  AppendHex(out, guid.data1, 8);
  out.push_back('-');
  AppendHex(out, guid.data2, 4);
  out.push_back('-');
  AppendHex(out, guid.data3, 4);
  out.push_back('-');
  AppendHex(out, guid.data4[0], 2);
  AppendHex(out, guid.data4[1], 2);
  out.push_back('-');
  for (std::size_t i = 2; i < guid.data4.size(); ++i) AppendHex(out, guid.data4[i], 2);
  out.push_back('}');
  return out;
}

std::optional<GuidValue> ParseGuidText(std::string_view text) {
  // The length test comes first, so a shorter text never reaches front() or the indexes after it.
  if (text.size() != kGuidTextLength || text.front() != '{' || text.back() != '}' ||
      text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') {
    return std::nullopt;
  }
  GuidValue guid;
  std::uint64_t value = 0;
  if (!ReadHex(text, 1, 8, value)) return std::nullopt;
  guid.data1 = static_cast<std::uint32_t>(value);
  if (!ReadHex(text, 10, 4, value)) return std::nullopt;
  guid.data2 = static_cast<std::uint16_t>(value);
  if (!ReadHex(text, 15, 4, value)) return std::nullopt;
  guid.data3 = static_cast<std::uint16_t>(value);
  // Two digits per byte; the step from 22 to 25 passes over the dash at 24.
  const std::size_t bytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (std::size_t i = 0; i < 8; ++i) {
    if (!ReadHex(text, bytePositions[i], 2, value)) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(value);
  }
  return guid;
}

}  // namespace norvak
