#pragma once
// Panels: child windows that host controls (group boxes, tab boxes, and
// label-like controls with children). The panel's children are skinned, the
// panel is painted over the window picture (veil, group-box frame and
// caption, or a double frame) and answers its children's colour messages as
// the window does.
#include <windows.h>

namespace norvak {

class SkinEngine;
struct PanelSkin;

struct PanelOptions {
  int paint = 1;           // 0: the panel keeps its own look, only its children are skinned
  COLORREF veilColour = 0; // 0: no veil
  int veilAlpha = 255;
  int framed = 0;          // a panel that is not a group box draws a double rounded frame
};

// Registers `panel` once with the window it lies in; nothing without a
// skinned ancestor.
void AttachPanel(SkinEngine& engine, HWND panel, const PanelOptions& options = {});

// A panel with a veil gets the new alpha and repaints.
void SetPanelVeilAlpha(SkinEngine& engine, HWND panel, int alpha);

enum class PanelPaint { Full, WithChildRefresh };
// Paints the panel onto `target` (none: its own DC without its children).
void PaintPanel(SkinEngine& engine, int windowNumber, int panelNumber, HDC target, PanelPaint mode);

// Moves the docked children to the panel's width below their tops.
void LayoutPanelChildren(SkinEngine& engine, int windowNumber, int panelNumber);

}  // namespace norvak
