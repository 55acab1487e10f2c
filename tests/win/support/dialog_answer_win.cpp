#include "support/dialog_answer_win.h"

#include "ui/input_box_win.h"

namespace norvak::test {

DialogAnswerer::DialogAnswerer(std::wstring className, std::wstring title, std::function<void(HWND)> action,
                               DWORD timeoutMilliseconds) {
  thread_ = std::thread([=, this] {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMilliseconds) {
      HWND found = FindWindowW(className.c_str(), title.empty() ? nullptr : title.c_str());
      if (found && IsWindowVisible(found)) {
        Sleep(100);  // let it finish opening, as a person would
        wchar_t text[1024] = {};
        GetDlgItemTextW(found, 0xFFFF, text, 1024);  // a message box's text
        seenText_ = text;
        // Marked before the action: the box it closes returns control to
        // the test at once, which then asks whether it was answered.
        answered_ = true;
        action(found);
        return;
      }
      Sleep(20);
    }
  });
}

DialogAnswerer::~DialogAnswerer() {
  if (thread_.joinable()) thread_.join();
}

std::function<void(HWND)> EnterText(std::wstring text) {
  return [text](HWND dialog) {
    SetDlgItemTextW(dialog, kInputBoxEditId, text.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  };
}

std::function<void(HWND)> PressOk() { return PressButton(IDOK); }

std::function<void(HWND)> PressButton(int id) {
  return [id](HWND dialog) { PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); };
}

}  // namespace norvak::test
