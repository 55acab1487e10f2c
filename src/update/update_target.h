#pragma once
// Where the new program is saved: next to the running one, under a name that
// starts with the announced version and never replaces an existing file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

// The name the new program is saved under, before the version prefix.
inline constexpr std::string_view kUpdateProgramFileName = "Norvak平台_客户端.exe";

// The announced version becomes part of a file name, so only plain text is
// taken: letters, digits, ".", "-" and "_", 1 to 32 bytes.
bool IsPlainVersionText(std::string_view version);

// "name.ext" -> {"name", ".ext"}, split at the last "."; no "." -> {name, ""}.
struct FileNameParts {
  std::string base;
  std::string extension;
};
FileNameParts SplitFileName(std::string_view fileName);

// The folder part of a Windows path ("C:\App\x.exe" -> "C:\App").
std::string FolderOfPath(std::string_view path);

// folder\<version><base><ext>; when that exists, the first of
// folder\<version><base>On1<ext>, ...On2, ... that does not. Paths are UTF-8.
// Empty when the version is not plain text.
std::optional<std::string> UpdateTargetPath(std::string_view folder, std::string_view version,
                                            std::string_view programFileName,
                                            const std::function<bool(const std::string&)>& exists);

}  // namespace norvak
