/*
 * Decides from a button's style bits which skin it gets, places the glyph and text of check boxes
 * and radio buttons, and tells whether a mouse move changes the hot control. The inner circle and
 * the dot are derived from the outer circle, so moving that one moves all three.
 */
#include "skin/controls/button_geometry.h"

namespace norvak {

ButtonSkinKind ButtonSkinKindOf(unsigned long style) {
  const bool b1 = (style & 0x1) != 0, b2 = (style & 0x2) != 0, b4 = (style & 0x4) != 0, b8 = (style & 0x8) != 0;
  // Has to come first: 0xB has bit 2 set and bit 4 clear, so it would pass for a check box below.
  if ((style & kOwnerDrawStyle) == kOwnerDrawStyle) return ButtonSkinKind::None;
  if (!b2 && !b4 && !(b1 && b8)) return ButtonSkinKind::Push;
  if (b2 && !b4) return ButtonSkinKind::CheckBox;
  if (b1 && b8 && !b2 && !b4) return ButtonSkinKind::Radio;
  return ButtonSkinKind::None;
}

BoxF CheckBoxGlyph(int x, int y, int, int height, const DisplayScale& scale) {
  const int side = scale.Px(kCheckBoxSide);
  const float sideF = static_cast<float>(side);
  // Centred in height only: a side of 13 in a height of 21 starts 4 pixels down.
  return {static_cast<float>(x), static_cast<float>(y + (height - side) / 2), sideF, sideF};
}

BoxF RadioCircle(int x, int y, int, int height, const DisplayScale& scale) {
  const int side = scale.Px(kRadioSide);
  const float sideF = static_cast<float>(side);
  return {static_cast<float>(x + scale.Px(2)), static_cast<float>(y + (height - side) / 2), sideF, sideF};
}

BoxF RadioInner(int x, int y, int width, int height, const DisplayScale& scale) {
  const BoxF outer = RadioCircle(x, y, width, height, scale);
  // At 96 DPI, 1.5 + 9 + 1.5 makes up the 12 pixels of the outer circle, which centres the inner
  // one. The dot does the same with 3 + 6 + 3.
  const float inset = scale.Px(1.5f), side = scale.Px(9.0f);
  return {outer.x + inset, outer.y + inset, side, side};
}

BoxF RadioDot(int x, int y, int width, int height, const DisplayScale& scale) {
  const BoxF outer = RadioCircle(x, y, width, height, scale);
  const float inset = scale.Px(3.0f), side = scale.Px(6.0f);
  return {outer.x + inset, outer.y + inset, side, side};
}

BoxF GlyphButtonText(int x, int y, int width, int height, const DisplayScale& scale) {
  const int textStart = scale.Px(kCheckBoxSide + 4);
  return {static_cast<float>(x + textStart), static_cast<float>(y), static_cast<float>(width - textStart),
          static_cast<float>(height)};
}

bool ButtonBecomesHot(const HotControl& hot, int number) {
  // The number alone is not enough, since a control of another kind may carry the same one.
  return hot.number != number || hot.kind != kHotKindButton;
}

bool EditBecomesHot(const HotControl& hot, int number, const void* parent) {
  // An edit box is told apart by its parent as well: the same number under another parent is
  // another edit box.
  return !(hot.number == number && hot.kind == kHotKindEdit && hot.editParent == parent);
}

bool ComboBecomesHot(const HotControl& hot, int number) {
  // A number below 1 gives true whatever is hot.
  return !(number >= 1 && hot.number == number && hot.kind == kHotKindCombo);
}

}  // namespace norvak
