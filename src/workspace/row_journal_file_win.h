#pragma once
// The journal file of one account in a folder of the user's: claimed by one
// client at a time, read with a bound, and replaced whole so that a crash
// in the middle of a write leaves the previous journal, never half of one.
#include <string>
#include <string_view>

#include "update/unique_handle_win.h"
#include "workspace/row_journal.h"

namespace norvak {

// "<folder>\rows-<first 32 digits of the account tag>.journal".
std::wstring RowJournalPath(const std::wstring& folder, std::string_view account);

class RowJournalFile {
 public:
  enum class Claim {
    Held,           // this client reads and writes the journal
    HeldElsewhere,  // another client of the account holds it
    NoFolder,       // the folder cannot be made: nothing can be kept
  };
  enum class ReadResult { None, Read, Unreadable };

  RowJournalFile(std::wstring folder, std::string_view account);

  // Makes the folder and takes the account's lock, held until Release or
  // the end of the process, however it ends.
  Claim Acquire();
  void Release() { lock_.Reset(); }

  // Unreadable also covers another account's journal under this name.
  ReadResult Read(RowJournal& journal) const;
  // Writes through a temporary file and a replacing move; no rows removes
  // the file. False when the journal on disk is not the one given.
  bool Write(const std::vector<JournalRow>& rows) const;
  bool Remove() const;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring folder_;
  std::wstring path_;
  std::string accountTag_;
  FileHandle lock_;
};

}  // namespace norvak
