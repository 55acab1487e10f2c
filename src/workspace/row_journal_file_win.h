#pragma once
// The journal file of one account in a folder of the user's: claimed by one
// client at a time, sealed for the Windows user, named without naming the
// account, read with a bound, and replaced whole so that a crash in the
// middle of a write leaves the previous journal, never half of one.
#include <string>
#include <string_view>

#include "update/unique_handle_win.h"
#include "workspace/row_journal.h"

namespace norvak {

// What a journal's bytes are sealed for (see storage/user_protection_win.h).
inline constexpr std::string_view kRowJournalPurpose = "norvak row journal";

// The name journals had before they were sealed and keyed:
// "<folder>\rows-<first 32 digits of the account tag>.journal".
std::wstring LegacyRowJournalPath(const std::wstring& folder, std::string_view account);

class RowJournalFile {
 public:
  enum class Claim {
    Held,           // this client reads and writes the journal
    HeldElsewhere,  // another client of the account holds it
    Busy,           // the user's key file is held by another program now
    NoFolder,       // the folder cannot be made: nothing can be kept
  };
  enum class ReadResult {
    None,
    Read,
    Unreadable,  // damaged, or not ours: moved aside as "<name>.bad-N"
    Busy,        // held or refused now: try again later, and write nothing meanwhile
    Newer,       // a later version's: left alone
  };

  // `legacyFolder` is where journals of the earlier form may lie; they are
  // read once and then live on in the new form.
  RowJournalFile(std::wstring folder, std::string_view account, std::wstring legacyFolder);

  // Makes the folder, finds the journal's name and takes the account's
  // lock, held until Release or the end of the process, however it ends.
  Claim Acquire();
  void Release() { lock_.Reset(); }

  ReadResult Read(RowJournal& journal);
  // No rows removes the file. False when the journal on disk is not the one given.
  bool Write(const std::vector<JournalRow>& rows);

  // Empty until Acquire found the name.
  const std::wstring& Path() const { return path_; }

 private:
  ReadResult ReadLegacy(RowJournal& journal);

  std::wstring folder_;
  std::string account_;
  std::wstring legacyPath_;
  std::wstring path_;
  std::string accountTag_;
  FileHandle lock_;
  bool legacyPending_ = false;  // read from the earlier form, not yet written in the new
};

// Where an account's journal lies in `folder` for the current user; empty
// when the user's key cannot be had. For tests and tools.
std::wstring RowJournalPath(const std::wstring& folder, std::string_view account);

}  // namespace norvak
