/*
 * Turns UTF-8 text into query values. Both encoders convert first and then judge single bytes, so
 * a GBK character is escaped byte by byte. UrlEncode keeps a short list of plain bytes, while
 * RawQueryValue escapes a list of harmful ones.
 */
#include "api/url_encode.h"

#include "web/text_codec.h"

namespace norvak {
namespace {

bool IsPlain(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.';
}

// Bytes that would end the value, start another item, or be decoded as
// something else by the server.
bool BreaksQuery(unsigned char byte) {
  switch (byte) {
    case '&': case '=': case '#': case '%': case '+': case ' ': return true;
    default: return byte < 0x20 || byte >= 0x7F;
  }
}

// Writes the high four bits first: "_" is 0x5F, giving digits 5 and F, so "%5F".
void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string UrlEncode(std::string_view text, bool keepPlain, bool asUtf8) {
  if (text.empty()) return {};
  const std::string bytes = asUtf8 ? std::string(text) : Utf8ToGbk(text);
  std::string encoded;
  // An escaped byte takes three characters, so this covers the longest result without regrowth.
  encoded.reserve(bytes.size() * 3);
  for (unsigned char byte : bytes) {
    if (keepPlain && IsPlain(byte)) {
      encoded += static_cast<char>(byte);
    } else {
      AppendEscaped(encoded, byte);
    }
  }
  return encoded;
}

std::string RawQueryValue(std::string_view text) {
  std::string encoded;
  for (unsigned char byte : Utf8ToGbk(text)) {
    if (BreaksQuery(byte)) {
      AppendEscaped(encoded, byte);
    } else {
      encoded += static_cast<char>(byte);
    }
  }
  return encoded;
}

}  // namespace norvak
