// Client-side cost of one GetCode call against the simulator on loopback:
// wall time per call (median) and CPU time of this process per call.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/api_context_win.h"
#include "api/number_endpoints.h"
#include "../common/cpu_time_win.h"

namespace {

using norvak::bench::ProcessCpuMilliseconds;

}  // namespace

int main(int argc, char** argv) {
  // "pause MS": a pause of MS between calls, as a polling pass makes them.
  const DWORD pause = argc > 2 && std::string(argv[1]) == "pause" ? static_cast<DWORD>(std::atoi(argv[2])) : 0;
  const char* origin = std::getenv("NORVAK_SIM_ORIGIN");
  if (origin == nullptr || *origin == '\0') {
    std::fprintf(stderr, "run under scripts/with-simulator: NORVAK_SIM_ORIGIN is not set\n");
    return 2;
  }
  norvak::ApiContext context = norvak::MakeWinApiContext(origin);
  const norvak::ApiAccount account{"demo", "demo123"};

  norvak::NumberAnswer number;
  if (!norvak::GetMobilenum(context, account, {.projectId = "12", .size = "1"}, number)) {
    std::fprintf(stderr, "could not take a number: %s\n", number.info.c_str());
    return 1;
  }

  const int kCalls = pause ? 200 : 500;
  std::vector<double> wallMs;
  wallMs.reserve(kCalls);
  int answered = 0;
  const double cpuStart = ProcessCpuMilliseconds();
  for (int i = 0; i < kCalls; ++i) {
    norvak::CodeAnswer code;
    const auto start = std::chrono::steady_clock::now();
    // Run with a long code delay, so each call is one full exchange ending in
    // "False" (no code yet).
    if (norvak::GetCode(context, account, {"12", number.mobiles, ""}, code) || !code.info.empty()) ++answered;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    wallMs.push_back(elapsed.count());
    if (pause) Sleep(pause);
  }
  const double cpuPerCall = (ProcessCpuMilliseconds() - cpuStart) / kCalls;
  std::sort(wallMs.begin(), wallMs.end());
  std::printf("GetCode x%d%s: median %.3f ms wall (p90 %.3f, max %.3f), %.3f ms CPU per call; %d answered\n", kCalls,
              pause ? (", " + std::to_string(pause) + " ms apart").c_str() : "", wallMs[kCalls / 2], wallMs[kCalls * 9 / 10], wallMs.back(), cpuPerCall, answered);
  return answered == kCalls ? 0 : 1;
}
