#pragma once
#include <optional>

#include "gfx/gfx_image_win.h"
#include "gfx/picture_resample.h"

namespace norvak {

class GfxGraphics;

// A raster picture (GpBitmap); usable wherever a GfxImage is expected.
class GfxBitmap : public GfxImage {
 public:
  GfxBitmap() = default;

  bool Create(int width, int height, Gdiplus::PixelFormat format = PixelFormat32bppARGB);
  bool Create(int width, int height, const GfxGraphics& compatibleWith);
  bool LoadFromBytes(std::span<const std::uint8_t> data, bool useIcm = false);
  bool LoadFromFile(std::string_view path, bool useIcm = false);
  bool LoadFromFile(std::wstring_view path, bool useIcm = false);
  bool CreateFromIcon(HICON icon);
  bool CreateFromHbitmap(HBITMAP bitmap, HPALETTE palette = nullptr);
  bool CreateFromGdiDib(const BITMAPINFO& info, void* bits);
  // Draws straight into pixels the caller owns (a DIB section, say), which
  // must outlive the bitmap: nothing is copied.
  bool CreateOverPixels(int width, int height, int stride, Gdiplus::PixelFormat format, void* pixels);
  bool CreateFromResource(HINSTANCE module, const wchar_t* name);

  // A GDI bitmap the caller owns (DeleteObject); null on failure.
  HBITMAP MakeHbitmap(Gdiplus::ARGB background) const;
  // An icon the caller owns (DestroyIcon); null on failure.
  HICON MakeIcon() const;
  bool CloneArea(float x, float y, float width, float height, Gdiplus::PixelFormat format,
                 GfxBitmap& target) const;
  bool CloneAreaI(int x, int y, int width, int height, Gdiplus::PixelFormat format,
                  GfxBitmap& target) const;
  bool LockBits(const Gdiplus::Rect& rect, unsigned lockMode, Gdiplus::PixelFormat format,
                Gdiplus::BitmapData& data);
  bool UnlockBits(Gdiplus::BitmapData& data);
  // ARGB of a pixel; 0 when the call fails.
  Gdiplus::ARGB GetPixel(int x, int y) const;
  bool SetPixel(int x, int y, Gdiplus::ARGB color);
  bool SetResolution(float dpiX, float dpiY);
  bool ApplyEffect(Gdiplus::CGpEffect* effect, RECT* area = nullptr);

  // This picture resized by the CPU's own filter (picture_resample.h) into
  // pixels the caller owns, premultiplied, at the target's size; a picture
  // without alpha comes out opaque.
  bool ResampleInto(const PixelTarget& target) const;
  // The same into a new 32-bit premultiplied bitmap handed to `target`:
  // drawn at its own size, it needs no stretching by GDI+.
  bool ResampledCopy(int width, int height, GfxBitmap& target) const;

  // Draws this bitmap turned by `angle` degrees about its centre into a new
  // 32-bit ARGB bitmap handed to `target`. Without a size the target is the
  // rotated bounding size; without a background it stays transparent.
  bool RotatedCopy(float angle, GfxBitmap& target,
                   std::optional<Gdiplus::ARGB> background = std::nullopt,
                   std::optional<Gdiplus::InterpolationMode> interpolation = std::nullopt,
                   std::optional<Gdiplus::SizeF> size = std::nullopt) const;

  Gdiplus::GpBitmap* NativeBitmap() const {
    return static_cast<Gdiplus::GpBitmap*>(Handle());
  }
};

}  // namespace norvak
