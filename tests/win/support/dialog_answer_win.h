#pragma once
// Answers a modal box (input box, message box, menu) that the code under test
// opens on this thread: a helper thread waits for a window with the given
// class and title and acts on it, as a user would.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace norvak::test {

class DialogAnswerer {
 public:
  // className: L"#32770" for dialogs and message boxes, L"#32768" for menus.
  // title: empty to match any title.
  DialogAnswerer(std::wstring className, std::wstring title, std::function<void(HWND)> action,
                 DWORD timeoutMilliseconds = 15000);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  bool Answered() const { return answered_; }
  const std::wstring& SeenText() const { return seenText_; }

 private:
  std::atomic<bool> answered_{false};
  std::wstring seenText_;
  std::thread thread_;
};

// Types the text into an input box and confirms it.
std::function<void(HWND)> EnterText(std::wstring text);
// Presses OK on a dialog or message box.
std::function<void(HWND)> PressOk();
// Presses a button of a dialog or message box by its id (IDYES, IDNO, ...).
std::function<void(HWND)> PressButton(int id);

}  // namespace norvak::test
