// Text through the layer: UTF-8 in, a Chinese family, fonts from GDI.
#include "gfx_fixture_win.h"

namespace norvak::test {
namespace {

class GfxTextTest : public GfxTest {};

// Counts pixels whose green channel is below half. For black text on white any channel tells the
// brightness, and faint antialiased edges are left out. The right and bottom bounds are exclusive.
int DarkPixels(const GfxBitmap& bitmap, int left, int top, int right, int bottom) {
  int dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (((bitmap.GetPixel(x, y) >> 8) & 0xFF) < 128) ++dark;
    }
  }
  return dark;
}

TEST_F(GfxTextTest, ChineseTextDrawsInsideItsRectangle) {
  GfxBitmap bitmap = SolidBitmap(200, 60, 0xFFFFFFFF);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  GfxFont font;
  ASSERT_TRUE(font.Create(std::string_view("宋体"), 16.0f, Gdiplus::FontStyleRegular,
                          Gdiplus::UnitPixel));
  const Gdiplus::RectF layout(20, 15, 160, 30);
  const Gdiplus::RectF measured = graphics.MeasureString("验证码 ABC", font, layout);
  // The lower bound rules out an empty measurement, and the upper one shows that the layout width
  // was respected.
  EXPECT_GT(measured.Width, 20.0f);
  EXPECT_LE(measured.Width, layout.Width);
  ASSERT_TRUE(graphics.DrawString("验证码 ABC", font, GfxSolidBrush(0xFF000000), layout));
  graphics.Release();

  // The bounds are the layout's own: 20 + 160 = 180 and 15 + 30 = 45.
  EXPECT_GT(DarkPixels(bitmap, 20, 15, 180, 45), 30);
  // Rows 14 and 45 are not checked in either direction, which leaves a pixel of room for
  // antialiasing at the top and bottom of the layout.
  EXPECT_EQ(DarkPixels(bitmap, 0, 0, 200, 14), 0);
  EXPECT_EQ(DarkPixels(bitmap, 0, 46, 200, 60), 0);
}

// A family GDI+ does not know by name (missing, or on Windows only a
// FontSubstitutes alias) still draws, in the face GDI maps the name to and
// at the size asked for.
TEST_F(GfxTextTest, AMissingFamilyDrawsInTheFaceGdiMapsItTo) {
  GfxFont font;
  ASSERT_TRUE(font.Create(std::string_view("Norvak Missing Face"), 16.0f, Gdiplus::FontStyleRegular,
                          Gdiplus::UnitPixel));
  EXPECT_FLOAT_EQ(font.GetSize(), 16.0f);
  EXPECT_EQ(font.GetUnit(), Gdiplus::UnitPixel);
  GfxBitmap bitmap = SolidBitmap(200, 60, 0xFFFFFFFF);
  GfxGraphics graphics;
  ASSERT_TRUE(graphics.Create(bitmap));
  ASSERT_TRUE(graphics.DrawString("验证码 ABC", font, GfxSolidBrush(0xFF000000), {20, 15, 160, 30}));
  graphics.Release();
  // Merely creating the font does not prove that it has a usable face, so the drawn pixels are
  // counted as well.
  EXPECT_GT(DarkPixels(bitmap, 20, 15, 180, 45), 30);
}

TEST_F(GfxTextTest, FamilyNamesComeBackAsUtf8) {
  GfxFont font;
  ASSERT_TRUE(font.Create(std::string_view("宋体"), 12.0f));
  GfxFontFamily family;
  ASSERT_TRUE(font.GetFamily(family));
  // The name may come back in another language than the one asked for, so it is not compared with
  // the literal. It only has to find a family again when passed back in.
  const std::string name = family.GetName();
  EXPECT_FALSE(name.empty());
  GfxFontFamily again;
  EXPECT_TRUE(again.Create(name)) << "the name found the family: " << name;
  EXPECT_FLOAT_EQ(font.GetSize(), 12.0f);
}

TEST_F(GfxTextTest, FontFromAGdiFontOrTheDcsFont) {
  const HDC screen = GetDC(nullptr);
  // A negative height asks for a character height of 20 pixels; a positive one would mean the
  // whole line cell.
  const HFONT gdiFont = CreateFontW(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    0, 0, 0, 0, L"宋体");
  ASSERT_NE(gdiFont, nullptr);

  GfxFont fromGdi;
  EXPECT_TRUE(fromGdi.Create(screen, gdiFont));
  // Styles are bit flags, so bold is tested with a mask and other flags may be set beside it.
  EXPECT_TRUE(fromGdi.GetStyle() & Gdiplus::FontStyleBold);

  GfxFont fromDc;
  EXPECT_TRUE(fromDc.Create(screen, nullptr)) << "without a font the DC's own is used";

  GfxFont defaultGui;
  EXPECT_TRUE(defaultGui.CreateDefaultGuiFont());

  // The GDI font and the screen DC belong to the test, and it gives both back only after the last
  // font has been made from them.
  DeleteObject(gdiFont);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace norvak::test
