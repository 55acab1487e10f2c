#pragma once
#include <string>

namespace norvak {

// Merges the cookies a response set into the caller's cookie text: a new
// cookie replaces an old one of the same name, old cookies the response did
// not mention survive, and a cookie set to "deleted" disappears. Both texts
// are rewritten without spaces; the merged text is stored into `cookieText`
// and returned.
std::string MergeCookies(std::string& cookieText, std::string& newCookies);

}  // namespace norvak
