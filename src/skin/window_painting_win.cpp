#include <algorithm>
#include <random>

#include "gfx/gfx_win.h"
#include "skin/dib_section_win.h"
#include "skin/picture_average.h"
#include "skin/dc_without_children_win.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

namespace {

// Replaces the bitmap in a cache DC with a fresh copy of the back buffer's
// rectangle (x, y, width, height).
void RebuildCache(HDC backBuffer, HDC& cache, HBITMAP& bitmap, HGDIOBJ& oldObject, int x, int y, int width,
                  int height) {
  // The device context is made once and kept; only its bitmap is replaced on later calls.
  if (!cache) cache = CreateCompatibleDC(backBuffer);
  if (!cache) return;
  // A size of zero would not give a bitmap in the back buffer's format, hence at least one pixel
  // each way.
  HBITMAP fresh = CreateCompatibleBitmap(backBuffer, std::max(width, 1), std::max(height, 1));
  HGDIOBJ replaced = SelectObject(cache, fresh);
  // The first time, the replaced object is the one the device context was created with, and it is
  // kept for ReleaseCache. After that it is the previous cache bitmap, which nothing else needs.
  if (bitmap) {
    DeleteObject(replaced);
  } else {
    oldObject = replaced;
  }
  bitmap = fresh;
  BitBlt(cache, 0, 0, width, height, backBuffer, x, y, SRCCOPY);
}

void AddRoundRect(GfxPath& path, float x, float y, float width, float height, float radius) {
  path.Create();
  RoundRectPath(path, x, y, width, height, radius);
}

}  // namespace

bool SkinEngine::ReadyBackBuffer(WindowSkin& skin) {
  // The client area can be empty, as in a minimized window, but a bitmap needs at least one pixel.
  const int width = std::max(skin.ClientWidth(), 1);
  const int height = std::max(skin.ClientHeight(), 1);
  if (!skin.backBuffer) {
    HDC screen = GetDC(nullptr);
    skin.backBuffer = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!skin.backBuffer) return false;
  }
  // Every pixel is composed again: a buffer of the right size is reused.
  if (skin.backBufferImage && skin.backBufferWidth == width && skin.backBufferHeight == height) return true;
  void* bits = nullptr;
  // Created before the old buffer is touched, so a failure leaves that one whole.
  HBITMAP fresh = CreateTopDownDib(skin.backBuffer, width, height, &bits);
  if (!fresh) return false;
  skin.backBufferImage.reset();  // it views the pixels about to be freed
  HGDIOBJ replaced = SelectObject(skin.backBuffer, fresh);
  // The property marks that the original object has been saved. From the second bitmap on, the
  // replaced object is an old back buffer and is deleted; TearDown selects the saved one again at
  // the end.
  if (skin_prop::GetHandle<HGDIOBJ>(skin.window, skin_prop::kBackBufferFirstObject)) {
    DeleteObject(replaced);
  } else {
    skin_prop::SetHandle(skin.window, skin_prop::kBackBufferFirstObject, replaced);
  }
  skin.backBufferBitmap = fresh;
  skin.backBufferBits = bits;
  skin.backBufferWidth = width;
  skin.backBufferHeight = height;
  skin.backBufferImage = std::make_unique<GfxBitmap>();
  // At four bytes a pixel the rows need no padding: a width of 300 gives a stride of 1200. The
  // format ignores the fourth byte, which GDI does not keep as an alpha value.
  skin.backBufferImage->CreateOverPixels(width, height, width * 4, PixelFormat32bppRGB, bits);
  skin_prop::SetHandle(skin.window, skin_prop::kBackBufferBitmap, fresh);
  return true;
}

bool CreateBackBufferSurface(const WindowSkin& skin, GfxGraphics& surface) {
  // Fails until ReadyBackBuffer has made an image, so callers must check the result before
  // drawing.
  if (!skin.backBufferImage || !surface.Create(*skin.backBufferImage)) return false;
  surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  return true;
}

void SkinEngine::CopyBackground(int windowNumber, WindowSkin& skin) {
  const int width = std::max(skin.ClientWidth(), 1);
  const int height = std::max(skin.ClientHeight(), 1);
  const unsigned generation = skin.ownPicture.empty() ? pictureGeneration_ : pictureGeneration_ + 0x80000000u;
  HDC cacheDc = CreateCompatibleDC(skin.backBuffer);
  if (!cacheDc) return;
  const bool stale = !skin.backgroundCache.Get() || skin.backgroundCacheWidth != width ||
                     skin.backgroundCacheHeight != height || skin.backgroundCacheGeneration != generation ||
                     skin.backgroundCacheBorder != skin.captionActive;
  if (stale) {
    void* bits = nullptr;
    skin.backgroundCache.Reset(CreateTopDownDib(cacheDc, width, height, &bits));
    GfxBitmap pixels;
    GfxGraphics surface;
    if (bits && pixels.CreateOverPixels(width, height, width * 4, PixelFormat32bppRGB, bits) &&
        surface.Create(pixels)) {
      surface.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
      PaintBackground(surface, windowNumber, {static_cast<std::uint32_t*>(bits), width, height, width});
      // The border changes with the size only: stroking it costs more than
      // the rest of a full paint, so it is kept with the picture.
      if (skin.captionActive) PaintBorder(surface, windowNumber);
    }
    skin.backgroundCacheBorder = skin.captionActive;
    skin.backgroundCacheWidth = width;
    skin.backgroundCacheHeight = height;
    skin.backgroundCacheGeneration = generation;
  }
  HGDIOBJ old = SelectObject(cacheDc, skin.backgroundCache.Get());
  BitBlt(skin.backBuffer, 0, 0, width, height, cacheDc, 0, 0, SRCCOPY);
  SelectObject(cacheDc, old);
  DeleteDC(cacheDc);
  GdiFlush();
}

void SkinEngine::EnsureBackBuffer(int windowNumber) {
  WindowSkin* skin = windows_.At(windowNumber);
  // An existing buffer is left as it is, even when a full repaint is pending.
  if (skin && !skin->backBuffer) FullPaint(windowNumber, nullptr, false);
}

// With show false the picture is only composed and dc is not used; the screen changes at the next
// WM_PAINT.
void SkinEngine::FullPaint(int windowNumber, HDC dc, bool show) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  const int width = skin->ClientWidth();
  const int height = skin->ClientHeight();

  HWND window = skin->window;
  // The region is rebuilt only when the client size differs from the one it was last made for.
  if (skin->regionWidth != width || skin->regionHeight != height) {
    SetWindowRgn(window, nullptr, FALSE);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos sends messages whose handlers may destroy the window or change its number.
    skin = Refind(window, windowNumber);
    if (!skin) return;
    const int corner = skin->scale.Px(5);
    // The right and bottom edges of a region lie outside it, so a client area of 300 by 200 needs
    // 301 and 201. After success the system owns the region, and it must not be deleted here. The
    // size is noted only then, so a failure is tried again at the next full paint.
    if (SetWindowRgn(skin->window, CreateRoundRectRgn(0, 0, width + 1, height + 1, corner, corner), FALSE)) {
      skin->regionWidth = width;
      skin->regionHeight = height;
    }
  }

  if (!ReadyBackBuffer(*skin)) return;
  CopyBackground(windowNumber, *skin);
  ++skin->backBufferGeneration;
  // Taken while the caption is still bare: RestoreFromCaptionCache uses this copy to wipe a title
  // or button before it is drawn anew.
  if (skin->captionActive) {
    RebuildCache(skin->backBuffer, skin->captionCache, skin->captionCacheBitmap, skin->captionCacheOld, 0, 0, width,
                 skin->captionHeight);
  }
  if (skin->HasBottomBar()) {
    const RECT& bar = skin->bottomBarRect;
    RebuildCache(skin->backBuffer, skin->bottomCache, skin->bottomCacheBitmap, skin->bottomCacheOld, bar.left,
                 bar.top, bar.right - bar.left, bar.bottom - bar.top);
  }
  {
    // The block ends the surface before GDI reads the finished pixels below.
    GfxGraphics surface;
    if (CreateBackBufferSurface(*skin, surface)) {
      if (skin->captionActive) {
        if (skin->titleShown) DrawTitle(windowNumber, &surface, std::nullopt);
        for (std::size_t i = 0; i < skin->captionButtons.size(); ++i) {
          // Buttons and bar items are numbered from 1, while their vectors start at 0.
          DrawCaptionButton(windowNumber, static_cast<int>(i) + 1, &surface, CaptionButtonState::Normal, 0);
        }
      }
      for (std::size_t i = 0; i < skin->bottomBarItems.size(); ++i) {
        DrawBottomBarItem(windowNumber, static_cast<int>(i) + 1, &surface);
      }
    }
  }
  if (show) {
    {
      DcWithoutChildren target(skin->window, dc);
      BitBlt(target.Get(), 0, 0, width, height, skin->backBuffer, 0, 0, SRCCOPY);
    }
    skin->fullRepaintPending = 0;
    // Until the first WM_SIZE of the process has arrived, the controls are not invalidated from
    // here.
    if (!settings_.firstSizePending) InvalidateSkinnedControls(*skin);
  } else {
    skin->fullRepaintPending = 0;
  }
}

void SkinEngine::InvalidateSkinnedControls(const WindowSkin& skin) {
  // Controls nested in another child, such as a panel, are passed over, and so are empty handles.
  auto direct = [&skin](HWND control) { return control && GetParent(control) == skin.window; };
  auto invalidate = [&](const auto& records, BOOL erase) {
    for (const auto& record : records) {
      if (direct(record.window)) InvalidateRect(record.window, nullptr, erase);
    }
  };
  // These four kinds are invalidated without an erase; edits, combo boxes and lists below ask for
  // their background to be erased first.
  invalidate(skin.buttons, FALSE);
  invalidate(skin.trackbars, FALSE);
  invalidate(skin.progressBars, FALSE);
  invalidate(skin.upDowns, FALSE);
  invalidate(skin.edits, TRUE);
  invalidate(skin.combos, TRUE);
  invalidate(skin.lists, TRUE);
  for (const ListSkin& list : skin.lists) {
    if (!direct(list.window)) continue;
    // Invalidating a window does not by itself repaint its children, so the visible children of a
    // list are invalidated one by one.
    for (HWND child = GetWindow(list.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
    }
  }
}

void SkinEngine::ShowBackBuffer(int windowNumber, HDC paintDc) {
  WindowSkin* skin = windows_.At(windowNumber);
  // Without a buffer there is nothing to show; OnPaint goes to FullPaint in that case.
  if (!skin || !skin->backBuffer) return;
  DcWithoutChildren target(skin->window, paintDc);
  BitBlt(target.Get(), 0, 0, skin->ClientWidth(), skin->ClientHeight(), skin->backBuffer, 0, 0, SRCCOPY);
}

void SkinEngine::PaintBackground(GfxGraphics& surface, int windowNumber, const PixelTarget& pixels) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  const float width = static_cast<float>(skin->ClientWidth());
  const float height = static_cast<float>(skin->ClientHeight());
  GfxPath outline;
  AddRoundRect(outline, 0, 0, width, height, skin->scale.Px(4.0f));
  // The system's look shows no picture, the window's own neither.
  const bool own = !skin->ownPicture.empty() && !systemLook_;
  const std::span<const std::uint8_t> pictureBytes = own ? skin->ownPicture : Settings().picture;
  const GfxBitmap* picture = images_.Get(pictureBytes);
  const PictureMode mode = own ? skin->ownPictureMode : Settings().pictureMode;
  // An opaque picture stretched over the window is resampled straight into
  // its pixels, and only the corners outside the outline are cleared again:
  // GDI+ under Wine stretches point by point, some 25 ms a window.
  const bool laid = picture && mode == PictureMode::Stretched && !(picture->GetPixelFormat() & PixelFormatAlpha) &&
                    pixels.width == skin->ClientWidth() && pixels.height == skin->ClientHeight() &&
                    (images_.TakeFitted(pictureBytes, pixels) || picture->ResampleInto(pixels));
  if (laid) {
    surface.SetClip(outline, Gdiplus::CombineModeExclude);
    surface.Clear(0);
    surface.SetClip(outline);
  } else {
    surface.SetClip(outline);
    GfxSolidBrush back(ToArgb(own ? skin->ownBackColour : Settings().backColour));
    surface.FillRectangle(back, 0, 0, width, height);
  }
  if (picture && !laid) {
    const float pictureWidth = static_cast<float>(picture->GetWidth());
    const float pictureHeight = static_cast<float>(picture->GetHeight());
    switch (mode) {
      case PictureMode::Stretched: {
        // With alpha: over the back colour, at its own size once resampled.
        GfxBitmap fitted;
        if (picture->ResampledCopy(skin->ClientWidth(), skin->ClientHeight(), fitted)) {
          surface.DrawImageRectI(fitted, 0, 0, skin->ClientWidth(), skin->ClientHeight());
        } else {
          surface.DrawImageRect(*picture, 0, 0, width, height);
        }
        break;
      }
      case PictureMode::TopRight:
        surface.DrawImageRect(*picture, width - pictureWidth, 0, pictureWidth, pictureHeight);
        break;
      case PictureMode::Centred:
        surface.DrawImageRect(*picture, (width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth,
                              pictureHeight);
        break;
      case PictureMode::TopLeft:
      case PictureMode::Natural:
        surface.DrawImageRect(*picture, 0, 0, pictureWidth, pictureHeight);
        break;
    }
  }
  if (skin->captionGloss && !systemLook_) {
    GfxLinearBrush gloss;
    gloss.CreateFromRect({0, 0, width, static_cast<float>(skin->captionHeight)}, ToArgb(0xFFFFFF, 150),
                         ToArgb(0xFFFFFF, 0), Gdiplus::LinearGradientModeVertical);
    surface.FillRectangle(gloss, 0, 0, width, static_cast<float>(skin->captionHeight));
  }
  surface.ResetClip();
}

void SkinEngine::PaintBorder(GfxGraphics& surface, int windowNumber) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  const float width = static_cast<float>(skin->ClientWidth());
  const float height = static_cast<float>(skin->ClientHeight());
  // Two lines, each a pixel wide at 96 DPI and as wide as the scale makes
  // a pixel, the outer one on the window's edge.
  const float line = static_cast<float>(skin->scale.Px(1));
  const float outerInset = (line - 1) / 2;
  GfxPath outer, inner;
  AddRoundRect(outer, outerInset, outerInset, width - 1 - 2 * outerInset, height - 1 - 2 * outerInset,
               skin->scale.Px(7.0f));
  AddRoundRect(inner, outerInset + line, outerInset + line, width - 1 - 2 * (outerInset + line),
               height - 1 - 2 * (outerInset + line), skin->scale.Px(6.0f));
  GfxPen dark, light;
  dark.Create(systemLook_ ? ToArgb(inks_.windowText) : ToArgb(0x000000, 180), line);
  light.Create(systemLook_ ? ToArgb(inks_.window) : ToArgb(0xFFFFFF, 180), line);
  surface.DrawPath(dark, outer);
  surface.DrawPath(light, inner);
}

void SkinEngine::RestoreFromCaptionCache(int windowNumber, int x, int y, int width, int height) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || !skin->captionCache || !skin->backBuffer) return;
  // The caption cache begins at the window's origin, so source and target positions are the same.
  BitBlt(skin->backBuffer, x, y, width, height, skin->captionCache, x, y, SRCCOPY);
  GdiFlush();  // the drawing layer writes the same pixels next
}

void SkinEngine::RestoreFromBottomCache(int windowNumber, int x, int y, int width, int height) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || !skin->bottomCache || !skin->backBuffer) return;
  // The bottom cache begins at the bar's corner: with the bar's top at 560, row 570 of the window
  // is row 10 of the cache.
  BitBlt(skin->backBuffer, x, y, width, height, skin->bottomCache, x - skin->bottomBarRect.left,
         y - skin->bottomBarRect.top, SRCCOPY);
  GdiFlush();
}

bool SkinEngine::SetWindowPicture(HWND window, std::span<const std::uint8_t> bytes, std::optional<PictureMode> mode) {
  WindowSkin* skin = windows_.At(windows_.NumberOf(window));
  if (!skin || bytes.empty()) return false;
  skin->ownPicture.assign(bytes.begin(), bytes.end());
  // Without a mode the window keeps the one it had.
  skin->ownPictureMode = mode.value_or(skin->ownPictureMode);
  const GfxBitmap* decoded = images_.Get(skin->ownPicture);
  // Bytes that cannot be decoded leave ownBackColour as it was, and the window is painted in that
  // colour.
  if (decoded) {
    GfxBitmap copy;
    if (copy.LoadFromBytes(skin->ownPicture)) {
      std::mt19937 random(GetTickCount());
      const int w = static_cast<int>(copy.GetWidth()), h = static_cast<int>(copy.GetHeight());
      skin->ownBackColour = AverageColour(
          w, h, [&copy](int x, int y) { return ArgbToColorref(copy.GetPixel(x, y)); }, random);
    }
  }
  // The counter is shared, so the background caches of the other windows become stale too and are
  // rebuilt at their next full paint.
  ++pictureGeneration_;
  // Without this flag OnPaint would only copy the old back buffer to the screen.
  skin->fullRepaintPending = 1;
  InvalidateRect(window, nullptr, FALSE);
  return true;
}

}  // namespace norvak
