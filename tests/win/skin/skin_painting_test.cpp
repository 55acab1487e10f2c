// What a skinned window shows, read back from its back buffer and from the
// brushes its controls are given.
#include <gtest/gtest.h>

#include <cmath>

#include "skin/window_properties_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::BackBufferPixel;
using test::ColourNear;
using test::SkinTest;

// Channel sum 280, so the tests have room to tell darker and lighter drawing from the bare
// picture. Its red of 40 is low enough for the red close button to show clearly.
constexpr COLORREF kPictureColour = RGB(40, 80, 160);

// Plain channel sum from 0 to 765, not a perceptual luminance. The thresholds below are in these
// units.
int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

// The colour of white at `alpha` laid over `ground`.
COLORREF UnderWhiteVeil(COLORREF ground, int alpha) {
  // Moves a channel towards 255 by alpha/255 of the remaining distance. At alpha 99, 40 becomes 40
  // + 215 * 99 / 255 = 123, and the whole picture colour becomes (123, 148, 197).
  auto mix = [alpha](int channel) { return static_cast<int>(std::lround(channel + (255 - channel) * alpha / 255.0)); };
  return RGB(mix(GetRValue(ground)), mix(GetGValue(ground)), mix(GetBValue(ground)));
}

class SkinPaintingTest : public SkinTest {
 protected:
  // The picture has a single colour, so stretching it to the window cannot change it, and a test
  // can expect the same ground wherever nothing else is drawn.
  HWND ShowSkinned(int width, int height, bool boxes, int veil) {
    HWND window = MakeWindow(width, height, boxes);
    SkinAndShow(window, veil, SolidPicture(100, 60, kPictureColour));
    return window;
  }

  // The brightest pixel of a rectangle of the back buffer.
  int BrightestIn(const WindowSkin& skin, int x, int y, int width, int height) {
    // Starting at 0 means an empty rectangle reports black, which fails the "brighter than" checks
    // instead of passing them.
    int best = 0;
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) best = std::max(best, Brightness(BackBufferPixel(skin, column, row)));
    }
    return best;
  }
};

TEST_F(SkinPaintingTest, FullPaintDrawsPictureRoundedShapeAndTwoLineBorder) {
  HWND window = ShowSkinned(400, 300, false, 99);
  const WindowSkin& skin = Skin(window);
  ASSERT_NE(skin.backBufferBits, nullptr);
  // The veil is 99 here, yet the back buffer holds the unveiled picture: the veil belongs to what
  // controls show, not to the window's own surface.
  EXPECT_TRUE(ColourNear(BackBufferPixel(skin, 200, 150), kPictureColour, 2));
  EXPECT_EQ(GetPropW(window, skin_prop::kBackBufferBitmap), skin.backBufferBitmap);

  // GetWindowRgn copies into a region that must already exist. The copy belongs to the test, which
  // deletes it below.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  // Two opposite corners are cut off, while the centre and the middle of the top edge stay inside,
  // so the shape loses its corners and not a whole edge row.
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 399, 299));
  EXPECT_TRUE(PtInRegion(region, 200, 150));
  EXPECT_TRUE(PtInRegion(region, 200, 0));
  DeleteObject(region);

  // Along the bottom edge: a dark outer line and a light inner line.
  bool dark = false, light = false;
  // Scans the last six rows in one column. Dark means below 140 and light above 430, against 280
  // for the picture; the order of the two lines is not checked.
  for (int y = 294; y < 300; ++y) {
    COLORREF pixel = BackBufferPixel(skin, 200, y);
    dark = dark || Brightness(pixel) < Brightness(kPictureColour) / 2;
    light = light || Brightness(pixel) > Brightness(kPictureColour) + 150;
  }
  EXPECT_TRUE(dark);
  EXPECT_TRUE(light);
  test::SaveWindowScreenshot(window, L"skin_plain_window");
}

TEST_F(SkinPaintingTest, CaptionButtonsAreDrawnAtTheirRectanglesAndCloseIsRedWhenPressed) {
  HWND window = ShowSkinned(400, 300, true, 99);
  const int number = engine_->WindowNumberOf(window);
  const WindowSkin& skin = Skin(window);
  // Has to stop the test on failure, because indexes 0 and 2 are used below.
  ASSERT_EQ(skin.captionButtons.size(), 3u);
  for (const CaptionButton& button : skin.captionButtons) {
    // The white glyph stands out of the picture.
    EXPECT_GT(BrightestIn(skin, static_cast<int>(button.rect.x), 1, button.width - 1, 18),
              Brightness(kPictureColour) + 200)
        << static_cast<int>(button.kind);
  }
  // Between the strip and the title nothing is drawn over the picture.
  EXPECT_TRUE(ColourNear(BackBufferPixel(skin, 300, 40), kPictureColour, 2));

  const CaptionButton& close = skin.captionButtons[2];
  const int closeX = static_cast<int>(close.rect.x) + 2;
  // The engine numbers caption buttons from 1, while the vector starts at 0: close is number 3
  // here and captionButtons[2] above.
  engine_->DrawCaptionButton(number, 3, nullptr, CaptionButtonState::Pressed, 0);
  COLORREF pressedClose = BackBufferPixel(skin, closeX, 3);
  // High red with low green also rules out a white glyph pixel, so the sample point has to lie
  // beside the cross.
  EXPECT_GT(GetRValue(pressedClose), 180);
  EXPECT_LT(GetGValue(pressedClose), 90);
  test::SaveWindowScreenshot(window, L"skin_close_pressed");

  const int minimizeX = static_cast<int>(skin.captionButtons[0].rect.x) + 1;
  engine_->DrawCaptionButton(number, 1, nullptr, CaptionButtonState::Pressed, 0);
  COLORREF pressedMinimize = BackBufferPixel(skin, minimizeX, 3);
  EXPECT_LT(Brightness(pressedMinimize), Brightness(kPictureColour)) << "other buttons darken when pressed";

  // Both buttons are restored, but just the close button is measured: its red must drop from above
  // 180 to below 150, where the bare picture has 40.
  engine_->DrawCaptionButton(number, 1, nullptr, CaptionButtonState::Normal, 0);
  engine_->DrawCaptionButton(number, 3, nullptr, CaptionButtonState::Normal, 0);
  EXPECT_LT(GetRValue(BackBufferPixel(skin, closeX, 3)), 150) << "the normal state restores the caption";
}

TEST_F(SkinPaintingTest, HoverFadesInOverEightStepsAndOutAfterLeaving) {
  HWND window = ShowSkinned(400, 300, true, 99);
  const WindowSkin& skin = Skin(window);
  const CaptionButton& close = skin.captionButtons[2];
  const int x = static_cast<int>(close.rect.x) + 5;
  const int y = 4;
  const COLORREF normal = BackBufferPixel(skin, x, y);

  // The move comes before the hover, as in real use. Sending the hover by hand saves waiting for
  // the system's hover delay.
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(window, WM_MOUSEHOVER, 0, MAKELPARAM(x, y));  // what the tracking request brings
  EXPECT_EQ(engine_->HotCaptionButton(), 3);
  EXPECT_EQ(skin.captionTimerRunning, 1);
  EXPECT_EQ(skin.fadeIn.button, 3);
  // The caption timer's id is the window handle itself, so a WM_TIMER sent by hand must carry it.
  const UINT_PTR timer = reinterpret_cast<UINT_PTR>(window);
  int lastRed = GetRValue(normal);
  for (int step = 1; step <= 8; ++step) {
    // A message sent within the thread goes straight to the window procedure and the queue is not
    // pumped, so real timer ticks cannot slip in and the step count stays exact.
    SendMessageW(window, WM_TIMER, timer, 0);
    EXPECT_EQ(skin.fadeIn.step, step);
    const int red = GetRValue(BackBufferPixel(skin, x, y));
    // A step may leave red unchanged through rounding, but it must not fall back.
    EXPECT_GE(red, lastRed) << "step " << step;
    lastRed = red;
  }
  EXPECT_GT(lastRed, GetRValue(normal) + 60) << "the close button glows red when hot";
  test::SaveWindowScreenshot(window, L"skin_close_hot");

  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(skin.fadeOut.button, 3);
  // The fade out also takes eight ticks. The last one must clear both fades and stop the timer, as
  // the checks below require.
  for (int step = 1; step <= 8; ++step) SendMessageW(window, WM_TIMER, timer, 0);
  EXPECT_TRUE(ColourNear(BackBufferPixel(skin, x, y), normal, 3));
  EXPECT_EQ(skin.captionTimerRunning, 0);
  EXPECT_EQ(skin.fadeIn.button, 0);
  EXPECT_EQ(skin.fadeOut.button, 0);
}

// Counts the WM_TIMER messages this thread takes for one window.
struct TimerTicks {
  // Static, since a hook procedure receives no user pointer through which to reach test data.
  static inline HWND window = nullptr;
  static inline int count = 0;
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // A peek that leaves the message in the queue passes through the hook as well, so without the
    // PM_REMOVE test one tick could count twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_TIMER && message->hwnd == window) ++count;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
};

// With the pointer resting on a caption button after its fade, no timer
// runs; moving off it fades it out again.
TEST_F(SkinPaintingTest, CaptionTimerRunsOnlyWhileAFadeDoes) {
  HWND window = ShowSkinned(400, 300, true, 99);
  const WindowSkin& skin = Skin(window);
  const int x = static_cast<int>(skin.captionButtons[2].rect.x) + 5;
  const int y = 4;
  const COLORREF normal = BackBufferPixel(skin, x, y);
  RECT frame{};
  GetWindowRect(window, &frame);
  // With no module and this thread's id, the hook covers this thread alone. It sees messages taken
  // from the queue, not sent ones, so what it counts are real timer ticks.
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &TimerTicks::Hook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  TimerTicks::window = window;

  // The real cursor must be there too: mouse tracking follows its actual position and would report
  // a leave at once if just the message said so. The window is borderless, so client coordinates
  // can be added to its frame.
  SetCursorPos(frame.left + x, frame.top + y);
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  // The fade itself needs 160 ms; the rest leaves time for the hover to be reported.
  test::PumpMessagesFor(400);  // the fade takes 8 steps of 20 ms
  EXPECT_GT(GetRValue(BackBufferPixel(skin, x, y)), GetRValue(normal) + 60) << "the close button faded in";
  EXPECT_EQ(engine_->HotCaptionButton(), 3);
  TimerTicks::count = 0;
  // At 20 ms a tick, a timer left running would show about 15 ticks in this time.
  test::PumpMessagesFor(300);
  EXPECT_EQ(TimerTicks::count, 0) << "ticks while the pointer rests";

  SetCursorPos(frame.left + 200, frame.top + 150);
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
  test::PumpMessagesFor(400);
  EXPECT_GT(TimerTicks::count, 0);
  EXPECT_TRUE(ColourNear(BackBufferPixel(skin, x, y), normal, 3)) << "the close button faded out";
  TimerTicks::count = 0;
  test::PumpMessagesFor(100);
  EXPECT_EQ(TimerTicks::count, 0) << "ticks after the fade out";
  // Left installed, the hook would go on running for later tests on this thread.
  UnhookWindowsHookEx(hook);
}

TEST_F(SkinPaintingTest, LeavingDuringAFadeInFadesOutFromTheStart) {
  HWND window = ShowSkinned(400, 300, true, 99);
  const WindowSkin& skin = Skin(window);
  const int x = static_cast<int>(skin.captionButtons[0].rect.x) + 5;
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, 10));
  SendMessageW(window, WM_MOUSEHOVER, 0, MAKELPARAM(x, 10));
  SendMessageW(window, WM_TIMER, reinterpret_cast<UINT_PTR>(window), 0);
  SendMessageW(window, WM_TIMER, reinterpret_cast<UINT_PTR>(window), 0);
  ASSERT_EQ(skin.fadeIn.step, 2);
  // Leaves at step 2 of 8. The fade out starts at its own step 0 and does not carry over how far
  // the fade in had come.
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(skin.fadeIn.button, 0);
  EXPECT_EQ(skin.fadeOut.button, 1);
  EXPECT_EQ(skin.fadeOut.step, 0);
  // Zero stands for no button, since numbering starts at 1.
  EXPECT_EQ(skin.lastHotCaptionButton, 0);
}

TEST_F(SkinPaintingTest, ReleasingOverAnotherButtonRunsThatOne) {
  HWND window = ShowSkinned(400, 300, true, 99);
  const WindowSkin& skin = Skin(window);
  const int minimizeX = static_cast<int>(skin.captionButtons[0].rect.x) + 5;
  const int closeX = static_cast<int>(skin.captionButtons[2].rect.x) + 5;
  // Pressed on close and released on minimize: the window survives, so close did not run, and it
  // is iconic, so minimize did. The button under the release decides, not the one pressed.
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(closeX, 10));
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(minimizeX, 10));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(minimizeX, 10));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsIconic(window));
}

TEST_F(SkinPaintingTest, EditBoxesShowThePictureUnderTheVeil) {
  struct Case {
    int veil;
    COLORREF expected;
  };
  // With veil 99 the brush should show (123, 148, 197); with veil 0 it should show the picture
  // unchanged at (40, 80, 160).
  for (const Case c : {Case{99, UnderWhiteVeil(kPictureColour, 99)}, Case{0, kPictureColour}}) {
    HWND window = ShowSkinned(400, 300, false, c.veil);
    HWND edit = AddChild(window, L"Edit", 50, 60, 120, 22);
    HDC dc = GetDC(edit);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(edit)));
    ReleaseDC(edit, dc);
    ASSERT_NE(brush, nullptr);
    // The brush handed out is also recorded on the edit box, so the property and the answer must
    // stay the same handle.
    EXPECT_EQ(GetPropW(edit, skin_prop::kAnsweredBrush), brush);
    EXPECT_NE(GetPropW(edit, skin_prop::kAnsweredBitmap), nullptr);
    EXPECT_TRUE(ColourNear(test::BrushPixel(brush, 120, 22, 60, 11), c.expected, 3)) << "veil " << c.veil;
  }
}

TEST_F(SkinPaintingTest, EditInsideAComboBoxKeepsItsDefaultColours) {
  HWND window = ShowSkinned(400, 300, false, 99);
  HWND combo = AddChild(window, L"ComboBox", 50, 60, 120, 200, CBS_DROPDOWN);
  // A CBS_DROPDOWN combo box creates this edit as its own child, so it is looked up rather than
  // added.
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  HDC dc = GetDC(edit);
  // Sent straight to the skinned window, although such an edit would normally ask its combo box.
  // The missing property shows that the skin gave no brush of its own.
  SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
  ReleaseDC(edit, dc);
  EXPECT_EQ(GetPropW(edit, skin_prop::kAnsweredBrush), nullptr);
}

TEST_F(SkinPaintingTest, ButtonsAndListBoxesGetTheHollowBrushButOwnerDrawnListsDoNot) {
  HWND window = ShowSkinned(400, 300, false, 99);
  HWND button = AddChild(window, L"Button", 10, 40, 80, 24, BS_CHECKBOX);
  HWND list = AddChild(window, L"ListBox", 10, 80, 80, 60);
  HWND ownerDrawn = AddChild(window, L"ListBox", 100, 80, 80, 60, LBS_OWNERDRAWFIXED);
  HDC dc = GetDC(window);
  // The stock hollow brush paints nothing, which leaves the picture behind the control visible.
  // Being a stock object, it needs no deleting.
  const auto hollow = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  EXPECT_EQ(SendMessageW(window, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)),
            hollow);
  EXPECT_EQ(SendMessageW(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)),
            hollow);
  EXPECT_NE(SendMessageW(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(ownerDrawn)),
            hollow);
  ReleaseDC(window, dc);
}

TEST_F(SkinPaintingTest, ControlsInsideAVeiledPanelShowItsVeilAndOthersDoNot) {
  HWND window = ShowSkinned(400, 300, false, 99);
  HWND group = AddChild(window, L"Button", 20, 40, 200, 150, BS_GROUPBOX);
  // A child of the group box, not of the window: this parent link is what sets it apart from the
  // other edit box.
  HWND inside = AddChild(group, L"Edit", 10, 20, 100, 22);
  HWND outside = AddChild(window, L"Edit", 250, 60, 100, 22);
  WindowSkin& skin = Skin(window);
  // The panel is entered by hand, so the test depends on these three fields and not on how panels
  // get skinned.
  skin.panels.push_back({});
  skin.panels.back().window = group;
  skin.panels.back().veilColour = RGB(255, 0, 0);
  // Full opacity hides the picture, so the inner control must come out pure red. A partial veil
  // would give a mixture that is harder to judge.
  skin.panels.back().veilAlpha = 255;

  RECT area{0, 0, 100, 22};
  {
    // The inner block matters: the DC is given back when this object is destroyed, and the count
    // below is zero because both blocks have ended by then.
    RegisteredDc background = engine_->ComposeBackground(inside, area);
    ASSERT_TRUE(background);
    EXPECT_TRUE(ColourNear(GetPixel(background.Get(), 50, 10), RGB(255, 0, 0), 2));
  }
  {
    RegisteredDc background = engine_->ComposeBackground(outside, area);
    ASSERT_TRUE(background);
    EXPECT_TRUE(ColourNear(GetPixel(background.Get(), 50, 10), kPictureColour, 2));
  }
  EXPECT_EQ(engine_->MemoryDcs().Count(), 0u) << "every composed DC goes back to the registry";
  // A control with no skinned window gets nothing.
  HWND stray = MakeWindow(100, 50);
  EXPECT_FALSE(engine_->ComposeBackground(stray, area));
}

TEST_F(SkinPaintingTest, TitleIsDrawnWithAHalo) {
  HWND window = ShowSkinned(400, 300, false, 99);
  const WindowSkin& skin = Skin(window);
  int white = 0, halo = 0;
  for (int y = 5; y < 22; ++y) {
    for (int x = 26; x < 200; ++x) {
      COLORREF pixel = BackBufferPixel(skin, x, y);
      // Near-white means a channel sum above 705 of 765.
      if (Brightness(pixel) > 3 * 235) ++white;
      // The halo range is 88 to 168 in each channel. The bare picture cannot count as halo, since
      // its red is 40.
      if (ColourNear(pixel, RGB(0x80, 0x80, 0x80), 40)) ++halo;
    }
  }
  EXPECT_GT(white, 20) << "title text";
  EXPECT_GT(halo, 20) << "grey halo around it";
}

}  // namespace
}  // namespace norvak
