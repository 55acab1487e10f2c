// GfxGraphics: creation, rendering state, transforms, clipping, containers.
#include "gfx/gfx_graphics_win.h"

#include "gfx/gfx_image_win.h"
#include "gfx/gfx_matrix_win.h"
#include "gfx/gfx_path_win.h"
#include "gfx/gfx_region_win.h"
#include "gfx/transform_about_point_win.h"

namespace norvak {

// The local starts as null, so a failed call doesn't pass an indeterminate pointer on.
// StoreCreated receives the outcome together with the pointer, and its answer becomes the return
// value. GDI+ draws through the device context for as long as the graphics exists, so the DC has
// to outlive it.
bool GfxGraphics::Create(HDC dc) {
  Gdiplus::GpGraphics* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateFromHDC, dc, &created), created);
}

// Ties the graphics to a device handle as well as to the DC; otherwise the path through
// StoreCreated is the same.
bool GfxGraphics::Create(HDC dc, HANDLE device) {
  Gdiplus::GpGraphics* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateFromHDC2, dc, device, &created), created);
}

// Both flat calls fill the same local, so one StoreCreated call serves either branch. The ICM
// variant turns on Windows colour management for what is drawn.
bool GfxGraphics::Create(HWND window, bool useIcm) {
  Gdiplus::GpGraphics* created = nullptr;
  const bool ok = useIcm ? GDIP_OK(GdipCreateFromHWNDICM, window, &created)
                         : GDIP_OK(GdipCreateFromHWND, window, &created);
  return StoreCreated(ok, created);
}

// GDI+ refuses a graphics on an image with an indexed (palette) pixel format, so such an image
// gives false. The image has to stay alive while this graphics draws into it.
bool GfxGraphics::Create(const GfxImage& image) {
  Gdiplus::GpGraphics* created = nullptr;
  return StoreCreated(GDIP_OK(GdipGetImageGraphicsContext, image.Handle(), &created), created);
}

// FlushIntentionFlush starts the pending operations and returns at once; FlushIntentionSync also
// waits until they are done.
bool GfxGraphics::Flush(Gdiplus::FlushIntention intention) {
  return GDIP_OK(GdipFlush, Handle(), intention);
}

// Lets plain GDI draw on the same surface. Until ReleaseDC is called, GDI+ treats the graphics as
// busy and other calls on it fail, so keep the span between the two short. Null means that there
// is nothing to release.
HDC GfxGraphics::GetDC() {
  HDC dc = nullptr;
  return GDIP_OK(GdipGetDC, Handle(), &dc) ? dc : nullptr;
}

bool GfxGraphics::ReleaseDC(HDC dc) { return GDIP_OK(GdipReleaseDC, Handle(), dc); }

bool GfxGraphics::SetRenderingOrigin(int x, int y) {
  return GDIP_OK(GdipSetRenderingOrigin, Handle(), x, y);
}
// The status is dropped here, as in the other state getters that return a plain value, so a failed
// call yields the initial value of the local. (0, 0) can therefore be a real origin or a failure.
Gdiplus::Point GfxGraphics::GetRenderingOrigin() const {
  INT x = 0;
  INT y = 0;
  GDIP_OK(GdipGetRenderingOrigin, Handle(), &x, &y);
  return Gdiplus::Point(x, y);
}
bool GfxGraphics::SetCompositingMode(Gdiplus::CompositingMode mode) {
  return GDIP_OK(GdipSetCompositingMode, Handle(), mode);
}
// SourceOver, the answer on failure, is also the mode GDI+ starts with, so the result alone
// doesn't reveal a failed call.
Gdiplus::CompositingMode GfxGraphics::GetCompositingMode() const {
  Gdiplus::CompositingMode mode = Gdiplus::CompositingModeSourceOver;
  GDIP_OK(GdipGetCompositingMode, Handle(), &mode);
  return mode;
}
bool GfxGraphics::SetCompositingQuality(Gdiplus::CompositingQuality quality) {
  return GDIP_OK(GdipSetCompositingQuality, Handle(), quality);
}
Gdiplus::CompositingQuality GfxGraphics::GetCompositingQuality() const {
  Gdiplus::CompositingQuality quality = Gdiplus::CompositingQualityDefault;
  GDIP_OK(GdipGetCompositingQuality, Handle(), &quality);
  return quality;
}
bool GfxGraphics::SetTextRenderingHint(Gdiplus::TextRenderingHint hint) {
  return GDIP_OK(GdipSetTextRenderingHint, Handle(), hint);
}
Gdiplus::TextRenderingHint GfxGraphics::GetTextRenderingHint() const {
  Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
  GDIP_OK(GdipGetTextRenderingHint, Handle(), &hint);
  return hint;
}
bool GfxGraphics::SetTextContrast(unsigned contrast) {
  return GDIP_OK(GdipSetTextContrast, Handle(), contrast);
}
// The local is a UINT because the flat call writes through a pointer to that type. It stays 0 when
// the call fails.
unsigned GfxGraphics::GetTextContrast() const {
  UINT contrast = 0;
  GDIP_OK(GdipGetTextContrast, Handle(), &contrast);
  return contrast;
}
bool GfxGraphics::SetInterpolationMode(Gdiplus::InterpolationMode mode) {
  return GDIP_OK(GdipSetInterpolationMode, Handle(), mode);
}
Gdiplus::InterpolationMode GfxGraphics::GetInterpolationMode() const {
  Gdiplus::InterpolationMode mode = Gdiplus::InterpolationModeDefault;
  GDIP_OK(GdipGetInterpolationMode, Handle(), &mode);
  return mode;
}
// Affects the edges of lines, curves and filled shapes. Text is smoothed according to
// SetTextRenderingHint instead.
bool GfxGraphics::SetSmoothingMode(Gdiplus::SmoothingMode mode) {
  return GDIP_OK(GdipSetSmoothingMode, Handle(), mode);
}
Gdiplus::SmoothingMode GfxGraphics::GetSmoothingMode() const {
  Gdiplus::SmoothingMode mode = Gdiplus::SmoothingModeDefault;
  GDIP_OK(GdipGetSmoothingMode, Handle(), &mode);
  return mode;
}
bool GfxGraphics::SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode) {
  return GDIP_OK(GdipSetPixelOffsetMode, Handle(), mode);
}
Gdiplus::PixelOffsetMode GfxGraphics::GetPixelOffsetMode() const {
  Gdiplus::PixelOffsetMode mode = Gdiplus::PixelOffsetModeDefault;
  GDIP_OK(GdipGetPixelOffsetMode, Handle(), &mode);
  return mode;
}

bool GfxGraphics::SetWorldTransform(const GfxMatrix& matrix) {
  return GDIP_OK(GdipSetWorldTransform, Handle(), matrix.Handle());
}
// GDI+ copies the transform into an existing matrix object, so the argument must have been created
// before the call. Its former contents are overwritten.
bool GfxGraphics::GetWorldTransform(GfxMatrix& matrix) const {
  return GDIP_OK(GdipGetWorldTransform, Handle(), matrix.Handle());
}
bool GfxGraphics::ResetWorldTransform() { return GDIP_OK(GdipResetWorldTransform, Handle()); }
// Matrix multiplication isn't commutative, so the order changes the result: prepend applies the
// new matrix to points before the current transform, append after it.
bool GfxGraphics::MultiplyWorldTransform(const GfxMatrix& matrix, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipMultiplyWorldTransform, Handle(), matrix.Handle(), order);
}
// With a scale of 2 already set, prepending a move of (10, 0) takes (1, 0) to (11, 0) and then to
// (22, 0). Appending it scales first, giving (2, 0), and then moves to (12, 0).
bool GfxGraphics::TranslateWorldTransform(float dx, float dy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipTranslateWorldTransform, Handle(), dx, dy, order);
}
bool GfxGraphics::ScaleWorldTransform(float sx, float sy, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipScaleWorldTransform, Handle(), sx, sy, order);
}
// The angle is in degrees, and positive values turn clockwise on a surface whose y axis points
// down.
bool GfxGraphics::RotateWorldTransform(float angle, Gdiplus::MatrixOrder order) {
  return GDIP_OK(GdipRotateWorldTransform, Handle(), angle, order);
}
// Built from the translate and scale methods, so it acts on the current world transform rather
// than replacing it. The helper gives each step its own order through `o`, which is why the
// lambdas don't use the outer `order`. Scaling by 2 about (10, 10) leaves that point in place and
// takes (15, 10) to (20, 10).
bool GfxGraphics::ScaleAt(float sx, float sy, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) {
        return TranslateWorldTransform(dx, dy, o);
      },
      [&](Gdiplus::MatrixOrder o) { return ScaleWorldTransform(sx, sy, o); });
}
// Same scheme as ScaleAt with a rotation as the middle step. Turning by 90 degrees about (10, 10)
// takes (15, 10) to (10, 15).
bool GfxGraphics::RotateAt(float angle, float x, float y, Gdiplus::MatrixOrder order) {
  return gfx_detail::TransformAboutPoint(
      x, y, order,
      [this](float dx, float dy, Gdiplus::MatrixOrder o) {
        return TranslateWorldTransform(dx, dy, o);
      },
      [&](Gdiplus::MatrixOrder o) { return RotateWorldTransform(angle, o); });
}
bool GfxGraphics::SetPageUnit(Gdiplus::Unit unit) {
  return GDIP_OK(GdipSetPageUnit, Handle(), unit);
}
Gdiplus::Unit GfxGraphics::GetPageUnit() const {
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  GDIP_OK(GdipGetPageUnit, Handle(), &unit);
  return unit;
}
// The page scale works along with the page unit, after the world transform. With UnitInch, a scale
// of 0.5 and 96 dpi, a length of 2 becomes 2 * 0.5 * 96 = 96 pixels.
bool GfxGraphics::SetPageScale(float scale) { return GDIP_OK(GdipSetPageScale, Handle(), scale); }
float GfxGraphics::GetPageScale() const {
  Gdiplus::REAL scale = 0;
  GDIP_OK(GdipGetPageScale, Handle(), &scale);
  return scale;
}
// Gives 0 when the call fails, so check the value before dividing by it.
float GfxGraphics::GetDpiX() const {
  Gdiplus::REAL dpi = 0;
  GDIP_OK(GdipGetDpiX, Handle(), &dpi);
  return dpi;
}
float GfxGraphics::GetDpiY() const {
  Gdiplus::REAL dpi = 0;
  GDIP_OK(GdipGetDpiY, Handle(), &dpi);
  return dpi;
}
// The points are converted in place, so the caller's originals are lost. The target space comes
// before the source space; swapping the two asks for the inverse mapping.
bool GfxGraphics::TransformPoints(Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                                  std::span<Gdiplus::PointF> points) const {
  return GDIP_OK(GdipTransformPoints, Handle(), to, from, points.data(), CountOf(points));
}
bool GfxGraphics::TransformPointsI(Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                                   std::span<Gdiplus::Point> points) const {
  return GDIP_OK(GdipTransformPointsI, Handle(), to, from, points.data(), CountOf(points));
}
// The by-value parameter serves as both input and output of the flat call. A failure returns 0,
// which as an ARGB value is also fully transparent black.
Gdiplus::ARGB GfxGraphics::GetNearestColor(Gdiplus::ARGB color) const {
  return GDIP_OK(GdipGetNearestColor, Handle(), &color) ? color : 0;
}

// Takes the clip of the other graphics and combines it with this one; the other graphics is only
// read.
bool GfxGraphics::SetClip(const GfxGraphics& other, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipSetClipGraphics, Handle(), other.Handle(), mode);
}
bool GfxGraphics::SetClip(const GfxPath& path, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipSetClipPath, Handle(), path.Handle(), mode);
}
bool GfxGraphics::SetClip(const GfxRegion& region, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipSetClipRegion, Handle(), region.Handle(), mode);
}
bool GfxGraphics::SetClip(HRGN region, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipSetClipHrgn, Handle(), region, mode);
}
// The rectangle is placed using the world transform in force at the time of the call. Changing the
// transform afterwards doesn't move a clip that is already set.
bool GfxGraphics::SetClipRect(float x, float y, float width, float height,
                              Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipSetClipRect, Handle(), x, y, width, height, mode);
}
bool GfxGraphics::SetClipRectI(int x, int y, int width, int height, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipSetClipRectI, Handle(), x, y, width, height, mode);
}
bool GfxGraphics::ResetClip() { return GDIP_OK(GdipResetClip, Handle()); }
// Moves the clip region itself; the world transform, and so the position of later shapes, is
// unaffected.
bool GfxGraphics::TranslateClip(float dx, float dy) {
  return GDIP_OK(GdipTranslateClip, Handle(), dx, dy);
}
bool GfxGraphics::TranslateClipI(int dx, int dy) {
  return GDIP_OK(GdipTranslateClipI, Handle(), dx, dy);
}
// As with GetWorldTransform, the target must already hold a created region, which GDI+ then
// overwrites.
bool GfxGraphics::GetClip(GfxRegion& region) const {
  return GDIP_OK(GdipGetClip, Handle(), region.Handle());
}
// A default RectF is all zeros, so a failed call looks like an empty clip. When no clip has been
// set, the region is infinite and the bounds are a very large rectangle.
Gdiplus::RectF GfxGraphics::GetClipBounds() const {
  Gdiplus::RectF bounds;
  GDIP_OK(GdipGetClipBounds, Handle(), &bounds);
  return bounds;
}
Gdiplus::Rect GfxGraphics::GetClipBoundsI() const {
  Gdiplus::Rect bounds;
  GDIP_OK(GdipGetClipBoundsI, Handle(), &bounds);
  return bounds;
}
// Unlike GetClipBounds, the result is also limited by the visible area of the surface, so it suits
// deciding what needs drawing.
Gdiplus::RectF GfxGraphics::GetVisibleClipBounds() const {
  Gdiplus::RectF bounds;
  GDIP_OK(GdipGetVisibleClipBounds, Handle(), &bounds);
  return bounds;
}
Gdiplus::Rect GfxGraphics::GetVisibleClipBoundsI() const {
  Gdiplus::Rect bounds;
  GDIP_OK(GdipGetVisibleClipBoundsI, Handle(), &bounds);
  return bounds;
}
// True needs both a successful call and an empty clip. False can therefore also mean that the
// query failed.
bool GfxGraphics::IsClipEmpty() const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsClipEmpty, Handle(), &result) && result;
}
bool GfxGraphics::IsVisibleClipEmpty() const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleClipEmpty, Handle(), &result) && result;
}
// A failed call reports false, the same as a point outside the visible clip.
bool GfxGraphics::IsVisible(float x, float y) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisiblePoint, Handle(), x, y, &result) && result;
}
bool GfxGraphics::IsVisibleI(int x, int y) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisiblePointI, Handle(), x, y, &result) && result;
}
bool GfxGraphics::IsVisible(float x, float y, float width, float height) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleRect, Handle(), x, y, width, height, &result) && result;
}
bool GfxGraphics::IsVisibleI(int x, int y, int width, int height) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleRectI, Handle(), x, y, width, height, &result) && result;
}

// 0 stands for failure, so test the result before passing it to Restore.
Gdiplus::GraphicsState GfxGraphics::Save() {
  Gdiplus::GraphicsState state = 0;
  return GDIP_OK(GdipSaveGraphics, Handle(), &state) ? state : 0;
}
// GDI+ keeps saved states on a stack: restoring one also discards those saved after it. After
// saving A and then B, restoring A makes B unusable.
bool GfxGraphics::Restore(Gdiplus::GraphicsState state) {
  return GDIP_OK(GdipRestoreGraphics, Handle(), state);
}
// The container's transform maps `source`, measured in `unit`, onto `destination`. With pixels
// throughout, a source of (0, 0, 100, 100) and a destination of (10, 10, 50, 50) halve lengths,
// and (20, 40) lands on (20, 30).
Gdiplus::GraphicsContainer GfxGraphics::BeginContainer(const Gdiplus::RectF& destination,
                                                       const Gdiplus::RectF& source,
                                                       Gdiplus::Unit unit) {
  Gdiplus::GraphicsContainer container = 0;
  return GDIP_OK(GdipBeginContainer, Handle(), &destination, &source, unit, &container)
             ? container
             : 0;
}
Gdiplus::GraphicsContainer GfxGraphics::BeginContainerI(const Gdiplus::Rect& destination,
                                                        const Gdiplus::Rect& source,
                                                        Gdiplus::Unit unit) {
  Gdiplus::GraphicsContainer container = 0;
  return GDIP_OK(GdipBeginContainerI, Handle(), &destination, &source, unit, &container)
             ? container
             : 0;
}
// Opens a container without a source-to-destination mapping, so it adds no scaling of its own.
Gdiplus::GraphicsContainer GfxGraphics::BeginContainer() {
  Gdiplus::GraphicsContainer container = 0;
  return GDIP_OK(GdipBeginContainer2, Handle(), &container) ? container : 0;
}
// Puts back the state from before the matching BeginContainer. Containers share the stack used by
// Save, so close nested ones from the inside out.
bool GfxGraphics::EndContainer(Gdiplus::GraphicsContainer container) {
  return GDIP_OK(GdipEndContainer, Handle(), container);
}
// The size is passed in bytes, which equals the element count of a span of std::uint8_t. Comments
// are meant for a graphics that records a metafile.
bool GfxGraphics::AddComment(std::span<const std::uint8_t> data) {
  return GDIP_OK(GdipComment, Handle(), static_cast<UINT>(data.size()), data.data());
}

}  // namespace norvak
