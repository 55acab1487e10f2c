// Time of one row-journal write for a list of 100 rows: the whole write the
// window makes before it shows a code (encode, temporary file, flush,
// replacing move), and the encoding alone. The flush and the move wait for
// the disk: run it once more with a FOLDER on a memory file system to see
// what is the program's and what the disk's. Run under Wine:
//   scripts/wine-run workspace_journal_bench.exe [FOLDER]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "workspace/row_journal_file_win.h"

namespace {

double Milliseconds(LARGE_INTEGER begin, LARGE_INTEGER end) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value;
  }();
  return 1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Step>
std::vector<double> Timed(int runs, Step step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER begin, end;
    QueryPerformanceCounter(&begin);
    step();
    QueryPerformanceCounter(&end);
    times.push_back(Milliseconds(begin, end));
  }
  std::sort(times.begin(), times.end());
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kRows = 100, kRuns = 200;
  std::vector<norvak::JournalRow> rows;
  for (int i = 0; i < kRows; ++i) {
    // Half the rows with a code as the platform sends it, half still waiting.
    const bool coded = i % 2 == 0;
    rows.push_back({{"接收短信", "12", coded ? "动作任务完成" : "尚未收到短信,请稍后再试",
                     "1380013" + std::to_string(8000 + i),
                     coded ? "【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。" : "", "", "",
                     std::to_string(100000 + i), ""},
                    1765700000 + i});
  }
  wchar_t temporary[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temporary);
  std::wstring folder = std::wstring(temporary) + L"norvak-journal-bench";
  if (argc > 1) folder = std::wstring(argv[1], argv[1] + std::char_traits<char>::length(argv[1]));
  norvak::RowJournalFile journal(folder, "bench", L"");
  if (journal.Acquire() != norvak::RowJournalFile::Claim::Held) {
    std::puts("the journal folder cannot be used");
    return 1;
  }
  bool written = true;
  const auto writes = Timed(kRuns, [&] { written = journal.Write(rows) && written; });
  std::size_t bytes = 0;
  const auto encodes = Timed(kRuns, [&] {
    bytes = norvak::EncodeRowJournal(norvak::RowJournal{norvak::JournalAccountTag("bench"), rows}).size();
  });
  journal.Write({});
  if (!written) {
    std::puts("a journal write failed");
    return 1;
  }
  std::printf("journal write (sealed), %d rows (%zu bytes before sealing)%s: median %.3f ms, p90 %.3f ms over %d writes\n", kRows, bytes,
              argc > 1 ? " in the given folder" : "", writes[kRuns / 2], writes[kRuns * 9 / 10], kRuns);
  std::printf("journal encode alone, %d rows: median %.3f ms\n", kRows, encodes[kRuns / 2]);
  return 0;
}
