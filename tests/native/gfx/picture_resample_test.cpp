#include "gfx/picture_resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace norvak {
namespace {

struct Picture {
  int width, height, stride;
  std::vector<std::uint32_t> pixels;
  Picture(int w, int h, std::uint32_t fill = 0, int padding = 0)
      : width(w), height(h), stride(w + padding), pixels(static_cast<std::size_t>(stride * h), fill) {}
  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * stride + x)]; }
  PixelView View() const {
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, stride * 4, 4};
  }
  PixelTarget Target() { return {pixels.data(), width, height, stride}; }
};

std::uint32_t Channel(std::uint32_t pixel, int c) { return (pixel >> (8 * c)) & 0xFF; }

TEST(ResamplePixels, AFlatPictureStaysExactlyFlatAtEverySize) {
  // Channels of different values: none may bleed into another or drift by rounding.
  constexpr std::uint32_t kColour = 0x80FF0140;
  const int sizes[][4] = {{1000, 574, 850, 550}, {10, 10, 10, 10}, {3, 2, 17, 9}, {640, 1, 1, 1}, {1, 1, 5, 3}};
  for (const auto& size : sizes) {
    Picture source(size[0], size[1], kColour);
    Picture target(size[2], size[3]);
    ASSERT_TRUE(ResamplePixels(source.View(), target.Target()));
    for (std::uint32_t pixel : target.pixels) ASSERT_EQ(pixel, kColour) << size[0] << "x" << size[1];
  }
}

TEST(ResamplePixels, TheSameSizeIsACopy) {
  Picture source(7, 5);
  for (std::size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  Picture target(7, 5);
  ASSERT_TRUE(ResamplePixels(source.View(), target.Target()));
  EXPECT_EQ(target.pixels, source.pixels);
}

TEST(ResamplePixels, ShrinkingAveragesEverySourcePixelAndEnlargingBlendsBetweenThem) {
  // Black and white columns in turn: halved, each pixel away from the edges
  // is a mean of both.
  Picture stripes(8, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) stripes.At(x, y) = x % 2 ? 0xFFFFFFFF : 0xFF000000;
  Picture half(4, 1);
  ASSERT_TRUE(ResamplePixels(stripes.View(), half.Target()));
  for (std::uint32_t pixel : half.pixels) EXPECT_EQ(Channel(pixel, 3), 0xFFu);
  for (int x = 1; x < 3; ++x) EXPECT_NEAR(Channel(half.At(x, 0), 0), 128, 1) << x;
  // Black to white across two pixels, four times as wide: the ends keep their
  // colour and the middle climbs step by step.
  Picture edge(2, 1);
  edge.At(0, 0) = 0x00000000;
  edge.At(1, 0) = 0x00FFFFFF;
  Picture wide(8, 1);
  ASSERT_TRUE(ResamplePixels(edge.View(), wide.Target()));
  EXPECT_EQ(wide.At(0, 0), 0x00000000u);
  EXPECT_EQ(wide.At(7, 0), 0x00FFFFFFu);
  for (int x = 1; x < 8; ++x) EXPECT_GE(Channel(wide.At(x, 0), 1), Channel(wide.At(x - 1, 0), 1)) << x;
  EXPECT_GT(Channel(wide.At(4, 0), 1), 64u);
  EXPECT_LT(Channel(wide.At(3, 0), 1), 192u);
}

TEST(ResamplePixels, RowsAreReadAndWrittenByTheirStrideAndNothingElseIsTouched) {
  Picture source(4, 3, 0xFF102030, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 4; x < 7; ++x) source.pixels[static_cast<std::size_t>(y * 7 + x)] = 0xFFFFFFFF;  // padding
  Picture target(2, 2, 0xDEADBEEF, 2);
  ASSERT_TRUE(ResamplePixels(source.View(), target.Target()));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(target.At(x, y), 0xFF102030u);
    for (int x = 2; x < 4; ++x) EXPECT_EQ(target.At(x, y), 0xDEADBEEFu);
  }
}

TEST(ResamplePixels, ThreeBytePixelsComeOutOpaque) {
  // A picture without alpha, rows padded to four bytes as in a 24-bit DIB.
  const int width = 5, height = 3, stride = 16;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride * height), 0xEE);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &bytes[static_cast<std::size_t>(y * stride + x * 3)];
      pixel[0] = 0x10, pixel[1] = 0x20, pixel[2] = 0x30;
    }
  }
  Picture target(3, 7);
  ASSERT_TRUE(ResamplePixels({bytes.data(), width, height, stride, 3}, target.Target()));
  for (std::uint32_t pixel : target.pixels) EXPECT_EQ(pixel, 0xFF302010u);
}

TEST(ResamplePixels, AnEmptySideWritesNothing) {
  Picture source(4, 4, 1);
  Picture target(2, 2, 7);
  PixelView view = source.View();
  view.width = 0;
  EXPECT_FALSE(ResamplePixels(view, target.Target()));
  EXPECT_FALSE(ResamplePixels(source.View(), {target.pixels.data(), 2, 0, 2}));
  view = source.View();
  view.bytesPerPixel = 2;
  EXPECT_FALSE(ResamplePixels(view, target.Target()));
  view.bytes = nullptr;
  view.bytesPerPixel = 4;
  EXPECT_FALSE(ResamplePixels(view, target.Target()));
  for (std::uint32_t pixel : target.pixels) EXPECT_EQ(pixel, 7u);
}

}  // namespace
}  // namespace norvak
