#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "gfx/gfx_win.h"

namespace norvak::test {

// GDI+ runs for the whole test suite, started as the program starts it.
class GfxTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // A 32-bit ARGB bitmap cleared to `color`.
  static GfxBitmap SolidBitmap(int width, int height, Gdiplus::ARGB color);
};

// Each channel of `actual` within `tolerance` of `expected`.
testing::AssertionResult ColorNear(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance);

}  // namespace norvak::test
