#include "workspace/row_journal_file_win.h"

#include <windows.h>

#include "account/user_data_folder_win.h"
#include "storage/account_file_key_win.h"
#include "storage/user_protection_win.h"
#include "storage/whole_file_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

// Sealing adds a header and the protection's own bytes.
constexpr std::size_t kLargestSealedJournal = kLargestRowJournal + 64 * 1024;
constexpr int kDamagedJournalsKept = 3;

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  return path + name;
}

}  // namespace

std::wstring LegacyRowJournalPath(const std::wstring& folder, std::string_view account) {
  return InFolder(folder, L"rows-" + ToWideText(JournalAccountTag(account).substr(0, 32)) + L".journal");
}

std::wstring RowJournalPath(const std::wstring& folder, std::string_view account) {
  const AccountFileKey key = AccountFileKeyIn(folder, account);
  if (key.outcome != FileKeyOutcome::Made) return {};
  return InFolder(folder, L"rows-" + ToWideText(key.tag) + L".journal");
}

RowJournalFile::RowJournalFile(std::wstring folder, std::string_view account, std::wstring legacyFolder)
    : folder_(std::move(folder)),
      account_(account),
      legacyPath_(legacyFolder.empty() ? std::wstring() : LegacyRowJournalPath(legacyFolder, account)),
      accountTag_(JournalAccountTag(account)) {}

RowJournalFile::Claim RowJournalFile::Acquire() {
  if (!MakeFolder(folder_)) return Claim::NoFolder;
  if (path_.empty()) {
    const AccountFileKey key = AccountFileKeyIn(folder_, account_);
    if (key.outcome == FileKeyOutcome::Busy) return Claim::Busy;
    if (key.outcome != FileKeyOutcome::Made) return Claim::NoFolder;
    path_ = InFolder(folder_, L"rows-" + ToWideText(key.tag) + L".journal");
  }
  if (lock_) return Claim::Held;  // tried again after a read that could not be made
  // Shared with nobody, and closed by the system when the process ends in
  // any way, so a killed client never leaves the account locked.
  const std::wstring lockPath = path_ + L".lock";
  lock_.Reset(CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (lock_) return Claim::Held;
  return GetLastError() == ERROR_SHARING_VIOLATION ? Claim::HeldElsewhere : Claim::NoFolder;
}

RowJournalFile::ReadResult RowJournalFile::Read(RowJournal& journal) {
  std::string bytes;
  switch (ReadWholeFile(path_, kLargestSealedJournal, bytes)) {
    case FileRead::Read: break;
    case FileRead::Missing: return ReadLegacy(journal);
    case FileRead::Busy: return ReadResult::Busy;
    case FileRead::TooLarge:
    case FileRead::Failed: bytes.clear(); break;  // judged below as damage
  }
  std::string plain;
  const SealedOpen opened = bytes.empty() ? SealedOpen::Damaged : OpenSealedFileBytes(bytes, kRowJournalPurpose, plain);
  if (opened == SealedOpen::Newer || (opened == SealedOpen::Opened && IsNewerRowJournal(plain))) {
    return ReadResult::Newer;
  }
  std::optional<RowJournal> decoded;
  if (opened == SealedOpen::Opened) decoded = DecodeRowJournal(plain);
  if (!decoded || decoded->accountTag != accountTag_) {
    // Kept for whoever wants to look at it, never deleted: it may hold the
    // only record of numbers paid for.
    return MoveFileAside(path_, L".bad-", kDamagedJournalsKept) ? ReadResult::Unreadable : ReadResult::Busy;
  }
  journal = std::move(*decoded);
  return ReadResult::Read;
}

RowJournalFile::ReadResult RowJournalFile::ReadLegacy(RowJournal& journal) {
  if (legacyPath_.empty()) return ReadResult::None;
  std::string bytes;
  switch (ReadWholeFile(legacyPath_, kLargestRowJournal, bytes)) {
    case FileRead::Read: break;
    case FileRead::Missing: return ReadResult::None;
    case FileRead::Busy: return ReadResult::Busy;
    case FileRead::TooLarge:
    case FileRead::Failed: bytes.clear(); break;
  }
  if (IsNewerRowJournal(bytes)) return ReadResult::Newer;
  std::optional<RowJournal> decoded = DecodeRowJournal(bytes);
  if (!decoded || decoded->accountTag != accountTag_) {
    return MoveFileAside(legacyPath_, L".bad-", kDamagedJournalsKept) ? ReadResult::Unreadable : ReadResult::Busy;
  }
  // It goes once its rows are safe in the new form.
  legacyPending_ = true;
  journal = std::move(*decoded);
  return ReadResult::Read;
}

bool RowJournalFile::Write(const std::vector<JournalRow>& rows) {
  bool written = false;
  if (rows.empty()) {
    written = RemoveFile(path_);
  } else {
    const std::string plain = EncodeRowJournal(RowJournal{accountTag_, rows});
    // A journal the next start would refuse must not stand for these rows.
    if (plain.size() > kLargestRowJournal) {
      RemoveFile(path_);
      return false;
    }
    const std::optional<std::string> sealed = SealedFileBytes(plain, kRowJournalPurpose);
    written = sealed && ReplaceWholeFile(path_, *sealed);
  }
  if (written && legacyPending_ && RemoveFile(legacyPath_)) legacyPending_ = false;
  return written;
}

}  // namespace norvak
