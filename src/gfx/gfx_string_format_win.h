/*
 * Gives a GDI+ string format a typed C++ face. The base class template is handed the native type
 * and its deleter, while this class adds creation, copying and access to the settings. Creators
 * and setters answer with a bool; getters hand back the value itself and leave the object const.
 */
#pragma once
#include <span>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

// Text layout rules (GpStringFormat): alignment, trimming, flags.
class GfxStringFormat : public GfxObject<Gdiplus::GpStringFormat, gfx_detail::DeleteStringFormat> {
 public:
  GfxStringFormat() = default;

  bool Create(int flags = 0, LANGID language = 0);
  bool CreateGenericDefault();
  bool CreateGenericTypographic();
  // Const on this side: the copy goes into `target`, which the caller supplies.
  bool Clone(GfxStringFormat& target) const;

  bool SetFlags(int flags);
  int GetFlags() const;
  bool SetAlignment(Gdiplus::StringAlignment alignment);
  Gdiplus::StringAlignment GetAlignment() const;
  bool SetLineAlignment(Gdiplus::StringAlignment alignment);
  Gdiplus::StringAlignment GetLineAlignment() const;
  bool SetTrimming(Gdiplus::StringTrimming trimming);
  Gdiplus::StringTrimming GetTrimming() const;
  bool SetHotkeyPrefix(int prefix);
  int GetHotkeyPrefix() const;
  bool SetTabStops(float firstTabOffset, std::span<const float> tabStops);
  // The tab stops; `firstTabOffset` receives the offset of the first.
  std::vector<float> GetTabStops(float& firstTabOffset) const;
  bool SetDigitSubstitution(LANGID language, Gdiplus::StringDigitSubstitute substitute);
  // `language` is an optional second result: leave it null when the substitution mode alone is
  // wanted.
  Gdiplus::StringDigitSubstitute GetDigitSubstitution(LANGID* language = nullptr) const;
  bool SetMeasurableCharacterRanges(std::span<const Gdiplus::CharacterRange> ranges);
  int GetMeasurableCharacterRangeCount() const;
};

}  // namespace norvak
