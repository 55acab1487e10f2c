#pragma once
// The account's history on disk, in the local application-data folder:
// the text of history_format.h sealed record by record (record_cipher_win.h)
// under a key of the Windows user's, named without naming the account.
//
//   norvak-history-sealed 1 LF
//   then records: length (4 bytes, little-endian) ‖ sealed bytes
//
// The first record is the snapshot; each later one a change line. A record
// that is torn or fails to open ends what is read; what came before stands.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "history/history_book.h"
#include "storage/record_cipher_win.h"

namespace norvak {

class HistoryFile {
 public:
  HistoryFile(std::wstring folder, std::string account);

  enum class Outcome {
    Loaded,
    None,     // no history yet
    Busy,     // held by another program now: try again later
    Newer,    // a later version's: left alone, neither read nor written
    Damaged,  // not ours or altered: moved aside as "<name>.bad-N"
    NoKey,    // the folder or the user's key cannot be had
  };
  struct Load {
    Outcome outcome = Outcome::None;
    HistoryBook book;
    bool mustRewrite = false;  // a tail was left out, or the changes outgrew the snapshot
  };
  // Reads the whole file; also finds the name and key on first use.
  Load Read();

  // A change line of history_format.h appended as one sealed record.
  bool Append(std::string_view changeLine);
  // The whole book as a new snapshot, through a temporary file and a move.
  bool Rewrite(const HistoryBook& book);
  // True once the appended changes outgrow the snapshot.
  bool NeedsCompaction() const;

  const std::wstring& Path() const { return path_; }

 private:
  bool Prepare();  // name and key

  std::wstring folder_;
  std::string account_;
  std::wstring path_;
  std::optional<RecordCipher> cipher_;
  std::size_t snapshotBytes_ = 0;
  std::size_t changeBytes_ = 0;
};

// Where an account's history lies in `folder` for the current user; empty
// when the user's key cannot be had. For tests and tools.
std::wstring HistoryFilePath(const std::wstring& folder, std::string_view account);

}  // namespace norvak
