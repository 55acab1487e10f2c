#include "workspace/row_journal_file_win.h"

#include <windows.h>

#include "account/user_data_folder_win.h"
#include "web/wide_text_win.h"

namespace norvak {

std::wstring RowJournalPath(const std::wstring& folder, std::string_view account) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  return path + L"rows-" + ToWideText(JournalAccountTag(account).substr(0, 32)) + L".journal";
}

RowJournalFile::RowJournalFile(std::wstring folder, std::string_view account)
    : folder_(std::move(folder)), path_(RowJournalPath(folder_, account)), accountTag_(JournalAccountTag(account)) {}

RowJournalFile::Claim RowJournalFile::Acquire() {
  if (!MakeFolder(folder_)) return Claim::NoFolder;
  // Shared with nobody, and closed by the system when the process ends in
  // any way, so a killed client never leaves the account locked.
  const std::wstring lockPath = path_ + L".lock";
  lock_.Reset(CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (lock_) return Claim::Held;
  return GetLastError() == ERROR_SHARING_VIOLATION ? Claim::HeldElsewhere : Claim::NoFolder;
}

RowJournalFile::ReadResult RowJournalFile::Read(RowJournal& journal) const {
  FileHandle file(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::None
                                                                          : ReadResult::Unreadable;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > kLargestRowJournal) {
    return ReadResult::Unreadable;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                         read != bytes.size())) {
    return ReadResult::Unreadable;
  }
  std::optional<RowJournal> decoded = DecodeRowJournal(bytes);
  if (!decoded || decoded->accountTag != accountTag_) return ReadResult::Unreadable;
  journal = std::move(*decoded);
  return ReadResult::Read;
}

bool RowJournalFile::Write(const std::vector<JournalRow>& rows) const {
  if (rows.empty()) return Remove();
  const std::string bytes = EncodeRowJournal(RowJournal{accountTag_, rows});
  // A journal the next start would refuse must not stand for these rows.
  if (bytes.size() > kLargestRowJournal) {
    Remove();
    return false;
  }
  const std::wstring temporary = path_ + L".tmp";
  {
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    DWORD written = 0;
    // On disk before the move, so the name never points at bytes still in a cache.
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !FlushFileBuffers(file.Get())) {
      file.Reset();
      DeleteFileW(temporary.c_str());
      return false;
    }
  }
  if (!MoveFileExW(temporary.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool RowJournalFile::Remove() const {
  if (DeleteFileW(path_.c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace norvak
