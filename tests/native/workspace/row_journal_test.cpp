/*
 * Tests the journal that turns an account tag and number rows into bytes and back. The format has
 * a version line, an account line, a row count, one tab-separated line per row and an end line
 * with the SHA-256 of everything before it. The tests round-trip SampleJournal, damage its bytes,
 * or build a body by hand and seal it with a matching hash. DecodeRowJournal gives either the
 * whole journal or nothing.
 */
#include "workspace/row_journal.h"

#include <gtest/gtest.h>

#include "allocation_count.h"
#include "update/sha256.h"

namespace norvak {
namespace {

RowJournal SampleJournal() {
  RowJournal journal;
  journal.accountTag = JournalAccountTag("tester");
  // The line break, tab and backslash in this text are characters the format uses itself, so they
  // come back only if they are escaped. The literal backslash and n in the next row must not come
  // back as a line break.
  journal.rows.push_back({{"接收短信", "12", "动作任务完成", "13800138000",
                           "【青柠外卖】您的验证码是483920，\"10分钟\"内有效\r\n第二行\t制表\\反斜杠", "", "", "k1", ""},
                          1765700000});
  // Texts the platform's code page cannot hold, and every cell filled.
  journal.rows.push_back({{"接收语音", "31", "准备开始取码", "13900139000", "😀 한국어 ÿ \\n literal", "32", "7",
                           "k2", "http://127.0.0.1:9/files/voice-1.wav"},
                          0});
  // Time 0 in the row before and kLatestJournalTime here must both be accepted; the table of
  // refused journals tries -1 and 253402300800.
  journal.rows.push_back({{"发送短信", "7", "", "8613700137000", "", "", "", "k3", ""}, kLatestJournalTime});
  return journal;
}

TEST(RowJournalTest, EveryColumnOfEveryRowComesBackAsItWasWritten) {
  const RowJournal journal = SampleJournal();
  const std::string bytes = EncodeRowJournal(journal);
  auto decoded = DecodeRowJournal(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->accountTag, journal.accountTag);
  EXPECT_EQ(decoded->rows, journal.rows);
  // One line per row: texts with line breaks do not split a row.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4 + 3);

  // A journal without rows is valid and decodes to an empty list, which callers can tell from an
  // unreadable one.
  RowJournal empty;
  empty.accountTag = JournalAccountTag("tester");
  auto decodedEmpty = DecodeRowJournal(EncodeRowJournal(empty));
  ASSERT_TRUE(decodedEmpty);
  EXPECT_TRUE(decodedEmpty->rows.empty());
}

TEST(RowJournalTest, TheAccountIsNamedByATagThatDiffersPerAccountAndHidesTheName) {
  const std::string tag = JournalAccountTag("tester");
  EXPECT_EQ(tag.size(), 64u);
  EXPECT_EQ(tag, JournalAccountTag("tester"));
  // Upper and lower case count as different accounts.
  EXPECT_NE(tag, JournalAccountTag("Tester"));
  EXPECT_NE(tag, JournalAccountTag("demouser"));
  EXPECT_EQ(EncodeRowJournal(SampleJournal()).find("tester"), std::string::npos);
}

TEST(RowJournalTest, EveryTornCopyOfAJournalIsUnreadable) {
  const std::string bytes = EncodeRowJournal(SampleJournal());
  // The last length tried lacks just the final line break, and that is refused too.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(DecodeRowJournal(bytes.substr(0, length))) << "cut at " << length;
  }
}

// Rewrites the rows part and seals it again, so only the rule under test fails.
std::string Sealed(const std::string& body) { return body + "end " + Sha256Hex(body) + "\n"; }

TEST(RowJournalTest, WhatThisProgramDidNotWriteIsRefused) {
  const std::string tag = JournalAccountTag("tester");
  const std::string head = "norvak-row-journal 1\naccount " + tag + "\n";
  // Ten fields: the time, then type, project, status, number, three empty cells, the key and an
  // empty last cell. Many cases below change one part of this shape.
  const std::string row = "1\t接收短信\t12\t准备开始取码\t13800138000\t\t\t\tk1\t\n";
  const std::string good = EncodeRowJournal(SampleJournal());
  std::string flipped = good;
  // Turns 483920 into 583920 while the end line keeps the old hash, so the text is well formed and
  // the hash has to catch the change.
  flipped[flipped.find("483920")] = '5';
  // The count 99999999999999999999 is beyond 64 bits, so reading it must fail instead of wrapping
  // round. The least time, -9223372036854775808, does fit 64 bits and has to be refused for its
  // range.
  struct Case {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"empty", ""},
      {"garbage", "\x89PNG\r\n\x1a\n not a journal at all\n"},
      {"one byte changed", flipped},
      {"bytes after the end", good + "x"},
      {"a newer version", Sealed("norvak-row-journal 2\naccount " + tag + "\nrows 1\n" + row)},
      {"an account that is no tag", Sealed("norvak-row-journal 1\naccount tester\nrows 1\n" + row)},
      {"more rows counted than there are", Sealed(head + "rows 2\n" + row)},
      {"a count that no file can hold", Sealed(head + "rows 99999999999999999999\n" + row)},
      {"fewer rows counted", Sealed(head + "rows 0\n" + row)},
      {"a row of nine fields", Sealed(head + "rows 1\n1\ta\tb\tc\td\te\tf\tg\tk1\n")},
      {"a row of eleven fields", Sealed(head + "rows 1\n1\ta\tb\tc\td\te\tf\tg\tk1\ti\tj\n")},
      {"a time that is no number", Sealed(head + "rows 1\n+1\ta\tb\tc\td\te\tf\tg\tk1\ti\n")},
      {"an unknown escape", Sealed(head + "rows 1\n1\ta\\x\tb\tc\td\te\tf\tg\tk1\ti\n")},
      {"a text ending in a lone backslash", Sealed(head + "rows 1\n1\ta\\\tb\tc\td\te\tf\tg\tk1\ti\n")},
      {"a row without a key", Sealed(head + "rows 1\n1\ta\tb\tc\td\te\tf\tg\t\ti\n")},
      {"two rows with one key", Sealed(head + "rows 2\n" + row + row)},
      // What a take answer could not have made is not polled again.
      {"an unknown type", Sealed(head + "rows 1\n1\t接收\t12\t\t13800138000\t\t\t\tk1\t\n")},
      {"no number", Sealed(head + "rows 1\n1\t接收短信\t12\t\t\t\t\t\tk1\t\n")},
      {"a number with letters", Sealed(head + "rows 1\n1\t接收短信\t12\t\t1380013800a\t\t\t\tk1\t\n")},
      {"a project with a space", Sealed(head + "rows 1\n1\t接收短信\t1 2\t\t13800138000\t\t\t\tk1\t\n")},
      {"no project", Sealed(head + "rows 1\n1\t接收短信\t\t\t13800138000\t\t\t\tk1\t\n")},
      {"a key with a tab", Sealed(head + "rows 1\n1\t接收短信\t12\t\t13800138000\t\t\t\tk\\t1\t\n")},
      {"a voice file on the disk", Sealed(head + "rows 1\n1\t接收语音\t12\t\t13800138000\t\t\t\tk1\tfile:///c:/x.wav\n")},
      {"a time before 1970", Sealed(head + "rows 1\n-1\t接收短信\t12\t\t13800138000\t\t\t\tk1\t\n")},
      {"the least time", Sealed(head + "rows 1\n-9223372036854775808\t接收短信\t12\t\t13800138000\t\t\t\tk1\t\n")},
      {"a time past 9999", Sealed(head + "rows 1\n253402300800\t接收短信\t12\t\t13800138000\t\t\t\tk1\t\n")},
      {"a hash in capitals", [&] {
         std::string body = head + "rows 1\n" + row;
         std::string digest = Sha256Hex(body);
         // The digest keeps its value and changes its spelling, so the hash is compared as text in
         // lower case. The cast to unsigned char is needed because toupper is undefined for
         // negative values.
         for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return body + "end " + digest + "\n";
       }()},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeRowJournal(c.bytes)) << c.what;
  // Without this case the table would also pass if the shared head or row were malformed, or if
  // the decoder refused everything.
  EXPECT_TRUE(DecodeRowJournal(Sealed(head + "rows 1\n" + row))) << "the control case";
}

TEST(RowJournalTest, ACountTheFileClaimsSizesNoMemory) {
  const std::string head = "norvak-row-journal 1\naccount " + JournalAccountTag("tester") + "\n";
  // One real row with a long code, under a count as large as the bytes allow.
  const std::string row = "1\t接收短信\t12\t\t13800138000\t" + std::string(1u << 20, 'x') + "\t\t\tk1\t\n";
  // A row takes at least ten bytes, nine tabs and a line break, so the size divided by ten is the
  // most rows the bytes could hold. Taking off 100 keeps the claim, a little over a hundred
  // thousand rows, just below that, so a check of the count against the size alone would let it
  // through.
  const std::size_t claimed = (head.size() + row.size()) / (kNumberColumnCount + 1) - 100;
  const std::string body = head + "rows " + std::to_string(claimed) + "\n" + row;
  const std::string bytes = Sealed(body);
  // Counting starts after the input has been built, so the strings above are not in the totals.
  test::AllocationCount count;
  EXPECT_FALSE(DecodeRowJournal(bytes));
  // BytesAsked adds up all requests, including memory already freed. Copying the one real row fits
  // within four times the input; reserving room for every claimed row of nine texts would not.
  EXPECT_LE(count.BytesAsked(), 4 * bytes.size()) << "largest single request " << count.LargestAsked();
}

TEST(RowJournalTest, ANewerVersionIsToldApartFromDamage) {
  const std::string tag = JournalAccountTag("tester");
  // The version must be a whole number above 1. The first two inputs have no end line and still
  // count as newer, because a later format may differ after its first line; 0, 2x and -3 are
  // treated as damage.
  struct Case {
    std::string bytes;
    bool newer;
  } const cases[] = {
      {"norvak-row-journal 2\naccount " + tag + "\n", true},
      {"norvak-row-journal 17\nanything", true},
      {EncodeRowJournal(SampleJournal()), false},
      {"norvak-row-journal 0\n", false},
      {"norvak-row-journal 2x\n", false},
      {"norvak-row-journal -3\n", false},
      {"garbage", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNewerRowJournal(c.bytes), c.newer) << c.bytes.substr(0, 24);
}

TEST(RowJournalTest, AFileLargerThanTheBoundIsRefusedBeforeItIsRead) {
  RowJournal journal;
  journal.accountTag = JournalAccountTag("tester");
  const std::string longCode(4000, 'x');
  // Stops once the codes alone are larger than kLargestRowJournal. Each row gets its own key,
  // since a repeated key would be refused for another reason.
  for (int i = 0; journal.rows.size() * longCode.size() <= kLargestRowJournal; ++i) {
    journal.rows.push_back({{"接收短信", "12", "", "13800138000", longCode, "", "", "k" + std::to_string(i), ""}, 1});
  }
  EXPECT_FALSE(DecodeRowJournal(EncodeRowJournal(journal)));
  // Half of the same rows decode, which shows that the size caused the refusal and not the
  // content.
  journal.rows.resize(journal.rows.size() / 2);
  EXPECT_TRUE(DecodeRowJournal(EncodeRowJournal(journal)));
}

TEST(RowJournalTest, OnlyRowsWithANumberThePlatformHasNotFinishedCountAsWaiting) {
  std::vector<JournalRow> rows;
  // The first four statuses, the empty one among them, still wait for the platform; the other five
  // are final.
  for (const char* status : {"准备开始取码", "尚未收到短信,请稍后再试", "", "准备等待发送", "动作任务完成", "发送成功",
                             "未获取此手机号", "手机号不正确", "无此项目"}) {
    rows.push_back({{"接收短信", "12", status, "13800138000", "", "", "", "k", ""}, 1});
  }
  // Its status would count as waiting, but without a number there is nothing to poll, so the total
  // stays at 4.
  rows.push_back({{"接收短信", "12", "准备开始取码", "", "", "", "", "k", ""}, 1});
  EXPECT_EQ(UnfinishedRowCount(rows), 4);
}

}  // namespace
}  // namespace norvak
