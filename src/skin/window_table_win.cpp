/*
 * Keeps the skinned windows in a vector whose positions serve as their numbers, and mirrors those
 * numbers in window properties so that a control can be traced to its window's record. Appending
 * returns the new last number and writes no property. Removing shifts the later records down and
 * rewrites the properties they and their controls carry, so a number held across a removal may
 * name another window.
 */
#include "skin/window_table_win.h"

#include "skin/window_properties_win.h"

namespace norvak {

namespace {

template <typename Records>
void SetOwner(const Records& records, int number, const wchar_t* property) {
  for (const auto& record : records) {
    // A record without a window has nothing to carry the number and is passed over.
    if (record.window) skin_prop::SetNumber(record.window, property, number);
  }
}

}  // namespace

int WindowTable::NumberOf(HWND window) const {
  if (!window) return 0;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i]->window == window) return static_cast<int>(i) + 1;
  }
  return 0;
}

WindowSkin* WindowTable::At(int number) const {
  if (number < 1 || number > Count()) return nullptr;
  return windows_[static_cast<std::size_t>(number) - 1].get();
}

int WindowTable::Append(std::unique_ptr<WindowSkin> skin) {
  windows_.push_back(std::move(skin));
  return Count();
}

std::unique_ptr<WindowSkin> WindowTable::Remove(int number) {
  if (number < 1 || number > Count()) return nullptr;
  auto position = windows_.begin() + (number - 1);
  std::unique_ptr<WindowSkin> removed = std::move(*position);
  windows_.erase(position);
  // Removing 2 of 4 leaves the old 3 and 4 at places 2 and 3, and Renumber(2) rewrites just those
  // two.
  Renumber(number);
  return removed;
}

void WindowTable::Renumber(int from) {
  for (int number = from; number <= Count(); ++number) {
    const WindowSkin& skin = *windows_[static_cast<std::size_t>(number) - 1];
    skin_prop::SetNumber(skin.window, skin_prop::kWindowNumber, number);
    SetOwner(skin.buttons, number, skin_prop::kOwnerNumber);
    SetOwner(skin.edits, number, skin_prop::kOwnerNumber);
    SetOwner(skin.lists, number, skin_prop::kOwnerNumber);
    SetOwner(skin.trackbars, number, skin_prop::kOwnerNumber);
    SetOwner(skin.progressBars, number, skin_prop::kOwnerNumber);
    SetOwner(skin.combos, number, skin_prop::kOwnerNumber);
    SetOwner(skin.upDowns, number, skin_prop::kOwnerNumber);
    SetOwner(skin.headers, number, skin_prop::kOwnerNumber);
    SetOwner(skin.panels, number, skin_prop::kOwnerNumber);
    SetOwner(skin.labels, number, skin_prop::kLabelOwner);
  }
}

}  // namespace norvak
