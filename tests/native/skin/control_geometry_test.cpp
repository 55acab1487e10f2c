#include <gtest/gtest.h>

#include "skin/controls/button_geometry.h"
#include "skin/controls/edit_combo_geometry.h"

namespace norvak {
namespace {

// The type is a value in the low four bits, not a set of flags: 0x9 is a radio button although it
// contains 0x1. The automatic radio type is skinned while the plain one, 0x4, is not.
TEST(ButtonSkinKind, FollowsTheButtonTypeBits) {
  struct Case {
    unsigned long style;
    ButtonSkinKind kind;
  };
  const Case cases[] = {
      {0x0, ButtonSkinKind::Push},       // BS_PUSHBUTTON
      {0x1, ButtonSkinKind::Push},       // BS_DEFPUSHBUTTON
      {0x2, ButtonSkinKind::CheckBox},   // BS_CHECKBOX
      {0x3, ButtonSkinKind::CheckBox},   // BS_AUTOCHECKBOX
      {0x4, ButtonSkinKind::None},       // BS_RADIOBUTTON
      {0x5, ButtonSkinKind::None},       // BS_3STATE
      {0x6, ButtonSkinKind::None},       // BS_AUTO3STATE
      {0x7, ButtonSkinKind::None},       // BS_GROUPBOX
      {0x9, ButtonSkinKind::Radio},      // BS_AUTORADIOBUTTON
      {0xB, ButtonSkinKind::None},       // BS_OWNERDRAW
      {0xC, ButtonSkinKind::None},       // BS_SPLITBUTTON
      {0x50010003, ButtonSkinKind::CheckBox},  // with WS_CHILD | WS_VISIBLE | WS_TABSTOP
      {0x50010001, ButtonSkinKind::Push},
      {0x50010009 | 0x20, ButtonSkinKind::Radio},  // BS_LEFTTEXT does not change the type
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonSkinKindOf(c.style), c.kind) << std::hex << c.style;
}

TEST(ButtonGlyphs, SitVerticallyCentredAtTheLeft) {
  const BoxF box = CheckBoxGlyph(0, 0, 94, 31);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 9);  // (31 - 13) / 2
  EXPECT_EQ(box.width, 13);
  const BoxF circle = RadioCircle(0, 0, 88, 16);
  EXPECT_EQ(circle.x, 2);
  EXPECT_EQ(circle.y, 2);  // (16 - 12) / 2
  EXPECT_EQ(circle.width, 12);
  const BoxF dot = RadioDot(0, 0, 88, 16);
  // Compares centres instead of fixed positions, so the dot may change size as long as it stays in
  // the middle of the ring.
  EXPECT_EQ(dot.x + dot.width / 2, circle.x + circle.width / 2) << "the dot is centred in the ring";
  EXPECT_GE(GlyphButtonText(0, 0, 94, 31).x, box.x + box.width) << "text right of the box";
}

// A control counts as already hot when kind and number both match the record; an edit must match
// its parent too, because numbers can repeat under different parents. Each row asks all three
// functions about the same number, so a match of the wrong kind would show.
TEST(HotTracking, ARepaintOnlyWhenTheControlBecomesTheHotOne) {
  // Only the addresses of these two are used, as distinct parent identities.
  int parentA = 0, parentB = 0;
  struct Case {
    HotControl hot;
    int number;
    bool button, edit, combo;
  };
  const Case cases[] = {
      {{kHotKindButton, 0, nullptr}, 2, true, true, true},      // nothing hot
      {{kHotKindButton, 2, nullptr}, 2, false, true, true},     // the same button again
      {{kHotKindEdit, 2, &parentA}, 2, true, false, true},      // the same edit again
      {{kHotKindCombo, 2, nullptr}, 2, true, true, false},      // the same combo box again
      {{kHotKindButton, 1, nullptr}, 2, true, true, true},      // another entry
      {{kHotKindEdit, 2, &parentB}, 2, true, true, true},       // same number, other parent (a panel)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonBecomesHot(c.hot, c.number), c.button);
    EXPECT_EQ(EditBecomesHot(c.hot, c.number, &parentA), c.edit);
    EXPECT_EQ(ComboBecomesHot(c.hot, c.number), c.combo);
  }
  // The number equals the recorded 0, yet the answer is still true, so equality alone is not
  // enough.
  EXPECT_TRUE(ComboBecomesHot({kHotKindCombo, 0, nullptr}, 0)) << "an entry below 1 never counts as hot already";
}

TEST(EditFrame, InnerAreaAndOutlinePerState) {
  // A 200 × 25 edit with a 2-pixel client edge; one with a vertical scroll bar.
  IntBox plain = EditInnerArea(200, 25, 196, 21, 0, 0);
  EXPECT_EQ(plain.x, 2);
  EXPECT_EQ(plain.y, 2);
  EXPECT_EQ(plain.width, 196);
  IntBox scrolled = EditInnerArea(784, 295, 763, 291, 17, 0);
  EXPECT_EQ(scrolled.x, 2);
  EXPECT_EQ(scrolled.width, 780);

  struct Case {
    bool focused, hot;
    FrameInk ink;
    int alpha;
    float width, x;
  };
  // Focus keeps the outline of the look and adds its ring.
  const Case cases[] = {
      {false, false, FrameInk::Black, 80, 1, 0},
      {true, false, FrameInk::Black, 80, 1, 0},
      {false, true, FrameInk::Accent, 180, 2, 1},
      {true, true, FrameInk::Accent, 180, 2, 1},
  };
  for (const Case& c : cases) {
    const FrameOutline outline = EditFrameOutline(200, 25, c.focused, c.hot);
    EXPECT_EQ(outline.ink, c.ink);
    EXPECT_EQ(outline.alpha, c.alpha);
    EXPECT_EQ(outline.penWidth, c.width);
    EXPECT_EQ(outline.rect.x, c.x);
    EXPECT_EQ(outline.rect.width, 200 - 1 - c.x);
    EXPECT_EQ(outline.focusRing, c.focused);
  }
}

TEST(ComboLayout, DropButtonAndTextByStyle) {
  struct Case {
    unsigned long style;
    int buttonWidth;
    bool dropButton, list, clips;
  };
  const Case cases[] = {
      {0x1, 18, false, false, true},  // CBS_SIMPLE
      {0x2, 18, true, false, false},  // CBS_DROPDOWN
      {0x3, 17, true, true, true},    // CBS_DROPDOWNLIST
  };
  for (const Case& c : cases) {
    // The added high bits stand for an ordinary window style and must not affect the combo type.
    // For a width of 383 the button starts at 363 when it is 18 wide and at 364 when it is 17.
    const ComboLayout layout = ComboLayoutOf(c.style | 0x50200000, 383, 20);
    EXPECT_EQ(layout.buttonWidth, c.buttonWidth);
    EXPECT_EQ(layout.buttonX, 383 - c.buttonWidth - 2);
    EXPECT_EQ(layout.buttonHeight, 16);
    EXPECT_EQ(layout.hasDropButton, c.dropButton);
    EXPECT_EQ(layout.isDropDownList, c.list);
    EXPECT_EQ(layout.clipsChildren, c.clips);
  }
  const ComboLayout list = ComboLayoutOf(0x3, 383, 20);
  EXPECT_EQ(list.text.x, 2);
  EXPECT_EQ(list.text.y, 4);
  // 366 is the control's 383 less the 17-pixel button of this style.
  EXPECT_EQ(list.text.width, 366);
}

}  // namespace
}  // namespace norvak
