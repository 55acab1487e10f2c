// CPU time per typed character in an edit box of a skinned window the size
// of the login window (veil 99): key down, character and key up, then the
// repaint the keys cause (veiled background, frame, text). The thread's
// user + kernel time around 100 characters, median of several runs.
// Usage: skin_edit_typing_bench [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/gdiplus_session_win.h"
#include "app/resource_bytes_win.h"
#include "resources/resource_ids.h"
#include "skin/apply_window_skin_win.h"
#include "skin/skin_engine_win.h"
#include "../common/cpu_time_win.h"

namespace {

using norvak::bench::ThreadCpuMilliseconds;

using namespace norvak;

// Skins a popup window holding one edit box and sends it keystrokes from the thread that owns it,
// so handling and painting are charged to the thread whose CPU clock is read. The edit box exists
// before the skin is applied, and its registration with the engine is checked before any timing.
// Each run starts from an empty box and yields one average per character.
constexpr int kCharacters = 100;

// Empties the queue and returns without waiting for later messages.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"EditTypingBench";
  RegisterClassW(&windowClass);
  // A popup without caption or border styles has no system frame, so the full 850 × 550 is client
  // area. WS_CLIPCHILDREN keeps the window's own painting out of the edit box.
  return CreateWindowExW(0, L"EditTypingBench", L"bench", WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX, 40, 40, 850,
                         550, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // An argument that is not a number reads as 0 and is raised to 1, so there is at least one
  // figure to take the median of.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  GdiplusSession gdiplus;
  if (!gdiplus.Started()) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  CaptionPictures pictures{ResourceBytes(IDR_CAPTION_HELP_PNG),    ResourceBytes(IDR_CAPTION_MENU_PNG),
                           ResourceBytes(IDR_CAPTION_MIN_PNG),     ResourceBytes(IDR_CAPTION_MAX_PNG),
                           ResourceBytes(IDR_CAPTION_RESTORE_PNG), ResourceBytes(IDR_CAPTION_CLOSE_PNG)};
  SkinEngine engine(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), pictures);
  HWND window = MakeWindow();
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 320, 186, 200,
                              25, window, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ApplyWindowSkin(window, ResourceBytes(IDR_BACKGROUND_JPEG), 99);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  Pump();
  // Windows are numbered from 1 here. Without this check an unskinned box would be timed and its
  // figure passed off as the skin's.
  if (engine.Windows().Count() != 1 || engine.Windows().At(1)->edits.size() != 1) {
    std::fprintf(stderr, "the edit box was not skinned\n");
    return 1;
  }

  std::vector<double> perCharacter;
  for (int run = 0; run < runs; ++run) {
    // Clears the last run's text so that each run types into the same growing length; the repaint
    // this causes is pumped before the clock is read.
    SetWindowTextW(edit, L"");
    Pump();
    // The thread clock advances in coarse steps, so 100 characters are timed together and divided:
    // 31.25 ms gives 0.3125 ms each.
    const double start = ThreadCpuMilliseconds();
    for (int i = 0; i < kCharacters; ++i) {
      // Letters cycle from a to z, and a letter's virtual-key code is its capital: i = 27 sends
      // 'b' with 'B'.
      const wchar_t key = static_cast<wchar_t>(L'a' + i % 26);
      const WPARAM virtualKey = static_cast<WPARAM>('A' + i % 26);
      SendMessageW(edit, WM_KEYDOWN, virtualKey, 1);
      // The keys are sent and not posted, so no TranslateMessage turns them into characters;
      // WM_CHAR has to be sent as well.
      SendMessageW(edit, WM_CHAR, key, 1);
      // The top two bits mark a key that was down and is now released; the low 1 is the repeat
      // count.
      SendMessageW(edit, WM_KEYUP, virtualKey, 0xC0000001);
      // Paints now, so each character pays for its own repaint; Pump then handles whatever was
      // posted meanwhile.
      UpdateWindow(edit);
      Pump();
    }
    perCharacter.push_back((ThreadCpuMilliseconds() - start) / kCharacters);
  }
  std::sort(perCharacter.begin(), perCharacter.end());
  std::printf("edit typing, %d characters x %d runs: CPU ms per character median %.3f (min %.3f, max %.3f)\n",
              kCharacters, runs, perCharacter[perCharacter.size() / 2], perCharacter.front(), perCharacter.back());
  DestroyWindow(window);
  Pump();
  // The edit box uses the font without owning it, so the font goes after the window and its child
  // are destroyed.
  DeleteObject(font);
  return 0;
}
