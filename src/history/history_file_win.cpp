/*
 * Stores a history as sealed records behind a plain header line. Read, Append and Rewrite each
 * start with Prepare, which finds the path and the cipher. Read opens the records in turn, joins
 * their plain text and hands it to DecodeHistory; Rewrite writes a fresh file with one snapshot
 * record; Append adds one record to an existing file. Read and Rewrite set the two byte counts and
 * Append raises the second, in plain-text sizes, so NeedsCompaction can compare them.
 */
#include "history/history_file_win.h"

#include <windows.h>

#include <cstring>

#include "account/user_data_folder_win.h"
#include "history/history_format.h"
#include "storage/account_file_key_win.h"
#include "storage/whole_file_win.h"
#include "update/unique_handle_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

constexpr std::string_view kSealedPrefix = "norvak-history-sealed ";
constexpr std::string_view kSealedHeader = "norvak-history-sealed 1\n";
constexpr std::string_view kKeyPurpose = "history";
// An eighth over the plain-text limit, as room for the header, the record lengths and what sealing
// adds.
constexpr std::size_t kLargestSealedFile = kLargestHistoryFile + (kLargestHistoryFile / 8);
constexpr int kDamagedKept = 3;

void AppendRecord(std::string& out, std::string_view sealed) {
  const auto length = static_cast<std::uint32_t>(sealed.size());
  // Lowest byte first: a length of 300 goes out as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xff);
  out.append(sealed);
}

// True for version `2`; false for `0`, `1`, an empty version, one with a letter in it or one of
// six digits or more.
bool IsNewerHeader(std::string_view bytes) {
  const std::size_t lineEnd = bytes.find('\n');
  if (!bytes.starts_with(kSealedPrefix) || lineEnd == std::string_view::npos) return false;
  const std::string_view version = bytes.substr(kSealedPrefix.size(), lineEnd - kSealedPrefix.size());
  return !version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos && version != "0" &&
         version != "1" && version.size() < 6;
}

}  // namespace

std::wstring HistoryFilePath(const std::wstring& folder, std::string_view account) {
  HistoryFile file(folder, std::string(account));
  file.Read();
  return file.Path();
}

HistoryFile::HistoryFile(std::wstring folder, std::string account)
    : folder_(std::move(folder)), account_(std::move(account)) {}

bool HistoryFile::Prepare() {
  // A cipher in hand means path_ is set too; after a failure it is empty, so the next call tries
  // again.
  if (cipher_) return true;
  if (!MakeFolder(folder_)) return false;
  const AccountFileKey name = AccountFileKeyIn(folder_, account_);
  const AccountDataKey key = AccountDataKeyIn(folder_, account_, kKeyPurpose);
  if (name.outcome != FileKeyOutcome::Made || key.outcome != FileKeyOutcome::Made) return false;
  RecordCipher::Key bytes{};
  std::memcpy(bytes.data(), key.bytes.data(), bytes.size());
  cipher_ = RecordCipher::Make(bytes);
  SecureZeroMemory(bytes.data(), bytes.size());
  std::wstring path = folder_;
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path_ = path + L"history-" + ToWideText(name.tag) + L".log";
  return cipher_.has_value();
}

HistoryFile::Load HistoryFile::Read() {
  Load load;
  if (!Prepare()) {
    load.outcome = Outcome::NoKey;
    return load;
  }
  std::string bytes;
  switch (ReadWholeFile(path_, kLargestSealedFile, bytes)) {
    case FileRead::Read: break;
    case FileRead::Missing: load.outcome = Outcome::None; return load;
    case FileRead::Busy: load.outcome = Outcome::Busy; return load;
    case FileRead::TooLarge:
    case FileRead::Failed: bytes.clear(); break;
  }
  // Asked before the exact header test: a later version would fail that one and be moved aside.
  if (IsNewerHeader(bytes)) {
    load.outcome = Outcome::Newer;
    return load;
  }
  std::string plain;
  std::size_t at = kSealedHeader.size(), records = 0;
  bool whole = bytes.starts_with(kSealedHeader);
  while (whole && at < bytes.size()) {
    if (bytes.size() - at < 4) {
      whole = false;
      break;
    }
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    // At least 4 bytes remain here, so the subtraction cannot wrap; comparing this way also avoids
    // adding a large length to `at`.
    if (length > bytes.size() - at - 4) {
      whole = false;  // torn: the program stopped in the middle of an append
      break;
    }
    std::optional<std::string> record = cipher_->Open(std::string_view(bytes).substr(at + 4, length));
    if (!record) {
      whole = false;
      break;
    }
    plain += *record;
    at += 4 + length;
    ++records;
  }
  HistoryRead read;
  if (records > 0) read = DecodeHistory(plain, HistoryAccountTag(account_));
  if (read.status == HistoryReadStatus::NewerVersion) {
    load.outcome = Outcome::Newer;
    return load;
  }
  // Another account's history ends up here as well as text that does not decode. When the move
  // fails, the outcome is Busy instead of Damaged.
  if (read.status != HistoryReadStatus::Read) {
    // Kept for whoever wants to look at it, never deleted.
    load.outcome = MoveFileAside(path_, L".bad-", kDamagedKept) ? Outcome::Damaged : Outcome::Busy;
    return load;
  }
  load.outcome = Outcome::Loaded;
  load.book = std::move(read.book);
  snapshotBytes_ = read.snapshotBytes;
  changeBytes_ = read.changeBytes;
  // `whole` speaks for the sealed records, tailIgnored for the text inside them. The sizes are set
  // first because NeedsCompaction reads them.
  load.mustRewrite = !whole || read.tailIgnored || NeedsCompaction();
  return load;
}

bool HistoryFile::Append(std::string_view changeLine) {
  if (!Prepare()) return false;
  std::optional<std::string> sealed = cipher_->Seal(changeLine);
  if (!sealed) return false;
  std::string record;
  AppendRecord(record, *sealed);
  // OPEN_EXISTING makes this fail until Rewrite has made the file with its header;
  // FILE_APPEND_DATA puts the bytes at the end.
  FileHandle file(CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  if (!WriteFile(file.Get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr) ||
      written != record.size()) {
    return false;
  }
  changeBytes_ += changeLine.size();
  return true;
}

bool HistoryFile::Rewrite(const HistoryBook& book) {
  if (!Prepare()) return false;
  const std::string snapshot = EncodeHistory(book, HistoryAccountTag(account_));
  std::optional<std::string> sealed = cipher_->Seal(snapshot);
  if (!sealed) return false;
  std::string bytes(kSealedHeader);
  AppendRecord(bytes, *sealed);
  if (!ReplaceWholeFile(path_, bytes)) return false;
  // Set only once the file is replaced, so a failed rewrite leaves both counts as they were.
  snapshotBytes_ = snapshot.size();
  changeBytes_ = 0;
  return true;
}

bool HistoryFile::NeedsCompaction() const { return HistoryNeedsCompaction(snapshotBytes_, changeBytes_); }

}  // namespace norvak
