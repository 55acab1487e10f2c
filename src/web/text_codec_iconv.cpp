// Native conversions through glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "web/text_codec.h"
#include "web/utf8_repair.h"

namespace norvak {
namespace {

class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (IsOpen()) iconv_close(handle_);
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; at a byte sequence it cannot take, asks
  // `skip` how many input bytes to drop and appends `replacement`.
  template <typename SkipRule>
  std::string Convert(std::string_view input, std::string_view replacement, SkipRule skip) {
    std::string output;
    if (!IsOpen()) return output;
    char buffer[1024];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence at the end): replace and go on.
      const std::size_t drop = std::min(inLeft, skip(static_cast<unsigned char>(*in)));
      in += drop;
      inLeft -= drop;
      output += replacement;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
  }

 private:
  iconv_t handle_;
};

// Runs only over repaired UTF-8: a character GBK lacks is dropped whole, so
// it leaves one "?" rather than one per byte.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8Text) {
  IconvConverter converter("CP936", "UTF-8");
  // Ill-formed bytes become U+FFFD first, so only they are replaced and the
  // well-formed characters after them are kept.
  return converter.Convert(RepairUtf8(utf8Text), "?", Utf8SequenceLength);
}

std::string GbkToUtf8(std::string_view gbkText) {
  IconvConverter converter("UTF-8", "CP936");
  return converter.Convert(gbkText, "\xEF\xBF\xBD", [](unsigned char) { return std::size_t{1}; });
}

}  // namespace norvak
