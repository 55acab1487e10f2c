// The painters of the image buttons that the engine's image-button
// registration creates; no window of the program registers one yet.
#include <cmath>

#include "gfx/gfx_win.h"
#include "skin/controls/button_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/paint_helpers_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

// Red, green and blue are equal in each of these, so COLORREF's reversed byte order makes no
// difference.
constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;

// If the font can't be made, the label is left out and the rest of the button is still drawn.
void DrawLabel(GfxGraphics& surface, const ButtonSkin& record, const Gdiplus::RectF& layout,
              Gdiplus::StringAlignment horizontal) {
  GfxFont font;
  if (!paint::MakeFont(font, record.fontName, record.fontSize, record.fontStyle)) return;
  paint::Text(surface, ToWideText(record.text), font, control_subclass::TextColourOf(record.window), layout,
              horizontal);
}

// Disabled wins over the other bits and returns early. A hot button gets its own glow first, then
// the face and rings it shares with a focused one. With none of these bits set nothing is drawn
// and the background stays bare.
void PaintImageFrame(GfxGraphics& surface, UINT state, float w, float h) {
  GfxPath shape;
  if (state & kButtonDisabled) {
    if (paint::RoundRect(shape, 2, 2, w - 6, h - 6, 5)) {
      paint::FillVertical(surface, shape, 2, 2, w - 6, h - 6, ToArgb(kGrey, 50), ToArgb(kWhite, 0));
    }
    return;
  }
  if (state & kButtonHot) {
    if (paint::RoundRect(shape, 2, 1, w - 5, h - 4, 2)) {
      paint::FillVertical(surface, shape, 2, 1, w - 5, h - 4, ToArgb(kWhite, 50), ToArgb(kWhite, 40));
    }
    GfxLinearBrush shine;
    GfxPen line;
    // The blend peaks in the middle of the line and fades towards both ends; if a step fails, just
    // this line is missing.
    if (shine.Create(1, 0, w - 1, 0, ToArgb(kWhite, 10), ToArgb(kWhite, 255)) && shine.SetLinearBlend(0.5f, 0.8f) &&
        line.Create(shine, 2)) {
      surface.DrawLine(line, 1, h - 4, w - 1, h - 4);
    }
  }
  if (state & (kButtonHot | kButtonFocused)) {
    GfxPath face, outer, inner;
    if (paint::RoundRect(face, 2, 2, w - 5, h - 5, 2)) {
      paint::FillVertical(surface, face, 2, 2, w - 5, h - 5, ToArgb(kWhite, 60), ToArgb(kWhite, 50));
    }
    if (paint::RoundRect(outer, 0, 0, w - 2, h - 2, 5)) paint::Stroke(surface, outer, ToArgb(kBlack, 60));
    if (paint::RoundRect(inner, 1, 1, w - 4, h - 4, 5)) paint::Stroke(surface, inner, ToArgb(kWhite, 120));
  }
}

void PaintImageContent(SkinEngine& engine, GfxGraphics& surface, const ButtonSkin& record, float w, float h) {
  const GfxBitmap* image = engine.Images().Get(record.normalImage);
  const bool hasText = !record.text.empty();
  if (record.iconFlag) {
    if (!image) {
      DrawLabel(surface, record, {0, 0, w, h}, Gdiplus::StringAlignmentCenter);
      return;
    }
    // Picture left of the text. With h = 32 the side is floor(25.6) = 25 and the picture starts at
    // y = floor(3.5) = 3; the text starts at x = 30 and is w - 32 wide, which leaves 2 pixels at
    // the right edge.
    const float side = std::floor(0.8f * h);
    if (hasText) {
      surface.DrawImageRect(*image, 3, std::floor((h - side) / 2), side, side);
      DrawLabel(surface, record, {side + 5, 2, w - side - 7, h}, Gdiplus::StringAlignmentNear);
    } else {
      surface.DrawImageRect(*image, std::floor((w - side) / 2), std::floor((h - side) / 2), side, side);
    }
    return;
  }
  // Picture above the text, whose height is set aside first. With h = 60 and a font size of 12 the
  // side is floor(46 * 0.8) = 36, the top is 3 and the text starts at y = 41. With h = 14 the side
  // is 0 and only the text is drawn.
  const float side = std::floor((h - record.fontSize - 2) * 0.8f);
  const float top = 0.05f * h;
  if (image && side > 0) surface.DrawImageRect(*image, std::floor((w - side) / 2), top, side, side);
  DrawLabel(surface, record, {0, side + top + 2, w, h - side}, Gdiplus::StringAlignmentCenter);
}

// The frame shape of a four-image button drawn without its state picture,
// with the normal picture inside it.
void PaintFourImageFallback(GfxGraphics& surface, const GfxBitmap& normal, float iw, float ih, float grow,
                            float radius, Gdiplus::ARGB outline, Gdiplus::ARGB top, Gdiplus::ARGB bottom) {
  // The picture goes on last, over the fill, and is drawn even when the path fails. With grow = 3
  // it sits at floor(1.5) = 1, so 1 pixel of frame is left at the left and top, 2 at the right and
  // bottom.
  GfxPath shape;
  if (paint::RoundRect(shape, 0, 0, iw + grow, ih + grow, radius)) {
    paint::Stroke(surface, shape, outline);
    paint::FillVertical(surface, shape, 0, 0, iw + grow, ih + grow, top, bottom);
  }
  // Centred in the frame, which is a few pixels larger than the picture.
  surface.DrawImageRect(normal, std::floor(grow / 2), std::floor(grow / 2), iw, ih);
}

}  // namespace

// Draws into a memory DC whose origin is the button's corner and copies the result in one go, so
// no half-drawn button reaches the target.
void PaintImageButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area) {
  RegisteredDc dc = engine.ComposeBackground(record.window, area);
  if (!dc) return;
  const float w = static_cast<float>(area.right - area.left), h = static_cast<float>(area.bottom - area.top);
  {
    // The block ends the GDI+ surface before BitBlt reads the DC, so that no drawing is still held
    // back in GDI+.
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    PaintImageFrame(surface, state, w, h);
    PaintImageContent(engine, surface, record, w, h);
  }
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc.Get(), 0, 0, SRCCOPY);
}

// Pictures keep their own size and are not scaled to the area. The bits are tested in the order
// disabled, hot, pressed, and the first one set decides.
void PaintFourImageButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target,
                          const RECT& area) {
  RegisteredDc dc = engine.ComposeBackground(record.window, area);
  if (!dc) return;
  const COLORREF accent = engine.Settings().accentColour;
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const GfxBitmap* normal = engine.Images().Get(record.normalImage);
    // Needed in every state, since the fallback takes its frame size from this picture. Without it
    // the target is left untouched.
    if (!normal) return;
    const float iw = static_cast<float>(normal->GetWidth()), ih = static_cast<float>(normal->GetHeight());
    if (state & kButtonDisabled) {
      if (const GfxBitmap* disabled = engine.Images().Get(record.disabledImage)) {
        surface.DrawImage(*disabled, 2, 2);
      } else {
        PaintFourImageFallback(surface, *normal, iw, ih, 2, 5, ToArgb(kBlack, 80), ToArgb(kWhite, 60),
                               ToArgb(kBlack, 100));
      }
    } else if (state & kButtonHot) {
      if (const GfxBitmap* hot = engine.Images().Get(record.hotImage)) {
        surface.DrawImage(*hot, 0, 0);
      } else {
        PaintFourImageFallback(surface, *normal, iw, ih, 3, 3, ToArgb(accent, 250), ToArgb(kWhite, 120),
                               ToArgb(accent, 100));
      }
    } else if (state & kButtonPressed) {
      if (const GfxBitmap* pressed = engine.Images().Get(record.pressedImage)) {
        surface.DrawImage(*pressed, 2, 2);
      } else {
        PaintFourImageFallback(surface, *normal, iw, ih, 3, 3, ToArgb(accent, 250), ToArgb(kBlack, 60),
                               ToArgb(kWhite, 100));
      }
    } else {
      surface.DrawImage(*normal, 0, 0);
    }
  }
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc.Get(), 0, 0, SRCCOPY);
}

}  // namespace norvak
