// The lengths of the skin and the layouts at the display scales users have:
// 100, 125, 150, 175 and 200 per cent.
#include <gtest/gtest.h>

#include <vector>

#include "skin/caption_geometry.h"
#include "skin/controls/button_geometry.h"
#include "skin/controls/edit_combo_geometry.h"
#include "ui/display_scale.h"
#include "workspace/number_row.h"

namespace norvak {
namespace {

using K = CaptionButtonKind;

TEST(DisplayScale, RoundsToTheNearestPixelAndBack) {
  struct Case {
    int dpi, layout, pixels;
  };
  // Pixels are layout * dpi / 96, with halves rounded away from zero: 26 at 120 is 32.5 and gives
  // 33, and -3 at 144 is -4.5 and gives -5.
  const Case cases[] = {
      {96, 25, 25},   {120, 2, 3},    {120, 26, 33},  {144, 1, 2},    {144, 3, 5},
      {144, 795, 1193}, {168, 26, 46}, {192, 461, 922}, {144, -3, -5}, {120, 0, 0},
  };
  for (const Case& c : cases) {
    const DisplayScale scale{c.dpi};
    EXPECT_EQ(scale.Px(c.layout), c.pixels) << c.layout << " at " << c.dpi;
    // Rounding loses part of a pixel, so the way back is only held to within one layout unit.
    EXPECT_NEAR(scale.Layout(c.pixels), c.layout, 1) << c.pixels << " at " << c.dpi;
  }
  EXPECT_FLOAT_EQ(DisplayScale{144}.Px(12.0f), 18.0f);
  EXPECT_TRUE(DisplayScale{}.IsUnscaled());
}

// One row per scale: what a user sees of the caption, a check box, a combo
// box's button and the number list's greatest height.
struct ScaledLengths {
  int dpi;
  int captionHeight, stripHeight, buttonHeight, buttonWidth, closeWidth, stripOfMinimizeAndClose;
  int checkBoxSide, comboButtonWidth, listScrollingHeight;
};

// A strip's width is a sum of lengths rounded one by one, not 68 scaled as a whole: at 144 dpi 68
// would give 102, yet the strip is 103. Scaling the total instead would break these rows.
const ScaledLengths kScales[] = {
    {96, 25, 22, 18, 26, 38, 68, 13, 17, 294},
    {120, 31, 28, 23, 33, 48, 86, 16, 21, 368},
    {144, 38, 33, 27, 39, 57, 103, 20, 26, 441},
    {168, 44, 39, 32, 46, 67, 120, 23, 30, 515},
    {192, 50, 44, 36, 52, 76, 136, 26, 34, 588},
};

TEST(ScaledGeometry, EveryLengthAtEveryScale) {
  for (const ScaledLengths& row : kScales) {
    const DisplayScale scale{row.dpi};
    const CaptionMetrics metrics = CaptionMetricsFor(scale);
    SCOPED_TRACE(row.dpi);
    // With 0 as the first argument the height is 25 scaled: 37.5 rounds to 38 at 144 dpi.
    EXPECT_EQ(CaptionHeightFor(0, scale), row.captionHeight);
    EXPECT_EQ(metrics.stripHeight, row.stripHeight);
    EXPECT_EQ(metrics.buttonHeight, row.buttonHeight);
    EXPECT_EQ(CaptionButtonWidth(K::Minimize, metrics), row.buttonWidth);
    EXPECT_EQ(CaptionButtonWidth(K::Close, metrics), row.closeWidth);
    const std::vector<K> buttons = {K::Minimize, K::Close};
    EXPECT_EQ(StripWidth(buttons, metrics), row.stripOfMinimizeAndClose);
    EXPECT_EQ(CheckBoxGlyph(0, 0, 100, 40, scale).width, static_cast<float>(row.checkBoxSide));
    EXPECT_EQ(ComboLayoutOf(0x3, 300, scale.Px(20), scale).buttonWidth, row.comboButtonWidth);
    // A hundred rows are more than the list shows without scrolling, so the result is the greatest
    // height and not the sum of the rows.
    EXPECT_EQ(NumberListHeight(100, scale.Px(kUsualRowHeight), scale.Px(kUsualHeaderHeight),
                               scale.Px(kNumberListScrollingHeight)),
              row.listScrollingHeight);
  }
}

TEST(ScaledGeometry, TheStripsButtonsLieEndToEndAndTheCloseButtonReachesTheCorner) {
  for (const ScaledLengths& row : kScales) {
    const DisplayScale scale{row.dpi};
    const CaptionMetrics metrics = CaptionMetricsFor(scale);
    SCOPED_TRACE(row.dpi);
    const int clientWidth = scale.Px(795);
    const std::vector<K> kinds = {K::Help, K::Minimize, K::Maximize, K::Close};
    const int stripWidth = StripWidth(kinds, metrics);
    // The layout places the strip from the client's right edge, so its left edge depends on the
    // total width of the buttons in it.
    const int stripX = StripXAfterLayout(clientWidth, stripWidth);
    std::vector<FloatRect> rects;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      // Buttons are numbered from 1, and CaptionButtonAt below answers with the same numbers.
      rects.push_back(CaptionButtonRect(stripX, 0, static_cast<int>(i) + 1, kinds[i], metrics));
    }
    for (std::size_t i = 1; i < rects.size(); ++i) {
      // Left edges advance by one fixed step. The wider close button does not disturb this because
      // it comes last.
      EXPECT_FLOAT_EQ(rects[i].x - rects[i - 1].x, static_cast<float>(metrics.ButtonStep())) << i;
    }
    const FloatRect& close = rects.back();
    EXPECT_GE(close.x + close.width, static_cast<float>(clientWidth));
    // The close button may run past the client's edge by at most 3 scaled pixels; ending before
    // the edge would leave a gap in the corner.
    EXPECT_LE(close.x + close.width, static_cast<float>(clientWidth + scale.Px(3)));
    // A press in the middle of each button finds it, at every scale.
    const PixelRect strip{stripX, 0, stripWidth, metrics.stripHeight};
    for (std::size_t i = 0; i < rects.size(); ++i) {
      // The cast drops the fraction, which still leaves the point well inside the button.
      const int x = static_cast<int>(rects[i].x + rects[i].width / 2);
      const int y = static_cast<int>(rects[i].y + rects[i].height / 2);
      EXPECT_EQ(CaptionButtonAt(rects, strip, x, y), static_cast<int>(i) + 1) << i;
    }
    // The title stops short of the strip.
    const PixelRect title = TitleArea(clientWidth, stripWidth, 0, metrics);
    // Strictly less, so the title's right edge may not even touch the strip's left edge.
    EXPECT_LT(title.x + title.width, stripX);
    EXPECT_EQ(title.height, scale.Px(kTitleHeight));
  }
}

}  // namespace
}  // namespace norvak
