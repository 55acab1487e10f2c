#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

namespace {

// GDI does not delete a bitmap that is still selected, so the first object goes back in
// beforehand. The references are nulled, which makes a second call do nothing.
void ReleaseCache(HDC& dc, HBITMAP& bitmap, HGDIOBJ& oldObject) {
  if (!dc) return;
  if (oldObject) SelectObject(dc, oldObject);
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
  dc = nullptr;
  bitmap = nullptr;
  oldObject = nullptr;
}

}  // namespace

void SkinEngine::TearDown(int number) {
  WindowSkin* skin = windows_.At(number);
  if (!skin) return;
  HWND window = skin->window;
  for (const EditSkin& edit : skin->edits) {
    if (auto bitmap = skin_prop::GetHandle<HBITMAP>(edit.window, skin_prop::kAnsweredBitmap)) DeleteObject(bitmap);
    if (auto brush = skin_prop::GetHandle<HBRUSH>(edit.window, skin_prop::kAnsweredBrush)) DeleteObject(brush);
  }
  skin->backBufferImage.reset();
  if (skin->backBuffer) {
    if (auto first = skin_prop::GetHandle<HGDIOBJ>(window, skin_prop::kBackBufferFirstObject)) {
      DeleteObject(SelectObject(skin->backBuffer, first));
    } else if (skin->backBufferBitmap) {
      DeleteObject(skin->backBufferBitmap);
    }
    DeleteDC(skin->backBuffer);
    skin->backBuffer = nullptr;
    skin->backBufferBitmap = nullptr;
  }
  ReleaseCache(skin->captionCache, skin->captionCacheBitmap, skin->captionCacheOld);
  ReleaseCache(skin->bottomCache, skin->bottomCacheBitmap, skin->bottomCacheOld);
  for (const wchar_t* name : {skin_prop::kBackBufferFirstObject, skin_prop::kBackBufferBitmap,
                              skin_prop::kWindowNumber, skin_prop::kPreviousProc}) {
    skin_prop::Remove(window, name);
  }
  // The procedure goes back to the window's own, so late messages skip the engine.
  if (skin->previousProc) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skin->previousProc));
  if (hotCaptionButton_ && windows_.Count() == 1) hotCaptionButton_ = 0;
  windows_.Remove(number);
}

}  // namespace norvak
