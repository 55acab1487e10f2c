#include "update/in_place_update.h"


namespace norvak {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsInstalledProgramPath(std::string_view programPath) {
  const std::size_t separator = programPath.find_last_of("\\/");
  const std::string_view name = separator == std::string_view::npos ? programPath : programPath.substr(separator + 1);
  if (name.size() != kInstalledProgramFileName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (LowerAscii(name[i]) != LowerAscii(kInstalledProgramFileName[i])) return false;
  }
  return true;
}

std::string FreeSiblingPath(std::string_view path, std::string_view suffix,
                            const std::function<bool(const std::string&)>& exists) {
  const std::string stem = std::string(path) + std::string(suffix);
  std::string candidate = stem;
  for (unsigned long long number = 1; exists(candidate); ++number) candidate = stem + std::to_string(number);
  return candidate;
}

std::wstring ArgumentsAfterProgram(std::wstring_view commandLine) {
  std::size_t at = 0;
  if (!commandLine.empty() && commandLine[0] == L'"') {
    const std::size_t closing = commandLine.find(L'"', 1);
    at = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
  } else {
    at = commandLine.find_first_of(L" \t");
    if (at == std::wstring_view::npos) at = commandLine.size();
  }
  while (at < commandLine.size() && (commandLine[at] == L' ' || commandLine[at] == L'\t')) ++at;
  return std::wstring(commandLine.substr(at));
}

}  // namespace norvak
