#pragma once
// A pop-up menu built per opening: items with command numbers, sub-menus,
// and items left out when hidden.
#include <windows.h>

#include <string_view>

namespace norvak {

class PopupMenu {
 public:
  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  void AddItem(UINT command, std::string_view caption, bool shown = true);
  // The sub-menu is owned by this menu from now on.
  void AddSubMenu(std::string_view caption, PopupMenu&& subMenu);

  // Shows the menu at a screen point and returns the chosen command, 0 when
  // the user chose nothing.
  UINT Show(HWND owner, POINT screenPoint) const;

  HMENU Handle() const { return menu_; }

 private:
  HMENU menu_;
};

}  // namespace norvak
