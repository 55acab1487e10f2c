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

// Memory the clipboard takes over once SetClipboardData accepts it.
HGLOBAL GlobalCopy(const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return nullptr;
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  return memory;
}

bool Place(UINT format, HGLOBAL memory) {
  if (!memory) return false;
  if (SetClipboardData(format, memory)) return true;
  GlobalFree(memory);
  return false;
}

bool PutText(HWND owner, std::string_view text, bool secret) {
  const std::wstring wide = ToWideText(text);
  if (!OpenClipboardPatiently(owner)) return false;
  EmptyClipboard();
  const bool placed = Place(CF_UNICODETEXT, GlobalCopy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
  if (placed && secret) {
    const DWORD no = 0;
    for (const wchar_t* name : {L"ExcludeClipboardContentFromMonitorProcessing", L"CanIncludeInClipboardHistory",
                                L"CanUploadToCloudClipboard"}) {
      if (UINT format = RegisterClipboardFormatW(name)) Place(format, GlobalCopy(&no, sizeof no));
    }
  }
  CloseClipboard();
  return placed;
}

}  // namespace

bool SetClipboardText(HWND owner, std::string_view text) { return PutText(owner, text, false); }

DWORD SetPrivateClipboardText(HWND owner, std::string_view text) {
  if (!PutText(owner, text, true)) return 0;
  // Never 0 once something was placed, so 0 can mean "nothing".
  return GetClipboardSequenceNumber();
}

bool ClearClipboardIfUnchanged(HWND owner, DWORD sequence) {
  if (sequence == 0 || GetClipboardSequenceNumber() != sequence) return false;
  if (!OpenClipboardPatiently(owner)) return false;
  // Asked again with the clipboard held: nobody can put anything on it now.
  const bool unchanged = GetClipboardSequenceNumber() == sequence;
  if (unchanged) EmptyClipboard();
  CloseClipboard();
  return unchanged;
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
