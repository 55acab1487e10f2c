// Drawing into bitmaps and reading the pixels back.
#include <functional>

#include "gfx_fixture_win.h"

namespace norvak::test {
namespace {

class GfxDrawingTest : public GfxTest {};

// A pixel that no fill has reached still reads back as exactly this value.
constexpr Gdiplus::ARGB kTransparent = 0x00000000;
constexpr Gdiplus::ARGB kBlack = 0xFF000000;

// Each case draws a shape bounded by (2, 2) and (8, 8), so one set of probes fits them all: (5, 5)
// lies inside even the ellipse, while (0, 0) and (9, 9) lie outside the bounds.
TEST_F(GfxDrawingTest, FillsCoverTheirShapeOnly) {
  struct Case {
    const char* name;
    std::function<bool(GfxGraphics&, const GfxBrush&)> fill;
  };
  const Case cases[] = {
      {"rectangle", [](GfxGraphics& g, const GfxBrush& b) { return g.FillRectangle(b, 2, 2, 6, 6); }},
      {"rectangle as one", [](GfxGraphics& g, const GfxBrush& b) {
         return g.FillRectangle(b, Gdiplus::RectF(2, 2, 6, 6));
       }},
      {"integer rectangle", [](GfxGraphics& g, const GfxBrush& b) { return g.FillRectangleI(b, 2, 2, 6, 6); }},
      {"ellipse", [](GfxGraphics& g, const GfxBrush& b) { return g.FillEllipse(b, 2, 2, 6, 6); }},
      {"path", [](GfxGraphics& g, const GfxBrush& b) {
         GfxPath path;
         // The && chain stops at the first step that fails, so the case returns false when the
         // path could not be built and not only when the fill fails.
         return path.Create() && path.AddRectangle(2, 2, 6, 6) && g.FillPath(b, path);
       }},
      {"region", [](GfxGraphics& g, const GfxBrush& b) {
         GfxRegion region;
         return region.Create(Gdiplus::RectF(2, 2, 6, 6)) && g.FillRegion(b, region);
       }},
  };
  for (const Case& c : cases) {
    // A fresh bitmap for each case keeps one fill from hiding that the next one drew nothing.
    GfxBitmap bitmap = SolidBitmap(10, 10, kTransparent);
    GfxGraphics graphics;
    ASSERT_TRUE(graphics.Create(bitmap));
    GfxSolidBrush brush(0xFF3366CC);
    EXPECT_TRUE(c.fill(graphics, brush)) << c.name;
    // GDI+ may hold drawing back, so the graphics object is released before the pixels are read.
    graphics.Release();
    // The brush is opaque, so the fill replaces the pixel and the colour can be compared exactly,
    // without a tolerance.
    EXPECT_EQ(bitmap.GetPixel(5, 5), 0xFF3366CCu) << c.name;
    EXPECT_EQ(bitmap.GetPixel(0, 0), kTransparent) << c.name;
    EXPECT_EQ(bitmap.GetPixel(9, 9), kTransparent) << c.name;
  }
}

TEST_F(GfxDrawingTest, TranslucentWhiteBlendsOverAKnownColour) {
  const Gdiplus::ARGB base = 0xFF204080;
  GfxBitmap bitmap = SolidBitmap(8, 8, base);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  // White reads the same in RGB and BGR order, so this checks the alpha of 120 and the blending
  // but not the channel order of ToArgb.
  ASSERT_TRUE(graphics.FillRectangle(GfxSolidBrush(ToArgb(0xFFFFFF, 120)), 0, 0, 8, 8));
  graphics.Release();

  // Source-over for white at alpha 120, with truncating division: 0x20 gives 32 + 223 * 120 / 255
  // = 136, 0x40 gives 153 and 0x80 gives 187, so the expected colour is 0xFF8899BB.
  auto blend = [](Gdiplus::ARGB channel) { return channel + (255 - channel) * 120 / 255; };
  const Gdiplus::ARGB expected =
      0xFF000000 | blend(0x20) << 16 | blend(0x40) << 8 | blend(0x80);
  // The tolerance covers GDI+ rounding where the formula above truncates.
  EXPECT_TRUE(ColorNear(bitmap.GetPixel(4, 4), expected, 2));
}

TEST_F(GfxDrawingTest, VerticalGradientRunsFromStartToEndColour) {
  GfxBitmap bitmap = SolidBitmap(10, 100, kTransparent);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  GfxLinearBrush brush;
  // The axis runs straight down for 100 units, one per row, so red and blue each change by about
  // 2.55 a row. Row 99 is then still about one step short of pure blue, which the tolerance of 6
  // allows for, and row 50 is the even mix 0xFF800080.
  ASSERT_TRUE(brush.Create(0, 0, 0, 100, 0xFFFF0000, 0xFF0000FF));
  ASSERT_TRUE(graphics.FillRectangle(brush, 0, 0, 10, 100));
  graphics.Release();

  EXPECT_TRUE(ColorNear(bitmap.GetPixel(5, 0), 0xFFFF0000, 6));
  EXPECT_TRUE(ColorNear(bitmap.GetPixel(5, 99), 0xFF0000FF, 6));
  EXPECT_TRUE(ColorNear(bitmap.GetPixel(5, 50), 0xFF800080, 8));
  EXPECT_EQ(bitmap.GetPixel(0, 50), bitmap.GetPixel(9, 50)) << "no change across the axis";
}

TEST_F(GfxDrawingTest, PresetBlendPlacesEachColourAtItsPosition) {
  GfxBitmap bitmap = SolidBitmap(4, 101, kTransparent);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  GfxLinearBrush brush;
  // Both end colours are black so that a preset blend that did not take effect would show as black
  // at all three probes.
  ASSERT_TRUE(brush.Create(0, 0, 0, 101, kBlack, kBlack));
  const Gdiplus::ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const float positions[] = {0.0f, 0.25f, 1.0f};
  ASSERT_TRUE(brush.SetPresetBlend(colors, positions));
  const GfxPresetBlend readBack = brush.GetPresetBlend();
  // Only the colours are compared here; the positions are checked through the pixels below.
  EXPECT_EQ(readBack.colors, std::vector<Gdiplus::ARGB>(std::begin(colors), std::end(colors)));
  ASSERT_TRUE(graphics.FillRectangle(brush, 0, 0, 4, 101));
  graphics.Release();

  EXPECT_TRUE(ColorNear(bitmap.GetPixel(2, 0), 0xFFFF0000, 8));
  // On an axis of 101 units the position 0.25 falls at 25.25, inside row 25. Row 100 sits at about
  // 0.99, close enough to the end for a tolerance of 8.
  EXPECT_TRUE(ColorNear(bitmap.GetPixel(2, 25), 0xFF00FF00, 8));
  EXPECT_TRUE(ColorNear(bitmap.GetPixel(2, 100), 0xFF0000FF, 8));

  const float tooFew[] = {0.0f, 1.0f};
  // The status is set to Ok by hand so that the InvalidParameter below must come from the refused
  // call and not from an earlier one.
  gfxLastStatus = Gdiplus::Ok;
  EXPECT_FALSE(brush.SetPresetBlend(colors, tooFew)) << "every colour needs a position";
  EXPECT_EQ(gfxLastStatus, Gdiplus::InvalidParameter);
}

TEST_F(GfxDrawingTest, RoundedRectangleLeavesItsCornersClear) {
  GfxBitmap bitmap = SolidBitmap(60, 40, kTransparent);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  GfxPath path;
  ASSERT_TRUE(path.Create());
  // The shape ends at 59 and 39, one short of the bitmap. Pixel 1 spans 1 to 2, so its mirror
  // image is pixel 57 across and pixel 37 down, which is where the far probes sit.
  ASSERT_TRUE(RoundRectPath(path, 0, 0, 59, 39, 20));
  ASSERT_TRUE(graphics.FillPath(GfxSolidBrush(kBlack), path));
  graphics.Release();

  for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 39}, {59, 39}, {1, 1}, {57, 37}}) {
    // Only alpha matters for a clear corner, so the colour channels are shifted out.
    EXPECT_EQ(bitmap.GetPixel(x, y) >> 24, 0u) << x << "," << y;
  }
  // These probes lie on the straight sides, one pixel in from the edge, where antialiasing no
  // longer thins the colour and exact black can be expected.
  for (auto [x, y] : {std::pair{30, 20}, {30, 1}, {1, 20}, {57, 20}, {30, 37}}) {
    EXPECT_EQ(bitmap.GetPixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(GfxDrawingTest, ClipModeThreeCutsTheInnerAreaOut) {
  // The skin clips "whole minus inner" with mode 3 (xor) over the whole
  // rectangle; inside the current clip that is the same as excluding.
  GfxBitmap bitmap = SolidBitmap(40, 40, kTransparent);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  GfxSolidBrush black(kBlack);
  ASSERT_TRUE(graphics.SetClipRect(0, 0, 40, 40));
  // Mode 3 is CombineModeXor; CombineModeExclude is 4. The two agree here only because the inner
  // area, 10 to 30 both ways, lies wholly inside the clip set before; a part sticking out would be
  // added by xor.
  ASSERT_TRUE(graphics.SetClipRect(10, 10, 20, 20, static_cast<Gdiplus::CombineMode>(3)));
  ASSERT_TRUE(graphics.FillRectangle(black, 0, 0, 40, 40));
  EXPECT_TRUE(graphics.IsVisible(5.0f, 5.0f));
  EXPECT_FALSE(graphics.IsVisible(20.0f, 20.0f));
  // The graphics object is needed again below, so it is flushed instead of released, and the sync
  // intention waits until the drawing is done.
  graphics.Flush(Gdiplus::FlushIntentionSync);
  EXPECT_EQ(bitmap.GetPixel(5, 5), kBlack);
  EXPECT_EQ(bitmap.GetPixel(35, 20), kBlack);
  EXPECT_EQ(bitmap.GetPixel(20, 20), kTransparent);

  ASSERT_TRUE(graphics.ResetClip());
  // The same fill now reaches the middle, which shows that the clip had kept it out before.
  ASSERT_TRUE(graphics.FillRectangle(black, 0, 0, 40, 40));
  graphics.Release();
  EXPECT_EQ(bitmap.GetPixel(20, 20), kBlack);
}

TEST_F(GfxDrawingTest, RotateAboutAPointRespectsTheMatrixOrder) {
  // With the world already moved 100 to the right, a prepended turn happens
  // before that move and an appended one after it.
  struct Case {
    Gdiplus::MatrixOrder order;
    Gdiplus::PointF expected;
  };
  // The point (20, 10) lies 10 to the right of the centre (10, 10), and a quarter turn puts it 10
  // below, at (10, 20). Prepended, the move then gives (110, 20). Appended, the move comes first
  // and gives (120, 10), and the turn takes that to (10, 120).
  const Case cases[] = {{Gdiplus::MatrixOrderPrepend, {110, 20}},
                        {Gdiplus::MatrixOrderAppend, {10, 120}}};
  for (const Case& c : cases) {
    GfxBitmap bitmap = SolidBitmap(4, 4, kTransparent);
    GfxGraphics graphics;
    ASSERT_TRUE(graphics.Create(bitmap));
    ASSERT_TRUE(graphics.TranslateWorldTransform(100, 0));
    ASSERT_TRUE(graphics.RotateAt(90, 10, 10, c.order));
    Gdiplus::PointF point(20, 10);
    // The point is converted in place, from world to device coordinates, so the results are read
    // from the same variable.
    ASSERT_TRUE(graphics.TransformPoints(Gdiplus::CoordinateSpaceDevice,
                                         Gdiplus::CoordinateSpaceWorld, {&point, 1}));
    EXPECT_NEAR(point.X, c.expected.X, 1e-3) << c.order;
    EXPECT_NEAR(point.Y, c.expected.Y, 1e-3) << c.order;
  }
}

TEST_F(GfxDrawingTest, PenTracesItsLineWithItsWidth) {
  GfxBitmap bitmap = SolidBitmap(20, 20, kTransparent);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  GfxPen pen;
  ASSERT_TRUE(pen.Create(kBlack, 1.0f));
  // A width of 4 centred on y = 10 reaches from 8 to 12. Rows 9 and 11 could not both be black
  // with the width of 1 given at creation, so together they prove that the new width is used for
  // drawing.
  ASSERT_TRUE(pen.SetWidth(4.0f));
  EXPECT_FLOAT_EQ(pen.GetWidth(), 4.0f);
  ASSERT_TRUE(graphics.DrawLine(pen, 0, 10, 20, 10));
  graphics.Release();
  EXPECT_EQ(bitmap.GetPixel(10, 9), kBlack);
  EXPECT_EQ(bitmap.GetPixel(10, 11), kBlack);
  EXPECT_EQ(bitmap.GetPixel(10, 3), kTransparent);
}

}  // namespace
}  // namespace norvak::test
