/*
 * Clamps the corner size, then sends the arcs and the close to the sink; each call stands left of
 * `&& ok`, so a failed arc skips none of the later steps.
 */
#include "gfx/round_rect_path.h"

#include <algorithm>

namespace norvak {

bool RoundRectPath(ArcPathSink& path, float x, float y, float width, float height, float r) {
  r = std::clamp(r, 1.0f, 100.0f);
  bool ok = path.AddArc(x + width - r, y, r, r, 270.0f, 90.0f);
  ok = path.AddArc(x + width - r - 1, y + height - r - 1, r + 1, r + 1, 0.0f, 90.0f) && ok;
  ok = path.AddArc(x, y + height - r, r, r, 90.0f, 90.0f) && ok;
  ok = path.AddArc(x, y, r, r, 180.0f, 90.0f) && ok;
  return path.CloseFigure() && ok;
}

}  // namespace norvak
