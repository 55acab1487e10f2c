#pragma once
// The mark every skinned control shows while it has the keyboard focus: a
// dark line with a light one just inside it. Whatever the ground, one of the
// two stands out from it by 3 : 1 or more.
#include <windows.h>

namespace norvak {

class GfxGraphics;
class SkinEngine;

struct FocusInks {
  COLORREF outer = 0x000000;
  COLORREF inner = 0xFFFFFF;
};

// The skin's ring, or under the system's look two lines of the highlight
// colour, which the theme sets apart from the window colour.
FocusInks FocusInksOf(const SkinEngine& engine);

// The ring along the edge of the pixels [left, right) x [top, bottom):
// the outer line on the outermost pixels, the inner one a pixel further in.
// A radius rounds the corners as the control's own shape is rounded.
void DrawFocusRing(GfxGraphics& surface, const RECT& box, float radius = 0, FocusInks inks = {});
void DrawFocusRing(HDC dc, const RECT& box, FocusInks inks = {});

}  // namespace norvak
