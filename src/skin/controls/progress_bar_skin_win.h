#pragma once
// Progress bars drawn over the window picture: a translucent rounded trough
// and an accent-coloured fill; the native control keeps its logic.
#include <windows.h>

#include <span>

namespace norvak {

class SkinEngine;

// What a progress bar shows, read from the control by the caller.
struct ProgressLook {
  int width = 0, height = 0;
  int position = 0, low = 0, high = 100;
  bool vertical = false;
  COLORREF accent = 0;
  // The system's look: a window-coloured trough framed in its text colour,
  // filled with the highlight colour (the accent).
  bool system = false;
  COLORREF trough = 0, frame = 0;
};

// Draws the bar over what `dc` already holds (the composed background).
void DrawProgressBar(HDC dc, const ProgressLook& look);

// Gives every progress bar among the direct children of `parent` its skin.
void AttachProgressBars(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

// Paints entry `entryNumber` of the window's progress bars into `target`
// (window coordinates), or into the bar's window DC when none is given.
void PaintProgress(SkinEngine& engine, int windowNumber, int entryNumber, HDC target = nullptr);

}  // namespace norvak
