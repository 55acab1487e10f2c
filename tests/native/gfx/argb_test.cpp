/*
 * Checks the conversion between a COLORREF, which holds red in its low byte, and ARGB, which holds
 * blue there and alpha on top, against fixed values and as a round trip.
 */
#include "gfx/argb.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(ToArgb, MovesRedAndBlueAndSetsAlpha) {
  struct Case {
    std::uint32_t colorref;
    int alpha;
    std::uint32_t argb;
  };
  // In the first row red is 0x33, the low byte; it moves to the third byte and 255 becomes the top
  // one, giving 0xFF332211.
  const Case cases[] = {
      {0x00112233, 255, 0xFF332211},
      {0x000000FF, 120, 0x78FF0000},  // pure red
      {0x00FF0000, 0, 0x000000FF},    // pure blue, transparent
      {0x00DDCA22, 60, 0x3C22CADD},
      {0xFF00FF00, 255, 0xFF00FF00},  // GDI's flag byte is not colour
      {0x00FFFFFF, -5, 0x00FFFFFF},   // alpha clamps instead of wrapping
      {0x00FFFFFF, 300, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToArgb(c.colorref, c.alpha), c.argb) << std::hex << c.colorref << " " << c.alpha;
  }
  EXPECT_EQ(ToArgb(0x00123456), 0xFF563412u) << "alpha defaults to opaque";
}

TEST(ArgbToColorref, UndoesToArgbAndDropsAlpha) {
  for (std::uint32_t colorref : {0x00000000u, 0x00123456u, 0x00FFFFFFu, 0x00DDCA22u}) {
    // The alpha of 77 has to vanish on the way back, or the result would differ from the plain
    // colour.
    EXPECT_EQ(ArgbToColorref(ToArgb(colorref, 77)), colorref);
  }
  EXPECT_EQ(ArgbToColorref(0x80FF8000), 0x000080FFu);
}

}  // namespace
}  // namespace norvak
