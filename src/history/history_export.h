#pragma once
// The history window's export: a CSV file a spreadsheet opens as it is.
// UTF-8 with a byte-order mark (so the spreadsheet does not take it for the
// local code page), CRLF between rows, RFC 4180 quoting. A cell that a
// spreadsheet would take for a formula (its text starts with =, +, -, @,
// tab or CR) gets an apostrophe in front: SMS texts come from anyone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_book.h"

namespace norvak {

// The header row's cells, in column order: 取号时间, 项目ID, 项目名称, 类型,
// 号码, 运营商, 归属地, 卡商, 指定号码, 价格, 短信/语音内容, 验证码, 结束,
// 结束时间. Messages of one number share a cell, one per line, as do their
// codes; times are local "YYYY-MM-DD HH:MM:SS".
const std::vector<std::string_view>& HistoryCsvHeader();

// One row per position of `rows` (the search result shown), in that order;
// positions past the book are left out.
std::string ExportHistoryCsv(const HistoryBook& book, const std::vector<std::uint32_t>& rows,
                             std::int64_t utcOffsetSeconds);

// One cell as written: the apostrophe where needed, then quotes where needed.
std::string CsvCell(std::string_view text);

}  // namespace norvak
