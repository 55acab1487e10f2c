#include "skin/controls/edit_combo_geometry.h"

namespace norvak {

IntBox EditInnerArea(int windowWidth, int windowHeight, int clientWidth, int clientHeight, int verticalScrollWidth,
                     int horizontalScrollHeight) {
  IntBox inner;
  inner.width = clientWidth + verticalScrollWidth;
  inner.height = clientHeight + horizontalScrollHeight;
  // Floor, also for a negative difference (a control narrower than its client).
  auto half = [](int difference) { return difference >= 0 ? difference / 2 : -((-difference + 1) / 2); };
  // A window 100 wide with a client of 79 and a bar of 17 gives an inner width of 96 and x = 2.
  inner.x = half(windowWidth - inner.width);
  inner.y = half(windowHeight - inner.height);
  return inner;
}

FrameOutline EditFrameOutline(int windowWidth, int windowHeight, bool focused, bool hot) {
  const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
  if (hot) return {FrameInk::Accent, 180, 2, {1, 1, w - 2, h - 2}, focused};
  return {FrameInk::Black, 80, 1, {0, 0, w - 1, h - 1}, focused};
}

ComboLayout ComboLayoutOf(unsigned long style, int windowWidth, int windowHeight, const DisplayScale& scale) {
  ComboLayout layout;
  // The low two bits form one number: 1 simple, 2 drop-down, 3 drop-down list, so 3 passes all
  // three tests.
  layout.isDropDownList = (style & 0x3) == 0x3;
  layout.hasDropButton = (style & 0x2) != 0;
  layout.clipsChildren = (style & 0x1) != 0;
  layout.buttonWidth = scale.Px(layout.isDropDownList ? 17 : 18);
  layout.buttonX = windowWidth - layout.buttonWidth - scale.Px(2);
  layout.buttonY = scale.Px(2);
  layout.buttonHeight = windowHeight - scale.Px(4);
  layout.text = {static_cast<float>(scale.Px(2)), static_cast<float>((windowHeight - scale.Px(12)) / 2),
                 static_cast<float>(windowWidth - scale.Px(17)), static_cast<float>(windowHeight - scale.Px(4))};
  return layout;
}

}  // namespace norvak
