#pragma once
// A small file read or replaced whole: read with a bound, and replaced
// through a temporary file and a move, so that a crash in the middle of a
// write leaves the previous file, never half of one.
#include <cstddef>
#include <string>
#include <string_view>

namespace norvak {

enum class FileRead {
  Read,
  Missing,
  // Another program holds it (a virus scanner, a backup, the indexer) or
  // it is refused to us now: it may open later, and is no proof of anything.
  Busy,
  TooLarge,
  Failed,
};

FileRead ReadWholeFile(const std::wstring& path, std::size_t largest, std::string& bytes);

// The outcome of the last failed attempt is in GetLastError().
bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes);

// Removes the file; true when it is gone (or was never there).
bool RemoveFile(const std::wstring& path);

// Renames the file to "<path><suffix>1".."<suffix>N", the lowest free, or
// over the oldest of the N; the file is kept, never deleted. False when it stays.
bool MoveFileAside(const std::wstring& path, const std::wstring& suffix, int kept);

}  // namespace norvak
