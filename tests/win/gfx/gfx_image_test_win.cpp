// Images: stretching, saving and loading, rotated copies.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "gfx_fixture_win.h"
#include "support/test_paths_win.h"

namespace norvak::test {
namespace {

class GfxImageTest : public GfxTest {
 protected:
  // 4 × 4 quadrants: red, green / blue, white.
  static GfxBitmap Quadrants() {
    // The bitmap starts out white and three quadrants are painted over, so the lower right one
    // stays white without a fill of its own.
    GfxBitmap bitmap = SolidBitmap(4, 4, 0xFFFFFFFF);
    GfxGraphics graphics;
    EXPECT_TRUE(graphics.Create(bitmap));
    graphics.FillRectangleI(GfxSolidBrush(0xFFFF0000), 0, 0, 2, 2);
    graphics.FillRectangleI(GfxSolidBrush(0xFF00FF00), 2, 0, 2, 2);
    graphics.FillRectangleI(GfxSolidBrush(0xFF0000FF), 0, 2, 2, 2);
    return bitmap;
  }

  // Compares the sizes first, so that the loops stay inside both bitmaps. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  static void ExpectSamePixels(const GfxBitmap& a, const GfxBitmap& b) {
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y) {
      for (int x = 0; x < static_cast<int>(a.GetWidth()); ++x) {
        ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
      }
    }
  }
};

TEST_F(GfxImageTest, StretchedDrawMapsTheWholeSource) {
  const GfxBitmap source = Quadrants();
  GfxBitmap target = SolidBitmap(80, 20, 0x00000000);  // another aspect ratio
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(target));
  // Nearest neighbour keeps the four colours unmixed, so they can be compared exactly. The half
  // pixel offset lines the enlarged blocks up with the target pixels instead of shifting them by
  // half a source pixel.
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  ASSERT_TRUE(graphics.DrawImageStretched(source, 0, 0, 80, 20));
  graphics.Release();

  // The scale is 20 across and 5 down, so each quadrant of 2 by 2 pixels becomes 40 by 10. The
  // first four probes sit at the quadrant centres.
  EXPECT_EQ(target.GetPixel(20, 5), 0xFFFF0000u);
  EXPECT_EQ(target.GetPixel(60, 5), 0xFF00FF00u);
  EXPECT_EQ(target.GetPixel(20, 15), 0xFF0000FFu);
  EXPECT_EQ(target.GetPixel(60, 15), 0xFFFFFFFFu);
  EXPECT_EQ(target.GetPixel(79, 19), 0xFFFFFFFFu) << "the source reaches the far corner";
}

TEST_F(GfxImageTest, ResampledPicturesKeepTheirCornersAndTheirAlpha) {
  // Twice as large: each corner keeps its quadrant's colour exactly.
  GfxBitmap larger;
  ASSERT_TRUE(Quadrants().ResampledCopy(8, 8, larger));
  EXPECT_EQ(larger.GetWidth(), 8u);
  EXPECT_EQ(larger.GetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(larger.GetPixel(7, 0), 0xFF00FF00u);
  EXPECT_EQ(larger.GetPixel(0, 7), 0xFF0000FFu);
  EXPECT_EQ(larger.GetPixel(7, 7), 0xFFFFFFFFu);

  // A picture without alpha (as a JPEG decodes) is read in its own format
  // and comes out opaque.
  GfxBitmap rgb;
  ASSERT_TRUE(rgb.Create(5, 3, PixelFormat24bppRGB));
  {
    GfxGraphics graphics;
    ASSERT_TRUE(graphics.Create(rgb));
    graphics.Clear(0xFF306090);
  }
  std::vector<std::uint32_t> pixels(7 * 4, 0);
  ASSERT_TRUE(rgb.ResampleInto({pixels.data(), 7, 4, 7}));
  for (std::uint32_t pixel : pixels) ASSERT_EQ(pixel, 0xFF306090u);

  // Half-transparent red stays half-transparent red, not a darker one.
  GfxBitmap faint;
  ASSERT_TRUE(SolidBitmap(3, 3, 0x80FF0000).ResampledCopy(5, 5, faint));
  const Gdiplus::ARGB middle = faint.GetPixel(2, 2);
  EXPECT_EQ(middle >> 24, 0x80u);
  EXPECT_GE((middle >> 16) & 0xFF, 0xFCu);
  EXPECT_EQ(middle & 0xFFFF, 0u);
  GfxBitmap none;
  EXPECT_FALSE(faint.ResampledCopy(0, 5, none));
}

TEST_F(GfxImageTest, PngBytesLoadBackToTheSamePixels) {
  const GfxBitmap original = Quadrants();
  const std::vector<std::uint8_t> png = original.SaveToBytes(kPngFormatText);
  // The PNG signature alone takes 8 bytes. The fatal check also keeps the indexes below in range.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');

  GfxBitmap loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(png));
  // A loaded image remembers the format it came from, which is what a save without a format relies
  // on below.
  EXPECT_EQ(loaded.GetRawFormat(), kPngFormatText);
  // PNG is lossless, so the pixels must match exactly.
  ExpectSamePixels(original, loaded);

  // Without a format an image saves in its own.
  GfxImage image;
  ASSERT_TRUE(image.LoadFromBytes(png));
  const std::vector<std::uint8_t> again = image.SaveToBytes();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[1], 'P');
}

TEST_F(GfxImageTest, SavesToAFileWithAChinesePath) {
  const std::wstring folder = ArtifactsFolder(L"gfx");
  const GfxBitmap original = Quadrants();
  const std::wstring widePath = folder + L"/图片_wide.png";
  // The view type picks the overload: wide text here, UTF-8 further down.
  ASSERT_TRUE(original.SaveToFile(std::wstring_view(widePath), kPngFormatText));
  GfxBitmap loaded;
  ASSERT_TRUE(loaded.LoadFromFile(std::wstring_view(widePath)));
  ExpectSamePixels(original, loaded);

  // The UTF-8 form names the same kind of file; BMP is the default format.
  std::string utf8Path(folder.begin(), folder.end());  // the folder is ASCII
  utf8Path += "/图片_utf8.bmp";
  ASSERT_TRUE(original.SaveToFile(std::string_view(utf8Path)));
  GfxImage image;
  ASSERT_TRUE(image.LoadFromFile(std::string_view(utf8Path)));
  EXPECT_EQ(image.GetRawFormat(), kBmpFormatText);
}

// The copy is sized by the distance between the centres of the corner pixels, one less than the
// pixel count each way: 21 by 11 becomes 20 by 10.
TEST_F(GfxImageTest, RotationByZeroShrinksToTheCornerPixelCentres) {
  const GfxBitmap source = SolidBitmap(21, 11, 0xFF808080);
  GfxBitmap rotated;
  ASSERT_TRUE(source.RotatedCopy(0, rotated));
  EXPECT_EQ(rotated.GetWidth(), 20u);
  EXPECT_EQ(rotated.GetHeight(), 10u);
  EXPECT_EQ(rotated.GetPixelFormat(), PixelFormat32bppARGB);
}

TEST_F(GfxImageTest, RotationByAQuarterTurnsLeftToTop) {
  // Left half red, right half blue; a quarter turn clockwise puts red on top.
  GfxBitmap source = SolidBitmap(41, 21, 0xFF0000FF);
  {
    GfxGraphics graphics;
    ASSERT_TRUE(graphics.Create(source));
    graphics.FillRectangleI(GfxSolidBrush(0xFFFF0000), 0, 0, 20, 21);
  }
  GfxBitmap rotated;
  // The size is given as the source's 41 by 21 swapped, so the result is not a pixel smaller each
  // way. Green occurs nowhere in the source, so a probe that met it would fail, and nearest
  // neighbour keeps red and blue from mixing.
  ASSERT_TRUE(source.RotatedCopy(90, rotated, 0xFF00FF00, Gdiplus::InterpolationModeNearestNeighbor,
                                 Gdiplus::SizeF(21, 41)));
  ASSERT_EQ(rotated.GetWidth(), 21u);
  ASSERT_EQ(rotated.GetHeight(), 41u);
  // Source columns become rows: red columns 0 to 19 end up in rows 0 to 19 and blue below them.
  // Rows 8 and 32 both lie 12 away from the seam at 20.
  EXPECT_EQ(rotated.GetPixel(10, 8), 0xFFFF0000u);
  EXPECT_EQ(rotated.GetPixel(10, 32), 0xFF0000FFu);
}

TEST_F(GfxImageTest, EmptyOrBrokenBytesLoadNothing) {
  GfxImage image;
  // Set to Ok by hand so that the error checked below must have been recorded by this load.
  gfxLastStatus = Gdiplus::Ok;
  EXPECT_FALSE(image.LoadFromBytes({}));
  EXPECT_NE(gfxLastStatus, Gdiplus::Ok);
  EXPECT_FALSE(image.HasHandle());
  EXPECT_EQ(image.GetWidth(), 0u) << "queries on an empty image read 0";
  EXPECT_TRUE(image.SaveToBytes(kPngFormatText).empty());
}

TEST_F(GfxImageTest, RotateFlipAndGdiBitmap) {
  GfxBitmap bitmap = Quadrants();
  // Mirrored left to right, the quadrants read green, red / white, blue.
  ASSERT_TRUE(bitmap.RotateFlip(Gdiplus::RotateNoneFlipX));
  EXPECT_EQ(bitmap.GetPixel(0, 0), 0xFF00FF00u);

  // The caller owns the returned HBITMAP, so the test deletes it itself.
  const HBITMAP gdiBitmap = bitmap.MakeHbitmap(0xFF000000);
  ASSERT_NE(gdiBitmap, nullptr);
  BITMAP info{};
  // For a bitmap handle GetObjectW returns the number of bytes it stored, so a full BITMAP means
  // success.
  ASSERT_EQ(GetObjectW(gdiBitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 4);
  GfxBitmap back;
  EXPECT_TRUE(back.CreateFromHbitmap(gdiBitmap));
  // Alpha is masked off because it does not survive the way through a GDI bitmap dependably.
  EXPECT_EQ(back.GetPixel(3, 3) & 0xFFFFFF, 0x0000FFu) << "blue, mirrored to the right";
  EXPECT_EQ(back.GetPixel(0, 3) & 0xFFFFFF, 0xFFFFFFu);
  DeleteObject(gdiBitmap);
}

}  // namespace
}  // namespace norvak::test
