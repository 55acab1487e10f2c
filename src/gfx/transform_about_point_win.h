#pragma once
#include "gfx/gdiplus_flat_win.h"

namespace norvak::gfx_detail {

// Scales or rotates an object's own transform about (x, y). Appended steps
// run in drawing order (move the centre to the origin, turn, move back);
// prepended steps are given in reverse so the composed result is the same.
template <typename Translate, typename Turn>
bool TransformAboutPoint(float x, float y, Gdiplus::MatrixOrder order, Translate translate,
                         Turn turn) {
  if (order != Gdiplus::MatrixOrderPrepend) {
    return translate(-x, -y, order) && turn(order) && translate(x, y, order);
  }
  return translate(x, y, order) && turn(order) && translate(-x, -y, order);
}

}  // namespace norvak::gfx_detail
