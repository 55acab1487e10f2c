#pragma once
// The system's "make text bigger" setting: a percentage (100 = off) that
// text grows by on top of the display scale.
namespace norvak {

inline constexpr int kNormalTextScale = 100;

// The stored setting made safe to use: outside 100..225 (the setting's own
// range) it is treated as off, so that a damaged value never makes text
// unreadably small or the list absurdly tall.
int UsableTextScale(unsigned long stored);

// A length of text (a font height, a column width; in pixels) at that text scale.
int TextScaled(int pixels, int textScale);

}  // namespace norvak
