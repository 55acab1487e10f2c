/*
 * Finds the DPI for a window, a monitor or a rectangle by trying the most specific system call
 * first and falling back step by step: window, then nearest monitor, then the screen's device
 * context, then kLayoutDpi. Each optional function is looked up once and kept in a function-local
 * static, null when the system lacks it.
 */
#include "ui/window_dpi_win.h"

namespace norvak {

namespace {

// Looked up at run time: the functions came with Windows 8.1 and 10, and the
// program still starts on 7.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  HMODULE loaded = GetModuleHandleW(module);
  // The module is never freed, so the cached function pointers stay valid. The flag limits the
  // search to the system folder.
  if (!loaded) loaded = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return loaded ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name))) : nullptr;
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kLayoutDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kLayoutDpi;
}

int MonitorDpi(HMONITOR monitor) {
  static const auto getDpiForMonitor = Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  // Both outputs must be passed although only y is used; a failed call or a zero falls through to
  // the system DPI.
  if (monitor && getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) &&
      y > 0) {
    return static_cast<int>(y);
  }
  return SystemDpi();
}

}  // namespace

int WindowDpi(HWND window) {
  static const auto getDpiForWindow = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  if (window && getDpiForWindow) {
    // Zero means the window handle is not valid; the monitor lookup then decides.
    if (UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  return window ? MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) : SystemDpi();
}

DisplayScale WindowScale(HWND window) { return DisplayScale{WindowDpi(window)}; }

int MonitorDpiAt(const RECT& area) { return MonitorDpi(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST)); }

int SystemMetricForDpi(int index, int dpi) {
  static const auto forDpi = Lookup<GetSystemMetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
  if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
  // Older systems have one DPI, the system's: its metrics already fit it.
  return GetSystemMetrics(index);
}

}  // namespace norvak
