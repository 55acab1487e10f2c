#pragma once
// Where the caption's parts lie, in client pixels of a borderless window.
// Plain numbers, so hit tests are checked without a window.
#include <span>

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

int CaptionHeightFor(int requested);

// The width a caption button takes in the strip (26; 38 for close).
int CaptionButtonWidth(CaptionButtonKind kind);

// Buttons' widths summed, one separator between each two, three of margin.
int StripWidth(std::span<const CaptionButtonKind> buttons);

int StripXAtAttach(int clientWidth, int band, int stripWidth);
int StripXAfterLayout(int clientWidth, int stripWidth);

// Button `number` (from 1, left to right) of a strip at (stripX, stripY).
// The close button is laid out 40 wide, reaching into the window's corner.
FloatRect CaptionButtonRect(int stripX, int stripY, int number, CaptionButtonKind kind);

// The first button whose rectangle holds the point strictly inside; 0 when
// none does, or the point lies left of or below the strip.
int CaptionButtonAt(std::span<const FloatRect> buttons, const PixelRect& strip, int x, int y);

// The hover zone of the strip, two pixels wider on the left.
bool IsOverStrip(const PixelRect& strip, int x, int y);

PixelRect TitleArea(int clientWidth, int stripWidth, int band);

}  // namespace norvak
