#pragma once
// Query values. The program's texts are UTF-8.
#include <string>
#include <string_view>

namespace norvak {

// Percent-encodes `text`. asUtf8: encode the UTF-8 bytes (else the GBK bytes
// of the text). keepPlain: ASCII letters, digits, "-" and "." stay as they
// are (else every byte is encoded). Empty stays empty. Hex digits are
// upper-case: "a b_c.txt" -> "a%20b%5Fc.txt".
std::string UrlEncode(std::string_view text, bool keepPlain = true, bool asUtf8 = true);

// A value the platform takes "as typed": its GBK bytes, with only the bytes
// that would change the query's structure ("&", "=", "#", "%", "+", space,
// control characters) and all bytes of 128 and above percent-encoded. Plain
// ASCII values go out unchanged.
std::string RawQueryValue(std::string_view text);

}  // namespace norvak
