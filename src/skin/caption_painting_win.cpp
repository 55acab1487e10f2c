#include <algorithm>
#include <cmath>

#include "gfx/gfx_win.h"
#include "skin/skin_engine_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

// COLORREF keeps red in its low byte, so this is full red.
constexpr COLORREF kRed = 0x0000FF;

// The button's rectangle as drawn: x one pixel left of its layout.
struct ButtonBox {
  float x, y, width, height;
};

// The layout's x less one is floored to a whole pixel: a rect.x of 100.5 gives 99. The y comes
// from the strip, one pixel below its top, not from the button's own rectangle.
ButtonBox BoxOf(const WindowSkin& skin, const CaptionButton& button) {
  return {std::floor(button.rect.x - 1), static_cast<float>(skin.strip.y + 1), static_cast<float>(button.width),
          static_cast<float>(button.height)};
}

// A rectangle whose top-right corner is rounded with `radius` (the close
// button follows the window's corner); a radius of 1 or less is square.
void ButtonShape(GfxPath& path, float x, float y, float width, float height, float radius) {
  path.Create();
  if (radius <= 1) {
    path.AddRectangle(x, y, width, height);
    return;
  }
  const float d = radius * 2;
  path.AddLine(x, y, x + width - radius, y);
  // GDI+ takes the bounding box of the whole ellipse, hence a square of twice the radius. Starting
  // at 270 degrees and sweeping 90 clockwise leads from the top edge into the right one.
  path.AddArc(x + width - d, y, d, d, 270, 90);
  path.AddLine(x + width, y + radius, x + width, y + height);
  path.AddLine(x + width, y + height, x, y + height);
  path.CloseFigure();
}

// The system's look draws the caption buttons' symbols in one system colour
// (the pictures are white, and vanish on a light ground).
void DrawSystemGlyph(GfxGraphics& surface, CaptionButtonKind kind, bool restore, const ButtonBox& box,
                     COLORREF ink, float scale) {
  GfxPen pen;
  if (!pen.Create(ToArgb(ink), scale)) return;
  surface.SetSmoothingMode(Gdiplus::SmoothingModeNone);
  const float side = std::floor(std::min(box.width, box.height) * 0.4f);
  const float x = std::floor(box.x + (box.width - side) / 2), y = std::floor(box.y + (box.height - side) / 2);
  switch (kind) {
    case CaptionButtonKind::Close:
      surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      surface.DrawLine(pen, x, y, x + side, y + side);
      surface.DrawLine(pen, x + side, y, x, y + side);
      break;
    case CaptionButtonKind::Minimize:
      surface.DrawLine(pen, x, y + side, x + side, y + side);
      break;
    case CaptionButtonKind::Maximize:
      if (restore) {
        const float step = std::floor(side / 4);
        surface.DrawRectangle(pen, x + step, y, side - step, side - step);
        surface.DrawRectangle(pen, x, y + step, side - step, side - step);
      } else {
        surface.DrawRectangle(pen, x, y, side, side);
      }
      break;
    default:
      // Help, the menu and added buttons: a plain box marks the button.
      surface.DrawRectangle(pen, x + side / 4, y + side / 4, side / 2, side / 2);
      break;
  }
  surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
}

// Back buffer and window share one coordinate system, so the same x and y serve as source and
// destination.
void CopyToWindow(HWND window, HDC backBuffer, int x, int y, int width, int height) {
  HDC dc = GetDC(window);
  if (!dc) return;
  BitBlt(dc, x, y, width, height, backBuffer, x, y, SRCCOPY);
  ReleaseDC(window, dc);
}

}  // namespace

void SkinEngine::DrawCaptionButton(int windowNumber, int buttonNumber, GfxGraphics* surface,
                                   CaptionButtonState state, int opacity) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || buttonNumber < 1 || buttonNumber > static_cast<int>(skin->captionButtons.size())) return;
  if (!skin->backBuffer) return;
  const CaptionButton& button = skin->captionButtons[static_cast<std::size_t>(buttonNumber) - 1];
  const ButtonBox box = BoxOf(*skin, button);
  const bool close = button.kind == CaptionButtonKind::Close;
  const bool restoreImage = button.kind == CaptionButtonKind::Maximize && skin->maximized;
  const GfxBitmap* image = images_.Get(restoreImage ? button.secondImage : button.image);
  // What a redraw touches: the glow reaches one pixel around the button.
  const int touchedX = static_cast<int>(box.x) - 1;
  const int touchedY = static_cast<int>(box.y);
  const int touchedWidth = static_cast<int>(box.width) + 2;
  const int touchedHeight = static_cast<int>(box.height) + 1;

  if (state == CaptionButtonState::Pressed) {
    RestoreFromCaptionCache(windowNumber, touchedX, touchedY, touchedWidth, touchedHeight);
    {
      GfxGraphics own;
      if (!CreateBackBufferSurface(*skin, own)) return;
      GfxPath shape;
      ButtonShape(shape, box.x, box.y, box.width, box.height, close ? skin->scale.Px(5.0f) : 1.0f);
      if (systemLook_) {
        own.FillPath(GfxSolidBrush(ToArgb(inks_.highlight)), shape);
        DrawSystemGlyph(own, button.kind, restoreImage, box, inks_.highlightText, skin->scale.Px(1.0f));
        own.Release();
        CopyToWindow(skin->window, skin->backBuffer, touchedX, touchedY, touchedWidth, touchedHeight);
        return;
      }
      GfxLinearBrush fill;
      fill.CreateFromRect({box.x, box.y, box.width, box.height + 1},
                          close ? ToArgb(kRed, 255) : ToArgb(0x000000, 80),
                          close ? ToArgb(0xFFFFFF, 30) : ToArgb(0xFFFFFF, 5), Gdiplus::LinearGradientModeVertical);
      own.FillPath(fill, shape);
      if (image) own.DrawImageRect(*image, box.x, box.y, box.width - 1, box.height);
    }
    CopyToWindow(skin->window, skin->backBuffer, touchedX, touchedY, touchedWidth, touchedHeight);
    return;
  }

  GfxGraphics own;
  GfxGraphics* target = surface;
  if (!target) {
    RestoreFromCaptionCache(windowNumber, touchedX, touchedY, touchedWidth, touchedHeight);
    if (!CreateBackBufferSurface(*skin, own)) return;
    target = &own;
  }
  if (opacity > 0) DrawHoverGlow(*target, windowNumber, buttonNumber, opacity);
  if (systemLook_) {
    DrawSystemGlyph(*target, button.kind, restoreImage, box, inks_.windowText, skin->scale.Px(1.0f));
    if (!surface) {
      own.Release();
      CopyToWindow(skin->window, skin->backBuffer, touchedX, touchedY, touchedWidth, touchedHeight);
    }
    return;
  }
  GfxLinearBrush gloss;
  gloss.CreateFromRect({box.x - 1, box.y, box.width + 1, box.height - 1}, ToArgb(0xFFFFFF, 50),
                       ToArgb(0xFFFFFF, 0), Gdiplus::LinearGradientModeVertical);
  target->FillRectangle(gloss, box.x - 1, box.y, box.width + 1, box.height - 1);
  if (image) target->DrawImageRect(*image, box.x, box.y, box.width - 1, box.height);
  PaintSeparators(windowNumber, buttonNumber, *target);
  if (!surface) {
    own.Release();
    CopyToWindow(skin->window, skin->backBuffer, touchedX, touchedY, touchedWidth, touchedHeight);
  }
}

void SkinEngine::DrawHoverGlow(GfxGraphics& surface, int windowNumber, int buttonNumber, int opacity) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || buttonNumber < 1 || buttonNumber > static_cast<int>(skin->captionButtons.size())) return;
  const CaptionButton& button = skin->captionButtons[static_cast<std::size_t>(buttonNumber) - 1];
  const ButtonBox box = BoxOf(*skin, button);
  const bool close = button.kind == CaptionButtonKind::Close;
  const float x = box.x - 1, y = box.y, width = box.width + 2, height = box.height + 1;
  const float radius = close ? skin->scale.Px(5.0f) : 1.0f;

  GfxPath shape;
  ButtonShape(shape, x, y, width, height, radius);
  if (systemLook_) {
    // Under the pointer: a frame of the highlight colour round the button.
    GfxPen frame;
    if (frame.Create(ToArgb(inks_.highlight), skin->scale.Px(2.0f))) {
      surface.DrawRectangle(frame, x + 1, y + 1, width - 3, height - 3);
    }
    return;
  }
  const Gdiplus::RectF area{x, y, width, height};
  GfxLinearBrush shade;
  shade.CreateFromRect(area, ToArgb(0x000000, opacity / 5), ToArgb(0xFFFFFF, 0), Gdiplus::LinearGradientModeVertical);
  surface.FillPath(shade, shape);
  GfxLinearBrush glow;
  glow.CreateFromRect(area, ToArgb(close ? kRed : Settings().accentColour, opacity), ToArgb(0xFFFFFF, 0),
                      Gdiplus::LinearGradientModeVertical);
  surface.FillPath(glow, shape);

  GfxPath rim;
  ButtonShape(rim, x, y, width - 1, height * 0.8f, radius);
  GfxLinearBrush rimBrush;
  rimBrush.CreateFromRect({x, y, width, height * 0.8f}, ToArgb(0xFFFFFF, static_cast<int>(0.8 * opacity)),
                          ToArgb(0xFFFFFF, 0), Gdiplus::LinearGradientModeVertical);
  GfxPen rimPen;
  rimPen.Create(rimBrush, 1.0f);
  surface.DrawPath(rimPen, rim);
}

// Draws the line left of the button and, unless it is the last, the one left of its right-hand
// neighbour, since redrawing a button can wipe both. The button's own line falls on the first
// column that a redraw restores.
void SkinEngine::PaintSeparators(int windowNumber, int buttonNumber, GfxGraphics& surface) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || buttonNumber < 1 || buttonNumber > static_cast<int>(skin->captionButtons.size())) return;
  const float top = static_cast<float>(skin->strip.y + 1);
  const float bottom = static_cast<float>(skin->strip.y + skin->strip.height - 4);
  auto line = [&](float x, int alpha) {
    GfxLinearBrush brush;
    // The extra pixel takes in the line's last row: with a strip at y 0 and 30 high, the line runs
    // from 1 to 26 and the brush is 26 high.
    brush.CreateFromRect({x, top, 1, bottom - top + 1}, ToArgb(0x000000, alpha), ToArgb(0x000000, 0),
                         Gdiplus::LinearGradientModeVertical);
    GfxPen pen;
    pen.Create(brush, 1.0f);
    surface.DrawLine(pen, x, top, x, bottom);
  };
  const auto& buttons = skin->captionButtons;
  // The first button's line sets the whole group off from the title, and is drawn darker than
  // those between buttons.
  line(std::floor(buttons[static_cast<std::size_t>(buttonNumber) - 1].rect.x - 2), buttonNumber == 1 ? 100 : 60);
  // Numbers count from 1 and the vector from 0, so `buttonNumber` used as an index is the next
  // button.
  if (buttonNumber < static_cast<int>(buttons.size())) {
    line(std::floor(buttons[static_cast<std::size_t>(buttonNumber)].rect.x - 2), 60);
  }
}

// Keeps one copy of the application icon for each size asked for. A failed copy is kept as an
// empty entry, so it is not tried again and the application icon stands in for it. The cache owns
// the copies; callers must not destroy what they get.
HICON SkinEngine::TitleIcon(int size) {
  auto found = titleIcons_.find(size);
  if (found == titleIcons_.end()) {
    found = titleIcons_
                .emplace(size, OwnedIcon(static_cast<HICON>(
                                   CopyImage(applicationIcon_, IMAGE_ICON, size, size, LR_COPYFROMRESOURCE))))
                .first;
  }
  return found->second.Get() ? found->second.Get() : applicationIcon_;
}

void SkinEngine::DrawTitle(int windowNumber, GfxGraphics* surface, std::optional<std::wstring> text) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || !skin->backBuffer) return;
  const PixelRect area = TitleArea(skin->ClientWidth(), skin->strip.width, edgeBand_, skin->metrics);
  const DisplayScale& scale = skin->scale;
  if (area.width <= 0) return;
  if (!text) {
    const int length = GetWindowTextLengthW(skin->window);
    std::wstring current(static_cast<std::size_t>(length) + 1, L'\0');
    current.resize(static_cast<std::size_t>(GetWindowTextW(skin->window, current.data(), length + 1)));
    text = std::move(current);
  }

  GfxGraphics own;
  GfxGraphics* target = surface;
  if (!target) {
    RestoreFromCaptionCache(windowNumber, area.x, area.y, area.width, area.height);
    if (!CreateBackBufferSurface(*skin, own)) return;
    target = &own;
  }
  if (applicationIcon_) {
    // The surface draws into the same pixels, without a DC of its own.
    const int side = scale.Px(17);
    // At 96 DPI the icon is drawn as it always was.
    HICON icon = scale.IsUnscaled() ? applicationIcon_ : TitleIcon(side);
    DrawIconEx(skin->backBuffer, area.x, area.y - scale.Px(3), icon, side, side, 0, nullptr, DI_NORMAL);
    GdiFlush();
  }
  GfxFont font;
  if (font.Create(skin->titleFontName, scale.Px(skin->titleFontSize),
                  skin->titleFontStyle ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular, Gdiplus::UnitPixel)) {
    const float x = static_cast<float>(area.x + scale.Px(20)), y = static_cast<float>(area.y);
    const float width = static_cast<float>(area.width), height = static_cast<float>(area.height);
    GfxStringFormat format;
    format.Create(Gdiplus::StringFormatFlagsNoWrap);
    GfxSolidBrush halo(ToArgb(skin->titleShadowColour, 150));
    const float d = scale.Px(1.0f);
    // The system's look keeps the title plain: one system colour.
    if (!systemLook_) {
      for (auto [dx, dy] : {std::pair{d, 0.0f}, {-d, 0.0f}, {0.0f, d}, {0.0f, -d}}) {
        target->DrawString(*text, font, halo, {x + dx, y + dy, width, height}, &format);
      }
    }
    GfxSolidBrush ink(ToArgb(systemLook_ ? inks_.windowText : skin->titleColour, 255));
    target->DrawString(*text, font, ink, {x, y, width, height}, &format);
  }
  if (!surface) {
    own.Release();
    HDC dc = GetDC(skin->window);
    if (dc) {
      BitBlt(dc, area.x, area.y, area.width, area.height, skin->backBuffer, area.x, area.y, SRCCOPY);
      ReleaseDC(skin->window, dc);
    }
  }
}

// An absent argument keeps the stored value, so a caller can change one property alone. An unknown
// window is ignored. The title is redrawn at once with the window's current text.
void SkinEngine::SetTitleFont(HWND window, std::optional<std::string> fontName, std::optional<float> size,
                              std::optional<COLORREF> colour, std::optional<COLORREF> shadowColour,
                              std::optional<int> style) {
  const int number = windows_.NumberOf(window);
  WindowSkin* skin = windows_.At(number);
  if (!skin) return;
  if (fontName) skin->titleFontName = *fontName;
  if (size) skin->titleFontSize = *size;
  if (colour) skin->titleColour = *colour;
  if (shadowColour) skin->titleShadowColour = *shadowColour;
  if (style) skin->titleFontStyle = *style;
  DrawTitle(number, nullptr, std::nullopt);
}

}  // namespace norvak
