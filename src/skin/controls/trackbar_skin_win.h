#pragma once
// Trackbars drawn over the window picture: an optional translucent panel, a
// shaded channel, a round thumb that grows while the mouse is over it and an
// accent line up to the thumb. The native control keeps its logic.
#include <windows.h>

#include <span>

namespace norvak {

class SkinEngine;

// What a trackbar shows, read from the control by the caller.
struct TrackbarLook {
  int width = 0, height = 0;
  RECT channel{};  // as the control reports it (a vertical bar may report it lying)
  RECT thumb{};
  int minimum = 0, maximum = 100;
  int selectionStart = 0, selectionEnd = 0;
  bool vertical = false;
  int tickPlacement = 1;  // as in the record
  bool selectionRange = false;
  bool hot = false;
  bool outerPanel = true;  // the trackbar style setting is 1
  COLORREF accent = 0;
};

// Draws the trackbar over what `dc` already holds (the composed background).
void DrawTrackbar(HDC dc, const TrackbarLook& look);

void AttachTrackbars(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

void PaintTrackbar(SkinEngine& engine, int windowNumber, int entryNumber);

}  // namespace norvak
