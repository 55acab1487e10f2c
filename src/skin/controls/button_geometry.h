#pragma once
// Which buttons get a skin, where a check box draws its box and its text,
// and when the mouse entering a control makes it the window's hot one.

#include "ui/display_scale.h"

namespace norvak {

enum class ButtonSkinKind { None, Push, CheckBox, Radio };

// From the button's style: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON),
// check boxes (BS_CHECKBOX, BS_AUTOCHECKBOX) and automatic radio buttons.
// Owner-drawn buttons, three-state check boxes, plain radio buttons, group
// boxes and split buttons are left alone.
ButtonSkinKind ButtonSkinKindOf(unsigned long style);

inline constexpr unsigned long kOwnerDrawStyle = 0xB;
inline constexpr int kCheckBoxSide = 13;
inline constexpr int kRadioSide = 12;

struct BoxF {
  float x = 0, y = 0, width = 0, height = 0;
};

// The 13 × 13 glyph (at 96 DPI; scaled with the display) of a check box
// whose client area is (x, y, w, h).
BoxF CheckBoxGlyph(int x, int y, int width, int height, const DisplayScale& scale = {});
// The outer circle of a radio button, then its white inner circle and its dot.
BoxF RadioCircle(int x, int y, int width, int height, const DisplayScale& scale = {});
BoxF RadioInner(int x, int y, int width, int height, const DisplayScale& scale = {});
BoxF RadioDot(int x, int y, int width, int height, const DisplayScale& scale = {});
// Where the text of a check box or radio button goes: right of its glyph.
BoxF GlyphButtonText(int x, int y, int width, int height, const DisplayScale& scale = {});

// The window's record of the control drawn hot (kind numbers as the
// window record keeps them).
struct HotControl {
  int kind = 0;  // 0 button, 1 edit box, 3 combo box
  int number = 0;
  const void* editParent = nullptr;
};

inline constexpr int kHotKindButton = 0;
inline constexpr int kHotKindEdit = 1;
inline constexpr int kHotKindCombo = 3;

// Whether a mouse move over the control must draw it hot: it is not already
// the window's hot control. Moves within one control repaint it once.
bool ButtonBecomesHot(const HotControl& hot, int number);
bool EditBecomesHot(const HotControl& hot, int number, const void* parent);
bool ComboBecomesHot(const HotControl& hot, int number);

}  // namespace norvak
