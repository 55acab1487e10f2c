/*
 * Declares an area that owns its GpRegion through GfxObject and can be built from rectangles,
 * paths, GDI regions or saved bytes. Create or a Clone into the object comes first; the Combine,
 * Translate and Transform calls then reshape it in place, and the const queries read it.
 */
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

class GfxGraphics;
class GfxMatrix;
class GfxPath;

// An area (GpRegion) for clipping, hit tests and fills.
class GfxRegion : public GfxObject<Gdiplus::GpRegion, gfx_detail::DeleteRegion> {
 public:
  GfxRegion() = default;

  // Starting infinite suits intersecting, as the first Intersect leaves just the other shape. To
  // gather shapes with Union, call MakeEmpty first, because a union with an infinite region stays
  // infinite.
  bool Create();  // infinite
  bool Create(const Gdiplus::RectF& rect);
  bool CreateI(const Gdiplus::Rect& rect);
  bool Create(const GfxPath& path);
  bool Create(HRGN region);
  bool Create(std::span<const std::uint8_t> regionData);
  bool Clone(GfxRegion& target) const;

  bool MakeInfinite();
  bool MakeEmpty();
  bool Combine(const Gdiplus::RectF& rect, Gdiplus::CombineMode mode);
  bool CombineI(const Gdiplus::Rect& rect, Gdiplus::CombineMode mode);
  bool Combine(const GfxPath& path, Gdiplus::CombineMode mode);
  bool Combine(const GfxRegion& other, Gdiplus::CombineMode mode);
  bool Translate(float dx, float dy);
  bool TranslateI(int dx, int dy);
  bool Transform(const GfxMatrix& matrix);

  Gdiplus::RectF GetBounds(const GfxGraphics& graphics) const;
  Gdiplus::Rect GetBoundsI(const GfxGraphics& graphics) const;
  std::vector<std::uint8_t> GetData() const;
  // A GDI region the caller owns (DeleteObject); null on failure.
  HRGN GetHrgn(const GfxGraphics* graphics = nullptr) const;
  bool IsEmpty(const GfxGraphics& graphics) const;
  bool IsInfinite(const GfxGraphics& graphics) const;
  bool Equals(const GfxRegion& other, const GfxGraphics& graphics) const;
  bool IsVisible(float x, float y, const GfxGraphics* graphics = nullptr) const;
  bool IsVisibleI(int x, int y, const GfxGraphics* graphics = nullptr) const;
  bool IsVisible(const Gdiplus::RectF& rect, const GfxGraphics* graphics = nullptr) const;
  bool IsVisibleI(const Gdiplus::Rect& rect, const GfxGraphics* graphics = nullptr) const;
  // The rectangles come back in the space the matrix maps to; pass an identity matrix to keep the
  // region's own coordinates.
  std::vector<Gdiplus::RectF> GetScans(const GfxMatrix& matrix) const;
  std::vector<Gdiplus::Rect> GetScansI(const GfxMatrix& matrix) const;
};

}  // namespace norvak
