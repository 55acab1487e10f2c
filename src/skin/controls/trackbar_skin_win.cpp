#include "skin/controls/trackbar_skin_win.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "gfx/gfx_win.h"
#include "skin/controls/bar_geometry.h"
#include "skin/controls/control_subclass_win.h"

namespace norvak {

namespace {

using control_subclass::ClassIs;
using control_subclass::Place;
using control_subclass::RecordOf;

// Entry numbers are counted per array, so a trackbar and a control of another type can both be
// number 3. This kind tells them apart in hotControlKind.
constexpr int kTrackbarKind = 2;

void PaintThis(HWND trackbar) {
  SkinEngine* engine = SkinEngine::Current();
  Place place;
  if (engine && RecordOf(*engine, trackbar, &WindowSkin::trackbars, &place)) {
    PaintTrackbar(*engine, place.windowNumber, place.entry);
  }
}

void OnMouseMove(HWND trackbar) {
  // Leave tracking ends with each WM_MOUSELEAVE, so it is requested again on every move; without
  // it the thumb would stay hot.
  control_subclass::TrackLeave(trackbar);
  SkinEngine* engine = SkinEngine::Current();
  Place place;
  TrackbarSkin* record = engine ? RecordOf(*engine, trackbar, &WindowSkin::trackbars, &place) : nullptr;
  if (!record) return;
  const int windowNumber = place.windowNumber, entry = place.entry;
  WindowSkin& skin = *place.skin;
  skin.controlUnderMouse = entry;
  // Repaints just when the mouse arrives from elsewhere; further moves over the same trackbar find
  // both values equal and draw nothing. The hot flag is set before the call because PaintTrackbar
  // reads it from the record.
  if (skin.hotControlNumber != entry || skin.hotControlKind != kTrackbarKind) {
    record->hot = 1;
    PaintTrackbar(*engine, windowNumber, entry);
  }
  skin.hotControlNumber = entry;
  skin.hotControlKind = kTrackbarKind;
}

void OnMouseLeave(HWND trackbar) {
  SkinEngine* engine = SkinEngine::Current();
  Place place;
  TrackbarSkin* record = engine ? RecordOf(*engine, trackbar, &WindowSkin::trackbars, &place) : nullptr;
  if (!record) return;
  // Entries start at 1, so 0 matches none and the next move over this trackbar counts as a new
  // arrival.
  place.skin->hotControlNumber = 0;
  record->hot = 0;
  PaintTrackbar(*engine, place.windowNumber, place.entry);
}

LRESULT CALLBACK TrackbarProc(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      PaintThis(trackbar);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The BeginPaint DC is not drawn on; the pair validates the update region. Going to
      // DefWindowProcW keeps the native trackbar from painting over the skin.
      BeginPaint(trackbar, &paint);
      PaintThis(trackbar);
      EndPaint(trackbar, &paint);
      return DefWindowProcW(trackbar, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so no native fill shows before the skin is
      // drawn.
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      PaintThis(trackbar);
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(trackbar);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(trackbar);
      break;
    case WM_NCDESTROY: {
      // Release is called even when the engine or the record is gone, with a null record, so the
      // message still gets its answer.
      SkinEngine* engine = SkinEngine::Current();
      TrackbarSkin* record = engine ? RecordOf(*engine, trackbar, &WindowSkin::trackbars) : nullptr;
      return control_subclass::Release(record, trackbar, message, wParam, lParam);
    }
    default:
      break;
  }
  return control_subclass::PassOn(trackbar, message, wParam, lParam);
}

// The channel as it lies on screen: a vertical trackbar may report it in
// horizontal orientation.
RECT UprightChannel(const RECT& channel, bool vertical) {
  // Swaps the axes when the shape does not fit the orientation. A vertical bar reporting left 8,
  // top 10, right 108, bottom 14 is 100 wide and 4 high, so it lies; the result is left 10, top 8,
  // right 14, bottom 108.
  const bool lying = (channel.right - channel.left) > (channel.bottom - channel.top);
  if (vertical == lying) return {channel.top, channel.left, channel.bottom, channel.right};
  return channel;
}

void FillRounded(GfxGraphics& surface, const GfxBrush& brush, float x, float y, float width, float height,
                 float radius) {
  GfxPath path;
  path.Create();
  RoundRectPath(path, x, y, width, height, radius);
  surface.FillPath(brush, path);
}

}  // namespace

void DrawTrackbar(HDC dc, const TrackbarLook& look) {
  GfxGraphics surface;
  if (!surface.Create(dc)) return;
  const float w = static_cast<float>(look.width);
  const float h = static_cast<float>(look.height);

  // The panel comes first so that the channel, thumb and lines lie on top of it.
  if (look.outerPanel) {
    GfxPath outline;
    outline.Create();
    RoundRectPath(outline, 0, 0, w - 1, h - 1, 5);
    GfxPen outlinePen;
    outlinePen.Create(ToArgb(0x000000, 30));
    surface.DrawPath(outlinePen, outline);
    GfxLinearBrush panel;
    if (look.vertical) {
      panel.Create(0, 0, w - 1, 0, ToArgb(0xFFFFFF, 160), ToArgb(0x000000, 30));
    } else {
      panel.Create(0, 0, 0, h - 1, ToArgb(0xFFFFFF, 160), ToArgb(0x000000, 30));
    }
    FillRounded(surface, panel, 1, 1, w - 2, h - 2, 3);
  }

  const RECT channel = UprightChannel(look.channel, look.vertical);
  const float cx = static_cast<float>(channel.left), cy = static_cast<float>(channel.top);
  // At least one pixel each way: an empty channel would leave the gradient below without a length.
  const float cw = static_cast<float>(std::max<LONG>(channel.right - channel.left, 1));
  const float ch = static_cast<float>(std::max<LONG>(channel.bottom - channel.top, 1));
  {
    GfxLinearBrush shade;
    if (look.vertical) {
      shade.Create(cx, 0, cx + cw, 0, ToArgb(0x000000, 50), ToArgb(0x000000, 30));
    } else {
      shade.Create(0, cy, 0, cy + ch, ToArgb(0x000000, 50), ToArgb(0x000000, 30));
    }
    FillRounded(surface, shade, cx, cy, cw, ch, 1);
  }

  const float diameter = static_cast<float>(ThumbDiameter(look.hot));
  const float shift = static_cast<float>(ThumbShift(static_cast<TickPlacement>(look.tickPlacement)));
  // The centre is computed in float to keep half pixels: a thumb from 40 to 51 has its centre at
  // 45.5, and a diameter of 12 would then start at 39.5.
  float thumbX = static_cast<float>(look.thumb.left + look.thumb.right) / 2;
  float thumbY = static_cast<float>(look.thumb.top + look.thumb.bottom) / 2;
  // The tick shift moves the thumb across the channel, not along it, so the position it shows does
  // not change.
  if (look.vertical) {
    thumbX += shift;
  } else {
    thumbY += shift;
  }
  const float left = thumbX - diameter / 2, top = thumbY - diameter / 2;
  // The white disc goes down first: the gloss is translucent and would otherwise shade the channel
  // showing through.
  GfxSolidBrush white(ToArgb(0xFFFFFF));
  surface.FillEllipse(white, left, top, diameter, diameter);
  GfxLinearBrush gloss;
  gloss.Create(0, top, 0, top + diameter, ToArgb(0xFFFFFF, 0), ToArgb(0x000000, 90));
  surface.FillEllipse(gloss, left, top, diameter, diameter);
  GfxPen thumbPen;
  thumbPen.Create(ToArgb(0x000000, 50));
  surface.DrawEllipse(thumbPen, left, top, diameter, diameter);

  // The two ends of the channel along the direction of travel, used for the selection and the
  // accent line.
  const int along0 = look.vertical ? channel.top : channel.left;
  const int along1 = look.vertical ? channel.bottom : channel.right;
  // An empty or reversed selection draws no frame, so the lengths below are not taken from swapped
  // ends.
  if (look.selectionRange && look.selectionEnd > look.selectionStart) {
    const float from = ChannelPoint(along0, along1, look.selectionStart, look.minimum, look.maximum);
    const float to = ChannelPoint(along0, along1, look.selectionEnd, look.minimum, look.maximum);
    GfxPen selectionPen;
    selectionPen.Create(ToArgb(0xFFFFFF, 160));
    if (look.vertical) {
      surface.DrawRectangle(selectionPen, cx, from, cw - 1, to - from);
    } else {
      surface.DrawRectangle(selectionPen, from, cy, to - from, ch - 1);
    }
  }

  GfxPen accentPen;
  accentPen.Create(ToArgb(look.accent, 200));
  if (look.vertical) {
    const float x = cx + cw / 2;
    // The line stops at the near edge of the thumb. With the thumb at the start of the channel
    // that edge lies at or before along0, and no line is drawn.
    const float end = thumbY - diameter / 2;
    if (end > static_cast<float>(along0)) surface.DrawLine(accentPen, x, static_cast<float>(along0), x, end);
  } else {
    const float y = cy + ch / 2;
    const float end = thumbX - diameter / 2;
    if (end > static_cast<float>(along0)) surface.DrawLine(accentPen, static_cast<float>(along0), y, end, y);
  }
}

void AttachTrackbars(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin) return;
  for (HWND child : children) {
    if (!ClassIs(child, TRACKBAR_CLASSW) || control_subclass::IsSubclassed(child)) continue;
    const TrackbarLayout layout = TrackbarLayoutOf(static_cast<unsigned long>(GetWindowLongPtrW(child, GWL_STYLE)));
    TrackbarSkin record;
    record.vertical = layout.vertical ? 1 : 0;
    record.tickPlacement = static_cast<int>(layout.ticks);
    record.selectionRange = layout.selectionRange ? 1 : 0;
    control_subclass::Adopt(*skin, &WindowSkin::trackbars, windowNumber, child, record, TrackbarProc);
  }
}

void PaintTrackbar(SkinEngine& engine, int windowNumber, int entryNumber) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || entryNumber < 1 || entryNumber > static_cast<int>(skin->trackbars.size())) return;
  const TrackbarSkin& record = skin->trackbars[static_cast<std::size_t>(entryNumber) - 1];
  HWND trackbar = record.window;
  // Also covers a record whose window handle is null.
  if (!IsWindow(trackbar)) return;
  RECT frame{};
  GetWindowRect(trackbar, &frame);
  TrackbarLook look;
  look.width = frame.right - frame.left;
  look.height = frame.bottom - frame.top;
  // Channel, thumb, range and selection are asked for at each paint, so no copy can fall behind
  // the control.
  SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&look.channel));
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&look.thumb));
  look.minimum = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0));
  look.maximum = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0));
  look.selectionStart = static_cast<int>(SendMessageW(trackbar, TBM_GETSELSTART, 0, 0));
  look.selectionEnd = static_cast<int>(SendMessageW(trackbar, TBM_GETSELEND, 0, 0));
  look.vertical = record.vertical != 0;
  look.tickPlacement = record.tickPlacement;
  look.selectionRange = record.selectionRange != 0;
  look.hot = record.hot != 0;
  look.outerPanel = engine.Settings().trackbarStyle == 1;
  look.accent = engine.Settings().accentColour;

  RegisteredDc background = engine.ComposeBackground(trackbar, {0, 0, look.width, look.height});
  // Without a background nothing is copied, and the window keeps the pixels it had.
  if (!background) return;
  DrawTrackbar(background.Get(), look);
  if (HDC window = GetWindowDC(trackbar)) {
    BitBlt(window, 0, 0, look.width, look.height, background.Get(), 0, 0, SRCCOPY);
    ReleaseDC(trackbar, window);
  }
}

}  // namespace norvak
