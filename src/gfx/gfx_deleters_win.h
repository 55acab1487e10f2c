#pragma once
// The flat delete call of each wrapped native type, for GfxObject.
#include "gfx/gdiplus_flat_win.h"

namespace norvak::gfx_detail {

bool DeleteGraphics(Gdiplus::GpGraphics* handle);
bool DeletePath(Gdiplus::GpPath* handle);
bool DeletePen(Gdiplus::GpPen* handle);
bool DeleteBrush(Gdiplus::GpBrush* handle);
bool DeleteFont(Gdiplus::GpFont* handle);
bool DeleteFontFamily(Gdiplus::GpFontFamily* handle);
bool DeleteStringFormat(Gdiplus::GpStringFormat* handle);
bool DisposeImage(Gdiplus::GpImage* handle);
bool DeleteRegion(Gdiplus::GpRegion* handle);
bool DeleteMatrix(Gdiplus::GpMatrix* handle);
// A font collection from the system is only read, never freed by us.
bool KeepFontCollection(Gdiplus::GpFontCollection* handle);

}  // namespace norvak::gfx_detail
