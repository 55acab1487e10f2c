#pragma once

#include <string>
#include <string_view>

namespace norvak::sim {

// Code page 936 at the edge of the platform. Characters that GBK cannot hold
// become "?", as a PHP platform's conversion would leave them.
std::string Utf8ToGbk(std::string_view utf8);
// False when the bytes are not valid GBK.
bool GbkToUtf8(std::string_view gbk, std::string* utf8);

bool IsValidUtf8(std::string_view bytes);
// Valid UTF-8 sequences are kept; every other byte b becomes U+00b, so any
// byte string becomes printable UTF-8 without losing which bytes arrived.
std::string BytesToUtf8Escaped(std::string_view bytes);
// Query values may arrive as UTF-8 or GBK: UTF-8 when valid, then GBK, then
// the escaped form above.
std::string DecodeClientText(std::string_view bytes);

}  // namespace norvak::sim
