#pragma once
#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

// Any brush (GpBrush); the three kinds below add their own operations.
class GfxBrush : public GfxObject<Gdiplus::GpBrush, gfx_detail::DeleteBrush> {
 public:
  GfxBrush() = default;

  // A copy of the native brush, owned by `target`.
  bool Clone(GfxBrush& target) const;
  Gdiplus::BrushType GetType() const;
};

class GfxSolidBrush : public GfxBrush {
 public:
  GfxSolidBrush() = default;
  explicit GfxSolidBrush(Gdiplus::ARGB color) { Create(color); }

  bool Create(Gdiplus::ARGB color);
  bool SetColor(Gdiplus::ARGB color);
  Gdiplus::ARGB GetColor() const;

 private:
  Gdiplus::GpSolidFill* Native() const { return static_cast<Gdiplus::GpSolidFill*>(Handle()); }
};

}  // namespace norvak
