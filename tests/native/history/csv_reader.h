#pragma once
// A strict RFC 4180 reader, to read exported files back the way a
// spreadsheet does: CRLF ends a record, a quoted field may hold commas,
// CR, LF and doubled quotes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::test {

using CsvRecords = std::vector<std::vector<std::string>>;

// nullopt for text RFC 4180 does not allow: a quote inside an unquoted
// field, text after a closing quote, an unclosed quote, a bare CR or LF
// outside quotes, or no CRLF after the last record.
std::optional<CsvRecords> ReadCsv(std::string_view text);

}  // namespace norvak::test
