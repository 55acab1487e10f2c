/*
 * Writes history books with the encoder, reads them back with DecodeHistory and compares them
 * position by position. A file is a snapshot closed by a hash, followed by change lines that each
 * carry a short check: damage to the snapshot refuses the file, while damage to a change line only
 * ends the reading there. Snapshot and Change seal hand-written lines with correct hashes, so that
 * the parser's own rules have to refuse them. Session keeps a book and its file in step for the
 * replay tests.
 */
#include "history/history_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_samples.h"
#include "update/sha256.h"

namespace norvak {
namespace {

using test::FullNumber;
using test::PlainNumber;
using test::Sms;

const std::string kTag = HistoryAccountTag("tester");

// k2@200 and k3@200 share a time, so the order among equals has to survive as well. k4 has the
// last second of the year 9999, the largest time the reader takes, and its empty name and price
// check that blank fields keep their places.
HistoryBook SampleBook() {
  HistoryBook book;
  book.Add(PlainNumber("k1@100", 100));
  book.Add(FullNumber("k2@200", 200));
  book.Add(PlainNumber("k3@200", 200));
  book.AddMessage("k1@100", Sms(130, "您的验证码是 1234", "1234"));
  book.End("k3@200", HistoryEnd::Finished, 9000);
  HistoryNumber farFuture = PlainNumber("k4", 253402300799);
  farFuture.projectName.clear();
  farFuture.price.clear();
  book.Add(farFuture);
  return book;
}

// The size check is fatal so that At is not called past the end of a shorter book. It leaves only
// this helper; the calling test goes on.
void ExpectSameBook(const HistoryBook& actual, const HistoryBook& expected) {
  ASSERT_EQ(actual.Size(), expected.Size());
  for (std::size_t i = 0; i < expected.Size(); ++i) EXPECT_EQ(actual.At(i), expected.At(i)) << "position " << i;
}

// A snapshot with a good hash around the given number lines: the reader's
// rules past the hash.
std::string Snapshot(const std::vector<std::string>& lines, std::string count = "") {
  // An empty count means the true number of lines; any other value lets a case lie about it. The
  // hash covers all text before the end line, header included.
  std::string text = "norvak-history 1\naccount " + kTag + "\nnumbers " +
                     (count.empty() ? std::to_string(lines.size()) : count) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "end " + Sha256Hex(text) + "\n";
}

// The check is the first 16 hex digits of the hash over the body alone, without the plus, the tab
// or the line end.
std::string Change(const std::string& body) { return "+" + Sha256Hex(body).substr(0, 16) + "\t" + body + "\n"; }

TEST(HistoryFormatTest, EveryFieldOfEveryNumberComesBackInOrder) {
  const HistoryBook book = SampleBook();
  const std::string bytes = EncodeHistory(book, kTag);
  HistoryRead read = DecodeHistory(bytes, kTag);
  ASSERT_EQ(read.status, HistoryReadStatus::Read);
  ExpectSameBook(read.book, book);
  EXPECT_EQ(read.snapshotBytes, bytes.size());
  EXPECT_FALSE(read.tailIgnored);
  // One line per number: texts with line breaks do not split one.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4 + 4);
  EXPECT_EQ(bytes.find("tester"), std::string::npos);

  EXPECT_EQ(DecodeHistory(EncodeHistory(HistoryBook(), kTag), kTag).status, HistoryReadStatus::Read);
}

TEST(HistoryFormatTest, TheReaderTellsWhatAFileIsWhenItIsNotOneToRead) {
  const std::string good = EncodeHistory(SampleBook(), kTag);
  std::string laterVersion = good;
  // Only the first line changes, so the old hash no longer matches. NewerVersion is still
  // expected, which means the version is judged before the hash.
  laterVersion.replace(0, good.find('\n'), "norvak-history 2");
  const struct {
    const char* what;
    std::string bytes;
    HistoryReadStatus status;
  } cases[] = {
      {"a later program's", laterVersion, HistoryReadStatus::NewerVersion},
      {"a much later one's, any content", "norvak-history 17\nwhatever\n", HistoryReadStatus::NewerVersion},
      {"version 0", "norvak-history 0\n", HistoryReadStatus::NotHistory},
      {"version 01", "norvak-history 01\n", HistoryReadStatus::NotHistory},
      {"no version", "norvak-history \n", HistoryReadStatus::NotHistory},
      {"a row journal", "norvak-row-journal 1\naccount x\nrows 0\n", HistoryReadStatus::NotHistory},
      {"empty", "", HistoryReadStatus::NotHistory},
      {"no line end", "norvak-history 1", HistoryReadStatus::NotHistory},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeHistory(c.bytes, kTag).status, c.status) << c.what;
  EXPECT_EQ(DecodeHistory(good, HistoryAccountTag("someone else")).status, HistoryReadStatus::OtherAccount);
  EXPECT_EQ(DecodeHistory(good, kTag).status, HistoryReadStatus::Read);
}

TEST(HistoryFormatTest, EveryTornOrAlteredSnapshotIsUnreadable) {
  const std::string bytes = EncodeHistory(SampleBook(), kTag);
  // Stops one byte short of the whole, so even a file that lacks just its final line end is
  // refused.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    ASSERT_EQ(DecodeHistory(bytes.substr(0, length), kTag).status, HistoryReadStatus::NotHistory) << length;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string altered = bytes;
    // Flips the lowest bit of one byte: the version digit 1 becomes 0, a tab (9) becomes 8. A flip
    // inside the account tag has to give NotHistory and not OtherAccount, so damage does not pass
    // for another account's file.
    altered[at] ^= 0x01;
    const HistoryReadStatus status = DecodeHistory(altered, kTag).status;
    // The version digit turned into a later one is a later program's file.
    if (status == HistoryReadStatus::NewerVersion) continue;
    ASSERT_EQ(status, HistoryReadStatus::NotHistory) << at;
  }
}

// What a program this one did not write says, with a hash that matches: the
// reader's own bounds, not the hash, must refuse it.
TEST(HistoryFormatTest, ANumberLineOutsideTheBoundsIsRefused) {
  // Twelve fields, from the mark and id to the phone number, with four empty filters between name
  // and price. A whole line adds the end and its time, o and 0 for an open number, then four
  // fields per message: time, voice flag, text, code.
  const std::string base = "n\tk\t100\t1\t12\t名\t\t\t\t\t0.50\t13800138000";
  const std::string message = "\t130\t0\tcode 1234\t1234";
  std::string tooManyMessages = base + "\to\t0";
  // Runs to kMostHistoryMessages inclusive, one message too many. The texts differ, so the rule
  // against repeats cannot be what refuses the line.
  for (std::size_t i = 0; i <= kMostHistoryMessages; ++i) tooManyMessages += "\t130\t0\tm" + std::to_string(i) + "\t";
  // Lines in a snapshot run oldest first, the reverse of positions in a book, which is why 200
  // before 100 is refused.
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::string count;
  } cases[] = {
      {"a time past the year 9999", {"n\tk\t253402300800\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"a negative time", {"n\tk\t-1\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"the most negative time", {"n\tk\t-9223372036854775808\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"a time past int64", {"n\tk\t99999999999999999999\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"a leading zero", {"n\tk\t0100\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"a message time out of range", {base + "\to\t0\t-5\t0\tx\t"}, ""},
      {"an open number with an end time", {base + "\to\t5"}, ""},
      {"an unknown end", {base + "\tx\t0"}, ""},
      {"a voice flag of 2", {base + "\to\t0\t130\t2\tx\t"}, ""},
      {"a message missing a field", {base + "\to\t0\t130\t0\tx"}, ""},
      {"a field missing", {"n\tk\t100\t1\t12\t\t\t\t\t\t\to\t0"}, ""},
      {"no id", {"n\t\t100\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"an unknown escape", {"n\tk\t100\t1\t12\t\\q\t\t\t\t\t\t\to\t0"}, ""},
      {"a field past its bound", {"n\tk\t100\t1\t12\t" + std::string(kLongestHistoryField + 1, 'x') + "\t\t\t\t\t\t\to\t0"}, ""},
      {"a message past its bound", {base + "\to\t0\t130\t0\t" + std::string(kLongestHistoryText + 1, 'x') + "\t"}, ""},
      {"too many messages", {tooManyMessages}, ""},
      {"one text twice", {base + "\to\t0" + message + message}, ""},
      {"two numbers with one id", {base + "\to\t0", base + "\to\t0"}, ""},
      {"newest first", {"n\tb\t200\t1\t12\t\t\t\t\t\t\t\to\t0", "n\ta\t100\t1\t12\t\t\t\t\t\t\t\to\t0"}, ""},
      {"a change mark in the snapshot", {"+" + base + "\to\t0"}, ""},
      {"fewer lines than counted", {base + "\to\t0"}, "2"},
      {"more lines than counted", {base + "\to\t0", "n\tb\t200\t1\t12\t\t\t\t\t\t\t\to\t0"}, "1"},
      {"more numbers than a book holds", {}, "100001"},
      {"a count past the bytes", {}, "18446744073709551615"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeHistory(Snapshot(c.lines, c.count), kTag).status, HistoryReadStatus::NotHistory) << c.what;
  }
  // The control: the same base with one message reads, so the refusals built on it come from what
  // each case changed.
  EXPECT_EQ(DecodeHistory(Snapshot({base + "\to\t0" + message}), kTag).status, HistoryReadStatus::Read);
}

// The file as the program keeps it: a snapshot, then one line per change.
struct Session {
  HistoryBook book;
  std::string file = EncodeHistory(HistoryBook(), kTag);

  void Add(const HistoryNumber& number) {
    // A line is written only when the book took the change, so a refused one leaves the file
    // alone. Message and End keep the same rule.
    if (book.Add(number)) file += EncodeHistoryAdd(number);
  }
  void Message(const std::string& id, const HistoryMessage& message) {
    if (book.AddMessage(id, message)) file += EncodeHistoryMessage(id, message);
  }
  void End(const std::string& id, HistoryEnd end, std::int64_t at) {
    if (book.End(id, end, at)) file += EncodeHistoryEnd(id, end, at);
  }
};

// Seven calls give six lines, because the second message for k1 repeats the text of the first and
// is dropped in spite of its later time.
Session SampleSession() {
  Session session;
  session.Add(PlainNumber("k1", 100));
  session.Add(FullNumber("k2", 200));
  session.Message("k1", Sms(130, "您的验证码是 1234\n第二行", "1234"));
  session.Message("k1", Sms(140, "您的验证码是 1234\n第二行", "1234"));  // a repeat writes nothing
  // The time -7 is below the range the reader takes and the text is five characters over its
  // bound. EncodeHistoryMessage gets both raw, so the replay matches only if it writes what the
  // book stored.
  session.Message("k2", {-7, true, std::string(kLongestHistoryText + 5, 'v'), ""});  // cut as the book cuts it
  session.End("k1", HistoryEnd::Released, 150);
  session.Add(PlainNumber("k3", 300));
  return session;
}

TEST(HistoryFormatTest, ChangeLinesAfterTheSnapshotRebuildTheBook) {
  const Session session = SampleSession();
  HistoryRead read = DecodeHistory(session.file, kTag);
  ASSERT_EQ(read.status, HistoryReadStatus::Read);
  ExpectSameBook(read.book, session.book);
  EXPECT_EQ(read.changesApplied, 6u);
  EXPECT_EQ(read.snapshotBytes + read.changeBytes, session.file.size());
  EXPECT_FALSE(read.tailIgnored);

  // The same again on a snapshot that holds numbers already, and appends to
  // the rewrite of what was read.
  Session more;
  more.book = std::move(read.book);
  // Needed once the book is replaced: file still holds the default empty snapshot, where a message
  // for k3 would find no number.
  more.file = EncodeHistory(more.book, kTag);
  more.Message("k3", Sms(310, "code 9999", "9999"));
  HistoryRead again = DecodeHistory(more.file, kTag);
  ASSERT_EQ(again.status, HistoryReadStatus::Read);
  ExpectSameBook(again.book, more.book);
}

// The program may stop in the middle of any append: what is read is the
// book after the last whole line, and the reader says the rest was left out.
TEST(HistoryFormatTest, ATornLastLineLeavesTheLinesBeforeIt) {
  const Session session = SampleSession();
  const std::size_t snapshot = DecodeHistory(session.file, kTag).snapshotBytes;
  // Starts at the snapshot's end, since a shorter cut would tear the snapshot itself and be
  // refused.
  for (std::size_t length = snapshot; length <= session.file.size(); ++length) {
    const std::string torn = session.file.substr(0, length);
    const HistoryRead read = DecodeHistory(torn, kTag);
    ASSERT_EQ(read.status, HistoryReadStatus::Read) << length;
    // The snapshot ends in a line break, so rfind always finds one. At the first length whole
    // equals length and nothing is left out; one byte later whole stays put and tailIgnored must
    // be true.
    const std::size_t whole = torn.rfind('\n') + 1;
    EXPECT_EQ(read.snapshotBytes + read.changeBytes, whole) << length;
    EXPECT_EQ(read.tailIgnored, whole != length) << length;
    // Replaying the whole lines by hand gives the same book.
    HistoryRead prefix = DecodeHistory(torn.substr(0, whole), kTag);
    ExpectSameBook(read.book, prefix.book);
  }
}

TEST(HistoryFormatTest, ReadingStopsAtTheFirstChangeLineThatFailsItsCheck) {
  const std::string snapshot = EncodeHistory(HistoryBook(), kTag);
  const std::string addA = Change("n\ta\t100\t1\t12\t\t\t\t\t\t\t\to\t0");
  const std::string addB = Change("n\tb\t200\t1\t12\t\t\t\t\t\t\t\to\t0");
  std::string altered = addA;
  // Index 20 is the id: the plus is at 0, the check at 1 to 16, a tab at 17, then n, tab and a.
  // The body no longer matches its check.
  altered[20] = 'X';
  const struct {
    const char* what;
    std::string changes;
  } cases[] = {
      {"an altered line", altered + addB},
      {"no check", "n\ta\t100\t1\t12\t\t\t\t\t\t\t\to\t0\n" + addB},
      {"an unknown change", Change("x\ta") + addB},
      {"a message with a field missing", Change("m\ta\t130\t0\tx") + addB},
      {"an unknown end", Change("e\ta\tq\t5") + addB},
      // A late number is written by a rewrite: as a change it would be an
      // insert into the middle of the book.
      {"a number older than the newest", addB + addA},
  };
  for (const auto& c : cases) {
    const HistoryRead read = DecodeHistory(snapshot + c.changes, kTag);
    EXPECT_EQ(read.status, HistoryReadStatus::Read) << c.what;
    EXPECT_TRUE(read.tailIgnored) << c.what;
    // One is allowed for the last case, where addB is applied before the older addA ends the
    // reading.
    EXPECT_LE(read.book.Size(), 1u) << c.what;
  }
  // Changes for a number the book no longer holds change nothing, and are
  // no damage: retention dropped it after they were written.
  const HistoryRead read = DecodeHistory(snapshot + Change("m\tgone\t130\t0\tx\t") + addA, kTag);
  EXPECT_FALSE(read.tailIgnored);
  EXPECT_EQ(read.book.Size(), 1u);
}

TEST(HistoryFormatTest, ASnapshotKeepsTheNewestNumbersThatFitItsBound) {
  HistoryBook book;
  const std::string text(kLongestHistoryText, 'x');
  // The texts alone exceed the bound, before ids and separators are counted, so some numbers have
  // to be left out.
  const std::size_t count = kLargestHistorySnapshot / kLongestHistoryText + 100;
  for (std::size_t i = 0; i < count; ++i) {
    HistoryNumber number = PlainNumber("k" + std::to_string(i), static_cast<std::int64_t>(i));
    number.messages.push_back(Sms(1, text));
    book.Add(std::move(number));
  }
  const std::string bytes = EncodeHistory(book, kTag);
  EXPECT_LE(bytes.size(), kLargestHistorySnapshot);
  const HistoryRead read = DecodeHistory(bytes, kTag);
  ASSERT_EQ(read.status, HistoryReadStatus::Read);
  const std::size_t kept = read.book.Size();
  ASSERT_LT(kept, count);
  // Full up to less than one more number.
  EXPECT_GT(bytes.size() + 2 * (kLongestHistoryText + 64), kLargestHistorySnapshot);
  // Position 0 is the newest number, so matching the full book at both kept ends shows that the
  // dropped numbers are the oldest.
  EXPECT_EQ(read.book.At(0), book.At(0));
  EXPECT_EQ(read.book.At(kept - 1), book.At(kept - 1));
}

TEST(HistoryFormatTest, TheFileIsRewrittenOnceTheChangesOutgrowTheSnapshot) {
  // Changes of ten times the snapshot are still too few to rewrite here, so the rule has a floor,
  // between 1000 bytes and 300 KiB by these two lines.
  EXPECT_FALSE(HistoryNeedsCompaction(100, 1000));  // a young history appends
  EXPECT_TRUE(HistoryNeedsCompaction(100, 300u << 10));
  EXPECT_FALSE(HistoryNeedsCompaction(10u << 20, 10u << 20));
  // Past the floor the sizes are compared: equal at 10 MiB still appends, one byte more rewrites.
  EXPECT_TRUE(HistoryNeedsCompaction(10u << 20, (10u << 20) + 1));
  // What the rule allows, a reader accepts.
  EXPECT_LT(kLargestHistorySnapshot * 2 + (1u << 20), kLargestHistoryFile);
}

}  // namespace
}  // namespace norvak
