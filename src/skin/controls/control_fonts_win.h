#pragma once
// The fonts the skin paints controls' texts with, taken again from the
// controls after the window gave them fonts for another DPI.

namespace norvak {

struct WindowSkin;

void RereadControlFonts(WindowSkin& skin);

}  // namespace norvak
