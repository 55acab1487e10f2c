#include "skin/controls/progress_bar_skin_win.h"

#include <commctrl.h>

#include "gfx/gfx_win.h"
#include "skin/controls/bar_geometry.h"
#include "skin/controls/control_subclass_win.h"

namespace norvak {

namespace {

using control_subclass::ClassIs;
using control_subclass::Place;
using control_subclass::RecordOf;

LRESULT CALLBACK ProgressProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure has just a handle, so the engine and the record are looked up again here;
// if either is missing, nothing is drawn.
void PaintThis(HWND bar) {
  SkinEngine* engine = SkinEngine::Current();
  Place place;
  if (engine && RecordOf(*engine, bar, &WindowSkin::progressBars, &place)) {
    PaintProgress(*engine, place.windowNumber, place.entry);
  }
}

LRESULT CALLBACK ProgressProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A move changes what lies behind the bar, so the composed background is out of date.
    case WM_MOVE:
      PaintThis(bar);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // PaintThis draws through a window DC of its own. BeginPaint and EndPaint are needed to
      // validate the update region, or WM_PAINT would keep coming. DefWindowProcW then ends the
      // message instead of PassOn, so the native bar does not draw over the skin.
      BeginPaint(bar, &paint);
      PaintThis(bar);
      EndPaint(bar, &paint);
      return DefWindowProcW(bar, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      PaintThis(bar);
      return 1;
    case WM_NCDESTROY: {
      SkinEngine* engine = SkinEngine::Current();
      ProgressSkin* record = engine ? RecordOf(*engine, bar, &WindowSkin::progressBars) : nullptr;
      return control_subclass::Release(record, bar, message, wParam, lParam);
    }
    default:
      break;
  }
  return control_subclass::PassOn(bar, message, wParam, lParam);
}

}  // namespace

void DrawProgressBar(HDC dc, const ProgressLook& look) {
  GfxGraphics surface;
  if (!surface.Create(dc)) return;
  const float w = static_cast<float>(look.width);
  const float h = static_cast<float>(look.height);
  if (look.system) {
    surface.FillRectangle(GfxSolidBrush(ToArgb(look.trough)), 0, 0, w, h);
    GfxPen frame;
    if (frame.Create(ToArgb(look.frame))) surface.DrawRectangle(frame, 0, 0, w - 1, h - 1);
    const ProgressFill fill =
        ProgressFillOf(look.width, look.height, look.position, look.low, look.high, look.vertical);
    if (fill.shown) {
      surface.FillRectangle(GfxSolidBrush(ToArgb(look.accent)), fill.shape.x, fill.shape.y, fill.shape.width,
                            fill.shape.height);
    }
    return;
  }

  GfxPath outline;
  outline.Create();
  RoundRectPath(outline, 0, 0, w - 1, h - 1, 5);
  GfxPen outlinePen;
  outlinePen.Create(ToArgb(0x000000, 50));
  surface.DrawPath(outlinePen, outline);

  GfxPath trough;
  trough.Create();
  RoundRectPath(trough, 1, 1, w - 2, h - 2, 1);
  GfxLinearBrush troughBrush;
  if (look.vertical) {
    troughBrush.Create(0, 0, w - 1, 0, ToArgb(0xFFFFFF, 160), ToArgb(0x000000, 30));
  } else {
    troughBrush.Create(0, 0, 0, h - 1, ToArgb(0xFFFFFF, 160), ToArgb(0x000000, 30));
  }
  surface.FillPath(troughBrush, trough);

  const ProgressFill fill =
      ProgressFillOf(look.width, look.height, look.position, look.low, look.high, look.vertical);
  if (!fill.shown) return;
  GfxPath filled;
  filled.Create();
  RoundRectPath(filled, fill.shape.x, fill.shape.y, fill.shape.width, fill.shape.height, 3);
  GfxLinearBrush fillBrush;
  fillBrush.Create(fill.gradientX1, fill.gradientY1, fill.gradientX2, fill.gradientY2, ToArgb(0xFFFFFF, 90),
                   ToArgb(look.accent));
  surface.FillPath(fillBrush, filled);
  GfxPen fillPen;
  fillPen.Create(ToArgb(look.accent, 150));
  surface.DrawPath(fillPen, filled);
}

void AttachProgressBars(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin) return;
  for (HWND child : children) {
    if (!ClassIs(child, PROGRESS_CLASSW) || control_subclass::IsSubclassed(child)) continue;
    ProgressSkin record;
    record.vertical = (GetWindowLongPtrW(child, GWL_STYLE) & PBS_VERTICAL) ? 1 : 0;
    control_subclass::Adopt(*skin, &WindowSkin::progressBars, windowNumber, child, record, ProgressProc);
  }
}

void PaintProgress(SkinEngine& engine, int windowNumber, int entryNumber, HDC target) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || entryNumber < 1 || entryNumber > static_cast<int>(skin->progressBars.size())) return;
  const ProgressSkin& record = skin->progressBars[static_cast<std::size_t>(entryNumber) - 1];
  HWND bar = record.window;
  if (!IsWindow(bar)) return;
  RECT frame{};
  GetWindowRect(bar, &frame);
  ProgressLook look;
  look.width = frame.right - frame.left;
  look.height = frame.bottom - frame.top;
  look.position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
  PBRANGE range{};
  SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  look.low = range.iLow;
  look.high = range.iHigh;
  look.vertical = record.vertical != 0;
  look.accent = engine.Settings().accentColour;
  look.system = engine.SystemLook();
  look.trough = engine.Inks().window;
  look.frame = engine.Inks().windowText;

  RegisteredDc background = engine.ComposeBackground(bar, {0, 0, look.width, look.height});
  if (!background) return;
  DrawProgressBar(background.Get(), look);
  if (target) {
    BitBlt(target, 0, 0, look.width, look.height, background.Get(), 0, 0, SRCCOPY);
  } else if (HDC window = GetWindowDC(bar)) {
    BitBlt(window, 0, 0, look.width, look.height, background.Get(), 0, 0, SRCCOPY);
    ReleaseDC(bar, window);
  }
}

}  // namespace norvak
