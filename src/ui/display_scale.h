#pragma once
// One window's display scale: its monitor's DPI over the 96 the layouts,
// the skin's geometry and the fonts are written for.
namespace norvak {

inline constexpr int kLayoutDpi = 96;

struct DisplayScale {
  int dpi = kLayoutDpi;

  // A length of the layout in this scale's pixels, rounded to the nearest
  // (halves away from zero), as the system rounds its own metrics.
  int Px(int layoutPixels) const;
  float Px(float layoutPixels) const { return layoutPixels * static_cast<float>(dpi) / kLayoutDpi; }
  // Back from pixels to the layout's units (for positions the system gives).
  int Layout(int pixels) const;
  bool IsUnscaled() const { return dpi == kLayoutDpi; }
};

}  // namespace norvak
