/*
 * Lists the installed image encoders as plain records, picks one by its format text and packs
 * encoder parameters into the native block GDI+ takes. GUIDs cross between text and native form
 * through GuidValue in both directions. The listing copies everything out of a temporary buffer,
 * while the parameter block only points at its source list: build it, pass Get() to the call, and
 * leave the list unchanged until that call returns.
 */
#include "gfx/gfx_encoders_win.h"

#include <cstddef>

#include "web/wide_text_win.h"
#include "gfx/guid_text.h"

namespace norvak {

namespace {

GuidValue ToGuidValue(const GUID& guid) {
  GuidValue value;
  value.data1 = guid.Data1;
  value.data2 = guid.Data2;
  value.data3 = guid.Data3;
  for (std::size_t i = 0; i < value.data4.size(); ++i) value.data4[i] = guid.Data4[i];
  return value;
}

// A null codec text becomes an empty string instead of reaching the converter.
std::string TextOf(const WCHAR* text) {
  return text ? FromWideText(text, CP_UTF8) : std::string();
}

std::vector<std::uint8_t> BytesOf(const BYTE* bytes, std::size_t count) {
  if (bytes == nullptr || count == 0) return {};
  return std::vector<std::uint8_t>(bytes, bytes + count);
}

}  // namespace

namespace gfx_detail {

std::size_t EncoderValueSize(std::uint32_t type) {
  switch (type) {
    case Gdiplus::EncoderParameterValueTypeByte:
    case Gdiplus::EncoderParameterValueTypeASCII:
    case Gdiplus::EncoderParameterValueTypeUndefined:
      return 1;
    case Gdiplus::EncoderParameterValueTypeShort:
      return 2;
    case Gdiplus::EncoderParameterValueTypeLong:
      return 4;
    // A rational is a pair of 32-bit numbers and so is a long range, 2 * 4 bytes; the rational
    // range below holds two rationals, 16 bytes.
    case Gdiplus::EncoderParameterValueTypeRational:
    case Gdiplus::EncoderParameterValueTypeLongRange:
      return 8;
    case Gdiplus::EncoderParameterValueTypeRationalRange:
      return 16;
    default:
      return 0;
  }
}

}  // namespace gfx_detail

std::string GuidToText(const GUID& guid) { return GuidText(ToGuidValue(guid)); }

bool TextToGuid(std::string_view text, GUID& guid) {
  const std::optional<GuidValue> value = ParseGuidText(text);
  // Returns before the first write, so a malformed text leaves `guid` as it was.
  if (!value) return false;
  guid.Data1 = value->data1;
  guid.Data2 = value->data2;
  guid.Data3 = value->data3;
  for (std::size_t i = 0; i < value->data4.size(); ++i) guid.Data4[i] = value->data4[i];
  return true;
}

int ListImageEncoders(std::vector<ImageEncoderInfo>& encoders) {
  encoders.clear();
  UINT count = 0;
  UINT byteSize = 0;
  if (!GDIP_OK(GdipGetImageEncodersSize, &count, &byteSize) || count == 0 || byteSize == 0) {
    return 0;
  }
  // The codec records come first, the texts they point to after them.
  std::vector<std::uint64_t> buffer((byteSize + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
  // Eight-byte elements keep the records and their pointers aligned; the size is rounded up, so
  // 1001 bytes take (1001 + 7) / 8 = 126 elements.
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (!GDIP_OK(GdipGetImageEncoders, count, byteSize, codecs)) return 0;
  for (UINT i = 0; i < count; ++i) {
    const Gdiplus::ImageCodecInfo& codec = codecs[i];
    // Signatures lie end to end: 2 of 4 bytes each give 8 pattern bytes and as many mask bytes.
    const std::size_t signatureBytes =
        static_cast<std::size_t>(codec.SigCount) * static_cast<std::size_t>(codec.SigSize);
    encoders.push_back(ImageEncoderInfo{
        GuidToText(codec.Clsid), GuidToText(codec.FormatID), TextOf(codec.CodecName),
        TextOf(codec.DllName), TextOf(codec.FormatDescription), TextOf(codec.FilenameExtension),
        TextOf(codec.MimeType), static_cast<std::uint32_t>(codec.Flags),
        static_cast<std::uint32_t>(codec.Version), static_cast<std::uint32_t>(codec.SigCount),
        static_cast<std::uint32_t>(codec.SigSize), BytesOf(codec.SigPattern, signatureBytes),
        BytesOf(codec.SigMask, signatureBytes)});
  }
  return static_cast<int>(encoders.size());
}

std::string EncoderForFormat(std::string_view formatId) {
  std::vector<ImageEncoderInfo> encoders;
  // The count can be ignored: a failed query leaves the list empty and the loop finds nothing.
  ListImageEncoders(encoders);
  for (const ImageEncoderInfo& encoder : encoders) {
    if (encoder.formatId == formatId) return encoder.clsid;
  }
  return {};
}

namespace gfx_detail {

bool EncoderParameterBlock::Build(const EncoderParameterList& list) {
  // Cleared first and again on refusal, so Get() returns null after a failed Build.
  storage_.clear();
  // With 64-bit pointers two parameters need 8 + 2 * 32 = 72 bytes, nine storage elements. An
  // empty list still gets room for the one declared element, with a Count of 0.
  const std::size_t bytes = offsetof(Gdiplus::EncoderParameters, Parameter) +
                            (list.empty() ? 1 : list.size()) * sizeof(Gdiplus::EncoderParameter);
  storage_.assign((bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);
  auto* block = reinterpret_cast<Gdiplus::EncoderParameters*>(storage_.data());
  block->Count = static_cast<UINT>(list.size());
  // The parameters run past the one-element array the header declares.
  auto* parameters = reinterpret_cast<Gdiplus::EncoderParameter*>(
      reinterpret_cast<unsigned char*>(storage_.data()) +
      offsetof(Gdiplus::EncoderParameters, Parameter));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const GfxEncoderParameter& source = list[i];
    Gdiplus::EncoderParameter& target = parameters[i];
    const std::size_t valueSize = EncoderValueSize(source.valueType);
    // More bytes than needed are accepted, fewer are not: two values of the long type need 8.
    if (!TextToGuid(source.guid, target.Guid) || valueSize == 0 ||
        source.values.size() < valueSize * source.valueCount) {
      storage_.clear();
      return false;
    }
    target.NumberOfValues = source.valueCount;
    target.Type = source.valueType;
    // GDI+ only reads through this pointer.
    target.Value = const_cast<std::uint8_t*>(source.values.data());
  }
  return true;
}

const Gdiplus::EncoderParameters* EncoderParameterBlock::Get() const {
  if (storage_.empty()) return nullptr;
  return reinterpret_cast<const Gdiplus::EncoderParameters*>(storage_.data());
}

}  // namespace gfx_detail

}  // namespace norvak
