// Encoder lookup, GUID texts and encoder parameters.
#include <algorithm>

#include "gfx_fixture_win.h"
#include "support/test_paths_win.h"

namespace norvak::test {
namespace {

class GfxEncoderTest : public GfxTest {};

TEST_F(GfxEncoderTest, ListsPngAndBmpEncodersWithUpperCaseIds) {
  std::vector<ImageEncoderInfo> encoders;
  const int count = ListImageEncoders(encoders);
  // The count must be positive before the lookups below mean anything.
  ASSERT_GT(count, 0);
  EXPECT_EQ(static_cast<std::size_t>(count), encoders.size());
  for (std::string_view format : {kPngFormatText, kBmpFormatText}) {
    auto found = std::find_if(encoders.begin(), encoders.end(),
                              [&](const ImageEncoderInfo& e) { return e.formatId == format; });
    ASSERT_NE(found, encoders.end()) << format;
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(found->clsid.size(), 38u);
    EXPECT_FALSE(found->mimeType.empty());
    // The single lookup must agree with the list: a format's text goes in and the class id of its
    // encoder comes out.
    EXPECT_EQ(EncoderForFormat(format), found->clsid);
  }
}

// Format texts are compared as text, so the case of the letters counts. An unknown format ends a
// save before GDI+ is called and before a file is created.
TEST_F(GfxEncoderTest, LowerCaseFormatFindsNoEncoder) {
  const std::string lower = "{b96b3caf-0728-11d3-9d7b-0000f81ef32e}";
  EXPECT_EQ(EncoderForFormat(lower), "");

  GfxBitmap bitmap = SolidBitmap(2, 2, 0xFF000000);
  EXPECT_TRUE(bitmap.SaveToBytes(lower).empty());
  // Aborted is planted as a marker that an attempted save would overwrite.
  gfxLastStatus = Gdiplus::Aborted;
  const std::wstring path = ArtifactsFolder(L"gfx") + L"/never.png";
  EXPECT_FALSE(bitmap.SaveToFile(std::wstring_view(path), lower));
  EXPECT_EQ(gfxLastStatus, Gdiplus::Aborted) << "no save was attempted";
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(GfxEncoderTest, GuidTextRoundTripsThroughTheSystemForm) {
  const std::string clsid = EncoderForFormat(kPngFormatText);
  GUID guid{};
  ASSERT_TRUE(TextToGuid(clsid, guid));
  EXPECT_EQ(GuidToText(guid), clsid);

  // The same text the system writes for the same GUID.
  wchar_t system[39] = {};
  // StringFromGUID2 counts the terminating null, so 38 characters return 39.
  ASSERT_EQ(StringFromGUID2(guid, system, 39), 39);
  // The text is pure ASCII, so narrowing it character by character loses nothing.
  EXPECT_EQ(std::string(system, system + 38), clsid);
  EXPECT_FALSE(TextToGuid("{not a guid}", guid));
}

TEST_F(GfxEncoderTest, EncoderParametersReachTheEncoder) {
  // JPEG quality: a lower quality gives fewer bytes.
  const std::string quality = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
  GfxBitmap bitmap = SolidBitmap(64, 64, 0xFFFFFFFF);
  {
    // The scope ends the graphics object before the bitmap is encoded. The gradient ellipse gives
    // the encoder detail to drop; a plain white picture would hardly change in size with the
    // quality.
    GfxGraphics graphics;
    ASSERT_TRUE(graphics.Create(bitmap));
    GfxLinearBrush brush;
    ASSERT_TRUE(brush.Create(0, 0, 64, 64, 0xFFFF0000, 0xFF0000FF));
    graphics.FillEllipse(brush, 4, 4, 56, 56);
  }
  // Encodes the bitmap at one quality level. The value travels as raw bytes: type Long is 32 bits
  // wide and the count is 1, so four bytes are passed.
  auto jpegAt = [&](std::uint32_t level) {
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&level);
    const EncoderParameterList list{
        {quality, 1, Gdiplus::EncoderParameterValueTypeLong, {bytes, bytes + 4}}};
    return bitmap.SaveToBytes(kJpegFormatText, &list);
  };
  const std::vector<std::uint8_t> low = jpegAt(5);
  const std::vector<std::uint8_t> high = jpegAt(100);
  ASSERT_FALSE(low.empty());
  ASSERT_FALSE(high.empty());
  // Windows honours the quality; Wine 8's JPEG encoder ignores every
  // parameter, so there both sizes are equal.
  const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
  if (!underWine) {
    EXPECT_LT(low.size(), high.size());
  }

  // One value of type Long needs four bytes and this list carries only one, so the save gives no
  // bytes at all.
  const EncoderParameterList tooShort{{quality, 1, Gdiplus::EncoderParameterValueTypeLong, {1}}};
  EXPECT_TRUE(bitmap.SaveToBytes(kJpegFormatText, &tooShort).empty())
      << "values shorter than their type are refused, not read past";
}

}  // namespace
}  // namespace norvak::test
