#pragma once
// What a control shows on screen, read back from its window DC, and the
// colour arithmetic the skin's translucent shapes follow.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace norvak::test {

// A copy of the control's whole window rectangle as it is shown now.
class ControlPixels {
 public:
  explicit ControlPixels(HWND control);
  COLORREF At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// `colour` at `alpha` laid over `ground`.
COLORREF Over(COLORREF ground, COLORREF colour, int alpha);

int Brightness(COLORREF colour);

}  // namespace norvak::test
