/*
 * Supplies the GDI+ heap calls and the delete functions that GfxObject takes as its template
 * argument. What a delete function returns is what GfxObject::Release hands to its caller.
 */
#include "gfx/gfx_object_win.h"

#include "gfx/gfx_deleters_win.h"

namespace norvak {

// Null when GdipAlloc cannot be had, as well as when the allocation fails.
void* GfxAlloc(std::size_t size) {
  auto alloc = NORVAK_GDIP_FN(GdipAlloc);
  return alloc ? alloc(size) : nullptr;
}

// Expects a block from the GDI+ heap, such as one from GfxAlloc; null is ignored.
void GfxFree(void* block) {
  auto free = NORVAK_GDIP_FN(GdipFree);
  if (free && block) free(block);
}

namespace gfx_detail {

bool DeleteGraphics(Gdiplus::GpGraphics* handle) { return GDIP_OK(GdipDeleteGraphics, handle); }
bool DeletePath(Gdiplus::GpPath* handle) { return GDIP_OK(GdipDeletePath, handle); }
bool DeletePen(Gdiplus::GpPen* handle) { return GDIP_OK(GdipDeletePen, handle); }
bool DeleteBrush(Gdiplus::GpBrush* handle) { return GDIP_OK(GdipDeleteBrush, handle); }
bool DeleteFont(Gdiplus::GpFont* handle) { return GDIP_OK(GdipDeleteFont, handle); }
bool DeleteFontFamily(Gdiplus::GpFontFamily* handle) {
  return GDIP_OK(GdipDeleteFontFamily, handle);
}
bool DeleteStringFormat(Gdiplus::GpStringFormat* handle) {
  return GDIP_OK(GdipDeleteStringFormat, handle);
}
bool DisposeImage(Gdiplus::GpImage* handle) { return GDIP_OK(GdipDisposeImage, handle); }
bool DeleteRegion(Gdiplus::GpRegion* handle) { return GDIP_OK(GdipDeleteRegion, handle); }
bool DeleteMatrix(Gdiplus::GpMatrix* handle) { return GDIP_OK(GdipDeleteMatrix, handle); }
// Frees nothing and reports success, so Release merely drops the pointer.
bool KeepFontCollection(Gdiplus::GpFontCollection*) { return true; }

}  // namespace gfx_detail

}  // namespace norvak
