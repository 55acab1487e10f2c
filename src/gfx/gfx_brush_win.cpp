/*
 * Creates, copies and queries native brushes through flat GDI+ calls; creators hand the new handle
 * and the call's outcome to the store helpers, and getters start from a preset value that stands
 * if the call fails.
 */
#include "gfx/gfx_brush_win.h"

namespace norvak {

bool GfxBrush::Clone(GfxBrush& target) const {
  Gdiplus::GpBrush* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipCloneBrush, Handle(), &created), created);
}

Gdiplus::BrushType GfxBrush::GetType() const {
  // A failed query reads as a solid colour brush.
  Gdiplus::BrushType type = Gdiplus::BrushTypeSolidColor;
  GDIP_OK(GdipGetBrushType, Handle(), &type);
  return type;
}

bool GfxSolidBrush::Create(Gdiplus::ARGB color) {
  Gdiplus::GpSolidFill* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateSolidFill, color, &created), created);
}

bool GfxSolidBrush::SetColor(Gdiplus::ARGB color) {
  return GDIP_OK(GdipSetSolidFillColor, Native(), color);
}

Gdiplus::ARGB GfxSolidBrush::GetColor() const {
  Gdiplus::ARGB color = 0;
  GDIP_OK(GdipGetSolidFillColor, Native(), &color);
  return color;
}

}  // namespace norvak
