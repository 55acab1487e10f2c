#include "update/in_place_update.h"


namespace norvak {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsInstalledProgramPath(std::string_view programPath) {
  const std::size_t separator = programPath.find_last_of("\\/");
  const std::string_view name = separator == std::string_view::npos ? programPath : programPath.substr(separator + 1);
  return SameNameAsciiCase(name, kInstalledProgramFileName);
}

bool IsUpdateLeftoverName(std::string_view fileName, std::string_view programName, std::string_view suffix) {
  const std::size_t stem = programName.size() + suffix.size();
  if (fileName.size() < stem) return false;
  if (!SameNameAsciiCase(fileName.substr(0, programName.size()), programName) ||
      !SameNameAsciiCase(fileName.substr(programName.size(), suffix.size()), suffix)) {
    return false;
  }
  const std::string_view number = fileName.substr(stem);
  return number.find_first_not_of("0123456789") == std::string_view::npos;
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
