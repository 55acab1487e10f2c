#include "app/resource_bytes_win.h"
#include "gfx/gfx_win.h"
#include "resources/resource_ids.h"
#include "skin/controls/button_geometry.h"
#include "skin/controls/button_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/focus_ring_win.h"
#include "skin/controls/paint_helpers_win.h"
#include "ui/window_dpi_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080, kSilver = 0xC0C0C0;
// With blue in the high byte, this is red 0x22, green 0xCA and blue 0xDD: a light blue.
constexpr COLORREF kGlow = 0xDDCA22;

struct Box {
  float x, y, w, h;
};

// Drops the area's origin, as the memory picture starts at (0, 0). CopyOut puts the origin back
// when it copies to the target.
Box BoxOf(const RECT& area) {
  return {0, 0, static_cast<float>(area.right - area.left), static_cast<float>(area.bottom - area.top)};
}

void CopyOut(HDC target, const RECT& area, HDC source) {
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, SRCCOPY);
}

// Silver ground and a faint white-black-white sheen: how every disabled
// button looks.
void PaintDisabled(GfxGraphics& surface, const GfxPath& body, const Box& b) {
  GfxSolidBrush silver(ToArgb(kSilver, 255));
  surface.FillRectangle(silver, b.x, b.y, b.w, b.h);
  GfxLinearBrush sheen;
  if (paint::Vertical(sheen, b.x, b.y, b.w, b.h, ToArgb(kWhite, 50), ToArgb(kWhite, 50))) {
    const Gdiplus::ARGB colours[] = {ToArgb(kWhite, 50), ToArgb(kBlack, 10), ToArgb(kWhite, 50)};
    const float positions[] = {0.0f, 0.6f, 1.0f};
    // The three colours replace the pair given at creation. GDI+ needs the positions to begin at 0
    // and end at 1.
    sheen.SetPresetBlend(colours, positions);
    surface.FillPath(sheen, body);
  }
  paint::Stroke(surface, body, ToArgb(kBlack, 80));
}

void PaintEnabledPush(GfxGraphics& surface, const GfxPath& body, const Box& b, UINT state, COLORREF accent) {
  paint::FillVertical(surface, body, b.x, b.y, b.w, b.h, ToArgb(kWhite, 0), ToArgb(kGrey, 60));
  GfxPath upper;
  if (paint::RoundRect(upper, b.x, b.y, b.w - 1, b.h * 0.5f, 5)) {
    paint::FillVertical(surface, upper, b.x, b.y, b.w, b.h * 0.5f, ToArgb(kWhite, 50), ToArgb(kWhite, 10));
  }
  if (state & kButtonHot) {
    paint::FillVertical(surface, body, b.x, b.y, b.w, b.h, ToArgb(accent, 60), ToArgb(accent, 10));
    paint::Stroke(surface, body, ToArgb(accent, 255));
  } else {
    paint::Stroke(surface, body, ToArgb(kBlack, 120));
  }
  if (state & kButtonPressed) {
    GfxPath inner;
    GfxLinearBrush fill;
    if (paint::RoundRect(inner, b.x + 2, b.y + 2, b.w - 3, b.h - 3, 5) &&
        fill.Create(2, 2, 2, b.h - 2, ToArgb(accent, 60), ToArgb(kWhite, 100))) {
      surface.FillPath(fill, inner);
    }
  }
}

void DrawRecordText(GfxGraphics& surface, const ButtonSkin& record, const Gdiplus::RectF& layout,
                    Gdiplus::StringAlignment horizontal) {
  GfxFont font;
  // Without a font the button keeps its look and only lacks the text.
  if (!paint::MakeFont(font, record.fontName, record.fontSize, record.fontStyle)) return;
  // The text colour is looked up from the control at each painting, not taken from the record.
  paint::Text(surface, ToWideText(record.text), font, control_subclass::TextColourOf(record.window), layout,
              horizontal);
}

// The hot look of a check box or radio glyph: an accent gradient, a soft
// glow and an accent outline over the glyph's shape.
template <typename Shape>
void PaintGlyphHot(GfxGraphics& surface, const BoxF& glyph, COLORREF accent, Shape addShape) {
  GfxPath shape;
  // The caller's function adds the outline, so boxes and circles share this code. If it fails, the
  // hot look is left out.
  if (!shape.Create() || !addShape(shape)) return;
  paint::FillVertical(surface, shape, glyph.x, glyph.y, glyph.width, glyph.height, ToArgb(accent, 100),
                      ToArgb(accent, 0));
  paint::Stroke(surface, shape, ToArgb(kGlow, 30), 2);
  paint::Stroke(surface, shape, ToArgb(accent, 255));
}

// The system's look of a push button: the button face framed in its text
// colour, the highlight colour under the pointer or pressed.
void PaintSystemPush(GfxGraphics& surface, const GfxPath& body, UINT state, const SystemInks& inks) {
  surface.FillPath(GfxSolidBrush(ToArgb(inks.face)), body);
  const bool lit = (state & (kButtonHot | kButtonPressed)) && !(state & kButtonDisabled);
  paint::Stroke(surface, body, ToArgb(lit ? inks.highlight : (state & kButtonDisabled) ? inks.grayText : inks.faceText),
                lit ? 2.0f : 1.0f);
}

// The system's look of a check box or radio glyph: the window colour inside
// a frame, and the mark, in the window's text colour.
void PaintSystemGlyph(GfxGraphics& surface, const BoxF& glyph, bool round, bool checked, UINT state,
                      const SystemInks& inks) {
  const COLORREF ink = (state & kButtonDisabled) ? inks.grayText : inks.windowText;
  const COLORREF frame = (state & kButtonHot) ? inks.highlight : ink;
  GfxPen pen;
  if (!pen.Create(ToArgb(frame), 1)) return;
  GfxSolidBrush ground(ToArgb(inks.window)), mark(ToArgb(ink));
  const float x = glyph.x, y = glyph.y, w = glyph.width - 1, h = glyph.height - 1;
  if (round) {
    surface.FillEllipse(ground, x, y, w, h);
    surface.DrawEllipse(pen, x, y, w, h);
    if (checked) surface.FillEllipse(mark, x + w / 4, y + h / 4, w / 2, h / 2);
    return;
  }
  surface.FillRectangle(ground, x, y, w, h);
  surface.DrawRectangle(pen, x, y, w, h);
  if (!checked) return;
  GfxPen tick;
  if (!tick.Create(ToArgb(ink), 2)) return;
  surface.DrawLine(tick, x + w * 0.2f, y + h * 0.5f, x + w * 0.42f, y + h * 0.75f);
  surface.DrawLine(tick, x + w * 0.42f, y + h * 0.75f, x + w * 0.8f, y + h * 0.25f);
}

// The ring of a focused check box or radio button goes round its text, in
// the gap beside the glyph, and leaves the glyph as it is.
void DrawGlyphButtonFocus(GfxGraphics& surface, const BoxF& text, const DisplayScale& scale, FocusInks inks) {
  const auto left = static_cast<LONG>(text.x) - scale.Px(2);
  DrawFocusRing(surface, {left, static_cast<LONG>(text.y), static_cast<LONG>(text.x + text.width),
                          static_cast<LONG>(text.y + text.height)}, 0, inks);
}

}  // namespace

void PaintPushButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area) {
  RegisteredDc dc = engine.ComposeBackground(record.window, area);
  if (!dc) return;
  const Box b = BoxOf(area);
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    GfxPath body;
    if (!paint::RoundRect(body, b.x, b.y, b.w - 1, b.h - 1, 5)) return;
    if (engine.SystemLook()) {
      PaintSystemPush(surface, body, state, engine.Inks());
    } else {
      surface.FillPath(GfxSolidBrush(ToArgb(kWhite, 120)), body);
      if (state & kButtonDisabled) {
        PaintDisabled(surface, body, b);
      } else {
        PaintEnabledPush(surface, body, b, state, engine.Settings().accentColour);
      }
    }
    DrawRecordText(surface, record, {0, 2, b.w, b.h}, Gdiplus::StringAlignmentCenter);
    if (state & kButtonFocused) {
      DrawFocusRing(surface, {0, 0, area.right - area.left, area.bottom - area.top}, 5, FocusInksOf(engine));
    }
  }
  CopyOut(target, area, dc.Get());
}

void PaintCheckBox(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area) {
  RegisteredDc dc = engine.ComposeBackground(record.window, area);
  if (!dc) return;
  const Box b = BoxOf(area);
  const DisplayScale scale = WindowScale(record.window);
  const BoxF glyph = CheckBoxGlyph(0, 0, static_cast<int>(b.w), static_cast<int>(b.h), scale);
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    if (engine.SystemLook()) {
      PaintSystemGlyph(surface, glyph, false, record.checked == BST_CHECKED, state, engine.Inks());
    } else if (state & kButtonDisabled) {
      GfxPath body;
      if (paint::RoundRect(body, b.x, b.y, b.w - 1, b.h - 1, 5)) PaintDisabled(surface, body, b);
    } else {
      if (const GfxBitmap* empty = engine.Images().Get(GlyphBytes(IDR_CHECK_EMPTY_PNG, WindowDpi(record.window)))) {
        surface.DrawImageRect(*empty, glyph.x, glyph.y, glyph.width, glyph.height);
      }
      if (record.checked == BST_CHECKED) {
        if (const GfxBitmap* checked =
                engine.Images().Get(GlyphBytes(IDR_CHECK_CHECKED_PNG, WindowDpi(record.window)))) {
          surface.DrawImageRect(*checked, glyph.x, glyph.y, glyph.width, glyph.height);
        }
      }
    }
    if ((state & kButtonHot) && !engine.SystemLook()) {
      PaintGlyphHot(surface, glyph, engine.Settings().accentColour, [&glyph](GfxPath& shape) {
        return shape.AddRectangle(glyph.x, glyph.y, glyph.width - 1, glyph.height - 1);
      });
    }
    const BoxF text = GlyphButtonText(0, 0, static_cast<int>(b.w), static_cast<int>(b.h), scale);
    DrawRecordText(surface, record, {text.x, text.y, text.width, text.height}, Gdiplus::StringAlignmentNear);
    if (state & kButtonFocused) DrawGlyphButtonFocus(surface, text, scale, FocusInksOf(engine));
  }
  CopyOut(target, area, dc.Get());
}

void PaintRadioButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area) {
  RegisteredDc dc = engine.ComposeBackground(record.window, area);
  if (!dc) return;
  const Box b = BoxOf(area);
  const int w = static_cast<int>(b.w), h = static_cast<int>(b.h);
  const DisplayScale scale = WindowScale(record.window);
  const BoxF circle = RadioCircle(0, 0, w, h, scale);
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (engine.SystemLook()) {
      PaintSystemGlyph(surface, circle, true, record.checked == BST_CHECKED, state, engine.Inks());
    } else if (state & kButtonDisabled) {
      GfxPath body;
      if (paint::RoundRect(body, b.x, b.y, b.w - 1, b.h - 1, 5)) PaintDisabled(surface, body, b);
    } else {
      GfxPen ring;
      if (ring.Create(ToArgb(kBlack, 200))) surface.DrawEllipse(ring, circle.x, circle.y, circle.width, circle.height);
      const BoxF inner = RadioInner(0, 0, w, h, scale);
      surface.FillEllipse(GfxSolidBrush(ToArgb(kWhite, 255)), inner.x, inner.y, inner.width, inner.height);
      if (record.checked == BST_CHECKED) {
        const BoxF dot = RadioDot(0, 0, w, h, scale);
        surface.FillEllipse(GfxSolidBrush(ToArgb(kBlack, 200)), dot.x, dot.y, dot.width, dot.height);
      }
    }
    if ((state & kButtonHot) && !engine.SystemLook()) {
      PaintGlyphHot(surface, circle, engine.Settings().accentColour, [&circle](GfxPath& shape) {
        return shape.AddEllipse(circle.x, circle.y, circle.width, circle.height);
      });
    }
    const BoxF text = GlyphButtonText(0, 0, w, h, scale);
    DrawRecordText(surface, record, {text.x, text.y, text.width, text.height}, Gdiplus::StringAlignmentNear);
    if (state & kButtonFocused) DrawGlyphButtonFocus(surface, text, scale, FocusInksOf(engine));
  }
  CopyOut(target, area, dc.Get());
}

}  // namespace norvak
