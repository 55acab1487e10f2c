// Ownership of native objects: release, double release, moves, failed creates.
#include "gfx_fixture_win.h"

namespace norvak::test {
namespace {

class GfxLifetimeTest : public GfxTest {};

// A status planted by hand before a call; finding it unchanged afterwards shows that the layer
// recorded no new one.
constexpr Gdiplus::GpStatus kUntouched = Gdiplus::Aborted;

// Takes any wrapper with a Release method. It plants the marker, releases, and then expects both a
// false result and the marker still in place, since false alone could also come from a failed
// native call.
template <typename Wrapper>
void ExpectEmptyReleaseMakesNoCall(Wrapper& wrapper) {
  gfxLastStatus = kUntouched;
  EXPECT_FALSE(wrapper.Release());
  EXPECT_EQ(gfxLastStatus, kUntouched) << "a GDI+ call was made";
}

TEST_F(GfxLifetimeTest, ReleasingAnEmptyWrapperIsFalseAndCallsNothing) {
  // A wrapper built without arguments holds no native object yet.
  GfxGraphics graphics;
  GfxPath path;
  GfxPen pen;
  GfxSolidBrush brush;
  GfxFont font;
  GfxFontFamily family;
  GfxStringFormat format;
  GfxImage image;
  GfxBitmap bitmap;
  GfxRegion region;
  GfxMatrix matrix;
  ExpectEmptyReleaseMakesNoCall(graphics);
  ExpectEmptyReleaseMakesNoCall(path);
  ExpectEmptyReleaseMakesNoCall(pen);
  ExpectEmptyReleaseMakesNoCall(brush);
  ExpectEmptyReleaseMakesNoCall(font);
  ExpectEmptyReleaseMakesNoCall(family);
  ExpectEmptyReleaseMakesNoCall(format);
  ExpectEmptyReleaseMakesNoCall(image);
  ExpectEmptyReleaseMakesNoCall(bitmap);
  ExpectEmptyReleaseMakesNoCall(region);
  ExpectEmptyReleaseMakesNoCall(matrix);
}

TEST_F(GfxLifetimeTest, SecondReleaseIsFalse) {
  GfxPen pen;
  ASSERT_TRUE(pen.Create(0xFF000000, 2.0f));
  EXPECT_TRUE(pen.Release());
  // The first release must have cleared the handle; otherwise this one would free the same native
  // object twice.
  ExpectEmptyReleaseMakesNoCall(pen);

  GfxBitmap bitmap = SolidBitmap(4, 4, 0xFF0000FF);
  EXPECT_TRUE(bitmap.Release());
  ExpectEmptyReleaseMakesNoCall(bitmap);
  EXPECT_TRUE(bitmap.Create(2, 2)) << "a released wrapper may be created again";
}

TEST_F(GfxLifetimeTest, MovingHandsTheNativeObjectOver) {
  GfxSolidBrush first(0xFF102030);
  // The raw pointer is kept to compare identity: the same address after both moves means that the
  // object was handed over and not cloned.
  Gdiplus::GpBrush* native = first.Handle();
  ASSERT_NE(native, nullptr);

  GfxSolidBrush second(std::move(first));
  // Reading a moved-from wrapper is intended here, because being empty after a move is part of
  // what the wrappers promise.
  EXPECT_EQ(first.Handle(), nullptr);
  EXPECT_EQ(second.Handle(), native);
  EXPECT_EQ(second.GetColor(), 0xFF102030u);

  GfxSolidBrush third(0xFFFFFFFF);
  third = std::move(second);  // frees third's own brush, takes second's
  EXPECT_EQ(third.Handle(), native);
  EXPECT_FALSE(second.Release());
}

// GDI+ may decode an image only when its pixels are needed and reads from the source stream until
// then. The stream therefore has to live as long as the image and move along with it.
TEST_F(GfxLifetimeTest, MovedImageKeepsTheBytesItDecodesFrom) {
  std::vector<std::uint8_t> png = SolidBitmap(3, 3, 0xFF00FF00).SaveToBytes(kPngFormatText);
  ASSERT_FALSE(png.empty());
  GfxBitmap loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(png));
  // Assigning the same size overwrites the buffer in place, so a wrapper that still pointed into
  // it would now decode zeros.
  png.assign(png.size(), 0);  // the caller's bytes may go at once

  GfxBitmap moved = std::move(loaded);
  EXPECT_FALSE(loaded.HasHandle());
  EXPECT_EQ(moved.GetPixel(1, 1), 0xFF00FF00u);
}

TEST_F(GfxLifetimeTest, FailedCreatesLeaveTheWrapperEmpty) {
  GfxFont font;
  // A missing family is no failure (GDI maps it to a face); a negative size is.
  EXPECT_FALSE(font.Create(std::string_view("宋体"), -12.0f));
  EXPECT_FALSE(font.HasHandle());
  ExpectEmptyReleaseMakesNoCall(font);

  GfxImage image;
  EXPECT_FALSE(image.LoadFromBytes({}));
  EXPECT_FALSE(image.HasHandle());

  const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // The bitmap holds a valid picture first, so the failed load has something to drop.
  GfxBitmap bitmap = SolidBitmap(2, 2, 0xFF000000);
  EXPECT_FALSE(bitmap.LoadFromBytes(garbage));
  EXPECT_FALSE(bitmap.HasHandle()) << "a failed load replaces what was held";
}

TEST_F(GfxLifetimeTest, GdiplusComesFromTheSystemFolder) {
  // The fixture has started GDI+, so the library is loaded by now.
  HMODULE library = GetModuleHandleW(L"gdiplus.dll");
  ASSERT_NE(library, nullptr);
  wchar_t loaded[MAX_PATH] = {};
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(library, loaded, MAX_PATH), 0u);
  // The length returned on success leaves out the terminating null, so it is the exact number of
  // leading characters to compare. Case is ignored because Windows paths do not depend on it.
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(_wcsnicmp(loaded, system, length), 0) << "loaded from elsewhere";
}

}  // namespace
}  // namespace norvak::test
