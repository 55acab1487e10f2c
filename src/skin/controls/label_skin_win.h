#pragma once
// Label-like controls (labels, picture boxes, canvases, shape boxes) made to
// look transparent: the control paints itself as usual and every pixel of
// its back colour is replaced by what lies behind it.
#include <windows.h>

#include <optional>

namespace norvak {

class SkinEngine;

// Subclasses the control once; a control with children also becomes a panel
// that keeps its own look (paint flag 0) so that its children are skinned.
// The back colour defaults to the system's button face.
void AttachLabel(SkinEngine& engine, HWND label, std::optional<COLORREF> backColour = {}, COLORREF veilColour = 0,
                 int veilAlpha = 255);

// The key colour of an attached label: what it must fill its face with when
// it asks its parent for colours. False for any other control.
bool LabelKeyColour(HWND control, COLORREF& key);

}  // namespace norvak
