// Costs of the workspace measured through the real window against the
// simulator: client CPU per row of one polling pass over 50 held numbers
// (besides the waits), CPU of the idle window between passes, and private
// memory with 100 rows. Run under Wine with the simulator:
//   scripts/with-simulator SIM scripts/wine-run workspace_poll_bench.exe
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/api_context_win.h"
#include "api/number_endpoints.h"
#include "web/text_util.h"
#include "workspace/main_window_win.h"

namespace {

class SilentPlayer : public norvak::SoundPlayer {
 public:
  void Play(std::vector<std::uint8_t>) override {}
  void Stop() override {}
};

double ProcessCpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto toMs = [](FILETIME time) {
    return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
           10000.0;
  };
  return toMs(kernel) + toMs(user);
}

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

}  // namespace

int main() {
  const char* origin = std::getenv("NORVAK_SIM_ORIGIN");
  if (!origin) {
    std::puts("run through scripts/with-simulator");
    return 1;
  }
  norvak::WorkspaceServices services;
  services.apiOrigin = origin;
  services.account = "demouser";
  services.password = "demo123";
  services.sound = std::make_shared<SilentPlayer>();
  norvak::MainWindow window(services);
  if (!window.Open()) return 1;
  Pump(2000);

  // Idle between passes: no rows, the 4500 ms timer ticking and each pass
  // only waiting, over three ticks.
  double idleStart = ProcessCpuMilliseconds();
  Pump(13500);
  double idleCpu = ProcessCpuMilliseconds() - idleStart;
  while (window.PollBusy()) Pump(50);
  window.StopTimer(1);  // from here on passes run only when asked

  // 50 numbers held for project 12, added as rows the way the take button does.
  norvak::ApiContext api = norvak::MakeWinApiContext(origin);
  for (int batch = 0; batch < 5; ++batch) {
    norvak::NumberAnswer answer;
    norvak::GetMobilenum(api, {"demouser", "demo123"}, norvak::NumberOrder{"12", "", "10", "", "", ""}, answer);
    for (auto number : norvak::SplitText(answer.mobiles, "-")) window.AddNumberRow("1", "12", number);
  }
  const int rows = window.NumberList().RowCount();
  // The rows' first paint belongs to the take, not to the pass: left queued,
  // it ran at the pass's first answer (about 20 ms, 0.4 ms per row).
  Pump(500);

  double passStart = ProcessCpuMilliseconds();
  DWORD wallStart = GetTickCount();
  window.PollTick();
  // Looked at once a second: a loop that woke every 50 ms to look cost this
  // thread about 1 ms of CPU per row under Wine, more than the rows' own work.
  while (window.PollBusy()) Pump(1000);
  double passCpu = ProcessCpuMilliseconds() - passStart;
  DWORD passWall = GetTickCount() - wallStart;

  for (int i = rows; i < 100; ++i) window.AddNumberRow("1", "12", "1390000" + std::to_string(1000 + i));
  Pump(500);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);

  std::printf("rows polled: %d; pass wall %lu ms (waits alone %d ms)\n", rows, passWall, rows * 300 + 3500);
  std::printf("client CPU per row in a pass: %.2f ms\n", passCpu / rows);
  std::printf("idle window CPU over 13.5 s (three ticks, no rows): %.1f ms (%.2f%%)\n", idleCpu, idleCpu / 135.0);
  // Wine does not fill PrivateUsage; the committed (page-file) bytes are the
  // same measure there.
  std::printf("memory with %d rows: private/committed %.1f MiB, working set %.1f MiB\n",
              window.NumberList().RowCount(),
              static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) / 1048576.0,
              static_cast<double>(memory.WorkingSetSize) / 1048576.0);
  window.Destroy();
  return 0;
}
