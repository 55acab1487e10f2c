/*
 * Builds a book of four numbers and checks which positions SearchHistory returns for a text, a
 * date range or both. Expected lists run from the newest number to the oldest, as positions do, so
 * a right set in a wrong order fails too.
 */
#include "history/history_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_samples.h"

namespace norvak {
namespace {

using test::PlainNumber;
using test::Sms;

// Positions after adding: 0 "voice" (400), 1 "b" (300), 2 "a" (200), 3 "old" (100).
HistoryBook SearchBook() {
  // Added oldest first while positions count from the newest, so "old" starts at 0 and ends at 3
  // once the others are in.
  HistoryBook book;
  HistoryNumber old = PlainNumber("old", 100, "12");
  old.number = "13000000001";
  book.Add(old);
  HistoryNumber a = PlainNumber("a", 200, "12");
  a.number = "13800138000";
  a.messages.push_back(Sms(230, "【Qingning】Your CODE is 4839", "4839"));
  book.Add(a);
  HistoryNumber b = PlainNumber("b", 300, "777");
  b.projectName = "ExpressMail 快递";
  b.number = "15900000002";
  b.filters.area = "广东";  // filters are not searched
  b.messages.push_back(Sms(330, "您的验证码是 5521", "5521"));
  b.messages.push_back(Sms(340, "第二条 abc", "9090"));
  book.Add(b);
  HistoryNumber voice = PlainNumber("voice", 400, "31");
  voice.number = "17700000003";
  voice.messages.push_back({430, true, "http://h/Voice-7.WAV", ""});
  book.Add(voice);
  return book;
}

TEST(HistorySearchTest, TextIsFoundInEverySearchedFieldAndLettersIgnoreCase) {
  const HistoryBook book = SearchBook();
  // The digits are picked to tell numbers apart: 0000 occurs in three phone numbers, but
  // 13800138000 has no more than three zeros in a row, which leaves position 2 out.
  const struct {
    const char* text;
    std::vector<std::uint32_t> positions;
  } cases[] = {
      {"", {0, 1, 2, 3}},
      {"138001", {2}},              // number
      {"777", {1}},                 // project ID
      {"expressMAIL", {1}},         // project name, either case
      {"快递", {1}},                // project name, Chinese
      {"your code", {2}},           // message text
      {"9090", {1}},                // a later message's code
      {"voice-7.wav", {0}},         // a recording's address
      {"12", {2, 3}},               // project ID of two
      {"0000", {0, 1, 3}},          // within numbers
      {"广东", {}},                 // filters are no search field
      {"验证码是 5521 ", {}},       // a trailing space is part of the text
      {"4839x", {}},
  };
  for (const auto& c : cases) {
    // With no dates set the range is open at both ends, so the empty text returns the whole book.
    HistoryQuery query;
    query.text = c.text;
    EXPECT_EQ(SearchHistory(book, query), c.positions) << c.text;
  }
}

TEST(HistorySearchTest, TheDateRangeIncludesItsStartAndExcludesItsEnd) {
  const HistoryBook book = SearchBook();
  // Reversed ends find nothing. Text and range must both hold: from 100 to 301, "b" at 300 is in
  // range but lacks 12, and "voice" has 1770 but lies outside at 400.
  const struct {
    std::optional<std::int64_t> from, to;
    const char* text;
    std::vector<std::uint32_t> positions;
  } cases[] = {
      {200, 300, "", {2}},
      {200, 301, "", {1, 2}},
      {std::nullopt, 200, "", {3}},
      {300, std::nullopt, "", {0, 1}},
      {INT64_MIN, INT64_MAX, "", {0, 1, 2, 3}},
      {300, 200, "", {}},
      {100, 301, "12", {2, 3}},
      {100, 301, "1770", {}},
  };
  for (const auto& c : cases) {
    HistoryQuery query;
    query.text = c.text;
    query.fromUnixSeconds = c.from;
    query.toUnixSeconds = c.to;
    EXPECT_EQ(SearchHistory(book, query), c.positions) << c.from.value_or(-1) << ".." << c.to.value_or(-1);
  }
}

}  // namespace
}  // namespace norvak
