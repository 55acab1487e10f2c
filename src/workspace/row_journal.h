#pragma once
// The number list as it is kept on disk between runs, so numbers the user
// paid for survive a closed window, a crash or a restart. Text, UTF-8:
//
//   norvak-row-journal 1
//   account <SHA-256 of the account, hex>
//   rows <N>
//   <taken at, Unix seconds> TAB <column 0> TAB ... <column 8>     (N lines, top row first)
//   end <SHA-256 of every byte above, hex>
//
// Backslash, tab, CR and LF inside a text are written \\ \t \r \n. The
// closing hash makes a torn or altered file read as unreadable, never as
// fewer rows. Nothing secret is kept: no password, no token.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/number_row.h"

namespace norvak {

struct JournalRow {
  NumberRow cells;
  std::int64_t takenAtUnixSeconds = 0;

  bool operator==(const JournalRow&) const = default;
};

struct RowJournal {
  std::string accountTag;        // JournalAccountTag of the owner
  std::vector<JournalRow> rows;  // top row first
};

// A file larger than this is no journal this program wrote for a real list.
inline constexpr std::size_t kLargestRowJournal = 4u << 20;

// Names the account without naming it: lower-case hex of a SHA-256.
std::string JournalAccountTag(std::string_view account);

std::string EncodeRowJournal(const RowJournal& journal);

// nullopt for anything this program did not write whole: a wrong header or
// version, a bad line, escape or count, a hash that does not match, bytes
// after the end, a row without a key or two rows with one, or more than
// kLargestRowJournal bytes; and for rows a take answer could not have made
// (see IsRestorableRow). Memory grows with the rows read, never with a
// count the file claims.
std::optional<RowJournal> DecodeRowJournal(std::string_view bytes);

// A journal a later version of the program wrote: its header names a
// higher version. Such a file is left as it is for that version.
bool IsNewerRowJournal(std::string_view bytes);

// The checks a row passes before it is polled again: a known type, a
// number as a take answer gives it, a project ID and key of plain
// characters, a voice address on the web, a taken time between 1970 and
// the year 9999.
bool IsRestorableRow(const JournalRow& row);
inline constexpr std::int64_t kLatestJournalTime = 253402300799;  // 9999-12-31 23:59:59 UTC

// Rows still holding a number the platform has not finished with: what a
// restore would bring back to life.
int UnfinishedRowCount(const std::vector<JournalRow>& rows);

}  // namespace norvak
