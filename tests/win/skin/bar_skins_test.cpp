// Trackbars and progress bars on a test window: their records, how each
// state looks against the skin's colours and alphas, and the hot control
// moving between controls of one window.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control_pixels_win.h"
#include "skin/window_properties_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::Brightness;
using test::ColourNear;
using test::ControlPixels;
using test::Over;

// The skin picture is this one flat colour, so however the picture is stretched or placed, the
// ground under a control is known and the expected pixels can be worked out from it.
constexpr COLORREF kPicture = RGB(40, 80, 160);
// A COLORREF holds blue in its high byte, so this is red 34, green 202, blue 221. Green far above
// red is what the trackbar test looks for.
constexpr COLORREF kAccent = 0xDDCA22;

// A translucent two-colour gradient at t (0..1) laid over `ground`. GDI+
// under Wine blends the stops premultiplied; straight blending is accepted
// too, as the two differ by up to 20 per channel at these alphas.
testing::AssertionResult GradientOver(COLORREF shown, COLORREF ground, COLORREF from, int fromAlpha, COLORREF to,
                                      int toAlpha, double t, int tolerance) {
  // Opacity runs linearly between the stops in both models. For white 160 to black 30 at t = 3/19
  // it is about 139.
  const double alpha = fromAlpha + (toAlpha - fromAlpha) * t;
  // Colour and opacity are interpolated separately, then blended. In the example above, over the
  // picture's red of 40, the colour is about 215 and the result 136.
  auto straight = [&](int f, int e, int g) {
    const double colour = f + (e - f) * t;
    return static_cast<int>(std::lround(g + (colour - g) * alpha / 255));
  };
  // Each stop is multiplied by its own opacity before interpolating, so the more opaque stop
  // weighs more. The same example gives about 135 + 18 = 153, against 136 for the straight blend.
  auto premultiplied = [&](int f, int e, int g) {
    const double colour = f * fromAlpha / 255.0 + (e * toAlpha / 255.0 - f * fromAlpha / 255.0) * t;
    return static_cast<int>(std::lround(colour + g * (1 - alpha / 255)));
  };
  // Applies either one-channel formula to red, green and blue in turn.
  auto model = [&](auto blend) {
    return RGB(blend(GetRValue(from), GetRValue(to), GetRValue(ground)),
               blend(GetGValue(from), GetGValue(to), GetGValue(ground)),
               blend(GetBValue(from), GetBValue(to), GetBValue(ground)));
  };
  if (ColourNear(shown, model(premultiplied), tolerance)) return testing::AssertionSuccess();
  // When neither model fits, the result returned is that of the straight comparison.
  return ColourNear(shown, model(straight), tolerance);
}

// The largest difference in a single channel, not a sum, so a limit of 3 allows 3 in each channel
// at once.
int Difference(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

class BarSkinsTest : public test::SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // The trackbar and progress window classes have to be registered before AddChild can create
    // windows of them.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
  }

  void SkinAndShow(HWND window, int veil) { SkinTest::SkinAndShow(window, veil, SolidPicture(100, 60, kPicture)); }

  // Moves the bar and paints it before returning, so the handle can go straight into
  // ControlPixels.
  static HWND ProgressAt(HWND bar, int position) {
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    UpdateWindow(bar);
    test::PumpMessagesFor(20);
    return bar;
  }
};

TEST_F(BarSkinsTest, BarsGetRecordsFromTheirStyles) {
  HWND window = MakeWindow(400, 300);
  HWND upright = AddChild(window, TRACKBAR_CLASSW, 20, 40, 40, 200, TBS_VERT | TBS_BOTH | TBS_ENABLESELRANGE);
  HWND plain = AddChild(window, TRACKBAR_CLASSW, 80, 40, 200, 40, TBS_NOTICKS | TBS_TOP);
  HWND topTicks = AddChild(window, TRACKBAR_CLASSW, 80, 90, 200, 40, TBS_TOP);
  HWND rising = AddChild(window, PROGRESS_CLASSW, 300, 40, 20, 200, PBS_VERTICAL);
  HWND level = AddChild(window, PROGRESS_CLASSW, 80, 150, 200, 20);
  // Read before skinning, which replaces the procedure. The three trackbars share a window class,
  // so the value from one serves for all.
  WNDPROC nativeTrackbar = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(plain, GWLP_WNDPROC));
  SkinAndShow(window, 99);

  const WindowSkin& skin = Skin(window);
  const int number = engine_->WindowNumberOf(window);
  struct TrackbarCase {
    HWND control;
    int vertical, ticks, selection;
  };
  // TBS_NOTICKS wins over TBS_TOP: `plain` has both and is expected to record 3, while TBS_TOP
  // alone gives 0 and TBS_BOTH gives 2.
  const TrackbarCase trackbars[] = {{upright, 1, 2, 1}, {plain, 0, 3, 0}, {topTicks, 0, 0, 0}};
  ASSERT_EQ(skin.trackbars.size(), 3u);
  for (const TrackbarCase& c : trackbars) {
    // The control's property holds its record number counted from 1, and the vector index is one
    // less. A missing number must stop the test here, as 0 would index out of range.
    const INT_PTR entry = skin_prop::Number(c.control, skin_prop::kWindowNumber);
    ASSERT_GE(entry, 1);
    const TrackbarSkin& record = skin.trackbars[static_cast<std::size_t>(entry) - 1];
    EXPECT_EQ(record.window, c.control);
    EXPECT_EQ(record.vertical, c.vertical);
    EXPECT_EQ(record.tickPlacement, c.ticks);
    EXPECT_EQ(record.selectionRange, c.selection);
    EXPECT_EQ(record.hot, 0);
    EXPECT_EQ(skin_prop::Number(c.control, skin_prop::kOwnerNumber), number);
    // The skin keeps the native procedure in a property while its own procedure is installed on
    // the window.
    EXPECT_EQ(skin_prop::GetHandle<WNDPROC>(c.control, skin_prop::kPreviousProc), nativeTrackbar);
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(c.control, GWLP_WNDPROC)), nativeTrackbar);
  }
  ASSERT_EQ(skin.progressBars.size(), 2u);
  for (HWND bar : {rising, level}) {
    // Progress bars are numbered in their own vector, so a bar and a trackbar can have the same
    // number.
    const INT_PTR entry = skin_prop::Number(bar, skin_prop::kWindowNumber);
    ASSERT_GE(entry, 1);
    EXPECT_EQ(skin.progressBars[static_cast<std::size_t>(entry) - 1].vertical, bar == rising ? 1 : 0);
    EXPECT_EQ(skin_prop::Number(bar, skin_prop::kOwnerNumber), number);
  }

  // A destroyed bar leaves its record empty; the others keep theirs.
  const INT_PTR levelEntry = skin_prop::Number(level, skin_prop::kWindowNumber);
  // The number is read before this call because the window's properties go with it. The record is
  // emptied in place rather than erased, so the numbers held by other bars stay valid.
  DestroyWindow(level);
  EXPECT_EQ(skin.progressBars[static_cast<std::size_t>(levelEntry) - 1].window, nullptr);
  EXPECT_EQ(skin_prop::Number(rising, skin_prop::kOwnerNumber), number);
}

TEST_F(BarSkinsTest, ProgressBarShowsTroughAndAccentFillAtEachPosition) {
  HWND window = MakeWindow(400, 300);
  HWND level = AddChild(window, PROGRESS_CLASSW, 40, 60, 200, 20);
  HWND rising = AddChild(window, PROGRESS_CLASSW, 300, 40, 20, 200, PBS_VERTICAL);
  SkinAndShow(window, 99);

  // At 0 only the trough: white 160 fading to black 30 from top to bottom, the
  // same all along the bar.
  ControlPixels empty(ProgressAt(level, 0));
  EXPECT_TRUE(GradientOver(empty.At(100, 3), kPicture, 0xFFFFFF, 160, 0x000000, 30, 3.0 / 19.0, 8));
  for (int x = 4; x < 196; x += 8) EXPECT_LE(Difference(empty.At(x, 10), empty.At(100, 10)), 3) << x;

  // At 50 of 0..100: the fill (white 90 to the opaque accent, top to bottom)
  // covers 100 - 3 pixels from x = 1.
  ControlPixels half(ProgressAt(level, 50));
  // The fill is laid over the trough, not directly over the picture, so the unfilled pixel at the
  // same height is the ground for the fill's gradient.
  const COLORREF trough = half.At(150, 10);
  EXPECT_LE(Difference(trough, empty.At(150, 10)), 3) << "the unfilled part stays the trough";
  EXPECT_TRUE(GradientOver(half.At(50, 10), trough, 0xFFFFFF, 90, kAccent, 255, 10.0 / 19.0, 8));
  // Keeps the last differing column rather than stopping at the first gap, so a stray mark beyond
  // the fill fails the upper limit too. Columns 1 to 97 are expected, with up to 3 more allowed.
  int lastFilled = 0;
  for (int x = 0; x < half.Width() - 6; ++x) {  // the trough's own rounded end differs
    if (Difference(half.At(x, 10), trough) > 8) lastFilled = x;
  }
  EXPECT_GE(lastFilled, 97);
  EXPECT_LE(lastFilled, 100);

  // A vertical bar at 25 fills its lowest quarter, from y = 151 down; its
  // gradient runs from left to right.
  ControlPixels upright(ProgressAt(rising, 25));
  // The trough of a vertical bar shades from left to right, so the reference must come from the
  // same column as the fill pixel compared with it. Row 60 is well above the filled quarter.
  const COLORREF uprightTrough = upright.At(17, 60);
  EXPECT_TRUE(GradientOver(upright.At(17, 175), uprightTrough, 0xFFFFFF, 90, kAccent, 255, 17.0 / 19.0, 8));
  // Stays -1 when no fill is found, which fails the lower limit. A quarter of 200 pixels is 50,
  // hence a start near 150.
  int firstFilled = -1;
  for (int y = 6; y < upright.Height() && firstFilled < 0; ++y) {
    if (Difference(upright.At(10, y), upright.At(10, 60)) > 8) firstFilled = y;
  }
  EXPECT_GE(firstFilled, 149);
  EXPECT_LE(firstFilled, 153);
  test::SaveWindowScreenshot(window, L"skin_progress_bars");
}

TEST_F(BarSkinsTest, TrackbarDrawsPanelChannelThumbAndAccentLine) {
  HWND window = MakeWindow(400, 300);
  HWND trackbar = AddChild(window, TRACKBAR_CLASSW, 40, 60, 240, 40, TBS_NOTICKS);
  SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(trackbar, TBM_SETPOS, TRUE, 50);
  SkinAndShow(window, 99);
  RECT channel{}, thumb{};
  // The control itself is asked for its layout, so the sample points follow the native channel and
  // thumb instead of fixed coordinates.
  SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const int thumbX = (thumb.left + thumb.right) / 2, thumbY = (thumb.top + thumb.bottom) / 2;

  ControlPixels normal(trackbar);
  // The outer panel: white 160 fading to black 30 from top to bottom.
  EXPECT_TRUE(GradientOver(normal.At(120, 3), kPicture, 0xFFFFFF, 160, 0x000000, 30, 3.0 / 39.0, 8));
  // The accent line (alpha 200) runs along the channel up to the thumb, not past it.
  auto accentOnChannel = [&](const ControlPixels& pixels, int x) {
    // Measures how far green exceeds red, taking the best row so that the line's exact height need
    // not be known. White and black score 0, the picture 40 and the pure accent 168; the accent at
    // alpha 200 over the bare picture would score about 140, well clear of both limits below.
    int best = -255;
    for (int y = channel.top - 1; y <= channel.bottom + 1; ++y) {
      const COLORREF pixel = pixels.At(x, y);
      best = std::max(best, GetGValue(pixel) - GetRValue(pixel));
    }
    return best;
  };
  EXPECT_GT(accentOnChannel(normal, channel.left + 10), 110);
  EXPECT_LT(accentOnChannel(normal, thumb.right + 12), 70);
  // The thumb: a white circle of 4 pixels, 11 while the mouse is over it.
  EXPECT_GT(Brightness(normal.At(thumbX, thumbY)), 550);
  // Taken before the mouse message, at a point off the centre where the larger circle must show as
  // a clear rise in brightness.
  const int besideSmall = Brightness(normal.At(thumbX + 4, thumbY));
  SendMessageW(trackbar, WM_MOUSEMOVE, 0, MAKELPARAM(thumbX, thumbY));
  ControlPixels hot(trackbar);
  EXPECT_GT(Brightness(hot.At(thumbX + 4, thumbY)), besideSmall + 150);
  test::SaveWindowScreenshot(window, L"skin_trackbar_hot");

  // With the trackbar style setting 0 there is no outer panel.
  SendMessageW(trackbar, WM_MOUSELEAVE, 0, 0);
  // The hot state is ended first, so only the setting differs from the first picture. The explicit
  // repaint below makes the new look visible to ControlPixels.
  engine_->SetSkinOptions(1, 99, 0);
  InvalidateRect(trackbar, nullptr, FALSE);
  UpdateWindow(trackbar);
  ControlPixels bare(trackbar);
  // The same point showed the panel's gradient earlier. Now it must be the bare picture, without
  // the white veil that the list boxes get.
  EXPECT_TRUE(ColourNear(bare.At(120, 3), kPicture, 3));
  EXPECT_TRUE(ColourNear(bare.At(2, 20), kPicture, 3));
}

TEST_F(BarSkinsTest, HotControlMovesBetweenTrackbarsAndLists) {
  HWND window = MakeWindow(400, 300);
  HWND first = AddChild(window, TRACKBAR_CLASSW, 20, 40, 200, 40);
  HWND second = AddChild(window, TRACKBAR_CLASSW, 20, 90, 200, 40);
  HWND list = AddChild(window, L"ListBox", 240, 40, 120, 150, WS_BORDER | LBS_NOINTEGRALHEIGHT);
  SkinAndShow(window, 99);
  WindowSkin& skin = Skin(window);
  auto trackbarRecord = [&](HWND control) -> TrackbarSkin& {
    return skin.trackbars[static_cast<std::size_t>(skin_prop::Number(control, skin_prop::kWindowNumber)) - 1];
  };
  // Numbers are counted within each kind of control, so a number identifies the hot control only
  // together with hotControlKind: 2 for a trackbar, 4 for a list.
  const int firstNumber = static_cast<int>(skin_prop::Number(first, skin_prop::kWindowNumber));
  const int secondNumber = static_cast<int>(skin_prop::Number(second, skin_prop::kWindowNumber));
  const int listNumber = static_cast<int>(skin_prop::Number(list, skin_prop::kWindowNumber));
  ASSERT_EQ(skin.lists.size(), 1u);

  SendMessageW(first, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skin.hotControlKind, 2);
  EXPECT_EQ(skin.hotControlNumber, firstNumber);
  EXPECT_EQ(skin.controlUnderMouse, firstNumber);
  EXPECT_EQ(trackbarRecord(first).hot, 1);

  SendMessageW(first, WM_MOUSELEAVE, 0, 0);
  // Leaving clears both the window's hot number and the control's own flag; the two must stay in
  // step.
  EXPECT_EQ(skin.hotControlNumber, 0);
  EXPECT_EQ(trackbarRecord(first).hot, 0);

  // A list's ground is the picture under white at alpha 99, which lifts green from 80 to about
  // 148. Over that, the normal black frame gives green near 96 and the accent frame near 190, so a
  // tolerance of 8 cannot confuse them.
  const COLORREF veiled = Over(kPicture, 0xFFFFFF, 99);
  RECT box{};
  GetWindowRect(list, &box);
  // Half way down the left edge, x = 0 lies on the frame and away from the corners.
  const int middle = (box.bottom - box.top) / 2;
  EXPECT_TRUE(ColourNear(ControlPixels(list).At(0, middle), Over(veiled, 0x000000, 90), 8)) << "normal frame";
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skin.hotControlKind, 4);
  EXPECT_EQ(skin.hotControlNumber, listNumber);
  EXPECT_EQ(skin.lists[0].hot, 1);
  EXPECT_TRUE(ColourNear(ControlPixels(list).At(0, middle), Over(veiled, kAccent, 200), 8)) << "hot frame";

  // The list has to give up its hot state and repaint its frame, while the first trackbar must not
  // become hot again.
  SendMessageW(list, WM_MOUSELEAVE, 0, 0);
  SendMessageW(second, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skin.hotControlKind, 2);
  EXPECT_EQ(skin.hotControlNumber, secondNumber);
  EXPECT_EQ(skin.lists[0].hot, 0);
  EXPECT_EQ(trackbarRecord(second).hot, 1);
  EXPECT_EQ(trackbarRecord(first).hot, 0);
  EXPECT_TRUE(ColourNear(ControlPixels(list).At(0, middle), Over(veiled, 0x000000, 90), 8)) << "normal again";

  // Focus lights the 1-pixel frame in the accent colour.
  SendMessageW(list, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(skin.lists[0].focused, 1);
  EXPECT_TRUE(ColourNear(ControlPixels(list).At(0, middle), Over(veiled, kAccent, 200), 8)) << "focused frame";
  SendMessageW(list, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(skin.lists[0].focused, 0);
}

}  // namespace
}  // namespace norvak
