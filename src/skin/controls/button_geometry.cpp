#include "skin/controls/button_geometry.h"

namespace norvak {

ButtonSkinKind ButtonSkinKindOf(unsigned long style) {
  const bool b1 = (style & 0x1) != 0, b2 = (style & 0x2) != 0, b4 = (style & 0x4) != 0, b8 = (style & 0x8) != 0;
  if ((style & kOwnerDrawStyle) == kOwnerDrawStyle) return ButtonSkinKind::None;
  if (!b2 && !b4 && !(b1 && b8)) return ButtonSkinKind::Push;
  if (b2 && !b4) return ButtonSkinKind::CheckBox;
  if (b1 && b8 && !b2 && !b4) return ButtonSkinKind::Radio;
  return ButtonSkinKind::None;
}

BoxF CheckBoxGlyph(int x, int y, int, int height) {
  return {static_cast<float>(x), static_cast<float>(y + (height - kCheckBoxSide) / 2), kCheckBoxSide, kCheckBoxSide};
}

BoxF RadioCircle(int x, int y, int, int height) {
  return {static_cast<float>(x + 2), static_cast<float>(y + (height - kRadioSide) / 2), kRadioSide, kRadioSide};
}

BoxF RadioInner(int x, int y, int width, int height) {
  const BoxF outer = RadioCircle(x, y, width, height);
  return {outer.x + 1.5f, outer.y + 1.5f, 9, 9};
}

BoxF RadioDot(int x, int y, int width, int height) {
  const BoxF outer = RadioCircle(x, y, width, height);
  return {outer.x + 3, outer.y + 3, 6, 6};
}

BoxF GlyphButtonText(int x, int y, int width, int height) {
  constexpr int kTextStart = kCheckBoxSide + 4;
  return {static_cast<float>(x + kTextStart), static_cast<float>(y), static_cast<float>(width - kTextStart),
          static_cast<float>(height)};
}

bool ButtonBecomesHot(const HotControl& hot, int number) {
  return hot.number != number || hot.kind != kHotKindButton;
}

bool EditBecomesHot(const HotControl& hot, int number, const void* parent) {
  return !(hot.number == number && hot.kind == kHotKindEdit && hot.editParent == parent);
}

bool ComboBecomesHot(const HotControl& hot, int number) {
  return !(number >= 1 && hot.number == number && hot.kind == kHotKindCombo);
}

}  // namespace norvak
