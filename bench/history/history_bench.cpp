// A full history of 100 000 numbers with one or two messages each: what
// writing, reading, searching and counting it costs, how large the file is,
// and what a code costs on disk as an appended line against a rewrite.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "history/history_book.h"
#include "history/history_export.h"
#include "history/history_format.h"
#include "history/history_search.h"
#include "history/history_stats.h"

namespace {

using Clock = std::chrono::steady_clock;
using norvak::HistoryBook;
using norvak::HistoryMessage;
using norvak::HistoryNumber;

// Builds one repeatable book in memory, times work on it there, then times writes to a scratch
// file under /tmp. The figures are medians of wall-clock rounds, and the timed lambdas leave sizes
// or counts in outer variables for the printed lines. Order matters in one place: decoding reads
// the bytes that the encoding rounds left behind.
constexpr std::int64_t kStart = 1765700000;
constexpr std::size_t kNumbers = norvak::kMostHistoryNumbers;
constexpr std::int64_t kSecondsBetweenNumbers = 30;  // 100 000 numbers over about 35 days

// Works on its own copy, so the caller's order is kept. Needs at least one figure; the round
// counts used here are odd, so index size / 2 is the true middle, such as 5 of 11.
double Median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  return figures[figures.size() / 2];
}

// Each round is timed separately and includes the call through std::function, which matters little
// except for very short work. rounds must be at least 1, or Median has nothing to index.
double MedianMilliseconds(int rounds, const std::function<void()>& work) {
  std::vector<double> figures;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    work();
    figures.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(figures);
}

HistoryBook RealisticBook() {
  // The fixed seed gives the same book on each run, so figures can be compared. The order of the
  // draws is part of that: one more call to random() changes everything generated after it.
  std::mt19937 random(7);
  const char* names[] = {"青柠外卖", "橙子社区", "北辰语音", "ExpressMail 快递", "云朵出行", "小鹿视频"};
  const char* prices[] = {"0.50", "1", "1.2", "0.35", "2.00"};
  // Three of the six entries are empty, so about half of the numbers carry no area.
  const char* areas[] = {"", "", "", "广东", "浙江", "北京"};
  HistoryBook book;
  for (std::size_t i = 0; i < kNumbers; ++i) {
    const std::int64_t taken = kStart + static_cast<std::int64_t>(i) * kSecondsBetweenNumbers;
    HistoryNumber number;
    // The random part may repeat, but the taken times are 30 seconds apart, so the whole id stays
    // unique.
    number.id = "r" + std::to_string(1000000 + random() % 9000000) + "@" + std::to_string(taken);
    number.takenAtUnixSeconds = taken;
    // About one number in ten gets type 3, and its messages become voice messages below.
    number.typeCode = random() % 10 == 0 ? "3" : "1";
    const int project = static_cast<int>(random() % 40);
    number.projectId = std::to_string(10 + project);
    // Forty project ids, 10 to 49, share six names, so a search by name matches several projects:
    // ids 10, 16 and 22 all take the first name.
    number.projectName = names[project % 6];
    number.filters.carrier = random() % 4 == 0 ? std::to_string(1 + random() % 4) : "";
    number.filters.area = areas[random() % 6];
    number.price = prices[random() % 5];
    // Gives eleven digits, from 13000000000 to 13899999999. Repeats are possible; the id is what
    // tells entries apart.
    number.number = "1" + std::to_string(3000000000LL + static_cast<long long>(random() % 900000000));
    const int messages = random() % 3 == 0 ? 2 : 1;
    for (int m = 0; m < messages; ++m) {
      const std::string code = std::to_string(100000 + random() % 900000);
      HistoryMessage message;
      // Messages arrive 10 to 129 seconds after the number was taken, before its end at 200
      // seconds. Two messages draw their times separately, so the second may carry the earlier
      // one.
      message.atUnixSeconds = taken + 10 + static_cast<std::int64_t>(random() % 120);
      message.voice = number.typeCode == "3";
      message.text = message.voice ? "http://api.example.invalid/voice/" + code + ".wav"
                                   : "【" + number.projectName + "】您的验证码是" + code +
                                         "，10分钟内有效。如非本人操作，请忽略本短信。";
      // A voice message has its code only inside the link, so its bestCode stays empty.
      message.bestCode = message.voice ? "" : code;
      number.messages.push_back(std::move(message));
    }
    number.end = random() % 2 == 0 ? norvak::HistoryEnd::Finished : norvak::HistoryEnd::Released;
    number.endedAtUnixSeconds = taken + 200;
    book.Add(std::move(number));
  }
  return book;
}

}  // namespace

int main() {
  const std::string tag = norvak::HistoryAccountTag("bench");
  const HistoryBook book = RealisticBook();
  // The present is derived from the book and not from the clock, so the day ranges below cover the
  // same numbers whenever the benchmark runs.
  const std::int64_t now = book.At(0).takenAtUnixSeconds + 60;

  std::string file;
  // The last round's result stays in file; it is the input of the decode rounds and the size
  // printed below. The tag must be the same on both sides.
  const double encode = MedianMilliseconds(5, [&] { file = norvak::EncodeHistory(book, tag); });
  std::size_t copied = 0;
  const double copy = MedianMilliseconds(5, [&] { copied = book.Copy().Size(); });
  std::printf("history copy for a rewrite elsewhere, %zu numbers: median %.1f ms\n", copied, copy);
  std::size_t read = 0;
  const double decode = MedianMilliseconds(5, [&] { read = norvak::DecodeHistory(file, tag).book.Size(); });
  std::printf("history encode, %zu numbers: median %.1f ms\n", kNumbers, encode);
  std::printf("history decode, %zu numbers: median %.1f ms (%zu read)\n", kNumbers, decode, read);
  std::printf("history file: %zu bytes for %zu numbers, %.0f bytes per 1000 numbers\n", file.size(), kNumbers,
              static_cast<double>(file.size()) * 1000 / kNumbers);

  // The cases differ in what they make the search do: digits, text in another case, text that
  // occurs nowhere in the book, and digits within a time range. An empty optional leaves that end
  // of the range open. A week is 604 800 seconds, which at one number per 30 seconds spans about
  // 20 160 numbers.
  const struct {
    const char* what;
    norvak::HistoryQuery query;
  } searches[] = {
      {"a code", {"4839", std::nullopt, std::nullopt}},
      {"a project name, other case", {"expressmail", std::nullopt, std::nullopt}},
      {"no match", {"zzzzz", std::nullopt, std::nullopt}},
      {"a week's range and a code", {"4839", now - 7 * 86400, now}},
  };
  for (const auto& search : searches) {
    std::size_t found = 0;
    const double ms = MedianMilliseconds(11, [&] { found = norvak::SearchHistory(book, search.query).size(); });
    std::printf("history search, %zu numbers, %s: median %.2f ms (%zu found)\n", kNumbers, search.what, ms, found);
  }

  std::size_t rows = 0;
  // One round builds both tables, so the figure is the sum of the two and not the cost of either.
  const double stats = MedianMilliseconds(11, [&] {
    rows = norvak::DeliveryTable(book, now, 7).size() + norvak::DeliveryTable(book, now, 30).size();
  });
  std::printf("history stats, 7 and 30 days, %zu numbers: median %.2f ms (%zu rows)\n", kNumbers, stats, rows);
  const double line = MedianMilliseconds(11, [&] { norvak::DeliveryFor(book, now, 7, "12", {}); });
  std::printf("history delivery line for one choice, 7 days: median %.2f ms\n", line);
  const double spend = MedianMilliseconds(11, [&] { norvak::SpendPerDay(book, 8 * 3600); });
  std::printf("history spend per day, %zu numbers: median %.2f ms\n", kNumbers, spend);
  // The export takes row indexes; this list names the whole book, 0 to size - 1, and is filled
  // outside the timed part.
  std::vector<std::uint32_t> all(book.Size());
  for (std::uint32_t i = 0; i < all.size(); ++i) all[i] = i;
  std::size_t csvBytes = 0;
  const double csv = MedianMilliseconds(3, [&] { csvBytes = norvak::ExportHistoryCsv(book, all, 8 * 3600).size(); });
  std::printf("history CSV export, %zu numbers: median %.1f ms (%zu bytes)\n", kNumbers, csv, csvBytes);

  // A code on disk: one appended line, against writing the whole file again.
  char path[] = "/tmp/norvak-history-bench-XXXXXX";
  // mkstemp creates the file and writes the chosen name into path, which is why path is a writable
  // array. The descriptor is closed at once because the timed work opens the file by name.
  const int scratch = mkstemp(path);
  if (scratch < 0) return 1;
  close(scratch);
  HistoryMessage code{now, false, "【青柠外卖】您的验证码是483920，10分钟内有效。如非本人操作，请忽略本短信。", "483920"};
  std::string change;
  // Encodes the line again on each call, so the append figures include encoding, opening, writing
  // and closing. The file keeps growing through both series, as nothing cuts it until the rewrite
  // rounds. A failed or short write is reported and the rounds go on.
  const auto append = [&](bool sync) {
    change = norvak::EncodeHistoryMessage(book.At(0).id, code);
    const int fd = open(path, O_WRONLY | O_APPEND);
    if (write(fd, change.data(), change.size()) != static_cast<ssize_t>(change.size())) std::perror("write");
    // Waits until the data has reached the device; without it the write may end in the page cache,
    // which is the difference between the two append figures.
    if (sync) fdatasync(fd);
    close(fd);
  };
  const double encodeLine = MedianMilliseconds(1001, [&] { change = norvak::EncodeHistoryMessage(book.At(0).id, code); });
  const double appendLine = MedianMilliseconds(1001, [&] { append(false); });
  const double appendSynced = MedianMilliseconds(101, [&] { append(true); });
  // Encoding the whole book is part of the timed work, as a rewrite per code would need it. There
  // is no sync here, so the fair comparison is with the plain append and not the synced one.
  const double rewrite = MedianMilliseconds(5, [&] {
    const std::string whole = norvak::EncodeHistory(book, tag);
    const int fd = open(path, O_WRONLY | O_TRUNC);
    if (write(fd, whole.data(), whole.size()) != static_cast<ssize_t>(whole.size())) std::perror("write");
    close(fd);
  });
  unlink(path);
  // The medians are in milliseconds; times 1000 they print as microseconds, so 0.012 becomes 12.0.
  std::printf("history append per code: median %.1f us (line %zu bytes, open+write+close), encode alone %.1f us, "
              "with fdatasync %.1f us\n",
              appendLine * 1000, change.size(), encodeLine * 1000, appendSynced * 1000);
  std::printf("history rewrite per code instead, %zu numbers: median %.1f ms\n", kNumbers, rewrite);
  return 0;
}
