#pragma once
// The history on disk: a snapshot of the whole book, then change lines
// appended as numbers come, codes arrive and numbers end, so a code costs
// one short append instead of a rewrite of up to 100 000 numbers. Text,
// UTF-8, every line ends in LF:
//
//   norvak-history 1
//   account <account tag>
//   numbers <N>
//   <number line>                                    (N lines, oldest first)
//   end <SHA-256 of every byte above, hex>
//   +<check> TAB <change>                            (any number of lines)
//
// A number line: n TAB id TAB taken TAB type TAB project ID TAB project name
// TAB carrier TAB area TAB dealer TAB specific number TAB price TAB number
// TAB end (o, r or f) TAB ended at, then per message: TAB at TAB voice (0 or
// 1) TAB text TAB best code. A change is a number line (a number entered the
// list), "m TAB id TAB at TAB voice TAB text TAB best code" (a message), or
// "e TAB id TAB end TAB at" (a number ended). <check> is the first 16 hex
// digits of the SHA-256 of the change. Backslash, tab, CR and LF inside a
// text are written \\ \t \r \n; times are decimal Unix seconds.
//
// The snapshot must be whole (its hash) or nothing is read. Change lines are
// applied in order through the book's own rules until the first one that is
// torn (no LF: the program stopped mid-write) or fails its check; the reader
// says so, and the writer then rewrites the file before appending again.
// Change lines add numbers in taken order only, so reading never inserts
// in the middle of the book: a number the book did not put at position 0
// (the clock was set back) is written by a rewrite, as are Clear and
// pruning, and compaction once the change lines outgrow the snapshot
// (HistoryNeedsCompaction).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "history/history_book.h"

namespace norvak {

// A snapshot is written with the newest numbers that fit in this, so a
// history of long texts stays readable; compaction keeps the change lines
// below the same size, so a file this program wrote stays below the total.
inline constexpr std::size_t kLargestHistorySnapshot = 48u << 20;
inline constexpr std::size_t kLargestHistoryFile = 128u << 20;
inline constexpr int kHistoryFormatVersion = 1;

// Names the account without naming it: lower-case hex of a SHA-256.
std::string HistoryAccountTag(std::string_view account);

std::string EncodeHistory(const HistoryBook& book, std::string_view accountTag);

// One change line each, to append to the file after the book took the change
// (each normalises as the book does, so replaying gives the same book).
std::string EncodeHistoryAdd(const HistoryNumber& number);
std::string EncodeHistoryMessage(std::string_view id, const HistoryMessage& message);
std::string EncodeHistoryEnd(std::string_view id, HistoryEnd end, std::int64_t atUnixSeconds);

enum class HistoryReadStatus {
  Read,
  NotHistory,    // not written whole by this program: unreadable, altered or too large
  NewerVersion,  // written by a later program: keep the file, do not overwrite it
  OtherAccount,  // a history, of another account
};

struct HistoryRead {
  HistoryReadStatus status = HistoryReadStatus::NotHistory;
  HistoryBook book;                 // empty unless Read
  std::size_t snapshotBytes = 0;    // bytes up to and with the end line
  std::size_t changeBytes = 0;      // bytes of the change lines applied
  std::size_t changesApplied = 0;   // change lines read (some may have changed nothing)
  bool tailIgnored = false;         // a torn or failing line and what followed it were left out
};

// Reads a whole file. Bounded: more than kLargestHistoryFile bytes, more
// than kMostHistoryNumbers numbers, a time outside 0..year 9999, a text or a
// message count past the bounds of history_record.h, or two numbers with one
// id are NotHistory; no count in the file sizes an allocation beyond what
// the bytes can hold.
HistoryRead DecodeHistory(std::string_view bytes, std::string_view accountTag);

// True when the file should be rewritten whole (EncodeHistory) rather than
// appended to: the change lines outgrew the snapshot.
bool HistoryNeedsCompaction(std::size_t snapshotBytes, std::size_t changeBytes);

}  // namespace norvak
