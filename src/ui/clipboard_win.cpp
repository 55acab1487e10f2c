/*
 * Moves text between UTF-8 strings and the system clipboard's UTF-16 format, closing the clipboard
 * again on each path that opened it.
 */
#include "ui/clipboard_win.h"

#include <cstring>

#include "web/wide_text_win.h"

namespace norvak {

namespace {

// Another program may hold the clipboard for a moment.
bool OpenClipboardPatiently(HWND owner) {
  // Ten tries with 10 ms between them: a caller waits about a tenth of a second before failure.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

bool SetClipboardText(HWND owner, std::string_view text) {
  std::wstring wide = ToWideText(text);
  // The terminator is counted, as CF_UNICODETEXT readers find the end by it: "abc" takes 8 bytes.
  std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  std::memcpy(target, wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboardPatiently(owner)) {
    // Not yet handed to the clipboard, so the block is still this function's to free.
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // The clipboard owns the memory once it accepted it.
  bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!placed) GlobalFree(memory);
  return placed;
}

std::string ClipboardText(HWND owner) {
  if (!OpenClipboardPatiently(owner)) return {};
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = FromWideText(wide, CP_UTF8);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace norvak
