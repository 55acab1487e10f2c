/*
 * Cuts the rectangles of a window's visible, opaque children out of a DC's clip region, then
 * releases that DC or restores its saved state.
 */
#include "skin/dc_without_children_win.h"

namespace norvak {

DcWithoutChildren::DcWithoutChildren(HWND window, HDC dc)
    : window_(window), dc_(dc ? dc : GetDC(window)), owned_(dc == nullptr) {
  if (!dc_) return;
  if (!owned_) savedState_ = SaveDC(dc_);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    // Passing both corners in one call makes Windows treat them as a rectangle, so left stays
    // below right in a mirrored window.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    ExcludeClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
  }
}

DcWithoutChildren::~DcWithoutChildren() {
  if (!dc_) return;
  if (owned_) {
    ReleaseDC(window_, dc_);
  } else if (savedState_) {
    RestoreDC(dc_, savedState_);
  }
}

}  // namespace norvak
