/*
 * Turns a history book into text and back. The text is a snapshot (version, account tag, count,
 * one line per number, a closing digest) followed by change lines, each with a short check of its
 * own. Escaping keeps raw tabs and LFs out of the values, so a tab separates fields and an LF ends
 * a line. DecodeHistory treats the two parts differently: one bad line refuses the whole snapshot,
 * while a bad change only ends the replay and keeps what came before it.
 */
#include "history/history_format.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "history/history_time.h"
#include "update/sha256.h"

namespace norvak {
namespace {

constexpr std::string_view kHeaderPrefix = "norvak-history ";
constexpr std::string_view kAccountPrefix = "account ";
constexpr std::string_view kNumbersPrefix = "numbers ";
constexpr std::string_view kEndPrefix = "end ";
constexpr std::size_t kHexDigestLength = 64;
constexpr std::size_t kCheckLength = 16;
// Fields of a number line before its messages, and per message.
constexpr std::size_t kNumberFields = 14;
constexpr std::size_t kMessageFields = 4;
// A number line opens with its letter, id, taken time, nine texts, end letter and end time, 14
// fields in all; SplitFields refuses a line with more fields than this.
constexpr std::size_t kMostFields = kNumberFields + kMessageFields * kMostHistoryMessages;
// "n", 13 tabs, three one-digit fields and the LF: no number line is shorter.
constexpr std::size_t kShortestNumberLine = 18;
// Room for the header, count and end lines when fitting a snapshot.
constexpr std::size_t kSnapshotFrame = 512;

// Has to agree with AppendEscaped, which writes two characters for each special one: `a`, a tab
// and `b` are 3 bytes here and 4 in the line.
std::size_t EscapedSize(std::string_view text) {
  std::size_t size = text.size();
  for (char c : text) {
    if (c == '\\' || c == '\t' || c == '\r' || c == '\n') ++size;
  }
  return size;
}

constexpr std::string_view kEscaped = "\\\t\r\n";

// Runs without a character to escape go in whole: most texts have none.
void AppendEscaped(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const std::size_t special = text.find_first_of(kEscaped);
    out.append(text.substr(0, special));
    if (special == std::string_view::npos) return;
    switch (text[special]) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += "\\n"; break;
    }
    text.remove_prefix(special + 1);
  }
}

// The text of an escaped field, refused when it would be longer than `most`.
std::optional<std::string> Unescaped(std::string_view text, std::size_t most) {
  std::string out;
  while (true) {
    const std::size_t escape = text.find('\\');
    const std::string_view run = text.substr(0, escape);
    // `out` is never longer than `most` at this point, so the subtraction cannot wrap. With `most`
    // 3, `ab\tc` reaches 3 with the tab and is refused at the `c`.
    if (run.size() > most - out.size()) return std::nullopt;  // before it takes room
    out.append(run);
    if (escape == std::string_view::npos) return out;
    if (escape + 1 == text.size()) return std::nullopt;
    switch (text[escape + 1]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      default: return std::nullopt;
    }
    if (out.size() > most) return std::nullopt;
    text.remove_prefix(escape + 2);
  }
}

char EndLetter(HistoryEnd end) {
  switch (end) {
    case HistoryEnd::Released: return 'r';
    case HistoryEnd::Finished: return 'f';
    case HistoryEnd::Open: break;
  }
  // Open, and anything outside the enum, is written as `o`.
  return 'o';
}

std::optional<HistoryEnd> EndOfLetter(std::string_view text) {
  if (text == "o") return HistoryEnd::Open;
  if (text == "r") return HistoryEnd::Released;
  if (text == "f") return HistoryEnd::Finished;
  return std::nullopt;
}

void AppendField(std::string& out, std::string_view text) {
  // The tab comes before the field, so the line's letter is field 0 and no separator is left over
  // at the end.
  out += '\t';
  AppendEscaped(out, text);
}

void AppendTime(std::string& out, std::int64_t unixSeconds) {
  out += '\t';
  out += std::to_string(unixSeconds);
}

// MessageOf reads these four by position, both in a number line and in an `m` change, so their
// order is part of the format.
void AppendMessageFields(std::string& out, const HistoryMessage& message) {
  AppendTime(out, message.atUnixSeconds);
  out += message.voice ? "\t1" : "\t0";
  AppendField(out, message.text);
  AppendField(out, message.bestCode);
}

// The number's line without its LF; the number is normalised.
void AppendNumberLine(std::string& out, const HistoryNumber& number) {
  out += 'n';
  AppendField(out, number.id);
  AppendTime(out, number.takenAtUnixSeconds);
  // NumberLineSize and NumberOf hold the same list of nine. NumberOf fills them by position, so a
  // new order here must be made there too.
  for (const std::string* field : {&number.typeCode, &number.projectId, &number.projectName, &number.filters.carrier,
                                   &number.filters.area, &number.filters.dealer, &number.filters.specificNumber,
                                   &number.price, &number.number}) {
    AppendField(out, *field);
  }
  out += '\t';
  out += EndLetter(number.end);
  AppendTime(out, number.endedAtUnixSeconds);
  for (const HistoryMessage& message : number.messages) AppendMessageFields(out, message);
}

std::size_t DecimalSize(std::int64_t value) { return std::to_string(value).size(); }

// The size of the number's line with its LF, without writing it.
std::size_t NumberLineSize(const HistoryNumber& number) {
  // Thirteen tabs, the `n` and the LF make kNumberFields + 1; the last 1 is the end letter. With
  // empty texts and one-digit times that is 15 + 1 + 1 + 1 = 18.
  std::size_t size = kNumberFields + 1 + EscapedSize(number.id) + DecimalSize(number.takenAtUnixSeconds) +
                     DecimalSize(number.endedAtUnixSeconds) + 1;
  for (const std::string* field : {&number.typeCode, &number.projectId, &number.projectName, &number.filters.carrier,
                                   &number.filters.area, &number.filters.dealer, &number.filters.specificNumber,
                                   &number.price, &number.number}) {
    size += EscapedSize(*field);
  }
  for (const HistoryMessage& message : number.messages) {
    size += kMessageFields + DecimalSize(message.atUnixSeconds) + 1 + EscapedSize(message.text) +
            EscapedSize(message.bestCode);
  }
  return size;
}

// The check is the first 16 digits of the body's SHA-256 and covers the body alone. The body must
// hold no raw LF, which escaping sees to, or the line would be cut in two.
std::string ChangeLine(std::string_view body) {
  std::string line = "+";
  line.append(Sha256Hex(body), 0, kCheckLength).append("\t").append(body).append("\n");
  return line;
}

// Reads lines off the front of the bytes; every line must end in LF.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}
  // The result views the caller's bytes. A last piece without an LF is not taken and stays in
  // Remaining(), which lets DecodeHistory notice it.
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

template <typename Number>
std::optional<Number> DecimalOf(std::string_view text) {
  Number value{};
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so `12x` would pass as 12 without the
  // test of `end`; a value too large for Number sets `error`.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> TimeOf(std::string_view text) {
  auto time = DecimalOf<std::int64_t>(text);
  if (!time || !IsHistoryTime(*time)) return std::nullopt;
  return time;
}

bool IsLowerHex(std::string_view text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The tab-separated fields of a line, at most kMostFields of them; the
// vector is the caller's, so its room is reused line after line.
bool SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  while (true) {
    // Tested before each push: a line of exactly kMostFields passes and one more field fails it.
    // An empty line still gives one empty field, so fields[0] exists after a true result.
    if (fields.size() == kMostFields) return false;
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return true;
    line.remove_prefix(tab + 1);
  }
}

std::optional<HistoryMessage> MessageOf(const std::string_view* fields) {
  HistoryMessage message;
  auto at = TimeOf(fields[0]);
  auto text = Unescaped(fields[2], kLongestHistoryText);
  auto code = Unescaped(fields[3], kLongestHistoryField);
  if (!at || (fields[1] != "0" && fields[1] != "1") || !text || !code) return std::nullopt;
  message.atUnixSeconds = *at;
  message.voice = fields[1] == "1";
  message.text = std::move(*text);
  message.bestCode = std::move(*code);
  return message;
}

std::optional<HistoryNumber> NumberOf(const std::vector<std::string_view>& fields) {
  // The size test comes first so the unsigned subtraction cannot wrap. 14, 18 or 22 fields fit
  // zero, one or two messages; 16 fit none.
  if (fields.size() < kNumberFields || (fields.size() - kNumberFields) % kMessageFields != 0 || fields[0] != "n") {
    return std::nullopt;
  }
  HistoryNumber number;
  std::size_t next = 1;
  // Takes the next field and moves on, so the reads below must run in the order AppendNumberLine
  // writes.
  const auto text = [&](std::string& into) {
    auto value = Unescaped(fields[next++], kLongestHistoryField);
    if (!value) return false;
    into = std::move(*value);
    return true;
  };
  if (!text(number.id) || number.id.empty()) return std::nullopt;
  auto taken = TimeOf(fields[next++]);
  if (!taken) return std::nullopt;
  number.takenAtUnixSeconds = *taken;
  for (std::string* field : {&number.typeCode, &number.projectId, &number.projectName, &number.filters.carrier,
                             &number.filters.area, &number.filters.dealer, &number.filters.specificNumber,
                             &number.price, &number.number}) {
    if (!text(*field)) return std::nullopt;
  }
  auto end = EndOfLetter(fields[next++]);
  auto ended = TimeOf(fields[next++]);
  // An open number carries 0 as its end time; another value contradicts the letter.
  if (!end || !ended || (*end == HistoryEnd::Open && *ended != 0)) return std::nullopt;
  number.end = *end;
  number.endedAtUnixSeconds = *ended;
  for (; next < fields.size(); next += kMessageFields) {
    auto message = MessageOf(&fields[next]);
    if (!message) return std::nullopt;
    number.messages.push_back(std::move(*message));
  }
  return number;
}

// Applies one change through the book's rules; false for a change this
// program could not have written.
bool ApplyChange(std::string_view body, std::vector<std::string_view>& fields, HistoryBook& book) {
  if (!SplitFields(body, fields)) return false;
  if (fields[0] == "n") {
    auto number = NumberOf(fields);
    if (!number) return false;
    // Numbers are appended in taken order (a late one is written by a
    // rewrite), so a change never inserts in the middle of the book.
    if (book.Size() != 0 && number->takenAtUnixSeconds < book.At(0).takenAtUnixSeconds) return false;
    // The book's answer is not passed on: a number whose id it holds already is left out, and
    // reading goes on with the next change. The `m` and `e` changes below work the same way.
    book.Add(std::move(*number));
    return true;
  }
  if (fields[0] == "m") {
    if (fields.size() != 2 + kMessageFields) return false;
    auto id = Unescaped(fields[1], kLongestHistoryField);
    auto message = MessageOf(&fields[2]);
    if (!id || !message) return false;
    book.AddMessage(*id, std::move(*message));
    return true;
  }
  if (fields[0] == "e") {
    if (fields.size() != 4) return false;
    auto id = Unescaped(fields[1], kLongestHistoryField);
    auto end = EndOfLetter(fields[2]);
    auto at = TimeOf(fields[3]);
    if (!id || !end || !at) return false;
    book.End(*id, *end, *at);
    return true;
  }
  return false;
}

// Starts from a fresh HistoryRead, so a refused text gives back none of the numbers read up to
// then.
HistoryRead Status(HistoryReadStatus status) {
  HistoryRead read;
  read.status = status;
  return read;
}

}  // namespace

// The same account gives the same 64 digits, so DecodeHistory can compare tags without the text
// holding the account's name.
std::string HistoryAccountTag(std::string_view account) {
  return Sha256Hex(std::string("norvak-history account\n").append(account));
}

std::string EncodeHistory(const HistoryBook& book, std::string_view accountTag) {
  // The newest numbers that fit: sized first, so nothing is written twice.
  std::size_t kept = 0;
  std::size_t bytes = kSnapshotFrame + EscapedSize(accountTag);
  // Goes from newest to oldest and stops at the first number that does not fit, so older ones are
  // left out even where a shorter one would still fit.
  while (kept < book.Size()) {
    const std::size_t line = NumberLineSize(book.At(kept));
    if (bytes + line > kLargestHistorySnapshot) break;
    bytes += line;
    ++kept;
  }
  std::string out;
  out.reserve(bytes);
  out.append(kHeaderPrefix).append(std::to_string(kHistoryFormatVersion)).append("\n");
  out.append(kAccountPrefix);
  AppendEscaped(out, accountTag);
  out.append("\n").append(kNumbersPrefix).append(std::to_string(kept)).append("\n");
  // Oldest first, the order DecodeHistory insists on. The test runs before the step down: `kept` 3
  // writes 2, 1, 0, and `kept` 0 writes nothing.
  for (std::size_t i = kept; i-- > 0;) {
    AppendNumberLine(out, book.At(i));
    out += '\n';
  }
  // Taken before the end line is added, so it covers every byte in front of that line.
  const std::string digest = Sha256Hex(out);
  out.append(kEndPrefix).append(digest).append("\n");
  return out;
}

// Normalised as in HistoryBook::Add, so replaying the line gives the number the book holds.
std::string EncodeHistoryAdd(const HistoryNumber& number) {
  std::string body;
  AppendNumberLine(body, NormalizedHistoryNumber(number));
  return ChangeLine(body);
}

std::string EncodeHistoryMessage(std::string_view id, const HistoryMessage& message) {
  std::string body = "m";
  AppendField(body, id);
  AppendMessageFields(body, NormalizedHistoryMessage(message));
  return ChangeLine(body);
}

std::string EncodeHistoryEnd(std::string_view id, HistoryEnd end, std::int64_t atUnixSeconds) {
  std::string body = "e";
  AppendField(body, id);
  body += '\t';
  body += EndLetter(end);
  // Clamped as in HistoryBook::End, so the line reads back with the time the book keeps.
  AppendTime(body, ClampedHistoryTime(atUnixSeconds));
  return ChangeLine(body);
}

HistoryRead DecodeHistory(std::string_view bytes, std::string_view accountTag) {
  if (bytes.size() > kLargestHistoryFile) return Status(HistoryReadStatus::NotHistory);
  LineReader lines(bytes);
  auto header = lines.Next();
  if (!header || !header->starts_with(kHeaderPrefix)) return Status(HistoryReadStatus::NotHistory);
  auto version = DecimalOf<int>(header->substr(kHeaderPrefix.size()));
  if (!version || *version < 1) return Status(HistoryReadStatus::NotHistory);
  // Decided before the other lines are looked at, since a later version may lay them out
  // differently.
  if (*version > kHistoryFormatVersion) return Status(HistoryReadStatus::NewerVersion);

  auto account = lines.Next();
  if (!account || !account->starts_with(kAccountPrefix)) return Status(HistoryReadStatus::NotHistory);
  auto tag = Unescaped(account->substr(kAccountPrefix.size()), kLongestHistoryField);
  auto count = lines.Next();
  if (!tag || !count || !count->starts_with(kNumbersPrefix)) return Status(HistoryReadStatus::NotHistory);
  // A count past what the bytes or the book can hold is a lie.
  auto numbers = DecimalOf<std::size_t>(count->substr(kNumbersPrefix.size()));
  // With 180 bytes left, a count above 10 is refused before the loop starts.
  if (!numbers || *numbers > kMostHistoryNumbers || *numbers > lines.Remaining() / kShortestNumberLine) {
    return Status(HistoryReadStatus::NotHistory);
  }

  HistoryRead read;
  std::vector<std::string_view> fields;
  for (std::size_t i = 0; i < *numbers; ++i) {
    auto line = lines.Next();
    if (!line || !SplitFields(*line, fields)) return Status(HistoryReadStatus::NotHistory);
    auto number = NumberOf(fields);
    // Oldest first, so every number goes to the top of the book.
    if (!number || (i != 0 && number->takenAtUnixSeconds < read.book.At(0).takenAtUnixSeconds)) {
      return Status(HistoryReadStatus::NotHistory);
    }
    const std::size_t messages = number->messages.size();
    // Refused for a repeated id; a repeated text would be left out quietly.
    if (!read.book.Add(std::move(*number)) || read.book.At(0).messages.size() != messages) {
      return Status(HistoryReadStatus::NotHistory);
    }
  }
  // Measured before the end line is read, to hash the same bytes EncodeHistory did.
  const std::size_t hashedLength = bytes.size() - lines.Remaining();
  auto end = lines.Next();
  if (!end || !end->starts_with(kEndPrefix) || end->size() != kEndPrefix.size() + kHexDigestLength ||
      end->substr(kEndPrefix.size()) != Sha256Hex(bytes.substr(0, hashedLength))) {
    return Status(HistoryReadStatus::NotHistory);
  }
  // Asked only after the digest matches, so a damaged tag counts as NotHistory and not as another
  // account's.
  if (*tag != accountTag) return Status(HistoryReadStatus::OtherAccount);
  read.snapshotBytes = bytes.size() - lines.Remaining();

  while (lines.Remaining() != 0) {
    auto line = lines.Next();
    // The length test guards the indexes after it: `+`, 16 digits and the tab take 18 characters,
    // and the body needs at least one more.
    const bool checked = line && line->size() > 2 + kCheckLength && (*line)[0] == '+' &&
                         (*line)[1 + kCheckLength] == '\t' && IsLowerHex(line->substr(1, kCheckLength));
    const std::string_view body = checked ? line->substr(2 + kCheckLength) : std::string_view();
    // ApplyChange comes last, so the book is untouched unless the check matches. The first line
    // that fails ends the replay, since later changes may build on it.
    if (!checked || Sha256Hex(body).compare(0, kCheckLength, line->substr(1, kCheckLength)) != 0 ||
        !ApplyChange(body, fields, read.book)) {
      read.tailIgnored = true;
      break;
    }
    // The reader drops the LF, so it is added back; HistoryFile::Append counts the whole line in
    // the same way.
    read.changeBytes += line->size() + 1;
    ++read.changesApplied;
  }
  read.status = HistoryReadStatus::Read;
  return read;
}

bool HistoryNeedsCompaction(std::size_t snapshotBytes, std::size_t changeBytes) {
  // A small file is rewritten in no time; a large one only once the changes
  // cost as much to read as the snapshot.
  constexpr std::size_t kSmallestLog = 256u << 10;
  // A snapshot of 100 KiB waits for more than 256 KiB of changes, one of 1 MiB for more than 1
  // MiB; equal sizes do not trigger it.
  return changeBytes > std::max(snapshotBytes, kSmallestLog);
}

}  // namespace norvak
