/*
 * Checks a stream over global memory that takes its bytes from a caller, from writes through
 * IStream or from an existing stream, and gives them back as a vector. The tests do without the
 * GDI+ fixture, since such a stream needs only COM's memory stream functions.
 */
#include "gfx_fixture_win.h"

namespace norvak::test {
namespace {

TEST(GfxMemoryStream, HoldsACopyOfTheBytes) {
  std::vector<std::uint8_t> data = {1, 2, 3, 4, 5, 6};
  GfxMemoryStream stream;
  ASSERT_NE(stream.Open(data), nullptr);
  // Overwrites the same buffer, so a stream that merely pointed to it would read zeros.
  data.assign(data.size(), 0);
  EXPECT_EQ(stream.Size(), 6u);
  EXPECT_EQ(stream.ReadAll(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_NE(stream.Block(), nullptr);
}

TEST(GfxMemoryStream, SizeTakesAPrefixButNeverMoreThanTheData) {
  const std::vector<std::uint8_t> data = {9, 8, 7, 6};
  struct Case {
    std::size_t size;
    std::vector<std::uint8_t> expected;
  };
  // Size 100 is cut to the 4 bytes present, and size 0 still opens a valid but empty stream.
  const Case cases[] = {{2, {9, 8}}, {4, {9, 8, 7, 6}}, {100, {9, 8, 7, 6}}, {0, {}}};
  for (const Case& c : cases) {
    GfxMemoryStream stream;
    ASSERT_NE(stream.Open(data, c.size), nullptr) << c.size;
    EXPECT_EQ(stream.ReadAll(), c.expected) << c.size;
  }
}

TEST(GfxMemoryStream, WritesThroughTheStreamAreReadBack) {
  GfxMemoryStream stream;
  IStream* raw = stream.Open({});
  ASSERT_NE(raw, nullptr);
  const char text[] = "written after opening";
  ULONG written = 0;
  // sizeof counts the terminating null, so the null is written and expected back too.
  ASSERT_EQ(raw->Write(text, sizeof text, &written), S_OK);
  const std::vector<std::uint8_t> bytes = stream.ReadAll();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string(text, sizeof text));
  stream.Close();
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_TRUE(stream.ReadAll().empty());
}

TEST(GfxMemoryStream, AttachTakesOverAStreamOnGlobalMemory) {
  IStream* own = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &own), S_OK);
  const char text[] = "abc";
  own->Write(text, 3, nullptr);
  GfxMemoryStream stream;
  // The stream takes over the test's reference, so own is not released here.
  ASSERT_TRUE(stream.Attach(own));
  EXPECT_EQ(stream.Stream(), own);
  EXPECT_EQ(stream.ReadAll(), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_FALSE(GfxMemoryStream().Attach(nullptr));
}

}  // namespace
}  // namespace norvak::test
