// The pictures, sound and icon as compiled into this program: the drawing and
// sound code hand these bytes to decoders that trust their size and format.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "app/client_version.h"
#include "app/gdiplus_session_win.h"
#include "app/resource_bytes_win.h"
#include "gfx/gfx_win.h"
#include "resources/resource_ids.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

Bytes ResourceBytes(LPCWSTR name, LPCWSTR type) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  if (loaded == nullptr) return {};
  return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

// An unsigned number of `width` bytes at `at`; nullopt past the end, so a
// truncated file fails a check rather than reading beyond the resource.
std::optional<std::uint32_t> Number(Bytes bytes, std::size_t at, std::size_t width, bool bigEndian) {
  if (at + width > bytes.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    std::uint32_t byte = bytes[at + i];
    value |= bigEndian ? byte << (8 * (width - 1 - i)) : byte << (8 * i);
  }
  return value;
}

std::optional<std::uint32_t> Big(Bytes bytes, std::size_t at, std::size_t width) {
  return Number(bytes, at, width, true);
}

std::optional<std::uint32_t> Little(Bytes bytes, std::size_t at, std::size_t width) {
  return Number(bytes, at, width, false);
}

bool HasTextAt(Bytes bytes, std::size_t at, std::string_view text) {
  return at + text.size() <= bytes.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

struct Dimensions {
  std::uint32_t width;
  std::uint32_t height;
  bool operator==(const Dimensions&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Dimensions& size) {
  return out << size.width << " x " << size.height;
}

constexpr std::string_view kJpegSignature{"\xFF\xD8\xFF", 3};
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

// From the IHDR chunk, which a PNG must start with; nullopt unless the
// picture is 8-bit RGBA (colour type 6), the only kind the drawing code blends.
std::optional<Dimensions> PngRgbaSize(Bytes png) {
  if (!HasTextAt(png, 12, "IHDR") || Big(png, 24, 1) != 8u || Big(png, 25, 1) != 6u) return std::nullopt;
  return Dimensions{*Big(png, 16, 4), *Big(png, 20, 4)};
}

// From the first frame header. Only baseline (SOF0) counts: any other frame
// type, progressive SOF2 among them, gives nullopt.
std::optional<Dimensions> JpegBaselineSize(Bytes jpeg) {
  std::size_t at = 2;  // after the start-of-image marker
  while (Big(jpeg, at, 1) == 0xFFu) {
    std::optional<std::uint32_t> marker = Big(jpeg, at + 1, 1);
    std::optional<std::uint32_t> length = Big(jpeg, at + 2, 2);
    if (!marker || !length) return std::nullopt;
    if (*marker == 0xC0) {
      std::optional<std::uint32_t> height = Big(jpeg, at + 5, 2);
      std::optional<std::uint32_t> width = Big(jpeg, at + 7, 2);
      if (!height || !width) return std::nullopt;
      return Dimensions{*width, *height};
    }
    // C4 (Huffman tables), C8 and CC (arithmetic conditioning) share the
    // frame-marker range but are not frames; the scan itself (DA) must not
    // come before a frame.
    bool otherFrame = *marker >= 0xC1 && *marker <= 0xCF && *marker != 0xC4 && *marker != 0xC8 &&
                      *marker != 0xCC;
    if (otherFrame || *marker == 0xDA) return std::nullopt;
    at += 2 + *length;
  }
  return std::nullopt;
}

enum class Format { Jpeg, Png };

struct Picture {
  int id;
  const char* name;
  Format format;
  Dimensions size;
};

// gtest prints the row when a case fails.
std::ostream& operator<<(std::ostream& out, const Picture& picture) { return out << picture.name; }

constexpr Picture kPictures[] = {
    {IDR_BACKGROUND_JPEG, "background", Format::Jpeg, {1000, 574}},
    {IDR_CAPTION_HELP_PNG, "caption_help", Format::Png, {26, 18}},
    {IDR_CAPTION_MENU_PNG, "caption_menu", Format::Png, {26, 18}},
    {IDR_CAPTION_MIN_PNG, "caption_min", Format::Png, {26, 18}},
    {IDR_CAPTION_MAX_PNG, "caption_max", Format::Png, {26, 18}},
    {IDR_CAPTION_RESTORE_PNG, "caption_restore", Format::Png, {26, 18}},
    {IDR_CAPTION_CLOSE_PNG, "caption_close", Format::Png, {38, 18}},
    {IDR_CHECK_EMPTY_PNG, "check_empty", Format::Png, {13, 13}},
    {IDR_CHECK_CHECKED_PNG, "check_checked", Format::Png, {13, 13}},
    {IDR_COMBO_ARROW_PNG, "combo_arrow", Format::Png, {7, 4}},
    {IDR_SPIN_UP_PNG, "spin_up", Format::Png, {7, 4}},
    {IDR_SPIN_DOWN_PNG, "spin_down", Format::Png, {7, 4}},
    {IDR_SPIN_LEFT_PNG, "spin_left", Format::Png, {4, 7}},
    {IDR_SPIN_RIGHT_PNG, "spin_right", Format::Png, {4, 7}},
};

class PictureResource : public testing::TestWithParam<Picture> {};

TEST_P(PictureResource, HasItsFormatSignatureAndStatedSize) {
  const Picture& picture = GetParam();
  Bytes bytes = ResourceBytes(MAKEINTRESOURCEW(picture.id), RT_RCDATA);
  ASSERT_FALSE(bytes.empty()) << "not compiled in";
  if (picture.format == Format::Jpeg) {
    EXPECT_TRUE(HasTextAt(bytes, 0, kJpegSignature));
    EXPECT_EQ(JpegBaselineSize(bytes), picture.size) << "no baseline frame of this size";
  } else {
    EXPECT_TRUE(HasTextAt(bytes, 0, kPngSignature));
    EXPECT_EQ(PngRgbaSize(bytes), picture.size) << "not RGBA of this size";
  }
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureResource, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                           return std::string(info.param.name);
                         });

struct Glyph {
  int id;
  const char* name;
  Dimensions size;  // at 100 %
};

constexpr Glyph kGlyphs[] = {
    {IDR_CAPTION_HELP_PNG, "caption_help", {26, 18}},       {IDR_CAPTION_MENU_PNG, "caption_menu", {26, 18}},
    {IDR_CAPTION_MIN_PNG, "caption_min", {26, 18}},         {IDR_CAPTION_MAX_PNG, "caption_max", {26, 18}},
    {IDR_CAPTION_RESTORE_PNG, "caption_restore", {26, 18}}, {IDR_CAPTION_CLOSE_PNG, "caption_close", {38, 18}},
    {IDR_CHECK_EMPTY_PNG, "check_empty", {13, 13}},         {IDR_CHECK_CHECKED_PNG, "check_checked", {13, 13}},
    {IDR_COMBO_ARROW_PNG, "combo_arrow", {7, 4}},           {IDR_SPIN_UP_PNG, "spin_up", {7, 4}},
    {IDR_SPIN_DOWN_PNG, "spin_down", {7, 4}},               {IDR_SPIN_LEFT_PNG, "spin_left", {4, 7}},
    {IDR_SPIN_RIGHT_PNG, "spin_right", {4, 7}},
};

struct Scale {
  int percent;
  int idOffset;
  int dpi;  // a display the scale is drawn for
};

std::ostream& operator<<(std::ostream& out, const Glyph& glyph) { return out << glyph.name; }
std::ostream& operator<<(std::ostream& out, const Scale& scale) { return out << scale.percent << " %"; }

constexpr Scale kScales[] = {{150, IDR_PICTURES_150_OFFSET, 144}, {200, IDR_PICTURES_200_OFFSET, 192}};

// As the program rounds its sizes: halves up.
std::uint32_t Scaled(std::uint32_t length, int percent) { return (length * percent + 50) / 100; }

struct Decoded {
  Dimensions size;
  double centreX;  // where the opacity is centred, as a fraction of the width
  double centreY;
};

std::optional<Decoded> Decode(Bytes png) {
  norvak::GfxBitmap bitmap;
  if (!bitmap.LoadFromBytes(png)) return std::nullopt;
  const Dimensions size{bitmap.GetWidth(), bitmap.GetHeight()};
  double total = 0, sumX = 0, sumY = 0;
  for (std::uint32_t y = 0; y < size.height; ++y) {
    for (std::uint32_t x = 0; x < size.width; ++x) {
      const double alpha = bitmap.GetPixel(static_cast<int>(x), static_cast<int>(y)) >> 24;
      total += alpha;
      sumX += alpha * (x + 0.5);
      sumY += alpha * (y + 0.5);
    }
  }
  if (total == 0) return std::nullopt;
  return Decoded{size, sumX / total / size.width, sumY / total / size.height};
}

class ScaledGlyph : public testing::TestWithParam<std::tuple<Glyph, Scale>> {
 protected:
  static void SetUpTestSuite() { gdiplus_ = std::make_unique<norvak::GdiplusSession>(); }
  static void TearDownTestSuite() { gdiplus_.reset(); }

 private:
  static inline std::unique_ptr<norvak::GdiplusSession> gdiplus_;
};

// Each scale is drawn at its own resolution: a picture of the scaled size
// that decodes, shows something, and keeps the glyph where the 100 % one has
// it (to less than a 100 % pixel), so a row of caption buttons still lines up.
// The skin asks for it by DPI and gets exactly these bytes.
TEST_P(ScaledGlyph, IsCompiledInAtTheScaledSizeAndCentredAsAt100Percent) {
  const auto& [glyph, scale] = GetParam();
  Bytes bytes = ResourceBytes(MAKEINTRESOURCEW(glyph.id + scale.idOffset), RT_RCDATA);
  ASSERT_FALSE(bytes.empty()) << "not compiled in";
  const Dimensions expected{Scaled(glyph.size.width, scale.percent), Scaled(glyph.size.height, scale.percent)};
  EXPECT_EQ(PngRgbaSize(bytes), expected) << "not RGBA of this size";

  std::optional<Decoded> scaled = Decode(bytes);
  std::optional<Decoded> base = Decode(ResourceBytes(MAKEINTRESOURCEW(glyph.id), RT_RCDATA));
  ASSERT_TRUE(scaled.has_value()) << "does not decode, or is empty";
  ASSERT_TRUE(base.has_value());
  EXPECT_EQ(scaled->size, expected);
  EXPECT_NEAR(scaled->centreX * glyph.size.width, base->centreX * glyph.size.width, 0.75);
  EXPECT_NEAR(scaled->centreY * glyph.size.height, base->centreY * glyph.size.height, 0.75);

  Bytes picked = norvak::GlyphBytes(glyph.id, scale.dpi);
  EXPECT_EQ(picked.data(), bytes.data()) << "GlyphBytes at " << scale.dpi << " DPI";
}

INSTANTIATE_TEST_SUITE_P(Resources, ScaledGlyph,
                         testing::Combine(testing::ValuesIn(kGlyphs), testing::ValuesIn(kScales)),
                         [](const testing::TestParamInfo<std::tuple<Glyph, Scale>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param).percent);
                         });

TEST(GlyphBytes, GivesThe100PercentBytesAt96DpiAndWhereNoScaledPictureExists) {
  EXPECT_EQ(norvak::GlyphBytes(IDR_CAPTION_CLOSE_PNG, 96).data(),
            ResourceBytes(MAKEINTRESOURCEW(IDR_CAPTION_CLOSE_PNG), RT_RCDATA).data());
  // The background has only its one size: the skin scales it as it is.
  Bytes background = ResourceBytes(MAKEINTRESOURCEW(IDR_BACKGROUND_JPEG), RT_RCDATA);
  ASSERT_FALSE(background.empty());
  EXPECT_EQ(norvak::GlyphBytes(IDR_BACKGROUND_JPEG, 192).data(), background.data());
}

TEST(SoundResource, IsMonoPcm22050Hz16BitWithTheExpectedAmountOfSamples) {
  Bytes wav = ResourceBytes(MAKEINTRESOURCEW(IDR_NOTIFY_WAV), RT_RCDATA);
  ASSERT_TRUE(HasTextAt(wav, 0, "RIFF") && HasTextAt(wav, 8, "WAVE"));

  // Chunks may come in any order, each padded to an even length.
  std::optional<std::size_t> format;
  std::optional<std::size_t> data;
  std::uint32_t dataSize = 0;
  std::size_t at = 12;
  while (std::optional<std::uint32_t> size = Little(wav, at + 4, 4)) {
    if (HasTextAt(wav, at, "fmt ")) format = at + 8;
    if (HasTextAt(wav, at, "data")) {
      data = at + 8;
      dataSize = *size;
    }
    at += 8 + *size + (*size & 1);
  }
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(Little(wav, *format, 2), 1u) << "PCM";
  EXPECT_EQ(Little(wav, *format + 2, 2), 1u) << "channels";
  EXPECT_EQ(Little(wav, *format + 4, 4), 22050u) << "samples a second";
  EXPECT_EQ(Little(wav, *format + 14, 2), 16u) << "bits a sample";
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(dataSize, 59392u);
  EXPECT_LE(*data + dataSize, wav.size()) << "samples cut off";
}

TEST(ProgramIcon, HasOwn32BitImagesFrom16To256Pixels) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  Bytes group = ResourceBytes(L"DEFAULT_ICON", RT_GROUP_ICON);
  ASSERT_FALSE(group.empty());
  // Small icons at 100 % to 300 %, large ones to 200 %, and Explorer's largest.
  for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
    SCOPED_TRACE(size);
    HANDLE icon = LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr);
    if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));

    // LoadImageW scales whatever image is nearest, so look at the image it
    // would pick: it must be of exactly this size, not a scaled neighbour.
    int id = LookupIconIdFromDirectoryEx(const_cast<std::uint8_t*>(group.data()), TRUE, size, size,
                                         LR_DEFAULTCOLOR);
    Bytes image = ResourceBytes(MAKEINTRESOURCEW(id), RT_ICON);
    if (HasTextAt(image, 0, kPngSignature)) {
      // Windows takes PNG images inside an icon from 256 px on.
      EXPECT_EQ(size, 256);
      EXPECT_EQ(PngRgbaSize(image), (Dimensions{256, 256}));
      continue;
    }
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, size);
    EXPECT_EQ(header.biHeight, 2 * size) << "colour and mask";
    EXPECT_EQ(header.biBitCount, 32);
  }
}

TEST(ProgramIcon, IsTheOnlyIconSoLookingUp129FindsNothing) {
  EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource129)), nullptr);
}

}  // namespace

// What Windows shows and decides from must name the version the program
// compares with the platform's announcement: the file's Properties, and the
// manifest, which also keeps the program from asking for elevation.
TEST(ProgramVersion, PropertiesAndManifestCarryTheProgramsOwnVersion) {
  wchar_t path[MAX_PATH]{};
  ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  DWORD size = GetFileVersionInfoSizeW(path, nullptr);
  ASSERT_GT(size, 0u) << "no VERSIONINFO";
  std::string info(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, info.data()));
  const std::string version = norvak::kClientVersion;
  const std::wstring wideVersion(version.begin(), version.end());
  for (const wchar_t* key : {L"\\StringFileInfo\\080404b0\\FileVersion", L"\\StringFileInfo\\080404b0\\ProductVersion"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(key)));
    wchar_t* text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), key, reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), wideVersion);
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionLS));

  Bytes manifest = ResourceBytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
  const std::string_view text(reinterpret_cast<const char*>(manifest.data()), manifest.size());
  EXPECT_NE(text.find("name=\"Norvak.Client\" version=\"" + numbers + "\""), std::string_view::npos) << numbers;
  EXPECT_NE(text.find("level=\"asInvoker\""), std::string_view::npos);
  std::string padded = version;
  for (auto parts = std::count(version.begin(), version.end(), '.') + 1; parts < 4; ++parts) padded += ".0";
  EXPECT_EQ(numbers, padded);
}
