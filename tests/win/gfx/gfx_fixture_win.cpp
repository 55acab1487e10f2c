/*
 * Starts GDI+ before the first test of a suite and stops it after the last, with the token kept in
 * one shared variable in between. Tests then draw on freshly cleared bitmaps and compare colours
 * channel by channel.
 */
#include "gfx_fixture_win.h"

#include <cstdio>

namespace norvak::test {

namespace {
ULONG_PTR gdiplusToken = 0;
}

void GfxTest::SetUpTestSuite() {
  gdiplusToken = GfxStartup();
  ASSERT_NE(gdiplusToken, 0u) << "GDI+ did not start";
}

void GfxTest::TearDownTestSuite() {
  GfxShutdown(gdiplusToken);
  gdiplusToken = 0;
}

GfxBitmap GfxTest::SolidBitmap(int width, int height, Gdiplus::ARGB color) {
  GfxBitmap bitmap;
  // ASSERT needs a function returning void, so a failed step is reported here and the bitmap is
  // returned anyway.
  EXPECT_TRUE(bitmap.Create(width, height));
  GfxGraphics graphics;
  EXPECT_TRUE(graphics.Create(bitmap));
  EXPECT_TRUE(graphics.Clear(color)) << "status " << gfxLastStatus;
  return bitmap;
}

testing::AssertionResult ColorNear(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance) {
  // Visits blue, green, red and then alpha, so a wrong alpha fails too.
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "0x%08lX, expected 0x%08lX",
                    static_cast<unsigned long>(actual), static_cast<unsigned long>(expected));
      return testing::AssertionFailure() << text;
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace norvak::test
