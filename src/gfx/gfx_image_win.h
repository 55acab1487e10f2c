#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_encoders_win.h"
#include "gfx/gfx_memory_stream_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

struct GfxPropertyItem {
  PROPID id = 0;
  WORD type = 0;
  std::vector<std::uint8_t> value;
};

struct GfxPalette {
  UINT flags = 0;
  std::vector<Gdiplus::ARGB> entries;
};

// A picture (GpImage). An image loaded from bytes owns the memory stream it
// decodes from, so the caller's bytes may go at once.
class GfxImage : public GfxObject<Gdiplus::GpImage, gfx_detail::DisposeImage> {
  using Base = GfxObject<Gdiplus::GpImage, gfx_detail::DisposeImage>;

 public:
  GfxImage() = default;
  GfxImage(GfxImage&& other) noexcept = default;
  GfxImage& operator=(GfxImage&& other) noexcept;
  ~GfxImage() { Release(); }

  // Disposes the image, then closes its stream; false when none is held.
  bool Release() noexcept;
  // Takes a native image, releasing the one held before.
  void Adopt(Gdiplus::GpImage* image) noexcept;

  // An empty block loads nothing and leaves the image empty.
  bool LoadFromBytes(std::span<const std::uint8_t> data, bool useIcm = false);
  bool LoadFromFile(std::string_view path, bool useIcm = false);
  bool LoadFromFile(std::wstring_view path, bool useIcm = false);
  bool Clone(GfxImage& target) const;

  unsigned GetWidth() const;
  unsigned GetHeight() const;
  Gdiplus::ImageType GetType() const;
  Gdiplus::SizeF GetDimension() const;
  Gdiplus::RectF GetBounds(Gdiplus::Unit* unit = nullptr) const;
  float GetHorizontalResolution() const;
  float GetVerticalResolution() const;
  unsigned GetFlags() const;
  // The file format as a GUID text; empty when unknown.
  std::string GetRawFormat() const;
  Gdiplus::PixelFormat GetPixelFormat() const;
  GfxPalette GetPalette() const;
  bool SetPalette(const GfxPalette& palette);
  bool GetThumbnail(unsigned width, unsigned height, GfxImage& target) const;
  unsigned GetFrameCount(std::string_view dimension) const;
  std::vector<std::string> GetFrameDimensions() const;
  bool SelectActiveFrame(std::string_view dimension, unsigned index);
  bool RotateFlip(Gdiplus::RotateFlipType type);

  unsigned GetPropertyCount() const;
  std::vector<PROPID> GetPropertyIds() const;
  // Size in bytes of the GDI+ property record (0 when there is none).
  unsigned GetPropertyItemSize(PROPID id) const;
  std::optional<GfxPropertyItem> GetPropertyItem(PROPID id) const;
  bool SetPropertyItem(const GfxPropertyItem& item);
  bool RemovePropertyItem(PROPID id);

  // The parameters the encoder `encoderClsid` accepts for this image.
  EncoderParameterList GetEncoderParameters(std::string_view encoderClsid) const;

  // Saves through the encoder of `formatId` (BMP when none is given);
  // false, with no call made, when no encoder matches.
  bool SaveToFile(std::string_view path, std::string_view formatId = kBmpFormatText,
                  const EncoderParameterList* parameters = nullptr) const;
  bool SaveToFile(std::wstring_view path, std::string_view formatId = kBmpFormatText,
                  const EncoderParameterList* parameters = nullptr) const;
  // Encodes into bytes (the image's own format when none is given); empty
  // when no encoder matches or the save fails.
  std::vector<std::uint8_t> SaveToBytes(std::string_view formatId = {},
                                        const EncoderParameterList* parameters = nullptr) const;
  bool SaveNextFrame(const EncoderParameterList& parameters);
  bool SaveImageAsNextFrame(const GfxImage& frame, const EncoderParameterList& parameters);

 protected:
  // Stores a created image (and the stream it reads from) after releasing
  // the old ones. True when `ok`. By reference, as in StoreCreated.
  template <typename Created>
  bool StoreImage(bool ok, Created* const& created, GfxMemoryStream* stream = nullptr) noexcept {
    return StoreNativeImage(ok, created, stream);
  }

 private:
  bool StoreNativeImage(bool ok, Gdiplus::GpImage* created, GfxMemoryStream* stream) noexcept;
  bool SaveToFileWide(const std::wstring& path, std::string_view formatId,
                      const EncoderParameterList* parameters) const;

  GfxMemoryStream stream_;
};

}  // namespace norvak
