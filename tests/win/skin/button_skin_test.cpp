// Push buttons, check boxes and radio buttons of a skinned test window:
// which get records, what the subclass does with the mouse and keys, and
// the colours of each painted state.
#include <windows.h>

#include <gtest/gtest.h>

#include "canvas_pixels_win.h"
#include "skin/child_skinning_win.h"
#include "skin/controls/button_skin_win.h"
#include "skin/window_properties_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::ColourNear;
using test::Mix;
using test::Over;
using test::PixelCanvas;

constexpr COLORREF kPictureColour = RGB(40, 80, 160);
// A COLORREF holds its bytes as 0x00BBGGRR, so this is red 0x22 (34), green 0xCA (202) and blue
// 0xDD (221): a blue-green, not the yellow the digits give when read as RRGGBB.
constexpr COLORREF kAccent = 0xDDCA22;
constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080, kSilver = 0xC0C0C0;

class ButtonSkinTest : public test::SkinTest {
 protected:
  // Nothing is attached yet. A test adds its buttons to the empty window first and then calls
  // AttachAndShow, because the attach records the children it finds. The leading 1 turns child
  // skinning on; the test that wants it off passes 0.
  HWND NewWindow(COLORREF picture = kPictureColour) {
    engine_->SetSkinPicture({}, SolidPicture(100, 60, picture), std::nullopt, std::nullopt, PictureMode::Stretched);
    engine_->SetSkinOptions(1, 99, std::nullopt);
    return MakeWindow(400, 300);
  }
  HWND Button(HWND parent, DWORD type, int x, int y, int width, int height, const wchar_t* text = L"") {
    HWND button = AddChild(parent, L"Button", x, y, width, height, type);
    SetWindowTextW(button, text);
    return button;
  }
  // Call this after the buttons' texts and check states are set, since the attach copies them into
  // the records. Showing without activation leaves the focus where it was, and UpdateWindow plus
  // the short pumping lets the painting finish before a test reads pixels.
  void AttachAndShow(HWND window) {
    engine_->AttachWindow(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    test::PumpMessagesFor(30);
  }
  const ButtonSkin& RecordOf(HWND window, HWND button) {
    // The property is a one-based index into `buttons`: number 1 is element 0. A number of 0 would
    // wrap to the largest size_t after the subtraction, so at() throws rather than handing back
    // another button's record.
    const auto entry = skin_prop::Number(button, skin_prop::kWindowNumber);
    return Skin(window).buttons.at(static_cast<std::size_t>(entry) - 1);
  }
  // The painter of the button's kind, into a canvas of the button's size.
  void Render(HWND window, HWND button, UINT state, PixelCanvas& canvas) {
    RECT client{};
    GetClientRect(button, &client);
    // The state is passed in, so a test can paint a hot, pressed or disabled look without moving
    // the mouse or disabling the button. The check mark is not part of it: the check box test
    // paints both marks with state 0.
    PaintButtonKind(*engine_, RecordOf(window, button), state, canvas.Dc(), client);
  }
};

TEST_F(ButtonSkinTest, PushCheckAndAutoRadioButtonsGetRecordsOthersAreLeftAlone) {
  HWND window = NewWindow();
  HWND push = Button(window, BS_PUSHBUTTON, 10, 40, 80, 30, L"确定");
  HWND defPush = Button(window, BS_DEFPUSHBUTTON, 100, 40, 80, 30, L"OK");
  HWND ownerDrawn = Button(window, BS_OWNERDRAW, 190, 40, 80, 30);
  HWND check = Button(window, BS_AUTOCHECKBOX, 10, 80, 90, 20, L"记住密码");
  HWND threeState = Button(window, BS_AUTO3STATE, 110, 80, 90, 20);
  HWND radio = Button(window, BS_AUTORADIOBUTTON, 10, 110, 90, 20);
  HWND plainRadio = Button(window, BS_RADIOBUTTON, 110, 110, 90, 20);
  HWND group = Button(window, BS_GROUPBOX, 10, 140, 200, 60);
  // Done before the attach so that the record has a value other than the default to pick up. The
  // procedure on the next line is read early for the same reason: afterwards the window would
  // report the subclass, not the procedure that previousProc must keep.
  SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
  const auto checkProc = GetWindowLongPtrW(check, GWLP_WNDPROC);
  AttachAndShow(window);

  const WindowSkin& skin = Skin(window);
  struct Expected {
    HWND button;
    int kind;
  };
  // The records come out as push buttons, then the check box, then the radio button, and the
  // window numbers below follow that order from 1. Both push types share kind 0; the automatic
  // check box is 5 and the automatic radio button 4.
  const Expected expected[] = {{push, 0}, {defPush, 0}, {check, 5}, {radio, 4}};
  ASSERT_EQ(skin.buttons.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    HWND button = expected[i].button;
    EXPECT_EQ(skin.buttons[i].window, button);
    EXPECT_EQ(skin.buttons[i].kind, expected[i].kind);
    EXPECT_EQ(skin_prop::Number(button, skin_prop::kWindowNumber), static_cast<INT_PTR>(i + 1));
    EXPECT_EQ(skin_prop::Number(button, skin_prop::kOwnerNumber), engine_->WindowNumberOf(window));
    EXPECT_EQ(skin_prop::GetHandle<WNDPROC>(button, skin_prop::kPreviousProc), skin.buttons[i].previousProc);
    EXPECT_NE(skin.buttons[i].previousProc, nullptr);
  }
  EXPECT_EQ(skin.buttons[0].text, "确定");
  EXPECT_EQ(skin.buttons[0].fontName, "宋体") << "a button without a font";
  EXPECT_EQ(skin.buttons[0].fontSize, 12);
  EXPECT_EQ(skin.buttons[2].checked, BST_CHECKED);
  EXPECT_EQ(skin.buttons[2].parent, window);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(checkProc), skin.buttons[2].previousProc);

  // Only push buttons become owner-drawn.
  EXPECT_EQ(GetWindowLongPtrW(push, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  // The low four bits of the style are the button type. BS_DEFPUSHBUTTON (1) has become
  // BS_OWNERDRAW (0xB), so Windows asks the parent to draw it. The check box and radio button must
  // keep their automatic types, because with those Windows itself changes the check on a click.
  EXPECT_EQ(GetWindowLongPtrW(defPush, GWL_STYLE) & 0xF, BS_OWNERDRAW);
  EXPECT_EQ(GetWindowLongPtrW(check, GWL_STYLE) & 0xF, BS_AUTOCHECKBOX);
  EXPECT_EQ(GetWindowLongPtrW(radio, GWL_STYLE) & 0xF, BS_AUTORADIOBUTTON);
  for (HWND untouched : {ownerDrawn, threeState, plainRadio, group}) {
    EXPECT_EQ(GetPropW(untouched, skin_prop::kWindowNumber), nullptr);
    EXPECT_EQ(GetPropW(untouched, skin_prop::kPreviousProc), nullptr);
  }
  // Attaching again adds nothing.
  AttachPushButtons(*engine_, engine_->WindowNumberOf(window), window, DirectChildren(window));
  // The check box and radio button still have the types this call accepts, so the unchanged count
  // shows that it passes over buttons already recorded.
  AttachCheckAndRadio(*engine_, engine_->WindowNumberOf(window), window, DirectChildren(window));
  EXPECT_EQ(Skin(window).buttons.size(), std::size(expected));
}

TEST_F(ButtonSkinTest, NothingIsSubclassedWithChildSkinningOff) {
  // The window is made directly because NewWindow would switch child skinning back on.
  engine_->SetSkinOptions(0, std::nullopt, std::nullopt);
  HWND window = MakeWindow(300, 200);
  HWND push = Button(window, BS_PUSHBUTTON, 10, 40, 80, 30);
  engine_->AttachWindow(window);
  EXPECT_TRUE(Skin(window).buttons.empty());
  EXPECT_EQ(GetWindowLongPtrW(push, GWL_STYLE) & 0xF, BS_PUSHBUTTON);
}

TEST_F(ButtonSkinTest, HotTrackingMovesBetweenTheButtonsOfOneWindowRepaintingOncePerEntry) {
  HWND window = NewWindow();
  HWND first = Button(window, BS_PUSHBUTTON, 10, 40, 80, 30, L"一");
  HWND second = Button(window, BS_PUSHBUTTON, 100, 40, 80, 30, L"二");
  AttachAndShow(window);
  WindowSkin& skin = Skin(window);
  const COLORREF magenta = RGB(255, 0, 255);
  // Draws straight into the button's DC, behind the skin's back. The magenta pixel survives until
  // the button is painted again, so reading it later tells whether a repaint took place.
  auto stamp = [&](HWND button) {
    HDC dc = GetDC(button);
    SetPixel(dc, 5, 20, magenta);
    ReleaseDC(button, dc);
  };
  auto shown = [](HWND button) { return test::ScreenPixel(button, 5, 20); };

  SendMessageW(first, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // Numbers are one-based and 0 means no hot control, so 1 is the first button. SendMessageW
  // returns only when the message has been handled, which is why the state can be read without
  // pumping.
  EXPECT_EQ(skin.hotControlNumber, 1);
  EXPECT_EQ(skin.hotControlKind, 0);
  EXPECT_EQ(skin.controlUnderMouse, 1);
  stamp(first);
  SendMessageW(first, WM_MOUSEMOVE, 0, MAKELPARAM(9, 9));
  EXPECT_EQ(shown(first), magenta) << "a move within the hot button does not repaint it";

  SendMessageW(second, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skin.hotControlNumber, 2);
  EXPECT_EQ(skin.controlUnderMouse, 2);
  // The leave arrives after the second button was entered, and it clears the hot number of the
  // whole window although the pointer is on the second button. The next move there therefore
  // counts as a new entry and repaints.
  SendMessageW(first, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(skin.hotControlNumber, 0);
  EXPECT_NE(shown(first), magenta) << "leaving repaints the button normal";
  // The hot look at a point of the body: the accent laid over it.
  const COLORREF hotShown = shown(second);
  stamp(second);
  SendMessageW(second, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  EXPECT_NE(shown(second), magenta) << "entering again after the leave repaints";
  EXPECT_TRUE(ColourNear(shown(second), hotShown, 2));

  SendMessageW(second, WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
  EXPECT_EQ(skin.hotControlNumber, 0) << "a click ends the hot state";
}

TEST_F(ButtonSkinTest, PushButtonStatesShowThePartColours) {
  HWND window = NewWindow();
  HWND button = Button(window, BS_PUSHBUTTON, 20, 40, 120, 30, L"OK");
  AttachAndShow(window);

  // A point of the lower body, away from the text and the upper gloss.
  const int x = 10, y = 24;
  const double t = (y + 0.5) / 31.0;
  // Worked for red at y = 24, where t is 24.5 / 31, about 0.79: white at 120 lifts the picture's
  // 40 to about 141; the sheen, about 155 there, is laid on at alpha 47 and gives about 144.
  const COLORREF base = Over(Over(kPictureColour, kWhite, 120), Mix(kWhite, kGrey, t), 60 * t);
  // The accent fades downwards from alpha 60 to 10; at this row it is about 20. The pressed look
  // below goes the other way, from 60 up to 100, about 95 here, and its colour runs from the
  // accent to white.
  const COLORREF hot = Over(base, kAccent, 60 + (10 - 60) * t);
  const double pressedT = (y + 0.5 - 2) / 26.0;
  const COLORREF pressed = Over(base, Mix(kAccent, kWhite, pressedT), 60 + 40 * pressedT);
  // Disabled is read where the sheen has its black stop (0.6 of the height),
  // so the check does not depend on how the stops are interpolated.
  const int sheenY = 18;
  const COLORREF disabled = Over(kSilver, kBlack, 10);
  struct Case {
    const char* name;
    UINT state;
    COLORREF body;
  };
  const Case cases[] = {
      {"normal", 0, base},
      {"focused", kButtonFocused, base},
      {"hot", kButtonHot, hot},
      {"hot and focused", kButtonHot | kButtonFocused, hot},
      {"pressed", kButtonPressed, pressed},
      {"disabled", kButtonDisabled, disabled},
  };
  for (const Case& c : cases) {
    // Magenta occurs in none of the expected looks, so a part the painter leaves out cannot pass
    // for a painted one.
    PixelCanvas canvas(120, 30, RGB(255, 0, 255));
    Render(window, button, c.state, canvas);
    EXPECT_TRUE(ColourNear(canvas.Pixel(x, (c.state & kButtonDisabled) ? sheenY : y), c.body, 8)) << c.name;
    // The rectangle covers x 40 to 79 and y 5 to 26, clear of the outline and the focus ring,
    // whose dark pixels would otherwise be counted as text.
    EXPECT_GT(canvas.DarkPixels(40, 5, 40, 22, 80), 5) << c.name << ": the text in black";
    const COLORREF edge = canvas.Pixel(0, 15);
    if (c.state & kButtonDisabled) {
      continue;  // the body above is its check; the red picture below shows it ignores the picture
    } else if (c.state & kButtonFocused) {
      // The focus ring, over the hot look too: black outside, white inside.
      EXPECT_TRUE(ColourNear(edge, kBlack, 8)) << c.name << ": the ring's outer line";
      EXPECT_TRUE(ColourNear(canvas.Pixel(1, 15), kWhite, 8)) << c.name << ": the ring's inner line";
    } else if (c.state & kButtonHot) {
      EXPECT_TRUE(ColourNear(edge, kAccent, 40)) << c.name << ": an accent outline";
    } else {
      // The base's green is about 161 at the sampled row, so the outline must be below about 141.
      EXPECT_LT(GetGValue(edge), GetGValue(base) - 20) << c.name << ": a dark outline";
    }
  }
  // Disabled ignores the picture: silver ground on a red picture too.
  HWND red = NewWindow(RGB(200, 0, 0));
  HWND other = Button(red, BS_PUSHBUTTON, 20, 40, 120, 30, L"OK");
  AttachAndShow(red);
  PixelCanvas canvas(120, 30, RGB(255, 0, 255));
  Render(red, other, kButtonDisabled, canvas);
  EXPECT_TRUE(ColourNear(canvas.Pixel(x, sheenY), disabled, 8));
}

TEST_F(ButtonSkinTest, OwnerDrawnPushButtonPaintsThroughTheWindowDrawItem) {
  HWND window = NewWindow();
  HWND button = Button(window, BS_PUSHBUTTON, 20, 40, 120, 30, L"OK");
  AttachAndShow(window);
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  test::PumpMessagesFor(20);
  const double t = (24 + 0.5) / 31.0;
  const COLORREF base = Over(Over(kPictureColour, kWhite, 120), Mix(kWhite, kGrey, t), 60 * t);
  EXPECT_TRUE(ColourNear(test::ScreenPixel(button, 10, 24), base, 8));
  // A button whose number was taken away is not painted.
  skin_prop::SetNumber(button, skin_prop::kWindowNumber, 0);
  HDC dc = GetDC(button);
  SetPixel(dc, 10, 24, RGB(255, 0, 255));
  // The rectangle covers the whole button, so any painting would overwrite the magenta pixel at
  // (10, 24). The item goes straight to the parent, and the pixel is read through the same DC
  // before it is released.
  DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, 0, button, dc, {0, 0, 120, 30}, 0};
  SendMessageW(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(GetPixel(dc, 10, 24), RGB(255, 0, 255));
  ReleaseDC(button, dc);
}

TEST_F(ButtonSkinTest, CheckBoxShowsItsPicturesAndRepaintsAtOnceOnTheSpaceKey) {
  HWND window = NewWindow();
  HWND check = Button(window, BS_AUTOCHECKBOX, 20, 40, 94, 31, L"记住密码");
  AttachAndShow(window);
  // The 31-pixel height leaves (31 - 13) / 2 = 9 rows above the box, and its middle is 6 further
  // on: 9 + 6 = 15.
  const int glyphX = 6, glyphY = 15;  // the middle of the 13 × 13 box at (0, 9)

  PixelCanvas empty(94, 31, RGB(255, 0, 255)), checked(94, 31, RGB(255, 0, 255)), hot(94, 31, RGB(255, 0, 255));
  Render(window, check, 0, empty);
  EXPECT_TRUE(ColourNear(empty.Pixel(glyphX, glyphY), kWhite, 30)) << "the empty white box";
  EXPECT_TRUE(ColourNear(empty.Pixel(60, 3), kPictureColour, 2)) << "the picture around it";
  EXPECT_GT(empty.DarkPixels(17, 5, 70, 22, 80), 5) << "the text right of the box";
  Render(window, check, kButtonHot, hot);
  EXPECT_TRUE(ColourNear(hot.Pixel(0, glyphY), kAccent, 40)) << "an accent frame round the box";

  SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
  Render(window, check, 0, checked);
  EXPECT_FALSE(ColourNear(checked.Pixel(glyphX, glyphY), empty.Pixel(glyphX, glyphY), 30)) << "the check mark";

  // Space toggles and the window shows the new picture without a paint cycle.
  const COLORREF before = test::ScreenPixel(check, glyphX, glyphY);
  SendMessageW(check, WM_KEYDOWN, VK_SPACE, 0);
  // The key-up value has bits 30 and 31 set, as Windows sends when a held key is released, with a
  // repeat count of 1. No messages are pumped before the pixel is read, so the new picture must
  // already have been drawn while these were handled.
  SendMessageW(check, WM_KEYUP, VK_SPACE, 0xC0000001);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(ColourNear(test::ScreenPixel(check, glyphX, glyphY), before, 30));
  EXPECT_TRUE(ColourNear(test::ScreenPixel(check, glyphX, glyphY), empty.Pixel(glyphX, glyphY), 6));
}

TEST_F(ButtonSkinTest, DoubleClickOnACheckBoxTogglesItOnce) {
  HWND window = NewWindow();
  HWND check = Button(window, BS_AUTOCHECKBOX, 20, 40, 94, 31, L"自动登录");
  AttachAndShow(window);
  SendMessageW(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 15));
  SendMessageW(check, WM_LBUTTONUP, 0, MAKELPARAM(5, 15));
  // The box starts unchecked. If the second press also toggled it, it would end unchecked again,
  // so BST_CHECKED at the end proves a single toggle.
  SendMessageW(check, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 15));
  SendMessageW(check, WM_LBUTTONUP, 0, MAKELPARAM(5, 15));
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonSkinTest, RadioButtonsAreDrawnCirclesAndAClickMovesTheDot) {
  HWND window = NewWindow();
  // WS_GROUP starts a group here and the second button, without it, joins that group. Windows
  // clears the first button on a click on the second only because they share one.
  HWND first = Button(window, BS_AUTORADIOBUTTON | WS_GROUP, 20, 40, 88, 16, L"普通用户");
  HWND second = Button(window, BS_AUTORADIOBUTTON, 20, 70, 88, 16, L"开发者");
  SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
  AttachAndShow(window);
  const int cx = 8, cy = 8;  // the middle of the 12 × 12 ring at (2, 2)
  PixelCanvas on(88, 16, RGB(255, 0, 255)), off(88, 16, RGB(255, 0, 255));
  Render(window, first, 0, on);
  Render(window, second, 0, off);
  EXPECT_TRUE(ColourNear(off.Pixel(cx, cy), kWhite, 10)) << "white inside the ring";
  // Black at alpha 200 over white leaves 255 - 200 = 55 in each channel: a dark grey dot, not a
  // black one.
  EXPECT_TRUE(ColourNear(on.Pixel(cx, cy), Over(kWhite, kBlack, 200), 30)) << "the dot";
  EXPECT_TRUE(ColourNear(off.Pixel(60, 1), kPictureColour, 2));

  SendMessageW(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
  SendMessageW(second, WM_LBUTTONUP, 0, MAKELPARAM(5, 8));
  EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(ColourNear(test::ScreenPixel(second, cx, cy), on.Pixel(cx, cy), 6));
  EXPECT_TRUE(ColourNear(test::ScreenPixel(first, cx, cy), off.Pixel(cx, cy), 6));
  test::SaveWindowScreenshot(window, L"skin_buttons_test_window");
}

}  // namespace
}  // namespace norvak
