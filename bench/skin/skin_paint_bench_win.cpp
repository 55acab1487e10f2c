// The cost of the skinned window's two paint paths: a full paint of the
// login-sized window (picture, border, caption, title, buttons, shown on
// screen) and one hover step of a caption button (restore from the caption
// cache, glow, image, copy to the screen). Then a full paint of the main
// window's layout, every skinned control included, at the display's DPI:
// run at 96 and 192 DPI, the two show what a 2x display costs. Medians of
// 50 runs, wall clock and the thread's CPU time, each run the mean of ten
// steps.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/gdiplus_session_win.h"
#include "app/resource_bytes_win.h"
#include "resources/resource_ids.h"
#include "skin/apply_window_skin_win.h"
#include "gfx/gfx_graphics_win.h"
#include "skin/skin_engine_win.h"
#include "ui/form_window_win.h"
#include "workspace/main_layout.h"
#include "../common/cpu_time_win.h"

namespace {

using norvak::bench::ThreadCpuMilliseconds;

using namespace norvak;

constexpr int kRuns = 50;
constexpr int kStepsPerRun = 10;  // the thread clock ticks coarsely: time several steps at once

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Figures {
  double wall, cpu;
};

template <typename Step>
Figures Measure(Step step) {
  std::vector<double> wall, cpu;
  step(0);  // warm-up
  for (int run = 0; run < kRuns; ++run) {
    LARGE_INTEGER start, end;
    const double cpuStart = ThreadCpuMilliseconds();
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kStepsPerRun; ++i) step(run * kStepsPerRun + i);
    QueryPerformanceCounter(&end);
    cpu.push_back((ThreadCpuMilliseconds() - cpuStart) / kStepsPerRun);
    wall.push_back(Milliseconds(start, end) / kStepsPerRun);
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  return {(wall[kRuns / 2 - 1] + wall[kRuns / 2]) / 2, (cpu[kRuns / 2 - 1] + cpu[kRuns / 2]) / 2};
}

}  // namespace

int main() {
  GdiplusSession gdiplus;
  if (!gdiplus.Started()) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  SkinEngine engine(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)),
                    {ResourceBytes(IDR_CAPTION_HELP_PNG), ResourceBytes(IDR_CAPTION_MENU_PNG),
                     ResourceBytes(IDR_CAPTION_MIN_PNG), ResourceBytes(IDR_CAPTION_MAX_PNG),
                     ResourceBytes(IDR_CAPTION_RESTORE_PNG), ResourceBytes(IDR_CAPTION_CLOSE_PNG)});
  HWND window = CreateWindowExW(0, L"Static", L"Norvak平台——客户端                V2.3",
                                WS_POPUP | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 50, 50, 850, 550, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ApplyWindowSkin(window, ResourceBytes(IDR_BACKGROUND_JPEG), 99);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  const int number = engine.WindowNumberOf(window);
  const int close = static_cast<int>(engine.Windows().At(number)->captionButtons.size());

  Figures full = Measure([&](int) { engine.FullPaint(number, nullptr, true); });
  Figures hover = Measure([&](int run) {
    engine.DrawCaptionButton(number, close, nullptr, CaptionButtonState::Normal, (run % 8 + 1) * 30);
  });
  // Where a full paint goes: its parts measured one by one.
  Figures border = Measure([&](int) {
    GfxGraphics surface;
    if (CreateBackBufferSurface(*engine.Windows().At(number), surface)) engine.PaintBorder(surface, number);
  });
  Figures title = Measure([&](int) { engine.DrawTitle(number, nullptr, std::nullopt); });
  Figures buttons = Measure([&](int) {
    for (int button = 1; button <= close; ++button) {
      engine.DrawCaptionButton(number, button, nullptr, CaptionButtonState::Normal, 0);
    }
  });
  Figures show = Measure([&](int) { engine.ShowBackBuffer(number, nullptr); });
  std::printf("full paint 850x550: median %.2f ms wall, %.2f ms CPU (%d runs)\n", full.wall, full.cpu, kRuns);
  std::printf("  of which border %.2f, title %.2f, caption buttons %.2f, showing the buffer %.2f ms wall\n",
              border.wall, title.wall, buttons.wall, show.wall);
  std::printf("hover step 40x18:   median %.3f ms wall, %.3f ms CPU (%d runs)\n", hover.wall, hover.cpu, kRuns);
  DestroyWindow(window);

  FormWindow main;
  if (!main.Create("Norvak平台——客户端 V2.3", CW_USEDEFAULT, CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight,
                   MainLayout())) {
    std::fprintf(stderr, "the main window's layout could not be made\n");
    return 1;
  }
  ApplyWindowSkin(main.Handle(), ResourceBytes(IDR_BACKGROUND_JPEG), 99);
  main.Show(SW_SHOWNOACTIVATE);
  WindowSkin* mainSkin = engine.Windows().At(engine.WindowNumberOf(main.Handle()));
  Figures mainFull = Measure([&](int) {
    mainSkin->fullRepaintPending = 1;
    RedrawWindow(main.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  RECT client{};
  GetClientRect(main.Handle(), &client);
  std::printf("main window full paint at %d dpi, %ldx%ld: median %.2f ms wall, %.2f ms CPU (%d runs)\n",
              main.Scale().dpi, client.right, client.bottom, mainFull.wall, mainFull.cpu, kRuns);
  return 0;
}
