#pragma once
// Where the caption's parts lie, in client pixels of a borderless window.
// Plain numbers, so hit tests are checked without a window.
#include <span>

#include "ui/display_scale.h"

namespace norvak {

struct FloatRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Kinds in the order the caption lists them, right to left: close first.
enum class CaptionButtonKind { Close = 0, Maximize = 1, Minimize = 2, MainMenu = 3, Help = 4, Added = 5 };

inline constexpr int kMinimumCaptionHeight = 25;
inline constexpr int kStripHeight = 22;
inline constexpr int kCaptionButtonHeight = 18;
inline constexpr int kCaptionButtonStep = 27;  // one button and its separator
inline constexpr int kTitleHeight = 32;

// The caption's lengths at one display scale; the defaults are 96 DPI's.
// Each is scaled on its own, and sums are made of the scaled parts, so that
// a strip is always its buttons and separators laid end to end.
struct CaptionMetrics {
  int minimumCaptionHeight = kMinimumCaptionHeight;
  int stripHeight = kStripHeight;
  int buttonHeight = kCaptionButtonHeight;
  int buttonWidth = 26;
  int closeWidth = 38;       // in the strip
  int closeLaidWidth = 40;   // reaching into the window's corner
  int separator = 1;
  int stripMargin = 3;
  int stripInset = 2;        // the first button's distance from the strip's left
  int titleHeight = kTitleHeight;
  int titleLeft = 6, titleTop = 5, titleRightGap = 10;

  int ButtonStep() const { return buttonWidth + separator; }
};

CaptionMetrics CaptionMetricsFor(const DisplayScale& scale);

// A requested caption height is in 96-DPI units; the result in the scale's pixels.
int CaptionHeightFor(int requested, const DisplayScale& scale = {});

// The width a caption button takes in the strip (26; 38 for close).
int CaptionButtonWidth(CaptionButtonKind kind, const CaptionMetrics& metrics = {});

// Buttons' widths summed, one separator between each two, three of margin.
int StripWidth(std::span<const CaptionButtonKind> buttons, const CaptionMetrics& metrics = {});

int StripXAtAttach(int clientWidth, int band, int stripWidth, const CaptionMetrics& metrics = {});
int StripXAfterLayout(int clientWidth, int stripWidth);

// Button `number` (from 1, left to right) of a strip at (stripX, stripY).
// The close button is laid out 40 wide, reaching into the window's corner.
FloatRect CaptionButtonRect(int stripX, int stripY, int number, CaptionButtonKind kind,
                            const CaptionMetrics& metrics = {});

// The first button whose rectangle holds the point strictly inside; 0 when
// none does, or the point lies left of or below the strip.
int CaptionButtonAt(std::span<const FloatRect> buttons, const PixelRect& strip, int x, int y);

// The hover zone of the strip, two pixels wider on the left.
bool IsOverStrip(const PixelRect& strip, int x, int y);

PixelRect TitleArea(int clientWidth, int stripWidth, int band, const CaptionMetrics& metrics = {});

}  // namespace norvak
