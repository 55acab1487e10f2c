/*
 * Exercises HistoryBook, an in-memory list of taken numbers, through its public calls. Numbers
 * enter by Add, gain messages by AddMessage and are closed by End; they leave through the capacity
 * limit, PruneOlderThan or Clear. The tests read the outcome back by position, newest first, and
 * by id, and the two ways must agree. Later tests cover Copy, whose result must change
 * independently of its source, and the revision that tells whether anything changed.
 */
#include "history/history_book.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history_samples.h"

namespace norvak {
namespace {

using test::PlainNumber;
using test::Sms;

// Reads through Size and At, so comparing the result checks both the order and the number of
// entries.
std::vector<std::string> IdsInView(const HistoryBook& book) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < book.Size(); ++i) ids.push_back(book.At(i).id);
  return ids;
}

TEST(HistoryBookTest, TheViewListsNewestFirstAndPositionsFollowLateNumbers) {
  HistoryBook book;
  EXPECT_TRUE(book.Add(PlainNumber("a", 100)));
  EXPECT_TRUE(book.Add(PlainNumber("b", 200)));
  EXPECT_TRUE(book.Add(PlainNumber("c", 200)));  // same second: added later is newer
  EXPECT_TRUE(book.Add(PlainNumber("late", 150)));  // the clock was set back
  // Sorted by time taken, then by order of adding: c precedes b within second 200, and late lands
  // between 200 and 100 although it was added last.
  EXPECT_EQ(IdsInView(book), (std::vector<std::string>{"c", "b", "late", "a"}));
  // PositionOf must be the inverse of At, also for entries that shifted when late was inserted
  // before them.
  for (std::size_t i = 0; i < book.Size(); ++i) EXPECT_EQ(book.PositionOf(book.At(i).id), i);
  EXPECT_EQ(book.PositionOf("missing"), std::nullopt);
  ASSERT_NE(book.Find("late"), nullptr);
  EXPECT_EQ(book.Find("late")->takenAtUnixSeconds, 150);
}

TEST(HistoryBookTest, AnIdEntersOnceAndNeedsText) {
  HistoryBook book;
  EXPECT_TRUE(book.Add(PlainNumber("a", 100)));
  EXPECT_FALSE(book.Add(PlainNumber("a", 300)));
  EXPECT_FALSE(book.Add(PlainNumber("", 300)));
  EXPECT_EQ(book.Size(), 1u);
  // Still 100: the refused second Add must not overwrite the time of the entry already there.
  EXPECT_EQ(book.Find("a")->takenAtUnixSeconds, 100);
}

TEST(HistoryBookTest, AFullBookDropsItsOldestAndForgetsItsId) {
  HistoryBook book(3);
  for (int i = 0; i < 3; ++i) book.Add(PlainNumber("n" + std::to_string(i), 100 + i));
  EXPECT_TRUE(book.Add(PlainNumber("n3", 103)));
  // The fourth number pushed out n0, the one with the smallest time, and Add still reported
  // success.
  EXPECT_EQ(IdsInView(book), (std::vector<std::string>{"n3", "n2", "n1"}));
  EXPECT_EQ(book.Find("n0"), nullptr);
  // Older than everything kept: it would be the one dropped.
  EXPECT_FALSE(book.Add(PlainNumber("old", 50)));
  EXPECT_EQ(book.Size(), 3u);
  // A dropped id may come back, as any new number.
  EXPECT_TRUE(book.Add(PlainNumber("n0", 104)));
  // Coming back with time 104 makes it the newest, so it sits at the front and n1 is dropped in
  // its place.
  EXPECT_EQ(book.PositionOf("n0"), 0u);
}

TEST(HistoryBookTest, MessagesAreKeptOncePerTextAndUpToTheBound) {
  HistoryBook book;
  book.Add(PlainNumber("a", 100));
  EXPECT_TRUE(book.AddMessage("a", Sms(110, "您的验证码是 1234", "1234")));
  // Every poll answers the same SMS again.
  EXPECT_FALSE(book.AddMessage("a", Sms(120, "您的验证码是 1234", "1234")));
  EXPECT_TRUE(book.AddMessage("a", Sms(130, "您的验证码是 5678", "5678")));
  EXPECT_FALSE(book.AddMessage("missing", Sms(130, "x")));
  ASSERT_EQ(book.Find("a")->messages.size(), 2u);
  // The second entry has time 130, not 120: the repeat was skipped by its text, although its time
  // differed.
  EXPECT_EQ(book.Find("a")->messages[1].atUnixSeconds, 130);

  // Starts at 2 because two messages are already stored. The texts have to differ, or they would
  // be refused as repeats before the bound is reached.
  for (std::size_t i = 2; i < kMostHistoryMessages; ++i) EXPECT_TRUE(book.AddMessage("a", Sms(140, std::to_string(i))));
  EXPECT_FALSE(book.AddMessage("a", Sms(140, "one too many")));
  EXPECT_EQ(book.Find("a")->messages.size(), kMostHistoryMessages);
}

// A number may arrive with its messages, from a file's change line.
TEST(HistoryBookTest, ANumberAddedWithMessagesKeepsTheFirstOfEachTextUpToTheBound) {
  HistoryBook book;
  HistoryNumber number = PlainNumber("a", 100);
  // Repeats need not be adjacent: of x, x, y, x only the first x and the y remain.
  for (const char* text : {"x", "x", "y", "x"}) number.messages.push_back(Sms(110, text));
  for (int i = 0; i < 70; ++i) number.messages.push_back(Sms(120 + i, "m" + std::to_string(i)));
  book.Add(number);
  const auto& kept = book.Find("a")->messages;
  ASSERT_EQ(kept.size(), kMostHistoryMessages);
  EXPECT_EQ(kept[0].text, "x");
  EXPECT_EQ(kept[1].text, "y");
  EXPECT_EQ(kept[2], Sms(120, "m0"));
  // x and y take two places, so a bound of 64 leaves room for m0 to m61, and the other eight are
  // dropped from the end.
  EXPECT_EQ(kept.back().text, "m61");
}

TEST(HistoryBookTest, TextsAreCutAtACharacterAndTimesHeldInRange) {
  HistoryBook book;
  HistoryNumber number = PlainNumber("a", -5);
  // 中 is three bytes in UTF-8 and only one would fit, so the whole character goes and the kept
  // text is one byte short of the limit.
  number.projectName = std::string(kLongestHistoryField - 1, 'x') + "中";  // the cut falls inside 中
  number.end = HistoryEnd::Open;
  number.endedAtUnixSeconds = 77;  // means nothing while open
  book.Add(number);
  book.AddMessage("a", Sms(INT64_MIN, std::string(kLongestHistoryText + 10, 'y')));
  const HistoryNumber& kept = *book.Find("a");
  EXPECT_EQ(kept.projectName, std::string(kLongestHistoryField - 1, 'x'));
  // Times below zero, -5 here and INT64_MIN for the message, are raised to 0 rather than refused.
  EXPECT_EQ(kept.takenAtUnixSeconds, 0);
  EXPECT_EQ(kept.endedAtUnixSeconds, 0);
  EXPECT_EQ(kept.messages[0].atUnixSeconds, 0);
  EXPECT_EQ(kept.messages[0].text.size(), kLongestHistoryText);
  EXPECT_TRUE(book.End("a", HistoryEnd::Finished, INT64_MAX));
  // End holds its time to an upper limit in the same way, so INT64_MAX is accepted but stored
  // smaller.
  EXPECT_EQ(book.Find("a")->endedAtUnixSeconds, 253402300799);
}

TEST(HistoryBookTest, ANumberEndsOnce) {
  HistoryBook book;
  book.Add(PlainNumber("a", 100));
  // Open is not an ending, so it is refused and the number can still be ended by the next call.
  EXPECT_FALSE(book.End("a", HistoryEnd::Open, 150));
  EXPECT_TRUE(book.End("a", HistoryEnd::Released, 150));
  EXPECT_FALSE(book.End("a", HistoryEnd::Finished, 160));
  EXPECT_FALSE(book.End("missing", HistoryEnd::Finished, 160));
  EXPECT_EQ(book.Find("a")->end, HistoryEnd::Released);
  // The refused End must leave both the first outcome and its time alone.
  EXPECT_EQ(book.Find("a")->endedAtUnixSeconds, 150);
}

TEST(HistoryBookTest, PruningDropsOnlyWhatWasTakenBefore) {
  HistoryBook book;
  for (int i = 0; i < 5; ++i) book.Add(PlainNumber("n" + std::to_string(i), 100 * i));
  // The times are 0, 100, 200, 300 and 400. The limit is exclusive: n0 and n1 go, while n2, taken
  // at exactly 200, stays.
  EXPECT_EQ(book.PruneOlderThan(200), 2u);
  EXPECT_EQ(IdsInView(book), (std::vector<std::string>{"n4", "n3", "n2"}));
  EXPECT_EQ(book.Find("n1"), nullptr);
  // The smallest possible limit must drop nothing; arithmetic on it that wrapped around could
  // empty the book.
  EXPECT_EQ(book.PruneOlderThan(INT64_MIN), 0u);
  book.Clear();
  EXPECT_EQ(book.Size(), 0u);
  EXPECT_EQ(book.Find("n4"), nullptr);
}

TEST(HistoryBookTest, ACopyIsWholeAndGoesItsOwnWay) {
  HistoryBook book(3);
  book.Add(PlainNumber("a", 100));
  book.Add(PlainNumber("b", 300));
  book.Add(PlainNumber("late", 200));
  HistoryBook copy = book.Copy();
  EXPECT_EQ(copy.Revision(), book.Revision());
  EXPECT_EQ(copy.Capacity(), 3u);
  EXPECT_EQ(IdsInView(copy), IdsInView(book));
  for (std::size_t i = 0; i < copy.Size(); ++i) EXPECT_EQ(copy.PositionOf(copy.At(i).id), i);
  // Same-second order carries over: the next number of that second is newer.
  EXPECT_TRUE(copy.Add(PlainNumber("c", 300)));
  // The copy was full, so adding c dropped a from it. The source must still hold a, which is
  // checked below.
  EXPECT_EQ(IdsInView(copy), (std::vector<std::string>{"c", "b", "late"}));
  // Shared numbers change on one side only, whichever side changes them.
  EXPECT_TRUE(copy.AddMessage("b", Sms(310, "x")));
  EXPECT_TRUE(book.Find("b")->messages.empty());
  EXPECT_NE(book.Find("a"), nullptr);
  // Taken before the source changes: the pointer must stay valid and keep showing an open number
  // after End runs on the other book.
  const HistoryNumber* copied = copy.Find("late");
  EXPECT_TRUE(book.End("late", HistoryEnd::Finished, 400));
  EXPECT_EQ(copied->end, HistoryEnd::Open);
  EXPECT_EQ(book.Find("late")->end, HistoryEnd::Finished);
  EXPECT_EQ(book.PositionOf("late"), 1u);
  // The copy can still end the number its own way, because the End on the source did not reach it.
  EXPECT_TRUE(copy.End("late", HistoryEnd::Released, 500));
  EXPECT_EQ(book.Find("late")->end, HistoryEnd::Finished);
}

// The saver writes when the revision moved: every change that took effect
// moves it, and nothing else does.
TEST(HistoryBookTest, TheRevisionMovesWithEveryChangeThatTookEffect) {
  HistoryBook book;
  struct Step {
    const char* what;
    std::function<bool(HistoryBook&)> change;
    bool moves;
  };
  // The steps share one book and build on each other, so their order matters: the repeats need the
  // earlier success, and the last prune empties the book before Clear runs on it.
  const std::vector<Step> steps = {
      {"add", [](HistoryBook& b) { return b.Add(PlainNumber("a", 100)); }, true},
      {"add again", [](HistoryBook& b) { return b.Add(PlainNumber("a", 100)); }, false},
      {"message", [](HistoryBook& b) { return b.AddMessage("a", Sms(1, "x")); }, true},
      {"repeated message", [](HistoryBook& b) { return b.AddMessage("a", Sms(2, "x")); }, false},
      {"end", [](HistoryBook& b) { return b.End("a", HistoryEnd::Finished, 3); }, true},
      {"end again", [](HistoryBook& b) { return b.End("a", HistoryEnd::Released, 4); }, false},
      {"prune nothing", [](HistoryBook& b) { return b.PruneOlderThan(50) != 0; }, false},
      {"prune", [](HistoryBook& b) { return b.PruneOlderThan(101) != 0; }, true},
      {"clear empty", [](HistoryBook& b) { b.Clear(); return false; }, false},
  };
  for (const Step& step : steps) {
    const std::uint64_t before = book.Revision();
    // For these steps the returned result and the revision must agree. Clear returns no result to
    // pass on, so its step gives a fixed false, matching the expectation that clearing an empty
    // book changes nothing.
    EXPECT_EQ(step.change(book), step.moves) << step.what;
    EXPECT_EQ(book.Revision() != before, step.moves) << step.what;
  }
}

}  // namespace
}  // namespace norvak
