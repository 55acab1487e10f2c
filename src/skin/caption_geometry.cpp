/*
 * Computes where the caption's strip, buttons and title lie, holding no state between calls.
 * Lengths are scaled to the display first; the strip's width then follows from its buttons, its
 * position from that width, and each button's rectangle from that position. Hit tests work on the
 * finished rectangles.
 */
#include "skin/caption_geometry.h"

#include <algorithm>

namespace norvak {

namespace {
constexpr float kTolerance = 1e-7f;
}

CaptionMetrics CaptionMetricsFor(const DisplayScale& scale) {
  const CaptionMetrics unscaled;
  CaptionMetrics m;
  m.minimumCaptionHeight = scale.Px(unscaled.minimumCaptionHeight);
  m.stripHeight = scale.Px(unscaled.stripHeight);
  m.buttonHeight = scale.Px(unscaled.buttonHeight);
  m.buttonWidth = scale.Px(unscaled.buttonWidth);
  m.separator = scale.Px(unscaled.separator);
  // The close button keeps its 12 extra pixels' share, and reaches as far
  // past its place in the strip as it does at 96 DPI.
  m.closeWidth = scale.Px(unscaled.closeWidth);
  m.closeLaidWidth = m.closeWidth + scale.Px(unscaled.closeLaidWidth - unscaled.closeWidth);
  m.stripMargin = scale.Px(unscaled.stripMargin);
  m.stripInset = scale.Px(unscaled.stripInset);
  m.titleHeight = scale.Px(unscaled.titleHeight);
  m.titleLeft = scale.Px(unscaled.titleLeft);
  m.titleTop = scale.Px(unscaled.titleTop);
  m.titleRightGap = scale.Px(unscaled.titleRightGap);
  return m;
}

int CaptionHeightFor(int requested, const DisplayScale& scale) {
  // The minimum is applied before scaling, while both numbers are in 96-DPI units: a request for
  // 20 becomes 25, and 50 at double scale.
  return scale.Px(std::max(requested, kMinimumCaptionHeight));
}

int CaptionButtonWidth(CaptionButtonKind kind, const CaptionMetrics& metrics) {
  return kind == CaptionButtonKind::Close ? metrics.closeWidth : metrics.buttonWidth;
}

// Close, maximize and minimize at 96 DPI take 38 + 26 + 26, two separators and a margin of 3, 95
// in all. An empty strip is handled apart, as the separator count would come out as minus one.
int StripWidth(std::span<const CaptionButtonKind> buttons, const CaptionMetrics& metrics) {
  if (buttons.empty()) return metrics.stripMargin;
  int sum = 0;
  for (CaptionButtonKind kind : buttons) sum += CaptionButtonWidth(kind, metrics);
  return sum + (static_cast<int>(buttons.size()) - 1) * metrics.separator + metrics.stripMargin;
}

int StripXAtAttach(int clientWidth, int band, int stripWidth, const CaptionMetrics& metrics) {
  return clientWidth - band - stripWidth - metrics.stripInset;
}

// Leaves out the band and inset that StripXAtAttach subtracts: for a client width of 800 and a
// strip of 95 this gives 706, the other 699 with a band of 4.
int StripXAfterLayout(int clientWidth, int stripWidth) { return clientWidth - stripWidth + 1; }

FloatRect CaptionButtonRect(int stripX, int stripY, int number, CaptionButtonKind kind,
                            const CaptionMetrics& metrics) {
  const int width = kind == CaptionButtonKind::Close ? metrics.closeLaidWidth : metrics.buttonWidth;
  // Steps by the ordinary button width, so the wider close button fits only as the last one;
  // anywhere else the next button would overlap it. In a strip at 699, button 3 starts at 699 + 2
  // + 54 = 755.
  return {static_cast<float>(stripX + metrics.stripInset + metrics.ButtonStep() * (number - 1)),
          static_cast<float>(stripY + 1), static_cast<float>(width), static_cast<float>(metrics.buttonHeight)};
}

int CaptionButtonAt(std::span<const FloatRect> buttons, const PixelRect& strip, int x, int y) {
  if (x < strip.x || y > strip.y + strip.height) return 0;
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const FloatRect& r = buttons[i];
    // Points on an edge do not count: a button at 100 with width 26 is hit from 101 to 125.
    if (px - r.x > kTolerance && r.x + r.width - px > kTolerance && py - r.y > kTolerance &&
        r.y + r.height - py > kTolerance) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool IsOverStrip(const PixelRect& strip, int x, int y) {
  // Both ends count as inside: a strip at 699 with width 95 answers from 697 to 794.
  return x >= strip.x - 2 && x <= strip.x + strip.width && y >= 0 && y <= strip.height;
}

PixelRect TitleArea(int clientWidth, int stripWidth, int band, const CaptionMetrics& metrics) {
  // The band is taken off both sides: with a client width of 800, a strip of 95 and a band of 4,
  // the title starts at 10 and is 687 wide.
  return {band + metrics.titleLeft, band + metrics.titleTop, clientWidth - stripWidth - metrics.titleRightGap - 2 * band,
          metrics.titleHeight};
}

}  // namespace norvak
