#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace norvak {

// Puts UTF-8 text on the clipboard as Unicode text; false when the
// clipboard could not be opened.
bool SetClipboardText(HWND owner, std::string_view text);
// Puts a secret (a verification code) on the clipboard as Unicode text
// marked as password managers mark theirs: kept out of clipboard history,
// the cloud clipboard and clipboard monitors
// ("ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory"
// and "CanUploadToCloudClipboard" = 0). The clipboard's sequence number
// after the copy, which tells later whether it still holds it; 0 when the
// clipboard could not be opened.
DWORD SetPrivateClipboardText(HWND owner, std::string_view text);
// Empties the clipboard if nothing was put on it since `sequence`; true
// when it did.
bool ClearClipboardIfUnchanged(HWND owner, DWORD sequence);
// The clipboard's Unicode text as UTF-8; empty when it holds none.
std::string ClipboardText(HWND owner);

}  // namespace norvak
