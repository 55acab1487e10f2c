#pragma once
// The DPI a window is drawn at. The program is per-monitor aware, so this is
// the DPI of the window's monitor; systems without per-monitor DPI give the
// system's one DPI, and a system that scales the program itself gives 96.
#include <windows.h>

#include "ui/display_scale.h"

namespace norvak {

int WindowDpi(HWND window);
DisplayScale WindowScale(HWND window);

// The DPI of the monitor nearest the rectangle, for a window about to be made there.
int MonitorDpiAt(const RECT& area);

// The system metric (SM_CXVSCROLL and the like) as at the DPI.
int SystemMetricForDpi(int index, int dpi);

}  // namespace norvak
