/*
 * Builds the whole CSV text in memory. Each row is gathered as a list of cells in header order,
 * and AppendRow passes each cell through CsvCell, so none reaches the output without the formula
 * and quoting steps. The book is only read.
 */
#include "history/history_export.h"

#include "history/history_time.h"
#include "workspace/number_row.h"

namespace norvak {
namespace {

std::string_view EndText(HistoryEnd end) {
  switch (end) {
    case HistoryEnd::Released: return "已释放";
    case HistoryEnd::Finished: return "已完成";
    case HistoryEnd::Open: break;
  }
  // Open lands here, as would a value outside the enum.
  return "未结束";
}

void AppendRow(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) out += ',';
    out += CsvCell(cells[i]);
  }
  out += "\r\n";
}

}  // namespace

const std::vector<std::string_view>& HistoryCsvHeader() {
  static const std::vector<std::string_view> header = {
      "取号时间", "项目ID", "项目名称", "类型",          "号码",   "运营商", "归属地",
      "卡商",     "指定号码", "价格",   "短信/语音内容", "验证码", "结束",   "结束时间"};
  return header;
}

std::string CsvCell(std::string_view text) {
  std::string cell;
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
                        text[0] == '\r')) {
    cell += '\'';
  }
  cell += text;
  // The apostrophe is already in place, so it ends up inside the quotes: `=1,2` becomes `"'=1,2"`.
  // Quotes in the text are doubled: `a"b` becomes `"a""b"`.
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string ExportHistoryCsv(const HistoryBook& book, const std::vector<std::uint32_t>& rows,
                             std::int64_t utcOffsetSeconds) {
  std::string out = "\xEF\xBB\xBF";
  std::vector<std::string> cells(HistoryCsvHeader().begin(), HistoryCsvHeader().end());
  AppendRow(out, cells);
  for (const std::uint32_t position : rows) {
    if (position >= book.Size()) continue;
    const HistoryNumber& number = book.At(position);
    std::string texts;
    std::string codes;
    for (std::size_t i = 0; i < number.messages.size(); ++i) {
      // A message without a code still gets its line: no code, then 1234, gives an empty line and
      // 1234.
      if (i != 0) {
        texts += '\n';
        codes += '\n';
      }
      texts += number.messages[i].text;
      codes += number.messages[i].bestCode;
    }
    // An open number has no end time, so its last cell stays empty instead of showing the time for
    // 0.
    const bool open = number.end == HistoryEnd::Open;
    // The cells follow HistoryCsvHeader() one for one; a column added there needs its value at the
    // same place here.
    cells = {LocalTimeText(number.takenAtUnixSeconds, utcOffsetSeconds),
             number.projectId,
             number.projectName,
             std::string(TypeTextOf(number.typeCode)),
             number.number,
             number.filters.carrier,
             number.filters.area,
             number.filters.dealer,
             number.filters.specificNumber,
             number.price,
             std::move(texts),
             std::move(codes),
             std::string(EndText(number.end)),
             open ? std::string() : LocalTimeText(number.endedAtUnixSeconds, utcOffsetSeconds)};
    AppendRow(out, cells);
  }
  return out;
}

}  // namespace norvak
