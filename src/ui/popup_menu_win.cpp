#include "ui/popup_menu_win.h"

#include <utility>

#include "web/wide_text_win.h"

namespace norvak {

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {}

PopupMenu::~PopupMenu() {
  if (menu_) DestroyMenu(menu_);
}

void PopupMenu::AddItem(UINT command, std::string_view caption, bool shown) {
  if (!shown) return;
  AppendMenuW(menu_, MF_STRING, command, ToWideText(caption).c_str());
}

void PopupMenu::AddSubMenu(std::string_view caption, PopupMenu&& subMenu) {
  HMENU handle = std::exchange(subMenu.menu_, nullptr);
  // Destroying the parent destroys the attached sub-menu too.
  AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(handle), ToWideText(caption).c_str());
}

UINT PopupMenu::Show(HWND owner, POINT screenPoint) const {
  // The owner must be in front, or the menu does not close when the user
  // clicks elsewhere.
  SetForegroundWindow(owner);
  auto command = static_cast<UINT>(TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                                  screenPoint.x, screenPoint.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  return command;
}

}  // namespace norvak
