/*
 * Builds, combines and queries GDI+ regions through the flat API. The creating calls pass a new
 * GpRegion and the outcome to StoreCreated, and the combining and moving calls alter that region
 * in place. Queries that take a graphics use it because the answer depends on its transform and
 * resolution. Variable-length results are read in two steps, size first and contents second, and
 * trimmed to what was actually written.
 */
#include "gfx/gfx_region_win.h"

#include "gfx/gfx_graphics_win.h"
#include "gfx/gfx_matrix_win.h"
#include "gfx/gfx_path_win.h"

namespace norvak {

bool GfxRegion::Create() {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateRegion, &created), created);
}
bool GfxRegion::Create(const Gdiplus::RectF& rect) {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateRegionRect, &rect, &created), created);
}
bool GfxRegion::CreateI(const Gdiplus::Rect& rect) {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateRegionRectI, &rect, &created), created);
}
bool GfxRegion::Create(const GfxPath& path) {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateRegionPath, path.Handle(), &created), created);
}
// The HRGN is read as a source and is not deleted here, so it stays with the caller.
bool GfxRegion::Create(HRGN region) {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateRegionHrgn, region, &created), created);
}
// Takes the bytes in the form GetData returns, so a region can be saved and rebuilt. The elements
// are single bytes, which makes the element count the byte size GDI+ expects.
bool GfxRegion::Create(std::span<const std::uint8_t> regionData) {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreated(
      GDIP_OK(GdipCreateRegionRgnData, regionData.data(), CountOf(regionData), &created),
      created);
}
bool GfxRegion::Clone(GfxRegion& target) const {
  Gdiplus::GpRegion* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipCloneRegion, Handle(), &created), created);
}

bool GfxRegion::MakeInfinite() { return GDIP_OK(GdipSetInfinite, Handle()); }
bool GfxRegion::MakeEmpty() { return GDIP_OK(GdipSetEmpty, Handle()); }
// The current region is the first operand, which matters for the modes that are not symmetric.
// With a region spanning x 0 to 10 and a rectangle spanning 5 to 15 at the same height, Exclude
// leaves 0 to 5 and Complement leaves 10 to 15.
bool GfxRegion::Combine(const Gdiplus::RectF& rect, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipCombineRegionRect, Handle(), &rect, mode);
}
bool GfxRegion::CombineI(const Gdiplus::Rect& rect, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipCombineRegionRectI, Handle(), &rect, mode);
}
bool GfxRegion::Combine(const GfxPath& path, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipCombineRegionPath, Handle(), path.Handle(), mode);
}
bool GfxRegion::Combine(const GfxRegion& other, Gdiplus::CombineMode mode) {
  return GDIP_OK(GdipCombineRegionRegion, Handle(), other.Handle(), mode);
}
bool GfxRegion::Translate(float dx, float dy) {
  return GDIP_OK(GdipTranslateRegion, Handle(), dx, dy);
}
bool GfxRegion::TranslateI(int dx, int dy) {
  return GDIP_OK(GdipTranslateRegionI, Handle(), dx, dy);
}
bool GfxRegion::Transform(const GfxMatrix& matrix) {
  return GDIP_OK(GdipTransformRegion, Handle(), matrix.Handle());
}

// RectF starts with zero position and size, so a failed call that writes nothing looks like the
// bounds of an empty region.
Gdiplus::RectF GfxRegion::GetBounds(const GfxGraphics& graphics) const {
  Gdiplus::RectF bounds;
  GDIP_OK(GdipGetRegionBounds, Handle(), graphics.Handle(), &bounds);
  return bounds;
}
Gdiplus::Rect GfxRegion::GetBoundsI(const GfxGraphics& graphics) const {
  Gdiplus::Rect bounds;
  GDIP_OK(GdipGetRegionBoundsI, Handle(), graphics.Handle(), &bounds);
  return bounds;
}
std::vector<std::uint8_t> GfxRegion::GetData() const {
  UINT size = 0;
  if (!GDIP_OK(GdipGetRegionDataSize, Handle(), &size) || size == 0) return {};
  std::vector<std::uint8_t> data(size);
  UINT filled = 0;
  if (!GDIP_OK(GdipGetRegionData, Handle(), data.data(), size, &filled)) return {};
  // The second call reports how many bytes it wrote. Taking the smaller number drops an unused
  // tail and never grows the vector past the buffer that was filled.
  data.resize(std::min<std::size_t>(filled, size));
  return data;
}
HRGN GfxRegion::GetHrgn(const GfxGraphics* graphics) const {
  HRGN region = nullptr;
  if (!GDIP_OK(GdipGetRegionHRgn, Handle(), HandleOf(graphics), &region)) return nullptr;
  return region;
}
// False covers both a region with area and a failed call, so it is no proof that there is
// something to draw. The other yes-or-no queries here merge the two cases in the same way.
bool GfxRegion::IsEmpty(const GfxGraphics& graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsEmptyRegion, Handle(), graphics.Handle(), &result) && result;
}
bool GfxRegion::IsInfinite(const GfxGraphics& graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsInfiniteRegion, Handle(), graphics.Handle(), &result) && result;
}
bool GfxRegion::Equals(const GfxRegion& other, const GfxGraphics& graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsEqualRegion, Handle(), other.Handle(), graphics.Handle(), &result) &&
         result;
}
bool GfxRegion::IsVisible(float x, float y, const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleRegionPoint, Handle(), x, y, HandleOf(graphics), &result) && result;
}
bool GfxRegion::IsVisibleI(int x, int y, const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleRegionPointI, Handle(), x, y, HandleOf(graphics), &result) &&
         result;
}
// Tests for overlap: the rectangle counts as visible when some part of it meets the region, not
// just when it lies wholly inside.
bool GfxRegion::IsVisible(const Gdiplus::RectF& rect, const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleRegionRect, Handle(), rect.X, rect.Y, rect.Width, rect.Height,
                 HandleOf(graphics), &result) &&
         result;
}
bool GfxRegion::IsVisibleI(const Gdiplus::Rect& rect, const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisibleRegionRectI, Handle(), rect.X, rect.Y, rect.Width, rect.Height,
                 HandleOf(graphics), &result) &&
         result;
}
// Returns rectangles that together cover the region after the matrix is applied. Both calls must
// get the same matrix, because a rotation, for example, changes how many rectangles are needed.
std::vector<Gdiplus::RectF> GfxRegion::GetScans(const GfxMatrix& matrix) const {
  UINT count = 0;
  if (!GDIP_OK(GdipGetRegionScansCount, Handle(), &count, matrix.Handle()) || count == 0) {
    return {};
  }
  std::vector<Gdiplus::RectF> scans(count);
  INT filled = 0;
  if (!GDIP_OK(GdipGetRegionScans, Handle(), scans.data(), &filled, matrix.Handle())) return {};
  // The clamp to 0 has to come before the cast: -1 cast to size_t is its largest value, and min
  // would then keep the full count of blank rectangles. With count 3 and filled 2, two remain.
  scans.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max(filled, 0)), count));
  return scans;
}
std::vector<Gdiplus::Rect> GfxRegion::GetScansI(const GfxMatrix& matrix) const {
  UINT count = 0;
  if (!GDIP_OK(GdipGetRegionScansCount, Handle(), &count, matrix.Handle()) || count == 0) {
    return {};
  }
  std::vector<Gdiplus::Rect> scans(count);
  INT filled = 0;
  if (!GDIP_OK(GdipGetRegionScansI, Handle(), scans.data(), &filled, matrix.Handle())) return {};
  scans.resize(std::min<std::size_t>(static_cast<std::size_t>(std::max(filled, 0)), count));
  return scans;
}

}  // namespace norvak
