#include "skin/controls/up_down_skin_win.h"

#include "app/resource_bytes_win.h"
#include "gfx/gfx_win.h"
#include "resources/resource_ids.h"
#include "skin/controls/composite_geometry.h"
#include "skin/controls/control_subclass_win.h"
#include "ui/window_dpi_win.h"

namespace norvak {

namespace {

using control_subclass::PointX;
using control_subclass::PointY;
using control_subclass::RecordOf;

constexpr int kUpDownMark = 8;  // the hot-redraw mark of this skin

LRESULT CALLBACK UpDownProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The two ends of a half's gradient and the colour of its border.
struct HalfColours {
  Gdiplus::ARGB start, end, border;
};

HalfColours ColoursOf(bool hot, bool pressed, bool firstOfVertical, COLORREF accent) {
  // Pressing turns the hot gradient round, with the accent at the start instead of the end. The
  // pressed flag holds for the whole control, so a half that is not hot keeps its normal colours.
  if (hot && pressed) return {ToArgb(accent, 100), ToArgb(0xFFFFFF, 150), ToArgb(accent, 200)};
  if (hot) return {ToArgb(0xFFFFFF, 100), ToArgb(accent, 150), ToArgb(accent, 200)};
  return {ToArgb(0xFFFFFF, firstOfVertical ? 60 : 20), ToArgb(accent, 100), ToArgb(0x000000, 100)};
}

void DrawHalf(GfxGraphics& surface, const HalfRect& half, const HalfColours& colours, float axisX1, float axisY1,
              float axisX2, float axisY2, const GfxBitmap* glyph, int glyphX, int glyphY) {
  GfxPath path;
  path.Create();
  RoundRectPath(path, static_cast<float>(half.x), static_cast<float>(half.y), static_cast<float>(half.width),
                static_cast<float>(half.height), 3);
  GfxLinearBrush fill;
  // The axis is in the control's coordinates, not relative to the half, so callers pass the
  // stretch that the half covers.
  fill.Create(axisX1, axisY1, axisX2, axisY2, colours.start, colours.end);
  surface.FillPath(fill, path);
  if (glyph) surface.DrawImageRectI(*glyph, glyphX, glyphY, static_cast<int>(glyph->GetWidth()),
                                    static_cast<int>(glyph->GetHeight()));
  // The border is drawn last, over the edges of fill and glyph.
  GfxPen border;
  border.Create(colours.border);
  surface.DrawPath(border, path);
}

void OnMouseMove(SkinEngine& engine, HWND control, LPARAM lParam) {
  control_subclass::Place place;
  UpDownSkin* skin = RecordOf(engine, control, &WindowSkin::upDowns, &place);
  if (!skin) return;
  const int number = place.windowNumber, record = place.entry;
  WindowSkin& window = *place.skin;
  // Requested on each move, since a tracking request ends with the leave message it produces.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, control, 0};
  TrackMouseEvent(&track);
  window.controlUnderMouse = record;
  RECT rect{};
  GetWindowRect(control, &rect);
  const int half = UpDownHalfAt(skin->horizontal != 0, rect.right - rect.left, rect.bottom - rect.top,
                                PointX(lParam), PointY(lParam));
  // Moves within the same half stop here. The mark is compared too, because a control of another
  // type can have the same entry number.
  if (window.hotControlNumber == window.controlUnderMouse && window.hotControlKind == kUpDownMark &&
      half == skin->hotHalf) {
    return;
  }
  // Hover and mouse position are passed in because the record does not hold them yet; pressed is
  // left out and comes from the record.
  PaintUpDownFromRecord(engine, number, record, true, std::nullopt, lParam);
  skin->hover = 1;
  window.hotControlNumber = window.controlUnderMouse;
  window.hotControlKind = kUpDownMark;
  skin->hotHalf = half;
}

LRESULT CALLBACK UpDownProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  control_subclass::Place place;
  UpDownSkin* skin = engine ? RecordOf(*engine, control, &WindowSkin::upDowns, &place) : nullptr;
  // A control without a record still works: its messages go on unchanged.
  if (!skin) return control_subclass::PassOn(control, message, wParam, lParam);
  const int number = place.windowNumber, record = place.entry;
  switch (message) {
    case WM_MOVE:
      PaintUpDownFromRecord(*engine, number, record);
      break;
    case WM_PAINT: {
      // DefWindowProcW validates the update region after the drawing. The erase it may ask for is
      // answered below without filling, so the picture stays.
      PaintUpDownFromRecord(*engine, number, record);
      return DefWindowProcW(control, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      // The frame needs no drawing of its own, as the skin is painted through a window DC that
      // covers it.
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(*engine, control, lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // Stored before the message is passed on, so a repaint that the native control causes
      // already sees the new state.
      skin->pressed = message == WM_LBUTTONDOWN ? 1 : 0;
      skin->lastButtonPos = lParam;
      break;
    case WM_MOUSELEAVE:
      // With 0 here the next move fails the comparison in OnMouseMove and repaints, even over the
      // half that was hot before.
      engine->Windows().At(number)->hotControlNumber = 0;
      skin->hover = 0;
      PaintUpDownFromRecord(*engine, number, record, false);
      break;
    default:
      break;
  }
  return control_subclass::PassOn(control, message, wParam, lParam);
}

}  // namespace

void AttachUpDowns(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || !engine.Settings().childSkinning) return;
  for (HWND child : children) {
    if (!control_subclass::ClassIs(child, L"msctls_updown32") || control_subclass::IsSubclassed(child)) continue;
    UpDownSkin record;
    record.horizontal = (GetWindowLongPtrW(child, GWL_STYLE) & UDS_HORZ) ? 1 : 0;
    control_subclass::Adopt(*skin, &WindowSkin::upDowns, windowNumber, child, record, UpDownProc);
  }
}

void PaintUpDown(SkinEngine& engine, const UpDownSkin& record, const UpDownLook& look, HDC background, HDC target) {
  RECT rect{};
  GetWindowRect(record.window, &rect);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  const bool horizontal = record.horizontal != 0;
  const UpDownHalves halves = UpDownHalvesOf(horizontal, w, h);
  const int hw = halves.halfWidth, hh = halves.halfHeight;
  int hotHalf = 0;  // 1 first, 2 second
  if (look.hover) {
    // The split itself belongs to the first half: with a half width of 10, x = 10 gives 1 and x =
    // 11 gives 2.
    hotHalf = (horizontal ? PointX(look.position) > hw : PointY(look.position) > hh) ? 2 : 1;
  }
  const COLORREF accent = engine.Settings().accentColour;
  const int dpi = WindowDpi(record.window);
  const GfxBitmap* firstGlyph = engine.Images().Get(GlyphBytes(horizontal ? IDR_SPIN_LEFT_PNG : IDR_SPIN_UP_PNG, dpi));
  const GfxBitmap* secondGlyph =
      engine.Images().Get(GlyphBytes(horizontal ? IDR_SPIN_RIGHT_PNG : IDR_SPIN_DOWN_PNG, dpi));
  {
    // The surface lives just in this block, so GDI+ is done with the DC before BitBlt reads it.
    GfxGraphics surface;
    if (surface.Create(background)) {
      surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      surface.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
      GfxPath base;
      base.Create();
      RoundRectPath(base, 0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1), 3);
      GfxSolidBrush white(ToArgb(0xFFFFFF, 160));
      surface.FillPath(white, base);

      // Centres a glyph in its half: a half 16 wide, a glyph 8 wide and an offset of 16 give x =
      // 20. A missing glyph counts as size 0 and DrawHalf leaves it out.
      auto glyphAt = [&](const GfxBitmap* glyph, int offsetX, int offsetY) {
        const int gw = glyph ? static_cast<int>(glyph->GetWidth()) : 0;
        const int gh = glyph ? static_cast<int>(glyph->GetHeight()) : 0;
        return std::pair{(hw - gw) / 2 + offsetX, (hh - gh) / 2 + offsetY};
      };
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      const float fhw = static_cast<float>(hw), fhh = static_cast<float>(hh);
      auto [x1, y1] = glyphAt(firstGlyph, 0, 0);
      DrawHalf(surface, halves.first, ColoursOf(hotHalf == 1, look.pressed, !horizontal, accent), 0, 0,
               horizontal ? fhw - 1 : 0, horizontal ? 0 : fhh - 1, firstGlyph, x1, y1);
      auto [x2, y2] = glyphAt(secondGlyph, horizontal ? hw : 0, horizontal ? 0 : hh);
      // The second gradient starts near the split: for a horizontal control 20 wide with halves of
      // 10, it runs from x = 9 to x = 20.
      DrawHalf(surface, halves.second, ColoursOf(hotHalf == 2, look.pressed, false, accent),
               horizontal ? fhw - 1 : 0, horizontal ? 0 : fhh, horizontal ? fw : 0, horizontal ? 0 : fh, secondGlyph,
               x2, y2);
    }
  }
  BitBlt(target, 0, 0, w, h, background, 0, 0, SRCCOPY);
}

void PaintUpDownFromRecord(SkinEngine& engine, int windowNumber, int recordNumber, std::optional<bool> hover,
                           std::optional<bool> pressed, std::optional<LPARAM> position) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || recordNumber < 1 || recordNumber > static_cast<int>(skin->upDowns.size())) return;
  const UpDownSkin& record = skin->upDowns[static_cast<std::size_t>(recordNumber) - 1];
  RECT rect{};
  GetWindowRect(record.window, &rect);
  RegisteredDc background = engine.ComposeBackground(record.window, {0, 0, rect.right - rect.left, rect.bottom - rect.top});
  if (!background) return;
  // An argument that was given wins over the record; one left out falls back to the stored value.
  UpDownLook look{hover.value_or(record.hover != 0), pressed.value_or(record.pressed != 0),
                  position.value_or(record.lastButtonPos)};
  HDC target = GetWindowDC(record.window);
  if (!target) return;
  PaintUpDown(engine, record, look, background.Get(), target);
  ReleaseDC(record.window, target);
}

}  // namespace norvak
