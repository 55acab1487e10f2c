// Windows conversions: the same rules as the native build, through UTF-16.
#include <windows.h>

#include "web/text_codec.h"

namespace norvak {
namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring Widen(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // CP_UTF8 accepts no default character; 936 falls back to "?".
  const char* fallback = codePage == CP_UTF8 ? nullptr : "?";
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, fallback, nullptr);
  if (length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, narrow.data(), length, fallback, nullptr);
  return narrow;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8Text) { return Narrow(Widen(utf8Text, CP_UTF8), kGbkCodePage); }

std::string GbkToUtf8(std::string_view gbkText) { return Narrow(Widen(gbkText, kGbkCodePage), CP_UTF8); }

}  // namespace norvak
