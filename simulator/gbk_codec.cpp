/*
 * Converts text between UTF-8 and code page 936 through iconv, with a hand-written UTF-8 check
 * beside it. Utf8ToGbk replaces what it cannot convert and goes on, while GbkToUtf8 gives up at
 * the first bad sequence. DecodeClientText tries the readings in turn and ends in an escape that
 * accepts any bytes.
 */
#include "simulator/gbk_codec.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace norvak::sim {
namespace {

// Owns one iconv descriptor; iconv state is per descriptor, so one per call.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as possible; on a bad input sequence stops and returns
  // false with `in` pointing at it.
  bool Convert(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      std::size_t result = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      // E2BIG only means the buffer is full: its bytes are already in out, so the loop goes on
      // with the rest. Other errors, including a sequence cut off at the end of the input, end the
      // conversion.
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// Length of the well-formed sequence starting at `at`, or 0 when there is none. The lead byte is
// read unchecked, so `at` must be below bytes.size().
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(at);
  std::size_t length;
  unsigned minimum;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  // Keeps the payload bits of the lead: masks 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. E4 BD A0
  // starts as 4, then becomes 0x13D and 0x4F60.
  unsigned code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Refuses UTF-16 surrogates and overlong forms such as E0 80 80, which decodes to 0 although
  // three bytes must hold at least 0x800.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  Converter converter("CP936", "UTF-8");
  if (!converter.Valid()) return std::string(utf8);
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  while (!converter.Convert(in, left, out)) {
    // Skip the one character GBK cannot hold (or the one broken byte).
    std::size_t at = static_cast<std::size_t>(in - utf8.data());
    std::size_t skip = Utf8SequenceLength(utf8, at);
    if (skip == 0) skip = 1;
    out.push_back('?');
    in += skip;
    left -= skip;
  }
  return out;
}

bool GbkToUtf8(std::string_view gbk, std::string* utf8) {
  Converter converter("UTF-8", "CP936");
  if (!converter.Valid()) return false;
  std::string out;
  const char* in = gbk.data();
  std::size_t left = gbk.size();
  // On failure *utf8 stays untouched, though out may hold a converted beginning.
  if (!converter.Convert(in, left, out)) return false;
  *utf8 = std::move(out);
  return true;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string BytesToUtf8Escaped(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = Utf8SequenceLength(bytes, i);
    if (length > 0) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      unsigned char byte = static_cast<unsigned char>(bytes[i++]);
      // The two-byte form of U+0080 to U+00FF: byte E9 becomes C3 A9. ASCII never gets here, as
      // its sequence length is 1.
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

std::string DecodeClientText(std::string_view bytes) {
  // UTF-8 goes first because many UTF-8 texts also decode as GBK, to the wrong characters.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string utf8;
  if (GbkToUtf8(bytes, &utf8)) return utf8;
  return BytesToUtf8Escaped(bytes);
}

}  // namespace norvak::sim
