#pragma once
// Image encoders, format identifiers as GUID texts, and encoder parameters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gdiplus_flat_win.h"

namespace norvak {

inline constexpr std::string_view kPngFormatText = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kBmpFormatText = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr std::string_view kJpegFormatText = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";

// One installed encoder, texts in UTF-8, identifiers in registry form.
struct ImageEncoderInfo {
  std::string clsid;
  std::string formatId;
  std::string codecName;
  std::string dllName;
  std::string formatDescription;
  std::string filenameExtension;
  std::string mimeType;
  std::uint32_t flags = 0;
  std::uint32_t version = 0;
  std::uint32_t signatureCount = 0;
  std::uint32_t signatureSize = 0;
  std::vector<std::uint8_t> signaturePatterns;
  std::vector<std::uint8_t> signatureMasks;
};

// One encoder parameter: its GUID text, how many values of which
// EncoderParameterValueType, and the values' bytes.
struct GfxEncoderParameter {
  std::string guid;
  std::uint32_t valueCount = 0;
  std::uint32_t valueType = 0;
  std::vector<std::uint8_t> values;
};
using EncoderParameterList = std::vector<GfxEncoderParameter>;

// Fills `encoders` in the platform's order; returns their count (0 and an
// empty list when the query fails).
int ListImageEncoders(std::vector<ImageEncoderInfo>& encoders);

// The CLSID text of the first encoder whose format text equals `formatId`
// exactly (case matters); empty when none does.
std::string EncoderForFormat(std::string_view formatId);

std::string GuidToText(const GUID& guid);
// False when the text is not a GUID in registry form.
bool TextToGuid(std::string_view text, GUID& guid);

namespace gfx_detail {

// Bytes each value of an EncoderParameterValueType takes; 0 when unknown.
std::size_t EncoderValueSize(std::uint32_t type);

// The GDI+ EncoderParameters block for a list; it points into the list's
// value bytes, so both must outlive the call that uses it.
class EncoderParameterBlock {
 public:
  // False when a parameter's GUID is malformed or its bytes are fewer than
  // its values need.
  bool Build(const EncoderParameterList& list);
  const Gdiplus::EncoderParameters* Get() const;

 private:
  std::vector<std::uint64_t> storage_;
};

}  // namespace gfx_detail

}  // namespace norvak
