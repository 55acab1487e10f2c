/*
 * Walks the text once with a single index. Each pass of the outer loop reads one field, quoted or
 * plain, and what follows it decides whether the record goes on, ends or the text is refused.
 * Empty text gives zero records.
 */
#include "csv_reader.h"

namespace norvak::test {

std::optional<CsvRecords> ReadCsv(std::string_view text) {
  CsvRecords records;
  std::vector<std::string> record;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string field;
    if (text[i] == '"') {
      ++i;
      while (true) {
        if (i == text.size()) return std::nullopt;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') return std::nullopt;
        field += text[i++];
      }
    }
    record.push_back(std::move(field));
    if (i < text.size() && text[i] == ',') {
      ++i;
      // Without this, text ending in a comma would leave the loop with its record unfinished and
      // be accepted. "a,\r\n" is fine and gives "a" and an empty field.
      if (i == text.size()) return std::nullopt;
      continue;
    }
    // At the end of the text substr gives an empty view, so a missing last CRLF is refused here,
    // as is text after a closing quote.
    if (text.substr(i, 2) != "\r\n") return std::nullopt;
    i += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  return records;
}

}  // namespace norvak::test
