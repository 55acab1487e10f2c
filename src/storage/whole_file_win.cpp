/*
 * Reads, replaces, removes and sets aside small files through Win32 calls, sorting read errors so
 * that a caller can tell a file that is absent from one that is held for the moment. Reading
 * checks the size before it allocates and fills the caller's string only on full success.
 * Replacing writes a neighbouring file and moves it over the real name. Moving aside picks a
 * numbered name next to the original.
 */
#include "storage/whole_file_win.h"

#include <windows.h>

#include "update/unique_handle_win.h"

namespace norvak {
namespace {

bool IsBusyError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

}  // namespace

// Opening shares reading only, so a program that has the file open for writing makes CreateFileW
// fail with a sharing violation, which comes back as Busy.
FileRead ReadWholeFile(const std::wstring& path, std::size_t largest, std::string& bytes) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileRead::Missing;
    return IsBusyError(error) ? FileRead::Busy : FileRead::Failed;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return FileRead::Failed;
  // Compared before the cast and the allocation: with largest 100, a file of 101 bytes ends here
  // and its size is never allocated.
  if (static_cast<unsigned long long>(size.QuadPart) > largest) return FileRead::TooLarge;
  std::string read(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  // An empty file skips ReadFile; got stays 0, equals the size, and the result is Read with empty
  // bytes.
  if (!read.empty() && !ReadFile(file.Get(), read.data(), static_cast<DWORD>(read.size()), &got, nullptr)) {
    return IsBusyError(GetLastError()) ? FileRead::Busy : FileRead::Failed;
  }
  // Shorter than its size said: being written by someone right now.
  if (got != read.size()) return FileRead::Busy;
  bytes = std::move(read);
  return FileRead::Read;
}

bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes) {
  // Next to the target, so the move is a rename within one folder. CREATE_ALWAYS overwrites a
  // temporary left by an interrupted run.
  const std::wstring temporary = path + L".tmp";
  {
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    DWORD written = 0;
    // On disk before the move, so the name never points at bytes still in a cache.
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !FlushFileBuffers(file.Get())) {
      // Reset and DeleteFileW can change the last error, so it is kept and put back for the
      // caller. The handle shares nothing: it must be closed before the delete.
      const DWORD error = GetLastError();
      file.Reset();
      DeleteFileW(temporary.c_str());
      SetLastError(error);
      return false;
    }
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    SetLastError(error);
    return false;
  }
  return true;
}

bool RemoveFile(const std::wstring& path) {
  if (DeleteFileW(path.c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The first loop stops at a free number: with 1 and 2 taken and kept 3, the target is 3. When it
// finds none, it has gathered the earliest write time instead.
bool MoveFileAside(const std::wstring& path, const std::wstring& suffix, int kept) {
  auto nameOf = [&](int n) { return path + suffix + std::to_wstring(n); };
  int target = 0;
  // The largest possible FILETIME, so that a real write time compares as older.
  FILETIME oldest{MAXDWORD, MAXDWORD};
  for (int n = 1; n <= kept && target == 0; ++n) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(nameOf(n).c_str(), GetFileExInfoStandard, &data)) {
      target = n;
      continue;
    }
    if (CompareFileTime(&data.ftLastWriteTime, &oldest) < 0) oldest = data.ftLastWriteTime;
  }
  if (target == 0) {
    // All taken: the oldest gives way to the newest.
    target = 1;
    // Finds whose time that was: for write times 10, 5 and 8 the target is 2. Equal times give the
    // lowest number.
    for (int n = 1; n <= kept; ++n) {
      WIN32_FILE_ATTRIBUTE_DATA data{};
      if (GetFileAttributesExW(nameOf(n).c_str(), GetFileExInfoStandard, &data) &&
          CompareFileTime(&data.ftLastWriteTime, &oldest) == 0) {
        target = n;
        break;
      }
    }
  }
  return MoveFileExW(path.c_str(), nameOf(target).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace norvak
