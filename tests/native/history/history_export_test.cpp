#include "history/history_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_reader.h"
#include "history_samples.h"

namespace norvak {
namespace {

using test::PlainNumber;
using test::ReadCsv;
using test::Sms;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

test::CsvRecords ReadExport(const std::string& csv) {
  EXPECT_TRUE(csv.starts_with(kByteOrderMark));
  auto records = ReadCsv(std::string_view(csv).substr(kByteOrderMark.size()));
  EXPECT_TRUE(records) << csv;
  return records.value_or(test::CsvRecords{});
}

// Texts from anyone who can send an SMS, through export and a spreadsheet's
// reading: each comes back whole, with an apostrophe exactly where a
// spreadsheet would otherwise start a formula.
TEST(HistoryExportTest, HostileTextsComeBackWholeAndNeverAsFormulas) {
  const struct {
    std::string text;
    bool guarded;
  } cases[] = {
      {"=cmd|' /C calc'!A0", true},
      {"+1", true},
      {"-2+3", true},
      {"@SUM(1)", true},
      {"\t=1", true},
      {"\r=1", true},
      {"say \"hi\", then", false},
      {"a,b", false},
      {"line one\nline two\r\nthree", false},
      {"验证码 4839，请勿泄露", false},
      {"😀 code 1234", false},
      {"", false},
      {"1+1=2", false},  // not at the start
      {" =1", false},
      {"'=1", false},  // already an apostrophe: taken as text, kept as it is
  };
  HistoryBook book;
  std::vector<std::uint32_t> rows;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    HistoryNumber number = PlainNumber("k" + std::to_string(i), 1765700000 + static_cast<std::int64_t>(i));
    number.projectName = cases[i].text;
    number.messages.push_back(Sms(1765700100, cases[i].text, cases[i].text));
    ASSERT_TRUE(book.Add(std::move(number)));
  }
  for (std::uint32_t position = 0; position < book.Size(); ++position) rows.push_back(position);

  const auto records = ReadExport(ExportHistoryCsv(book, rows, 0));
  ASSERT_EQ(records.size(), 1 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Newest first: the last case is the first row.
    const std::vector<std::string>& record = records[std::size(cases) - i];
    const std::string expected = (cases[i].guarded ? "'" : "") + cases[i].text;
    ASSERT_EQ(record.size(), HistoryCsvHeader().size());
    EXPECT_EQ(record[2], expected) << i;   // 项目名称
    EXPECT_EQ(record[10], expected) << i;  // 短信/语音内容
    EXPECT_EQ(record[11], expected) << i;  // 验证码
  }
}

TEST(HistoryExportTest, ARowHoldsTheNumberAsTheHistoryShowsIt) {
  HistoryBook book;
  HistoryNumber number = test::FullNumber("k", 1765700000);
  number.price = "-0.50";  // a price is a text like any other
  book.Add(number);
  book.Add(PlainNumber("open", 1765700500));
  // Only the rows asked for, in the order asked; a stale position is skipped.
  const std::string csv = ExportHistoryCsv(book, {1, 0, 7}, 8 * 3600);
  EXPECT_NE(csv.find("\r\n"), std::string::npos);
  const auto records = ReadExport(csv);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], std::vector<std::string>(HistoryCsvHeader().begin(), HistoryCsvHeader().end()));
  const std::vector<std::string> full = {
      "2025-12-14 16:13:20", "31", "北辰语音\t第二\\n段", "接收语音", "13800138000", "1", "广东", "卡商\r\nA",
      "13900139000", "'-0.50",
      "【青柠外卖】您的验证码是483920，\"10分钟\"内有效\r\n第二行\nhttp://127.0.0.1:9/files/voice-1.wav\n😀 한국어 ÿ \\t literal",
      "483920\n\n1234", "已释放", "2025-12-14 16:15:20"};
  EXPECT_EQ(records[1], full);
  EXPECT_EQ(records[2][0], "2025-12-14 16:21:40");
  EXPECT_EQ(records[2][3], "接收短信");
  EXPECT_EQ(records[2][10], "");
  EXPECT_EQ(records[2][12], "未结束");
  EXPECT_EQ(records[2][13], "");

  // Nothing chosen: the header alone.
  EXPECT_EQ(ReadExport(ExportHistoryCsv(book, {}, 0)).size(), 1u);
}

}  // namespace
}  // namespace norvak
