/*
 * Wraps a native GDI+ image: loads it from bytes or a file, reads its size, palette, frames and
 * metadata, and saves it through an encoder. Loads, clones and thumbnails first create a native
 * image and then pass it to StoreImage, which drops the old picture and keeps the new one, along
 * with the memory stream it reads from, if any. Records of variable size are fetched in two steps,
 * size first and then contents, into 64-bit aligned buffers, and copied out into vectors. Saving
 * turns a format text into an encoder GUID and the parameter list into a native block.
 */
#include "gfx/gfx_image_win.h"

#include <cstring>

#include "web/wide_text_win.h"

namespace norvak {


// Releases first, so the old image goes while its own stream is still open; moving stream_ over
// earlier would pull that stream from under it. Without the self check, Release would dispose the
// very image being moved.
GfxImage& GfxImage::operator=(GfxImage&& other) noexcept {
  if (this != &other) {
    Release();
    Base::operator=(std::move(other));
    stream_ = std::move(other.stream_);
  }
  return *this;
}

// Wraps the base method so that image and stream go together. The result speaks for the image
// alone; the stream is closed in either case.
bool GfxImage::Release() noexcept {
  // The image first: GDI+ may still read from the stream until it is gone.
  const bool released = Base::Release();
  stream_.Close();
  return released;
}

// Handing in the image already held does nothing; without that check Release would dispose it and
// the dead pointer would be stored again. An adopted image gets no stream here, so a stream it
// reads from must be kept alive by the caller.
void GfxImage::Adopt(Gdiplus::GpImage* image) noexcept {
  if (image == Handle()) return;
  Release();
  Base::Adopt(image);
}

// The old image and stream go even when `ok` is false, so a failed load or clone leaves the target
// empty instead of with its former picture. On failure `created` is not looked at and the stream
// stays with the caller.
bool GfxImage::StoreNativeImage(bool ok, Gdiplus::GpImage* created,
                                GfxMemoryStream* stream) noexcept {
  Release();
  if (ok) {
    Base::Adopt(created);
    if (stream) stream_ = std::move(*stream);
  }
  return ok;
}

// GDI+ may read pixels from the stream long after the load call has returned, so the stream is
// moved into the object together with the image.
bool GfxImage::LoadFromBytes(std::span<const std::uint8_t> data, bool useIcm) {
  GfxMemoryStream stream;
  // Emptiness is tested here because Open is also used with an empty span: SaveToBytes gets its
  // blank stream to write to that way.
  IStream* source = data.empty() ? nullptr : stream.Open(data);
  if (source == nullptr) {
    Release();
    return gfx_detail::Refuse();
  }
  Gdiplus::GpImage* created = nullptr;
  // The ICM variants apply colour profile data embedded in the picture.
  const bool ok = useIcm ? GDIP_OK(GdipLoadImageFromStreamICM, source, &created)
                         : GDIP_OK(GdipLoadImageFromStream, source, &created);
  return StoreImage(ok, created, &stream);
}

bool GfxImage::LoadFromFile(std::string_view path, bool useIcm) {
  // The converted text lasts until the end of this full expression, so the view on it stays valid
  // throughout the call.
  return LoadFromFile(std::wstring_view(ToWideText(path)), useIcm);
}

bool GfxImage::LoadFromFile(std::wstring_view path, bool useIcm) {
  // A view need not end in a null character, which GDI+ expects of a path, so the text is copied
  // first.
  const std::wstring wide(path);
  Gdiplus::GpImage* created = nullptr;
  const bool ok = useIcm ? GDIP_OK(GdipLoadImageFromFileICM, wide.c_str(), &created)
                         : GDIP_OK(GdipLoadImageFromFile, wide.c_str(), &created);
  return StoreImage(ok, created);
}

// The target lets go of its old image only after the clone call has returned.
bool GfxImage::Clone(GfxImage& target) const {
  Gdiplus::GpImage* created = nullptr;
  const bool ok = GDIP_OK(GdipCloneImage, Handle(), &created);
  return target.StoreImage(ok, created);
}

// The preset 0 is what the caller gets when the call fails, for instance with no image held.
// Several getters below follow the same pattern with their own preset.
unsigned GfxImage::GetWidth() const {
  UINT width = 0;
  GDIP_OK(GdipGetImageWidth, Handle(), &width);
  return width;
}

unsigned GfxImage::GetHeight() const {
  UINT height = 0;
  GDIP_OK(GdipGetImageHeight, Handle(), &height);
  return height;
}

Gdiplus::ImageType GfxImage::GetType() const {
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  GDIP_OK(GdipGetImageType, Handle(), &type);
  return type;
}

Gdiplus::SizeF GfxImage::GetDimension() const {
  Gdiplus::REAL width = 0;
  Gdiplus::REAL height = 0;
  GDIP_OK(GdipGetImageDimension, Handle(), &width, &height);
  return Gdiplus::SizeF(width, height);
}

Gdiplus::RectF GfxImage::GetBounds(Gdiplus::Unit* unit) const {
  Gdiplus::RectF bounds;
  Gdiplus::Unit read = Gdiplus::UnitPixel;
  GDIP_OK(GdipGetImageBounds, Handle(), &bounds, &read);
  // When a unit is asked for, it is written even after a failed call and then holds the preset
  // pixel unit.
  if (unit) *unit = read;
  return bounds;
}

float GfxImage::GetHorizontalResolution() const {
  Gdiplus::REAL dpi = 0;
  GDIP_OK(GdipGetImageHorizontalResolution, Handle(), &dpi);
  return dpi;
}

float GfxImage::GetVerticalResolution() const {
  Gdiplus::REAL dpi = 0;
  GDIP_OK(GdipGetImageVerticalResolution, Handle(), &dpi);
  return dpi;
}

unsigned GfxImage::GetFlags() const {
  UINT flags = 0;
  GDIP_OK(GdipGetImageFlags, Handle(), &flags);
  return flags;
}

// The text can be passed back as a format id; SaveToBytes does so to keep the image's own format.
std::string GfxImage::GetRawFormat() const {
  GUID format{};
  if (!GDIP_OK(GdipGetImageRawFormat, Handle(), &format)) return {};
  return GuidToText(format);
}

Gdiplus::PixelFormat GfxImage::GetPixelFormat() const {
  Gdiplus::PixelFormat format = 0;
  GDIP_OK(GdipGetImagePixelFormat, Handle(), &format);
  return format;
}

// ColorPalette declares a single entry, but the real record goes on past it: 16 colours take 8 +
// 16 * 4 = 72 bytes. A record shorter than the struct counts as no palette.
GfxPalette GfxImage::GetPalette() const {
  INT size = 0;
  if (!GDIP_OK(GdipGetImagePaletteSize, Handle(), &size) ||
      size < static_cast<INT>(sizeof(Gdiplus::ColorPalette))) {
    return {};
  }
  // Rounding up to whole 64-bit words gives the record proper alignment and enough room: 72 bytes
  // take 9 words, 76 take 10.
  std::vector<std::uint64_t> buffer((static_cast<std::size_t>(size) + 7) / 8);
  auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
  if (!GDIP_OK(GdipGetImagePalette, Handle(), palette, size)) return {};
  // The reported Count is capped by what fits in the buffer, so a larger one cannot lead to
  // reading past the end. For 72 bytes the room is (72 - 8) / 4 = 16 entries.
  const std::size_t room = (static_cast<std::size_t>(size) - offsetof(Gdiplus::ColorPalette, Entries)) /
                           sizeof(Gdiplus::ARGB);
  const std::size_t count = std::min<std::size_t>(palette->Count, room);
  const auto* entries = reinterpret_cast<const Gdiplus::ARGB*>(
      reinterpret_cast<const unsigned char*>(buffer.data()) +
      offsetof(Gdiplus::ColorPalette, Entries));
  return GfxPalette{palette->Flags, std::vector<Gdiplus::ARGB>(entries, entries + count)};
}

bool GfxImage::SetPalette(const GfxPalette& palette) {
  // Space for one entry is kept even when there are none, as the struct itself declares one: an
  // empty palette takes 8 + 4 = 12 bytes, or two words, with Count 0. Three colours take 20 bytes,
  // or three words.
  const std::size_t bytes = offsetof(Gdiplus::ColorPalette, Entries) +
                            std::max<std::size_t>(palette.entries.size(), 1) * sizeof(Gdiplus::ARGB);
  std::vector<std::uint64_t> buffer((bytes + 7) / 8, 0);
  auto* native = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
  native->Flags = palette.flags;
  native->Count = static_cast<UINT>(palette.entries.size());
  std::memcpy(reinterpret_cast<unsigned char*>(buffer.data()) +
                  offsetof(Gdiplus::ColorPalette, Entries),
              palette.entries.data(), palette.entries.size() * sizeof(Gdiplus::ARGB));
  return GDIP_OK(GdipSetImagePalette, Handle(), native);
}

bool GfxImage::GetThumbnail(unsigned width, unsigned height, GfxImage& target) const {
  Gdiplus::GpImage* created = nullptr;
  // The two nulls are the abort callback and its data, so nothing can stop the call half-way.
  const bool ok =
      GDIP_OK(GdipGetImageThumbnail, Handle(), width, height, &created, nullptr, nullptr);
  return target.StoreImage(ok, created);
}

// `dimension` is a GUID text such as GetFrameDimensions returns. Text that does not parse is
// refused before GDI+ is asked, so 0 can mean refused, failed or no frames.
unsigned GfxImage::GetFrameCount(std::string_view dimension) const {
  GUID guid{};
  if (!TextToGuid(dimension, guid)) {
    gfx_detail::Refuse();
    return 0;
  }
  UINT count = 0;
  GDIP_OK(GdipImageGetFrameCount, Handle(), &guid, &count);
  return count;
}

std::vector<std::string> GfxImage::GetFrameDimensions() const {
  UINT count = 0;
  // The count is used twice: to size the array and to tell GDI+ how many GUIDs to write into it.
  if (!GDIP_OK(GdipImageGetFrameDimensionsCount, Handle(), &count) || count == 0) return {};
  std::vector<GUID> guids(count);
  if (!GDIP_OK(GdipImageGetFrameDimensionsList, Handle(), guids.data(), count)) return {};
  std::vector<std::string> texts;
  for (const GUID& guid : guids) texts.push_back(GuidToText(guid));
  return texts;
}

// Frames are numbered from 0, so a count of 3 allows 0 to 2. The choice is state of the native
// image: later size queries and saves work on the selected frame.
bool GfxImage::SelectActiveFrame(std::string_view dimension, unsigned index) {
  GUID guid{};
  if (!TextToGuid(dimension, guid)) return gfx_detail::Refuse();
  return GDIP_OK(GdipImageSelectActiveFrame, Handle(), &guid, index);
}

// Changes the image in place; after a quarter turn its width and height are swapped.
bool GfxImage::RotateFlip(Gdiplus::RotateFlipType type) {
  return GDIP_OK(GdipImageRotateFlip, Handle(), type);
}

unsigned GfxImage::GetPropertyCount() const {
  UINT count = 0;
  GDIP_OK(GdipGetPropertyCount, Handle(), &count);
  return count;
}

// An empty result stands for no properties as well as for a failed call.
std::vector<PROPID> GfxImage::GetPropertyIds() const {
  const UINT count = GetPropertyCount();
  if (count == 0) return {};
  std::vector<PROPID> ids(count);
  if (!GDIP_OK(GdipGetPropertyIdList, Handle(), count, ids.data())) return {};
  return ids;
}

unsigned GfxImage::GetPropertyItemSize(PROPID id) const {
  UINT size = 0;
  GDIP_OK(GdipGetPropertyItemSize, Handle(), id, &size);
  return size;
}

// The record is a header followed by the value, and the header's pointer leads into the same
// buffer, so the value is copied out before the buffer goes.
std::optional<GfxPropertyItem> GfxImage::GetPropertyItem(PROPID id) const {
  const UINT size = GetPropertyItemSize(id);
  if (size < sizeof(Gdiplus::PropertyItem)) return std::nullopt;
  std::vector<std::uint64_t> buffer((size + 7) / 8);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (!GDIP_OK(GdipGetPropertyItem, Handle(), id, size, item)) return std::nullopt;
  const auto* value = static_cast<const std::uint8_t*>(item->value);
  // Caps the length at what is left behind the header. In a 64-bit build the header takes 24
  // bytes, so a 30-byte record yields at most 6 value bytes.
  const std::size_t length = std::min<std::size_t>(item->length, size - sizeof(Gdiplus::PropertyItem));
  GfxPropertyItem result{item->id, item->type, {}};
  if (value != nullptr) result.value.assign(value, value + length);
  return result;
}

bool GfxImage::SetPropertyItem(const GfxPropertyItem& item) {
  Gdiplus::PropertyItem native{};
  native.id = item.id;
  native.length = static_cast<ULONG>(item.value.size());
  native.type = item.type;
  // GDI+ copies the value; it never writes through this pointer.
  native.value = const_cast<std::uint8_t*>(item.value.data());
  return GDIP_OK(GdipSetPropertyItem, Handle(), &native);
}

bool GfxImage::RemovePropertyItem(PROPID id) {
  return GDIP_OK(GdipRemovePropertyItem, Handle(), id);
}

// The Value pointers of the fetched parameters lead into the local buffer, so their bytes are
// copied into each entry. A text that is not a GUID gives an empty list.
EncoderParameterList GfxImage::GetEncoderParameters(std::string_view encoderClsid) const {
  GUID clsid{};
  if (!TextToGuid(encoderClsid, clsid)) return {};
  UINT size = 0;
  if (!GDIP_OK(GdipGetEncoderParameterListSize, Handle(), &clsid, &size) ||
      size < sizeof(Gdiplus::EncoderParameters)) {
    return {};
  }
  std::vector<std::uint64_t> buffer((size + 7) / 8);
  auto* block = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer.data());
  if (!GDIP_OK(GdipGetEncoderParameterList, Handle(), &clsid, size, block)) return {};
  const auto* parameters = reinterpret_cast<const Gdiplus::EncoderParameter*>(
      reinterpret_cast<const unsigned char*>(buffer.data()) +
      offsetof(Gdiplus::EncoderParameters, Parameter));
  EncoderParameterList list;
  for (UINT i = 0; i < block->Count; ++i) {
    const Gdiplus::EncoderParameter& parameter = parameters[i];
    GfxEncoderParameter entry{GuidToText(parameter.Guid), parameter.NumberOfValues,
                              parameter.Type, {}};
    // Values of unknown size are listed without their bytes.
    const auto* bytes = static_cast<const std::uint8_t*>(parameter.Value);
    // The size is per value: three 4-byte values make 12 bytes.
    const std::size_t size = gfx_detail::EncoderValueSize(parameter.Type) * parameter.NumberOfValues;
    if (bytes != nullptr) entry.values.assign(bytes, bytes + size);
    list.push_back(std::move(entry));
  }
  return list;
}

bool GfxImage::SaveToFile(std::string_view path, std::string_view formatId,
                          const EncoderParameterList* parameters) const {
  return SaveToFileWide(ToWideText(path), formatId, parameters);
}

bool GfxImage::SaveToFile(std::wstring_view path, std::string_view formatId,
                          const EncoderParameterList* parameters) const {
  return SaveToFileWide(std::wstring(path), formatId, parameters);
}

bool GfxImage::SaveToFileWide(const std::wstring& path, std::string_view formatId,
                              const EncoderParameterList* parameters) const {
  // Without a matching encoder nothing is saved and the last status stays
  // that of the caller's previous drawing call, not of the lookup.
  const Gdiplus::GpStatus before = gfxLastStatus;
  GUID encoder{};
  // A failed parse is what signals that no encoder matches. An id passed as empty text is treated
  // as BMP.
  if (!TextToGuid(EncoderForFormat(formatId.empty() ? kBmpFormatText : formatId), encoder)) {
    gfxLastStatus = before;
    return false;
  }
  gfx_detail::EncoderParameterBlock block;
  if (parameters && !block.Build(*parameters)) return gfx_detail::Refuse();
  return GDIP_OK(GdipSaveImageToFile, Handle(), path.c_str(), &encoder, block.Get());
}

// Encodes into a blank memory stream and reads it back whole. An empty id means the image's own
// raw format here, not BMP as in SaveToFile.
std::vector<std::uint8_t> GfxImage::SaveToBytes(std::string_view formatId,
                                                const EncoderParameterList* parameters) const {
  const std::string format = formatId.empty() ? GetRawFormat() : std::string(formatId);
  GUID encoder{};
  if (!TextToGuid(EncoderForFormat(format), encoder)) return {};
  gfx_detail::EncoderParameterBlock block;
  if (parameters && !block.Build(*parameters)) return {};
  GfxMemoryStream stream;
  IStream* target = stream.Open({});
  if (target == nullptr) return {};
  if (!GDIP_OK(GdipSaveImageToStream, Handle(), target, &encoder, block.Get())) return {};
  return stream.ReadAll();
}

// Adds to a multi-frame file that an earlier SaveToFile on this same object began. The frame
// written is the one now selected, so SelectActiveFrame comes first; GDI+ learns what to do from
// the save flag in `parameters`.
bool GfxImage::SaveNextFrame(const EncoderParameterList& parameters) {
  gfx_detail::EncoderParameterBlock block;
  if (!block.Build(parameters)) return gfx_detail::Refuse();
  return GDIP_OK(GdipSaveAdd, Handle(), block.Get());
}

// As SaveNextFrame, but the picture comes from `frame` while the open file belongs to this image,
// so the order of the two handles matters.
bool GfxImage::SaveImageAsNextFrame(const GfxImage& frame, const EncoderParameterList& parameters) {
  gfx_detail::EncoderParameterBlock block;
  if (!block.Build(parameters)) return gfx_detail::Refuse();
  return GDIP_OK(GdipSaveAddImage, Handle(), frame.Handle(), block.Get());
}

}  // namespace norvak
