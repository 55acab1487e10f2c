/*
 * Builds an unused path for the new program from a folder, a version and a program file name,
 * refusing version text unfit for a file name.
 */
#include "update/update_target.h"

namespace norvak {

namespace {

constexpr std::size_t kLongestVersion = 32;

// Separators and colons are refused, so the version stays within one file name.
bool IsVersionCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
         c == '-' || c == '_';
}

}  // namespace

bool IsPlainVersionText(std::string_view version) {
  if (version.empty() || version.size() > kLongestVersion) return false;
  for (char c : version) {
    if (!IsVersionCharacter(c)) return false;
  }
  // "." and ".." alone would name folders, not a version.
  return version.find_first_not_of('.') != std::string_view::npos;
}

FileNameParts SplitFileName(std::string_view fileName) {
  // The last dot decides and stays with the extension: a.b.exe gives a.b and .exe.
  std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {std::string(fileName), {}};
  return {std::string(fileName.substr(0, dot)), std::string(fileName.substr(dot))};
}

// The result carries no trailing separator; a bare file name gives an empty string.
std::string FolderOfPath(std::string_view path) {
  std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator));
}

std::optional<std::string> UpdateTargetPath(std::string_view folder, std::string_view version,
                                            std::string_view programFileName,
                                            const std::function<bool(const std::string&)>& exists) {
  if (!IsPlainVersionText(version)) return std::nullopt;
  FileNameParts parts = SplitFileName(programFileName);
  std::string stem = std::string(folder) + "\\" + std::string(version) + parts.base;
  std::string path = stem + parts.extension;
  // For version 1.2 and app.exe the names tried are 1.2app.exe, 1.2appOn1.exe, 1.2appOn2.exe,
  // until `exists` returns false.
  for (unsigned long long suffix = 1; exists(path); ++suffix) {
    path = stem + "On" + std::to_string(suffix) + parts.extension;
  }
  return path;
}

}  // namespace norvak
