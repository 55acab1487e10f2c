#include "workspace/row_journal.h"

#include <charconv>
#include <unordered_set>

#include "update/sha256.h"
#include "web/web_address.h"
#include "workspace/row_poll.h"
#include "workspace/take_request.h"

namespace norvak {
namespace {

constexpr std::string_view kHeaderPrefix = "norvak-row-journal ";
constexpr std::string_view kHeaderLine = "norvak-row-journal 1";
constexpr std::string_view kAccountPrefix = "account ";
constexpr std::string_view kRowsPrefix = "rows ";
constexpr std::string_view kEndPrefix = "end ";
constexpr std::size_t kHexDigestLength = 64;

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c; break;
    }
  }
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// Reads lines off the front of the bytes; every line must end in LF.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}
  std::optional<std::string_view> Next() {
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return line;
  }
  std::size_t Remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

bool IsLowerHexDigest(std::string_view text) {
  if (text.size() != kHexDigestLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

template <typename Number>
std::optional<Number> DecimalOf(std::string_view text) {
  Number value{};
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<JournalRow> RowOf(std::string_view line) {
  JournalRow row;
  std::size_t field = 0;
  while (true) {
    const std::size_t tab = line.find('\t');
    const std::string_view text = line.substr(0, tab);
    if (field == 0) {
      auto taken = DecimalOf<std::int64_t>(text);
      if (!taken) return std::nullopt;
      row.takenAtUnixSeconds = *taken;
    } else {
      if (field > kNumberColumnCount) return std::nullopt;
      auto cell = Unescaped(text);
      if (!cell) return std::nullopt;
      row.cells[field - 1] = std::move(*cell);
    }
    ++field;
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  if (field != kNumberColumnCount + 1) return std::nullopt;
  return row;
}

// IDs and keys travel in request addresses and find rows: short, and free
// of spaces and control characters, as the project box's items give them.
bool IsPlainToken(std::string_view text, bool mayBeEmpty) {
  constexpr std::size_t kLongestToken = 64;
  if (text.empty()) return mayBeEmpty;
  if (text.size() > kLongestToken) return false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
  }
  return true;
}

}  // namespace

bool IsRestorableRow(const JournalRow& row) {
  const NumberRow& cells = row.cells;
  if (row.takenAtUnixSeconds < 0 || row.takenAtUnixSeconds > kLatestJournalTime) return false;
  if (TypeCodeOf(cells[kTypeColumn]).empty() || !IsTakenNumber(cells[kNumberColumn])) return false;
  if (!IsPlainToken(cells[kProjectColumn], false) || !IsPlainToken(cells[kKeyColumn], false)) return false;
  if (!IsPlainToken(cells[kContinueColumn], true) || !IsPlainToken(cells[kOrdinalColumn], true)) return false;
  return cells[kVoiceColumn].empty() || IsWebAddress(cells[kVoiceColumn]);
}

bool IsNewerRowJournal(std::string_view bytes) {
  const std::string_view header = bytes.substr(0, bytes.find('\n'));
  if (!header.starts_with(kHeaderPrefix)) return false;
  const std::string_view version = header.substr(kHeaderPrefix.size());
  int number = 0;
  auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
  return error == std::errc{} && end == version.data() + version.size() && number > 1;
}

std::string JournalAccountTag(std::string_view account) {
  return Sha256Hex(std::string("norvak-row-journal account\n").append(account));
}

std::string EncodeRowJournal(const RowJournal& journal) {
  std::string out;
  out.reserve(128 + journal.rows.size() * 160);
  out.append(kHeaderLine).append("\n");
  out.append(kAccountPrefix).append(journal.accountTag).append("\n");
  out.append(kRowsPrefix).append(std::to_string(journal.rows.size())).append("\n");
  for (const JournalRow& row : journal.rows) {
    out += std::to_string(row.takenAtUnixSeconds);
    for (const std::string& cell : row.cells) {
      out += '\t';
      AppendEscaped(out, cell);
    }
    out += '\n';
  }
  const std::string digest = Sha256Hex(out);
  out.append(kEndPrefix).append(digest).append("\n");
  return out;
}

std::optional<RowJournal> DecodeRowJournal(std::string_view bytes) {
  if (bytes.size() > kLargestRowJournal) return std::nullopt;
  LineReader lines(bytes);
  if (lines.Next() != kHeaderLine) return std::nullopt;

  RowJournal journal;
  auto account = lines.Next();
  if (!account || !account->starts_with(kAccountPrefix)) return std::nullopt;
  journal.accountTag = account->substr(kAccountPrefix.size());
  if (!IsLowerHexDigest(journal.accountTag)) return std::nullopt;

  auto count = lines.Next();
  if (!count || !count->starts_with(kRowsPrefix)) return std::nullopt;
  // Each row takes a line of ten fields at least: a count past what the
  // bytes can hold is a lie. The count sizes nothing: a row in memory is
  // far larger than its line, so rows are added as they are read.
  auto rows = DecimalOf<std::size_t>(count->substr(kRowsPrefix.size()));
  if (!rows || *rows > bytes.size() / (kNumberColumnCount + 1)) return std::nullopt;

  std::unordered_set<std::string_view> keys;
  for (std::size_t i = 0; i < *rows; ++i) {
    auto line = lines.Next();
    if (!line) return std::nullopt;
    auto row = RowOf(*line);
    if (!row || !IsRestorableRow(*row)) return std::nullopt;
    journal.rows.push_back(std::move(*row));
  }
  // Answers find their row by key: a row without one, or two with the same
  // one, would take another row's code.
  for (const JournalRow& row : journal.rows) {
    const std::string& key = row.cells[kKeyColumn];
    if (key.empty() || !keys.insert(key).second) return std::nullopt;
  }

  const std::size_t hashedLength = bytes.size() - lines.Remaining();
  auto end = lines.Next();
  if (!end || !end->starts_with(kEndPrefix) || lines.Remaining() != 0) return std::nullopt;
  if (end->substr(kEndPrefix.size()) != Sha256Hex(bytes.substr(0, hashedLength))) return std::nullopt;
  return journal;
}

int UnfinishedRowCount(const std::vector<JournalRow>& rows) {
  int count = 0;
  for (const JournalRow& row : rows) {
    if (!row.cells[kNumberColumn].empty() && !IsFinishedStatus(row.cells[kStatusColumn])) ++count;
  }
  return count;
}

}  // namespace norvak
