// CPU time the UI thread spends per mouse-wheel event on the main window's
// number list with 100 rows, skinned as the program skins it (and, for
// comparison, without the skin): each event scrolls the list and repaints
// it at once. Runs of the two windows alternate; medians and the median of
// the per-pair ratios. Run under Wine with the simulator:
//   scripts/with-simulator SIM scripts/wine-run skin_list_scroll_bench.exe
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/gdiplus_session_win.h"
#include "app/resource_bytes_win.h"
#include "resources/resource_ids.h"
#include "skin/apply_window_skin_win.h"
#include "skin/controls/list_skin_win.h"
#include "skin/skin_engine_win.h"
#include "workspace/main_window_win.h"
#include "../common/cpu_time_win.h"

namespace {

using norvak::bench::ThreadCpuMilliseconds;

// Opens the main window twice in one process, skinned and then plain, fills its list and sends
// wheel messages from the thread that owns it, reading that thread's CPU time. Run makes one such
// pass and returns its median; the skinned pass also leaves the cost of the veiled ground in a
// global that main prints. One skin engine lives through both passes. The API origin comes from
// the environment, and nothing is opened without it.
constexpr int kRows = 100;
constexpr int kRuns = 7;
constexpr int kNotchesEachWay = 20;

// Keeps going for the whole time even when the queue is empty, so that work which posts its result
// later is handled too. The unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0
// to 0x10 is 32 ms.
void Pump(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < milliseconds) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

void Wheel(HWND list, int direction) {
  // The high word is a signed distance: direction -1 gives -120, stored as 0xFF88, and scrolls
  // down. The low word 0 means no key or button is held.
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(direction * WHEEL_DELTA)), MAKELPARAM(300, 300));
  // Forces the repaint within the event; otherwise several scrolls could share one paint and the
  // cost per event would look too low.
  UpdateWindow(list);
}

// CPU milliseconds per wheel event of one run down and back up.
double MeasureScrolling(HWND list) {
  const double start = ThreadCpuMilliseconds();
  for (int notch = 0; notch < kNotchesEachWay; ++notch) Wheel(list, -1);
  for (int notch = 0; notch < kNotchesEachWay; ++notch) Wheel(list, 1);
  return (ThreadCpuMilliseconds() - start) / (2 * kNotchesEachWay);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Median CPU milliseconds of composing the list's veiled ground alone.
double MeasureVeil(HWND list) {
  std::vector<double> perCall;
  for (int run = 0; run < kRuns; ++run) {
    const double start = ThreadCpuMilliseconds();
    for (int call = 0; call < 2 * kNotchesEachWay; ++call) norvak::VeiledClientDc(*norvak::SkinEngine::Current(), list);
    perCall.push_back((ThreadCpuMilliseconds() - start) / (2 * kNotchesEachWay));
  }
  return Median(perCall);
}

std::unique_ptr<norvak::MainWindow> OpenWithRows(const std::string& origin, bool skinned) {
  norvak::WorkspaceServices services;
  services.apiOrigin = origin;
  services.account = "demouser";
  services.password = "demo123";
  services.endProgram = [] {};
  if (skinned) {
    services.applySkin = [](HWND window) {
      norvak::ApplyWindowSkin(window, norvak::ResourceBytes(IDR_BACKGROUND_JPEG), 35);
    };
  }
  auto window = std::make_unique<norvak::MainWindow>(services);
  if (!window->Open()) return nullptr;
  Pump(1500);
  for (int i = 0; i < kRows; ++i) window->AddNumberRow("1", "12", "1390000" + std::to_string(1000 + i));
  Pump(300);
  return window;
}

// Brought to the front before its run, so neither window paints less for
// lying under the other.
double RunInFront(norvak::MainWindow& window) {
  SetWindowPos(window.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump(100);
  return MeasureScrolling(window.Control("超级列表框_模式"));
}

}  // namespace

int main() {
  const char* origin = std::getenv("NORVAK_SIM_ORIGIN");
  if (!origin) {
    std::puts("run through scripts/with-simulator");
    return 1;
  }
  norvak::GdiplusSession gdiplus;
  norvak::CaptionPictures pictures{
      norvak::ResourceBytes(IDR_CAPTION_HELP_PNG), norvak::ResourceBytes(IDR_CAPTION_MENU_PNG),
      norvak::ResourceBytes(IDR_CAPTION_MIN_PNG),  norvak::ResourceBytes(IDR_CAPTION_MAX_PNG),
      norvak::ResourceBytes(IDR_CAPTION_RESTORE_PNG), norvak::ResourceBytes(IDR_CAPTION_CLOSE_PNG)};
  auto engine = std::make_unique<norvak::SkinEngine>(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), pictures);
  // Both windows stay open and their runs alternate (skinned, unskinned, ...),
  // so a noisy moment weighs on both sides of a pair.
  auto skinnedWindow = OpenWithRows(origin, true);
  auto plainWindow = OpenWithRows(origin, false);
  if (!skinnedWindow || !plainWindow) return 1;
  std::vector<double> skinned, plain, ratios;
  for (int run = 0; run < kRuns; ++run) {
    skinned.push_back(RunInFront(*skinnedWindow));
    plain.push_back(RunInFront(*plainWindow));
    ratios.push_back(plain.back() > 0 ? skinned.back() / plain.back() : 0);
  }
  const double veil = MeasureVeil(skinnedWindow->Control("超级列表框_模式"));
  std::printf("rows %d and %d, top row after a run %d\n", skinnedWindow->NumberList().RowCount(),
              plainWindow->NumberList().RowCount(),
              static_cast<int>(SendMessageW(skinnedWindow->Control("超级列表框_模式"), LVM_GETTOPINDEX, 0, 0)));
  std::printf("wheel event on a %d-row number list, UI-thread CPU, median of %d interleaved runs of %d events:\n",
              kRows, kRuns, 2 * kNotchesEachWay);
  std::printf("  skinned:   %.2f ms per event\n", Median(skinned));
  std::printf("  unskinned: %.2f ms per event\n", Median(plain));
  std::sort(ratios.begin(), ratios.end());
  std::printf("  skinned / unskinned per pair: median %.2f (spread %.2f to %.2f)\n", Median(ratios), ratios.front(),
              ratios.back());
  std::printf("  of the skinned event, composing the veiled ground alone: %.2f ms\n", veil);
  skinnedWindow->Destroy();
  plainWindow->Destroy();
  Pump(100);
  return 0;
}
