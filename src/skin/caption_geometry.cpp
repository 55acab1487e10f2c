#include "skin/caption_geometry.h"

#include <algorithm>

namespace norvak {

namespace {
constexpr float kTolerance = 1e-7f;
}

int CaptionHeightFor(int requested) { return std::max(requested, kMinimumCaptionHeight); }

int CaptionButtonWidth(CaptionButtonKind kind) { return kind == CaptionButtonKind::Close ? 38 : 26; }

int StripWidth(std::span<const CaptionButtonKind> buttons) {
  if (buttons.empty()) return 3;
  int sum = 0;
  for (CaptionButtonKind kind : buttons) sum += CaptionButtonWidth(kind);
  return sum + static_cast<int>(buttons.size()) - 1 + 3;
}

int StripXAtAttach(int clientWidth, int band, int stripWidth) { return clientWidth - band - stripWidth - 2; }

int StripXAfterLayout(int clientWidth, int stripWidth) { return clientWidth - stripWidth + 1; }

FloatRect CaptionButtonRect(int stripX, int stripY, int number, CaptionButtonKind kind) {
  return {static_cast<float>(stripX + 2 + kCaptionButtonStep * (number - 1)), static_cast<float>(stripY + 1),
          kind == CaptionButtonKind::Close ? 40.0f : 26.0f, static_cast<float>(kCaptionButtonHeight)};
}

int CaptionButtonAt(std::span<const FloatRect> buttons, const PixelRect& strip, int x, int y) {
  if (x < strip.x || y > strip.y + strip.height) return 0;
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const FloatRect& r = buttons[i];
    if (px - r.x > kTolerance && r.x + r.width - px > kTolerance && py - r.y > kTolerance &&
        r.y + r.height - py > kTolerance) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool IsOverStrip(const PixelRect& strip, int x, int y) {
  return x >= strip.x - 2 && x <= strip.x + strip.width && y >= 0 && y <= strip.height;
}

PixelRect TitleArea(int clientWidth, int stripWidth, int band) {
  return {band + 6, band + 5, clientWidth - stripWidth - 10 - 2 * band, kTitleHeight};
}

}  // namespace norvak
