// Start-up and memory of a program seen from outside, beside the yardstick:
// each run starts the program with CreateProcess and watches for its first
// top-level window that is visible and has nothing left to paint (its update
// region is empty once its first WM_PAINT began). One second later the
// program's private bytes are read, and it is ended. Runs alternate
// (yardstick, program, yardstick, program ...) after one unmeasured warm-up
// of each, so a noisy moment weighs on both.
//   start_meter.exe RUNS YARDSTICK.exe PROGRAM.exe [ARGUMENTS...]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Measure {
  double startMs = -1;
  double privateMiB = -1;
};

struct FindWindow {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<FindWindow*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return TRUE;
  RECT bounds;
  if (!GetWindowRect(window, &bounds) || bounds.right <= bounds.left || bounds.bottom <= bounds.top) return TRUE;
  if (GetUpdateRect(window, nullptr, FALSE)) return TRUE;
  search->found = window;
  return FALSE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value;
  }();
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  return L"\"" + argument + L"\"";
}

Measure Run(const std::wstring& commandLine) {
  Measure measure;
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER started;
  QueryPerformanceCounter(&started);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start: %lu\n", GetLastError());
    return measure;
  }
  FindWindow search{process.dwProcessId, nullptr};
  for (int i = 0; i < 10000 && !search.found; ++i) {
    EnumThreadWindows(process.dwThreadId, CheckWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) break;
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  if (search.found) {
    LARGE_INTEGER shown;
    QueryPerformanceCounter(&shown);
    measure.startMs = Milliseconds(started, shown);
    // What the window holds once its start has settled (the version call,
    // the remembered settings), not a moment of its creation.
    Sleep(1000);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
      // Wine leaves PrivateUsage empty and reports the process's private
      // (anonymous) bytes as its page-file usage.
      SIZE_T bytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
      measure.privateMiB = static_cast<double>(bytes) / 1048576.0;
    }
  } else {
    std::fprintf(stderr, "no painted window\n");
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return measure;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void Report(const char* label, const char* unit, const std::vector<double>& values) {
  std::printf("%s:", label);
  for (double value : values) std::printf(" %.1f", value);
  std::printf("  median %.1f %s\n", Median(values), unit);
}

void ReportRatios(const char* label, const std::vector<double>& client, const std::vector<double>& yardstick) {
  std::vector<double> ratios;
  for (size_t i = 0; i < client.size() && i < yardstick.size(); ++i) ratios.push_back(client[i] / yardstick[i]);
  std::sort(ratios.begin(), ratios.end());
  std::printf("%s: per-pair ratio median %.2f (spread %.2f to %.2f)\n", label, Median(ratios),
              ratios.empty() ? 0 : ratios.front(), ratios.empty() ? 0 : ratios.back());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: start_meter RUNS YARDSTICK.exe PROGRAM.exe [ARGUMENTS...]\n");
    return 2;
  }
  const int runs = std::max(1, _wtoi(argv[1]));
  const std::wstring yardstick = Quoted(argv[2]);
  std::wstring program;
  for (int i = 3; i < argc; ++i) program += (program.empty() ? L"" : L" ") + Quoted(argv[i]);

  Run(yardstick);
  Run(program);
  std::vector<double> yardstickMs, programMs, yardstickMiB, programMiB;
  for (int i = 0; i < runs; ++i) {
    Measure first = Run(yardstick);
    Measure second = Run(program);
    if (first.startMs < 0 || second.startMs < 0) return 1;
    yardstickMs.push_back(first.startMs);
    programMs.push_back(second.startMs);
    yardstickMiB.push_back(first.privateMiB);
    programMiB.push_back(second.privateMiB);
  }
  Report("start to painted window, yardstick", "ms", yardstickMs);
  Report("start to painted window, client", "ms", programMs);
  ReportRatios("start to painted window", programMs, yardstickMs);
  Report("private bytes at the first window, yardstick", "MiB", yardstickMiB);
  Report("private bytes at the first window, client", "MiB", programMiB);
  ReportRatios("private bytes at the first window", programMiB, yardstickMiB);
  return 0;
}
