/*
 * Captures a window by copying its rectangle from the screen into a bitmap, which GDI+ then writes
 * as a PNG. The window is repainted and messages are pumped first, so the copy shows its current
 * content. The same pump is the waiting step of PumpUntil.
 */
#include "support/screenshot_win.h"

#include <gdiplus.h>

#include <vector>

#include "support/test_paths_win.h"

namespace norvak::test {

namespace {

bool PngEncoder(CLSID* encoder) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  // The size in bytes covers the codec array and the strings its entries point to, so the buffer
  // must outlive the comparison below.
  std::vector<BYTE> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *encoder = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

// Empties the queue at least once, even for 0 milliseconds. The unsigned subtraction stays right
// when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32. A WM_QUIT is taken out like any other
// message and does not end the loop.
void PumpMessagesFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Sleeps until input arrives, at most 10 ms, so the elapsed time is checked regularly without
    // spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (GetTickCount() - start < milliseconds);
}

void DiscardQuit() {
  MSG message;
  // The filter leaves all other posted messages in the queue.
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

bool SaveWindowScreenshot(HWND window, const std::wstring& name) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return false;
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  // Paints the window, its frame and its children before returning; the pumping afterwards lets
  // posted work run too.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  PumpMessagesFor(150);

  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
  bool saved = false;
  {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // Wine copies nothing at all when the rectangle reaches past the screen
    // (a window scaled up beyond it): only the part on the screen is copied,
    // the rest stays black.
    PatBlt(memory, 0, 0, width, height, BLACKNESS);
    // The virtual screen spans all monitors, and its origin can be negative.
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT screenRect{screenLeft, screenTop, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown;
    if (IntersectRect(&shown, &rect, &screenRect)) {
      // The target offset keeps the picture aligned with the window: with the window's left edge
      // at -8 and the screen's at 0, copying starts at column 8.
      BitBlt(memory, shown.left - rect.left, shown.top - rect.top, shown.right - shown.left, shown.bottom - shown.top,
             screen, shown.left, shown.top, SRCCOPY);
    }
    // The bitmap must be out of the device context before GDI+ reads it.
    SelectObject(memory, previous);
    CLSID encoder;
    if (PngEncoder(&encoder)) {
      // Destroyed at the end of this block, before the bitmap is deleted and GDI+ shuts down.
      Gdiplus::Bitmap image(bitmap, nullptr);
      std::wstring path = ArtifactsFolder(L"screenshots") + L"/" + name + L".png";
      saved = image.Save(path.c_str(), &encoder, nullptr) == Gdiplus::Ok;
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
  Gdiplus::GdiplusShutdown(token);
  return saved;
}

}  // namespace norvak::test
