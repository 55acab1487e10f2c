#pragma once
// The batch script that removes the old program file once the program has
// ended: it repeats the deletion while the file is still locked, then
// deletes itself.
#include <string>
#include <string_view>

namespace norvak {

// The four lines, each ending in CR LF, as UTF-8 (the caller writes them in
// the console code page). Paths are quoted; "%" is doubled because cmd
// expands it even inside quotes.
std::string SelfDeleteScriptText(std::string_view programPath, std::string_view scriptPath);

}  // namespace norvak
