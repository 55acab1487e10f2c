// Costs of the workspace measured through the real, skinned window against the
// simulator (scripts/bench sets the CPU figures beside one GetCode call's,
// measured by web_getcode_bench on either side of this run):
// - without arguments: client CPU per row of a polling pass over 50 held
//   numbers whose codes arrive during the pass (besides the waits; two such
//   passes, each over fresh rows), CPU of
//   the idle window between passes, and private memory with 100 rows;
// - "passes N" (run with a code delay longer than the run): N passes over
//   100 waiting rows with no pause between rows, private memory after the
//   10th and the last pass, and CPU per row of such a pass.
// Run under Wine with the simulator:
//   scripts/with-simulator SIM scripts/wine-run workspace_poll_bench.exe [passes N]
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "api/api_context_win.h"
#include "app/caption_pictures_win.h"
#include "app/gdiplus_session_win.h"
#include "app/resource_bytes_win.h"
#include "resources/resource_ids.h"
#include "skin/apply_window_skin_win.h"
#include "skin/skin_engine_win.h"
#include "api/number_endpoints.h"
#include "web/text_util.h"
#include "workspace/main_window_win.h"
#include "workspace/workspace_shared.h"
#include "../common/cpu_time_win.h"

namespace {

using norvak::bench::ProcessCpuMilliseconds;
using norvak::bench::ThreadCpuMilliseconds;

class SilentPlayer : public norvak::SoundPlayer {
 public:
  void Play(std::vector<std::uint8_t>) override {}
  void Stop() override {}
};

const norvak::ApiAccount kAccount{"demouser", "demo123"};

// A message loop that sleeps until something arrives, as the program's own
// does, so the measured CPU is the window's and not a polling loop's.
void Pump(DWORD milliseconds) {
  UINT_PTR done = SetTimer(nullptr, 0, milliseconds, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == done) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  KillTimer(nullptr, done);
}

// Private bytes; Wine does not fill PrivateUsage and reports the private
// (anonymous) bytes as the page-file usage.
double PrivateMiB() {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  return static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) / 1048576.0;
}

// Read once the poller's thread of the last pass has surely ended: read
// while it ends, the figure sometimes still holds its stack (about 1 MiB).
double SettledPrivateMiB() {
  Pump(200);
  return PrivateMiB();
}

void TakeNumbers(norvak::MainWindow& window, norvak::ApiContext& api, int count) {
  while (count > 0) {
    norvak::NumberAnswer answer;
    const int size = std::min(count, 10);
    norvak::GetMobilenum(api, kAccount, norvak::NumberOrder{"12", "", std::to_string(size), "", "", ""}, answer);
    auto numbers = norvak::SplitText(answer.mobiles, "-");
    if (numbers.empty()) break;
    for (auto number : numbers) window.AddNumberRow("1", "12", number);
    count -= static_cast<int>(numbers.size());
  }
}

// Dispatches the window's messages until the poller says its pass is over.
// No timer wakes this loop to look: what it costs is the window's own work.
void PumpUntilPassEnds(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (message.hwnd == window && message.message == norvak::kPollPassEndedMessage) return;
  }
}

// One pass asked for and waited out; its client CPU.
double TimedPass(norvak::MainWindow& window) {
  const double start = ProcessCpuMilliseconds();
  window.PollTick();
  PumpUntilPassEnds(window.Handle());
  // The pass ends with the usual gap, cut short here.
  while (window.PollBusy()) {
    SetEvent(window.Shared().wake.Get());
    Pump(20);
  }
  return ProcessCpuMilliseconds() - start;
}

// The client CPU of one pass over 50 fresh rows whose codes arrive in it,
// and that of its window thread.
struct PassCost {
  int rows = 0;
  double cpu = 0, uiCpu = 0;
  DWORD wall = 0;
};

PassCost ArrivalRound(norvak::MainWindow& window, norvak::ApiContext& api) {
  const int before = window.NumberList().RowCount();
  TakeNumbers(window, api, 50);
  PassCost cost;
  cost.rows = window.NumberList().RowCount() - before;
  // The rows' first paint belongs to the take, not to the pass: left queued,
  // it ran at the pass's first answer (about 20 ms, 0.4 ms per row).
  Pump(500);
  const DWORD wallStart = GetTickCount();
  const double uiStart = ThreadCpuMilliseconds();
  cost.cpu = TimedPass(window);
  cost.uiCpu = ThreadCpuMilliseconds() - uiStart;
  cost.wall = GetTickCount() - wallStart;
  return cost;
}

// Under Wine the CPU clocks tick in 10 ms steps, a tenth of one pass's
// figure: the pass is measured twice, each time over 50 fresh rows (the rows
// of the first are finished by then and no longer asked for, though the pass
// still pauses after each), which also leaves the 100 rows the memory is read
// with.
constexpr int kArrivalRounds = 2;

int ArrivalPass(norvak::MainWindow& window, norvak::ApiContext& api) {
  // Idle between passes: no rows, the 4500 ms timer ticking and each pass
  // only waiting, over three ticks.
  double idleStart = ProcessCpuMilliseconds();
  Pump(13500);
  double idleCpu = ProcessCpuMilliseconds() - idleStart;
  while (window.PollBusy()) Pump(50);
  window.StopTimer(1);  // from here on passes run only when asked

  PassCost all;
  for (int round = 1; round <= kArrivalRounds; ++round) {
    const PassCost next = ArrivalRound(window, api);
    all.rows += next.rows;
    all.cpu += next.cpu;
    all.uiCpu += next.uiCpu;
    all.wall += next.wall;
  }
  const double memoryMiB = SettledPrivateMiB();
  PROCESS_MEMORY_COUNTERS_EX memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);

  std::printf("rows polled: %d in %d passes; pass wall %lu ms (waits alone %d ms)\n", all.rows, kArrivalRounds,
              all.wall / kArrivalRounds, all.rows / kArrivalRounds * 300);
  std::printf("client CPU per row in a pass: %.2f ms (the window's thread %.2f ms)\n", all.cpu / all.rows,
              all.uiCpu / all.rows);
  std::printf("idle window CPU over 13.5 s (three ticks, no rows): %.1f ms (%.2f%%)\n", idleCpu, idleCpu / 135.0);
  std::printf("memory with %d rows: private/committed %.1f MiB, working set %.1f MiB\n",
              window.NumberList().RowCount(), memoryMiB, static_cast<double>(memory.WorkingSetSize) / 1048576.0);
  return 0;
}

int ManyPasses(norvak::MainWindow& window, norvak::ApiContext& api, int passes) {
  window.StopTimer(1);
  while (window.PollBusy()) Pump(50);
  window.Shared().afterRowMilliseconds = 0;
  TakeNumbers(window, api, 100);
  const int rows = window.NumberList().RowCount();
  Pump(500);
  double early = 0, waitingCpu = 0;
  for (int pass = 1; pass <= passes; ++pass) {
    const double cpu = TimedPass(window);
    if (pass == 10) early = SettledPrivateMiB();
    if (pass > 10 && pass <= 20) waitingCpu += cpu;
    if (pass % 100 == 0) {
      std::printf("after pass %d: %.2f MiB\n", pass, SettledPrivateMiB());
      std::fflush(stdout);
    }
  }
  const double late = SettledPrivateMiB();
  std::printf("memory over %d passes of %d rows: %.2f MiB after pass 10, %.2f MiB after pass %d, change %+.2f MiB\n",
              passes, rows, early, late, passes, late - early);
  std::printf("client CPU per row in a pass of waiting rows: %.2f ms\n", waitingCpu / 10 / rows);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* origin = std::getenv("NORVAK_SIM_ORIGIN");
  if (!origin) {
    std::puts("run through scripts/with-simulator");
    return 1;
  }
  const int passes = argc > 2 && std::strcmp(argv[1], "passes") == 0 ? std::atoi(argv[2]) : 0;
  // Skinned as the program skins it: its list repaints and back buffers are
  // part of what a pass costs and what the window holds.
  norvak::GdiplusSession gdiplus;
  auto engine = std::make_unique<norvak::SkinEngine>(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)),
                                                     norvak::ProgramCaptionPictures(96));
  norvak::WorkspaceServices services;
  services.applySkin = [](HWND window) {
    norvak::ApplyWindowSkin(window, norvak::ResourceBytes(IDR_BACKGROUND_JPEG), norvak::kMainVeilOpacity);
  };
  services.apiOrigin = origin;
  services.account = kAccount.uid;
  services.password = kAccount.pwd;
  services.sound = std::make_shared<SilentPlayer>();
  norvak::MainWindow window(services);
  if (!window.Open()) return 1;
  Pump(2000);
  norvak::ApiContext api = norvak::MakeWinApiContext(origin);
  const int result = passes > 0 ? ManyPasses(window, api, passes) : ArrivalPass(window, api);
  window.Destroy();
  return result;
}
