#pragma once
// The keys Windows users expect on a list, turned into commands: Ctrl+C
// copies, Delete removes, Enter opens, and the menu key or Shift+F10 asks
// for the row's menu.
#include <windows.h>

#include <functional>

namespace norvak {

enum class ListKeyCommand { Copy, Delete, Open, Menu };

class ListKeyboard {
 public:
  ListKeyboard() = default;
  ListKeyboard(const ListKeyboard&) = delete;
  ListKeyboard& operator=(const ListKeyboard&) = delete;
  ~ListKeyboard() { Detach(); }

  // The handler runs on the list's thread, inside the key's message.
  bool Attach(HWND list, std::function<void(ListKeyCommand)> handler);
  void Detach();

 private:
  static LRESULT CALLBACK KeyProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                  DWORD_PTR self);
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND list_ = nullptr;
  std::function<void(ListKeyCommand)> handler_;
};

}  // namespace norvak
