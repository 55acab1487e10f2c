/*
 * Wraps GDI+ bitmap calls: making or loading a picture, converting it, reaching its pixels,
 * resizing and turning it. The creating methods receive a raw handle from GDI+ and pass it with
 * the call's success to StoreImage, which the base class supplies. ResampleInto works on locked
 * pixels through ResamplePixels, and ResampledCopy builds on it; RotatedCopy draws through a
 * GfxGraphics instead. Both copying methods work in a local bitmap and hand it to the target at
 * the end.
 */
#include "gfx/gfx_bitmap_win.h"

#include "gfx/gfx_brush_win.h"
#include "gfx/gfx_graphics_win.h"
#include "gfx/gfx_matrix_win.h"
#include "web/wide_text_win.h"
#include "gfx/rotated_bounds.h"

namespace norvak {


bool GfxBitmap::Create(int width, int height, Gdiplus::PixelFormat format) {
  Gdiplus::GpBitmap* created = nullptr;
  // Stride 0 with null pixels makes GDI+ allocate the pixel memory itself.
  const bool ok = GDIP_OK(GdipCreateBitmapFromScan0, width, height, 0, format, nullptr, &created);
  return StoreImage(ok, created);
}

bool GfxBitmap::CreateOverPixels(int width, int height, int stride, Gdiplus::PixelFormat format, void* pixels) {
  // Null must stop here: GDI+ would take it as a request to allocate its own pixels, and the
  // drawing would never reach the caller's memory. The current picture and gfxLastStatus stay as
  // they were.
  if (!pixels) return false;
  Gdiplus::GpBitmap* created = nullptr;
  const bool ok =
      GDIP_OK(GdipCreateBitmapFromScan0, width, height, stride, format, static_cast<BYTE*>(pixels), &created);
  return StoreImage(ok, created);
}

bool GfxBitmap::Create(int width, int height, const GfxGraphics& compatibleWith) {
  Gdiplus::GpBitmap* created = nullptr;
  const bool ok =
      GDIP_OK(GdipCreateBitmapFromGraphics, width, height, compatibleWith.Handle(), &created);
  return StoreImage(ok, created);
}

bool GfxBitmap::LoadFromBytes(std::span<const std::uint8_t> data, bool useIcm) {
  GfxMemoryStream stream;
  IStream* source = data.empty() ? nullptr : stream.Open(data);
  // Empty data and a stream that could not be opened end alike: the old picture is released and
  // InvalidParameter is recorded, so a failed load does not leave the previous picture showing.
  if (source == nullptr) {
    Release();
    return gfx_detail::Refuse();
  }
  Gdiplus::GpBitmap* created = nullptr;
  const bool ok = useIcm ? GDIP_OK(GdipCreateBitmapFromStreamICM, source, &created)
                         : GDIP_OK(GdipCreateBitmapFromStream, source, &created);
  // The stream goes along with the bitmap because GDI+ may read from it again for as long as the
  // image lives, not just during creation.
  return StoreImage(ok, created, &stream);
}

bool GfxBitmap::LoadFromFile(std::string_view path, bool useIcm) {
  return LoadFromFile(std::wstring_view(ToWideText(path)), useIcm);
}

bool GfxBitmap::LoadFromFile(std::wstring_view path, bool useIcm) {
  // A view need not end in a null character, which the flat call relies on, hence the copy.
  const std::wstring wide(path);
  Gdiplus::GpBitmap* created = nullptr;
  const bool ok = useIcm ? GDIP_OK(GdipCreateBitmapFromFileICM, wide.c_str(), &created)
                         : GDIP_OK(GdipCreateBitmapFromFile, wide.c_str(), &created);
  return StoreImage(ok, created);
}

bool GfxBitmap::CreateFromIcon(HICON icon) {
  Gdiplus::GpBitmap* created = nullptr;
  return StoreImage(GDIP_OK(GdipCreateBitmapFromHICON, icon, &created), created);
}

bool GfxBitmap::CreateFromHbitmap(HBITMAP bitmap, HPALETTE palette) {
  Gdiplus::GpBitmap* created = nullptr;
  return StoreImage(GDIP_OK(GdipCreateBitmapFromHBITMAP, bitmap, palette, &created), created);
}

bool GfxBitmap::CreateFromGdiDib(const BITMAPINFO& info, void* bits) {
  Gdiplus::GpBitmap* created = nullptr;
  return StoreImage(GDIP_OK(GdipCreateBitmapFromGdiDib, &info, bits, &created), created);
}

bool GfxBitmap::CreateFromResource(HINSTANCE module, const wchar_t* name) {
  Gdiplus::GpBitmap* created = nullptr;
  return StoreImage(GDIP_OK(GdipCreateBitmapFromResource, module, name, &created), created);
}

HBITMAP GfxBitmap::MakeHbitmap(Gdiplus::ARGB background) const {
  HBITMAP bitmap = nullptr;
  return GDIP_OK(GdipCreateHBITMAPFromBitmap, NativeBitmap(), &bitmap, background) ? bitmap
                                                                                   : nullptr;
}

HICON GfxBitmap::MakeIcon() const {
  HICON icon = nullptr;
  return GDIP_OK(GdipCreateHICONFromBitmap, NativeBitmap(), &icon) ? icon : nullptr;
}

bool GfxBitmap::CloneArea(float x, float y, float width, float height,
                          Gdiplus::PixelFormat format, GfxBitmap& target) const {
  Gdiplus::GpBitmap* created = nullptr;
  const bool ok =
      GDIP_OK(GdipCloneBitmapArea, x, y, width, height, format, NativeBitmap(), &created);
  return target.StoreImage(ok, created);
}

bool GfxBitmap::CloneAreaI(int x, int y, int width, int height, Gdiplus::PixelFormat format,
                           GfxBitmap& target) const {
  Gdiplus::GpBitmap* created = nullptr;
  const bool ok =
      GDIP_OK(GdipCloneBitmapAreaI, x, y, width, height, format, NativeBitmap(), &created);
  return target.StoreImage(ok, created);
}

bool GfxBitmap::LockBits(const Gdiplus::Rect& rect, unsigned lockMode,
                         Gdiplus::PixelFormat format, Gdiplus::BitmapData& data) {
  // The same data block must go back to UnlockBits; until then the bitmap stays locked and a
  // second lock fails.
  return GDIP_OK(GdipBitmapLockBits, NativeBitmap(), &rect, lockMode, format, &data);
}

bool GfxBitmap::UnlockBits(Gdiplus::BitmapData& data) {
  return GDIP_OK(GdipBitmapUnlockBits, NativeBitmap(), &data);
}

bool GfxBitmap::ResampleInto(const PixelTarget& target) const {
  const int sourceWidth = static_cast<int>(GetWidth());
  const int sourceHeight = static_cast<int>(GetHeight());
  if (!target.pixels || target.width <= 0 || target.height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
    return false;
  }
  // A decoded JPEG is read as it is; anything else premultiplied, which
  // GDI+ converts to.
  const bool threeBytes = GetPixelFormat() == PixelFormat24bppRGB;
  // A lock for reading changes nothing in the picture.
  auto& source = const_cast<GfxBitmap&>(*this);
  Gdiplus::BitmapData in{};
  if (!source.LockBits(Gdiplus::Rect(0, 0, sourceWidth, sourceHeight), Gdiplus::ImageLockModeRead,
                       threeBytes ? PixelFormat24bppRGB : PixelFormat32bppPARGB, in)) {
    return false;
  }
  // The stride is passed separately from the width because rows can be padded: five 24-bit pixels
  // fill 15 bytes of a 16-byte row.
  const bool done = ResamplePixels(
      {static_cast<const std::uint8_t*>(in.Scan0), sourceWidth, sourceHeight, in.Stride, threeBytes ? 3 : 4}, target);
  source.UnlockBits(in);
  return done;
}

bool GfxBitmap::ResampledCopy(int width, int height, GfxBitmap& target) const {
  GfxBitmap fresh;
  Gdiplus::BitmapData out{};
  if (width <= 0 || height <= 0 || !fresh.Create(width, height, PixelFormat32bppPARGB) ||
      !fresh.LockBits(Gdiplus::Rect(0, 0, width, height), Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, out)) {
    return false;
  }
  // The target's stride counts 32-bit pixels, not bytes, so a 400-byte row is passed as 100.
  const bool done = ResampleInto({static_cast<std::uint32_t*>(out.Scan0), width, height, out.Stride / 4});
  fresh.UnlockBits(out);
  // The target changes only on success, and after the source was read, so it may even be this same
  // bitmap.
  if (done) target = std::move(fresh);
  return done;
}

Gdiplus::ARGB GfxBitmap::GetPixel(int x, int y) const {
  Gdiplus::ARGB color = 0;
  // A fully transparent black pixel is 0 as well; gfxLastStatus tells it from a failure.
  return GDIP_OK(GdipBitmapGetPixel, NativeBitmap(), x, y, &color) ? color : 0;
}

bool GfxBitmap::SetPixel(int x, int y, Gdiplus::ARGB color) {
  return GDIP_OK(GdipBitmapSetPixel, NativeBitmap(), x, y, color);
}

bool GfxBitmap::SetResolution(float dpiX, float dpiY) {
  return GDIP_OK(GdipBitmapSetResolution, NativeBitmap(), dpiX, dpiY);
}

bool GfxBitmap::ApplyEffect(Gdiplus::CGpEffect* effect, RECT* area) {
  // The last three arguments ask for no auxiliary data, so there is no buffer to free afterwards.
  return GDIP_OK(GdipBitmapApplyEffect, NativeBitmap(), effect, area, FALSE, nullptr, nullptr);
}

bool GfxBitmap::RotatedCopy(float angle, GfxBitmap& target,
                            std::optional<Gdiplus::ARGB> background,
                            std::optional<Gdiplus::InterpolationMode> interpolation,
                            std::optional<Gdiplus::SizeF> size) const {
  const auto w = static_cast<float>(GetWidth());
  const auto h = static_cast<float>(GetHeight());
  Gdiplus::SizeF targetSize;
  if (size) {
    targetSize = *size;
  } else {
    const RotatedSize bounds = RotatedBoundingSize(w, h, angle);
    targetSize = Gdiplus::SizeF(bounds.width, bounds.height);
  }
  const float W = targetSize.Width;
  const float H = targetSize.Height;

  GfxBitmap rotated;
  if (!rotated.Create(static_cast<int>(W), static_cast<int>(H), PixelFormat32bppARGB)) return false;
  // Drawing at a point without a size scales by resolution: a 300 dpi picture on a 96 dpi target
  // would shrink to about a third. Equal resolutions keep one source pixel to one target pixel,
  // which the centring below counts on.
  rotated.SetResolution(GetHorizontalResolution(), GetVerticalResolution());
  GfxGraphics graphics;
  if (!graphics.Create(rotated)) return false;
  if (background) {
    GfxSolidBrush brush;
    if (!brush.Create(*background)) return false;
    // Filled before the transform is set, so the background covers the whole upright target and
    // not a turned rectangle.
    graphics.FillRectangle(brush, 0.0f, 0.0f, W, H);
  }
  if (interpolation) graphics.SetInterpolationMode(*interpolation);

  // Centre the source in the target, then turn it about the target's centre.
  GfxMatrix matrix;
  if (!matrix.Create()) return false;
  matrix.Translate(W / 2, H / 2);
  matrix.Rotate(angle);
  matrix.Translate(-W / 2, -H / 2);
  // The steps act on a point in reverse order of the calls, so this shift comes first. For a 100
  // by 50 source in a 50 by 100 target it is (-25, 25), which takes the source's centre (50, 25)
  // to the target's centre (25, 50), the point the rotation leaves fixed.
  matrix.Translate((W - w) / 2, (H - h) / 2);
  graphics.SetWorldTransform(matrix);
  const bool drawn = graphics.DrawImage(*this, 0.0f, 0.0f);
  graphics.ResetWorldTransform();
  // The graphics draws into the bitmap, so it lets go before the handle changes owner.
  graphics.Release();
  // From here the target is replaced even if DrawImage failed, so false does not prove the old
  // picture is still there; the earlier returns leave it untouched.
  target.Adopt(rotated.Detach());
  return drawn;
}

}  // namespace norvak
