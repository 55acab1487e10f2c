#include "skin/control_background_win.h"

#include "gfx/gfx_win.h"
#include "skin/controls/label_skin_win.h"
#include "skin/dib_section_win.h"
#include "skin/frame_geometry.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"
#include "ui/window_dpi_win.h"

namespace norvak {

namespace {

bool ClassIs(HWND window, const wchar_t* name) {
  wchar_t className[32]{};
  GetClassNameW(window, className, 32);
  return lstrcmpiW(className, name) == 0;
}

void DeleteAnswered(HWND control) {
  if (auto brush = skin_prop::GetHandle<HBRUSH>(control, skin_prop::kAnsweredBrush)) DeleteObject(brush);
  if (auto bitmap = skin_prop::GetHandle<HBITMAP>(control, skin_prop::kAnsweredBitmap)) DeleteObject(bitmap);
  skin_prop::Remove(control, skin_prop::kAnsweredBrush);
  skin_prop::Remove(control, skin_prop::kAnsweredBitmap);
}

BOOL CALLBACK DeleteAnsweredOfChild(HWND child, LPARAM) {
  DeleteAnswered(child);
  // TRUE keeps the enumeration going to the next child.
  return TRUE;
}

void FillVeil(HDC dc, const PanelSkin& panel, int width, int height, const RECT& area, bool roundedShape) {
  // Colour 0 stands for no veil, so a pure black veil cannot be asked for.
  if (!panel.veilColour) return;
  GfxGraphics surface;
  if (!surface.Create(dc)) return;
  GfxSolidBrush veil(ToArgb(panel.veilColour, panel.veilAlpha));
  if (roundedShape && panel.rounded) {
    GfxPath path;
    path.Create();
    RoundRectPath(path, 0, 5, static_cast<float>(area.right), static_cast<float>(area.bottom - 6), 5);
    surface.FillPath(veil, path);
  } else {
    surface.FillRectangleI(veil, 0, 0, width, height);
  }
}

}  // namespace

RECT OffsetInWindow(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  RECT root{};
  GetWindowRect(GetAncestor(control, GA_ROOT), &root);
  // Both rectangles are in screen coordinates. Taking off the root's corner gives the coordinates
  // that the back buffer uses.
  OffsetRect(&rect, -root.left, -root.top);
  return rect;
}

RECT ClientInWindowRect(HWND control) {
  RECT window{}, client{};
  GetWindowRect(control, &window);
  GetClientRect(control, &client);
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // Scroll bars take room from the window without being part of the client area, so their styles
  // and their width at this control's DPI go into the calculation.
  EdgeRect r = ClientInWindowRect({window.right - window.left, window.bottom - window.top},
                                  {client.right - client.left, client.bottom - client.top},
                                  (style & WS_VSCROLL) != 0, (style & WS_HSCROLL) != 0,
                                  SystemMetricForDpi(SM_CXVSCROLL, WindowDpi(control)));
  return {r.left, r.top, r.right, r.bottom};
}

// Copies the part of the back buffer that lies under `area`, which is given relative to the
// control's window rectangle, and adds the veil of the panel concerned. The result is empty when
// no skinned window, back buffer or memory bitmap can be had, so callers must test it.
RegisteredDc SkinEngine::ComposeBackground(HWND control, const RECT& area) {
  // An empty area still becomes one pixel, as a bitmap cannot have a side of 0.
  const int width = std::max<int>(area.right - area.left, 1);
  const int height = std::max<int>(area.bottom - area.top, 1);

  // The control itself or its first skinned ancestor (direct case), or a
  // panel met first on the way up (panel case).
  int number = windows_.NumberOf(control);
  const PanelSkin* enclosingPanel = nullptr;
  for (HWND walk = number ? nullptr : GetParent(control); walk; walk = GetParent(walk)) {
    if ((number = windows_.NumberOf(walk))) break;
    if (walk == control) continue;  // a panel's own background is the direct case
    const int owner = OwnerWindowNumber(walk);
    // Panel numbers start at 1 and 0 means none. The nearest panel or skinned window on the way up
    // ends the search.
    if (int panel = PanelNumberOf(owner, walk)) {
      number = owner;
      enclosingPanel = &windows_.At(owner)->panels[static_cast<std::size_t>(panel) - 1];
      break;
    }
  }
  if (!number) number = OwnerWindowNumber(control);
  WindowSkin* skin = windows_.At(number);
  if (!skin) return {};
  EnsureBackBuffer(number);
  if (!skin->backBuffer) return {};

  HDC dc = CreateCompatibleDC(skin->backBuffer);
  if (!dc) return {};
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(dc, width, height, &bits);
  if (!bitmap) {
    DeleteDC(dc);
    return {};
  }
  // Up to here a failure has to delete the DC by hand. The registry now knows the DC, its bitmap
  // and the object that the bitmap displaced.
  memoryDcs_.Register(dc, bitmap, SelectObject(dc, bitmap));
  RegisteredDc result(memoryDcs_, dc);

  const RECT offset = OffsetInWindow(control);
  // For a control at (10, 40) in the window and an area starting at (2, 2), the copy starts at
  // (12, 42).
  BitBlt(dc, 0, 0, width, height, skin->backBuffer, offset.left + area.left, offset.top + area.top, SRCCOPY);

  const int ownPanel = PanelNumberOf(number, control);
  const PanelSkin* self = ownPanel ? &skin->panels[static_cast<std::size_t>(ownPanel) - 1] : nullptr;
  // Outside a panel, only a control that is a panel itself gets a veil. Inside one, the control's
  // own panel settings go before those of the enclosing panel.
  if (!enclosingPanel) {
    if (self) FillVeil(dc, *self, width, height, area, true);
  } else {
    // Inside a panel only rectangles are veiled: the panel drew its own corners.
    FillVeil(dc, self ? *self : *enclosingPanel, width, height, area, false);
  }
  return result;
}

HBITMAP SkinEngine::VeilBitmap(HWND control) {
  const RECT area = ClientInWindowRect(control);
  RegisteredDc background = ComposeBackground(control, area);
  if (!background) return nullptr;
  const int width = std::max<int>(area.right - area.left, 1);
  const int height = std::max<int>(area.bottom - area.top, 1);
  {
    GfxGraphics surface;
    if (surface.Create(background.Get())) {
      GfxSolidBrush veil(ToArgb(0xFFFFFF, Settings().veilOpacity));
      surface.FillRectangleI(veil, 0, 0, width, height);
    }
  }
  HBITMAP copy = CreateCompatibleBitmap(background.Get(), width, height);
  if (!copy) return nullptr;
  HDC copyDc = CreateCompatibleDC(background.Get());
  HGDIOBJ old = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, width, height, background.Get(), 0, 0, SRCCOPY);
  SelectObject(copyDc, old);
  DeleteDC(copyDc);
  return copy;
}

bool SkinEngine::AnswerColourMessage(UINT message, HDC dc, HWND control, LRESULT& result) {
  if (!settings_.childSkinning || !settings_.veilGiven || !control) return false;
  bool veil = false;
  switch (message) {
    case WM_CTLCOLOREDIT:
      if (ClassIs(GetParent(control), L"ComboBox")) return false;
      veil = true;
      break;
    case WM_CTLCOLORSTATIC:
      veil = true;
      break;
    case WM_CTLCOLORBTN:
      break;
    case WM_CTLCOLORLISTBOX:
      if (!ClassIs(control, L"ListBox")) return false;
      if (GetWindowLongPtrW(control, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) return false;
      break;
    default:
      return false;
  }
  SetTextColor(dc, TextColourOf(control));
  SetBkMode(dc, TRANSPARENT);
  DeleteAnswered(control);
  COLORREF key = 0;
  if (message == WM_CTLCOLORSTATIC && LabelKeyColour(control, key)) {
    // A label fills its face with its key colour, which its skin replaces
    // by what lies behind it.
    HBRUSH brush = CreateSolidBrush(key);
    skin_prop::SetHandle(control, skin_prop::kAnsweredBrush, brush);
    result = reinterpret_cast<LRESULT>(brush);
    return brush != nullptr;
  }
  if (!veil) {
    HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
    skin_prop::SetHandle(control, skin_prop::kAnsweredBrush, hollow);
    result = reinterpret_cast<LRESULT>(hollow);
    return true;
  }
  HBITMAP bitmap = VeilBitmap(control);
  HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
  if (!brush) {
    if (bitmap) DeleteObject(bitmap);
    return false;
  }
  skin_prop::SetHandle(control, skin_prop::kAnsweredBrush, brush);
  skin_prop::SetHandle(control, skin_prop::kAnsweredBitmap, bitmap);
  result = reinterpret_cast<LRESULT>(brush);
  return true;
}

// Has to run while the children still exist. The enumeration reaches nested children too, but not
// `window` itself.
void SkinEngine::ReleaseAnsweredBrushes(HWND window) {
  // Controls answered through the colour messages but never subclassed
  // would otherwise keep their last brush after they are gone.
  EnumChildWindows(window, DeleteAnsweredOfChild, 0);
}

}  // namespace norvak
