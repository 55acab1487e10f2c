// The log file as the writer thread keeps it: whole lines from every thread,
// moved aside at its limit with three old files kept, silently skipped when
// it cannot be written, and the crash path's line after what was queued.
#include "diagnostics/log_writer_win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/log_rotation.h"
#include "storage/whole_file_win.h"
#include "support/test_paths_win.h"

namespace norvak::test {
namespace {

std::string FileText(const std::wstring& path) {
  std::string text;
  ReadWholeFile(path, 8 * kLogFileLimit, text);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "a line without its end";
  return lines;
}

// A fresh folder of its own per test.
std::wstring EmptyLogFolder(const std::wstring& name) {
  const std::wstring folder = ArtifactsFolder(L"log-writer\\" + name);
  for (const wchar_t* file : {L"client.log", L"client.log.1", L"client.log.2", L"client.log.3"}) {
    DeleteFileW((folder + L"\\" + file).c_str());
  }
  return folder;
}

TEST(LogWriterTest, LinesOfManyThreadsArriveWholeStampedAndInTheirOrder) {
  const std::wstring folder = EmptyLogFolder(L"threads");
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 200;
  {
    LogWriter writer(folder);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&writer, t] {
        for (int i = 0; i < kLinesEach; ++i) writer.Write("api", "thread " + std::to_string(t) + " line " + std::to_string(i));
      });
    }
    for (std::thread& thread : threads) thread.join();
  }  // the writer ends only after the queue is on disk
  const std::vector<std::string> lines = Lines(FileText(LogFilePathIn(folder)));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : lines) {
    // "YYYY-MM-DD HH:MM:SS.mmm [api] thread T line I"
    ASSERT_EQ(line.substr(23, 7), " [api] ") << line;
    int thread = -1;
    int number = -1;
    ASSERT_EQ(std::sscanf(line.c_str() + 30, "thread %d line %d", &thread, &number), 2) << line;
    EXPECT_EQ(number, next[thread]++) << line;
  }
}

TEST(LogWriterTest, AFullFileMovesAsideAndOnlyTheThreeNewestOldFilesStay) {
  const std::wstring folder = EmptyLogFolder(L"rotation");
  const std::wstring live = LogFilePathIn(folder);
  ReplaceWholeFile(live, std::string(kLogFileLimit - 10, 'L'));
  ReplaceWholeFile(live + L".1", "one");
  ReplaceWholeFile(live + L".2", "two");
  ReplaceWholeFile(live + L".3", "three");
  { LogWriter(folder).Write("start", "a line that does not fit"); }
  EXPECT_EQ(FileText(live + L".1"), std::string(kLogFileLimit - 10, 'L'));
  EXPECT_EQ(FileText(live + L".2"), "one");
  EXPECT_EQ(FileText(live + L".3"), "two");
  const std::vector<std::string> lines = Lines(FileText(live));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[start] a line that does not fit"), std::string::npos);
}

TEST(LogWriterTest, ALogThatCannotBeWrittenIsSkippedAndNothingElseChanges) {
  // A file where the log folder should be: no folder can be made there.
  const std::wstring blocked = ArtifactsFolder(L"log-writer") + L"\\blocked";
  RemoveDirectoryW(blocked.c_str());
  ReplaceWholeFile(blocked, "not a folder");
  {
    LogWriter writer(blocked);
    for (int i = 0; i < 3000; ++i) writer.Write("api", "lost");
    writer.WriteNowAndFlush("crash", "lost too");
  }
  EXPECT_EQ(FileText(blocked), "not a folder");
}

TEST(LogWriterTest, TheCrashLineComesAfterEverythingQueuedAndIsOnDiskAtOnce) {
  const std::wstring folder = EmptyLogFolder(L"crash-line");
  LogWriter writer(folder);
  for (int i = 0; i < 50; ++i) writer.Write("api", "call " + std::to_string(i));
  writer.WriteNowAndFlush("crash", "access violation");
  // Read while the writer still runs, as after TerminateProcess.
  const std::vector<std::string> lines = Lines(FileText(LogFilePathIn(folder)));
  ASSERT_EQ(lines.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(lines[i].ends_with("[api] call " + std::to_string(i))) << lines[i];
  EXPECT_TRUE(lines.back().ends_with("[crash] access violation")) << lines.back();
}

}  // namespace
}  // namespace norvak::test
