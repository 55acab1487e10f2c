/*
 * Manages the GDI+ object that holds text layout settings: flags, alignment, trimming, tab stops,
 * digit substitution and measurable ranges. A format is created from flags and a language, or
 * cloned from one of the two generic formats, and is then adjusted through its handle. Setters
 * return success, while scalar getters return a preset value when GDI+ writes nothing.
 */
#include "gfx/gfx_string_format_win.h"

namespace norvak {

bool GfxStringFormat::Create(int flags, LANGID language) {
  Gdiplus::GpStringFormat* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateStringFormat, flags, language, &created), created);
}

// The generic formats are shared by GDI+; a clone is ours to delete.
bool GfxStringFormat::CreateGenericDefault() {
  Gdiplus::GpStringFormat* shared = nullptr;
  Gdiplus::GpStringFormat* created = nullptr;
  // The && keeps the clone from running with a null source when the shared format cannot be
  // fetched; created then stays null and ok is false.
  const bool ok = GDIP_OK(GdipStringFormatGetGenericDefault, &shared) &&
                  GDIP_OK(GdipCloneStringFormat, shared, &created);
  return StoreCreated(ok, created);
}

bool GfxStringFormat::CreateGenericTypographic() {
  Gdiplus::GpStringFormat* shared = nullptr;
  Gdiplus::GpStringFormat* created = nullptr;
  const bool ok = GDIP_OK(GdipStringFormatGetGenericTypographic, &shared) &&
                  GDIP_OK(GdipCloneStringFormat, shared, &created);
  return StoreCreated(ok, created);
}

bool GfxStringFormat::Clone(GfxStringFormat& target) const {
  Gdiplus::GpStringFormat* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipCloneStringFormat, Handle(), &created), created);
}

bool GfxStringFormat::SetFlags(int flags) {
  return GDIP_OK(GdipSetStringFormatFlags, Handle(), flags);
}
int GfxStringFormat::GetFlags() const {
  INT flags = 0;
  GDIP_OK(GdipGetStringFormatFlags, Handle(), &flags);
  return flags;
}
// Near and Far follow the reading direction, so Near is the left edge for left-to-right text and
// the right edge for right-to-left text.
bool GfxStringFormat::SetAlignment(Gdiplus::StringAlignment alignment) {
  return GDIP_OK(GdipSetStringFormatAlign, Handle(), alignment);
}
Gdiplus::StringAlignment GfxStringFormat::GetAlignment() const {
  Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
  GDIP_OK(GdipGetStringFormatAlign, Handle(), &alignment);
  return alignment;
}
bool GfxStringFormat::SetLineAlignment(Gdiplus::StringAlignment alignment) {
  return GDIP_OK(GdipSetStringFormatLineAlign, Handle(), alignment);
}
Gdiplus::StringAlignment GfxStringFormat::GetLineAlignment() const {
  Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
  GDIP_OK(GdipGetStringFormatLineAlign, Handle(), &alignment);
  return alignment;
}
bool GfxStringFormat::SetTrimming(Gdiplus::StringTrimming trimming) {
  return GDIP_OK(GdipSetStringFormatTrimming, Handle(), trimming);
}
Gdiplus::StringTrimming GfxStringFormat::GetTrimming() const {
  Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingNone;
  GDIP_OK(GdipGetStringFormatTrimming, Handle(), &trimming);
  return trimming;
}
// Takes the numeric values of the GDI+ HotkeyPrefix enum. With the Show value, "&File" is drawn
// with the F underlined and no ampersand.
bool GfxStringFormat::SetHotkeyPrefix(int prefix) {
  return GDIP_OK(GdipSetStringFormatHotkeyPrefix, Handle(), prefix);
}
int GfxStringFormat::GetHotkeyPrefix() const {
  INT prefix = 0;
  GDIP_OK(GdipGetStringFormatHotkeyPrefix, Handle(), &prefix);
  return prefix;
}
// Stops are distances, not positions: the first counts from firstTabOffset and later ones from the
// stop before. An offset of 10 with {50, 100} puts stops at 60 and 160.
bool GfxStringFormat::SetTabStops(float firstTabOffset, std::span<const float> tabStops) {
  return GDIP_OK(GdipSetStringFormatTabStops, Handle(), firstTabOffset, CountOf(tabStops),
                 tabStops.data());
}
std::vector<float> GfxStringFormat::GetTabStops(float& firstTabOffset) const {
  // Cleared up front so that the early returns leave a defined value. When the format has no
  // stops, the stored offset is not read and the caller gets 0.
  firstTabOffset = 0;
  INT count = 0;
  if (!GDIP_OK(GdipGetStringFormatTabStopCount, Handle(), &count) || count <= 0) return {};
  std::vector<float> stops(static_cast<std::size_t>(count));
  if (!GDIP_OK(GdipGetStringFormatTabStops, Handle(), count, &firstTabOffset, stops.data())) {
    return {};
  }
  return stops;
}
bool GfxStringFormat::SetDigitSubstitution(LANGID language,
                                           Gdiplus::StringDigitSubstitute substitute) {
  return GDIP_OK(GdipSetStringFormatDigitSubstitution, Handle(), language, substitute);
}
Gdiplus::StringDigitSubstitute GfxStringFormat::GetDigitSubstitution(LANGID* language) const {
  LANGID read = 0;
  Gdiplus::StringDigitSubstitute substitute = Gdiplus::StringDigitSubstituteUser;
  GDIP_OK(GdipGetStringFormatDigitSubstitution, Handle(), &read, &substitute);
  // The language is optional, so callers interested in the mode alone may pass null. Otherwise it
  // is written even after a failed call, as 0 if GDI+ stored nothing.
  if (language) *language = read;
  return substitute;
}
// A range is a first index and a length, so {6, 5} covers characters 6 to 10. GDI+ accepts at most
// 32 ranges per format.
bool GfxStringFormat::SetMeasurableCharacterRanges(
    std::span<const Gdiplus::CharacterRange> ranges) {
  return GDIP_OK(GdipSetStringFormatMeasurableCharacterRanges, Handle(), CountOf(ranges),
                 ranges.data());
}
int GfxStringFormat::GetMeasurableCharacterRangeCount() const {
  INT count = 0;
  GDIP_OK(GdipGetStringFormatMeasurableCharacterRangeCount, Handle(), &count);
  return count;
}

}  // namespace norvak
