// Windows conversions: the same rules as the native build, through UTF-16.
// Characters GBK lacks become the code page's default character, "?".
#include "web/text_codec.h"
#include "web/utf8_repair.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr UINT kGbkCodePage = 936;

}  // namespace

std::string Utf8ToGbk(std::string_view utf8Text) {
  // Repaired first, so both builds replace exactly the same bytes.
  return FromWideText(ToWideText(RepairUtf8(utf8Text), CP_UTF8), kGbkCodePage);
}

std::string GbkToUtf8(std::string_view gbkText) {
  return FromWideText(ToWideText(gbkText, kGbkCodePage), CP_UTF8);
}

}  // namespace norvak
